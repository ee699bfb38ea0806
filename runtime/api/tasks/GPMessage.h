#pragma once

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct GP_message_impl;

// One message of a job: its type as the service writes it
// ("vexaJobMessageTypeError") and its text. Copies are deep.
class GPMessage
{
public:
    GPMessage();
    GPMessage(const GPMessage& other);
    GPMessage& operator=(const GPMessage& other);
    ~GPMessage();

    QString type() const;
    QString description() const;

    // A JSON object's "type" and "description"; missing members are empty.
    void fromJson(const QString& json);

private:
    std::shared_ptr<GP_message_impl> m_impl;
};

} // namespace VexaRuntimeQt
