#pragma once

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct NA_message_impl;

// One message a solve reports. A copy is independent of its source.
class NAMessage
{
public:
    NAMessage();
    NAMessage(int type, const QString& description);
    NAMessage(const NAMessage& other);
    NAMessage& operator=(const NAMessage& other);
    ~NAMessage();

    int type() const;
    QString description() const;
    // {"type", "description"}; both always assigned, a missing one reset.
    void fromJson(const QString& json);
    // "NAMessage [type=<type>, description=<description>]".
    QString toString() const;

private:
    std::unique_ptr<NA_message_impl> m_impl;
};

} // namespace VexaRuntimeQt
