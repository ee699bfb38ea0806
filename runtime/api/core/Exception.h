#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace VexaRuntimeQt {

// Thrown by public classes when a call is not allowed in the object's state or
// with the given value; the throwing class gives the text.
class Exception : public std::exception
{
public:
    explicit Exception(const QString& message);
    Exception(const Exception& other);
    ~Exception() override;

    // The message as UTF-8.
    const char* what() const noexcept override;

private:
    QByteArray m_message;
};

} // namespace VexaRuntimeQt
