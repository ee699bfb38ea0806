#include "core/Exception.h"

namespace VexaRuntimeQt {

Exception::Exception(const QString& message)
    : m_message(message.toUtf8())
{ }

Exception::Exception(const Exception& other) = default;

Exception::~Exception() = default;

const char* Exception::what() const noexcept
{
    return m_message.constData();
}

} // namespace VexaRuntimeQt
