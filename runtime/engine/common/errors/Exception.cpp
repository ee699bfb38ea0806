/*
 * Builds, moves and names the root exception. The public constructor delegates to the protected
 * one with code 0, the value that marks a failure without a specific kind.
 */
#include "common/errors/Exception.h"

#include <utility>

namespace Vexa_runtimecore::Common {

Exception::Exception(std::string message, int facility)
    : Exception(0, std::move(message), facility)
{ }

Exception::Exception(int code, std::string message, int facility)
    : message_(std::move(message))
    , code_(code)
    , facility_(facility)
{ }

Exception::Exception(Exception&& other) noexcept
    : message_(std::move(other.message_))
    , code_(std::exchange(other.code_, 0))
    , facility_(std::exchange(other.facility_, facility_common))
{
    // A moved-from std::string is valid but its content is unspecified, so only an explicit clear
    // guarantees an empty message.
    other.message_.clear();
}

Exception& Exception::operator=(Exception&& other) noexcept
{
    // Without this check, a self-move would wipe the message, code and facility.
    if (this != &other) {
        message_ = std::move(other.message_);
        other.message_.clear();
        code_ = std::exchange(other.code_, 0);
        facility_ = std::exchange(other.facility_, facility_common);
    }
    return *this;
}

const char* Exception::what() const noexcept
{
    return "Exception";
}

} // namespace Vexa_runtimecore::Common
