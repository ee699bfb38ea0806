#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// The fixed English messages of the template parser and its function
// table, as callers and stored logs know them. "Resources doesn't contain
// key: " is spelled as published.
namespace Vexa_runtimecore::Network_analyst::Template_message {

inline constexpr const char* failed_to_parse = "Failed to parse string: ";
inline constexpr const char* failed_lookup_map = "Failed to create lookup map: ";
inline constexpr const char* unknown_token = "Unknown token";
inline constexpr const char* no_system_token = "No system token: ";
inline constexpr const char* missing_resource = "Resources doesn't contain key: ";
inline constexpr const char* unsupported_feed_type = "Unsupported feed type: ";
inline constexpr const char* unknown_function = "Unknown function: ";
inline constexpr const char* unexpected_parameter = "Unexpected expression in the parameters list";
inline constexpr const char* unexpected_comma = "Comma symbol is unexpected at";

// Throws the parser's failure: the message followed by the text it names.
[[noreturn]] inline void fail(const char* message, std::string_view text)
{
    std::string what(message);
    what += text;
    throw std::runtime_error(what);
}

} // namespace Vexa_runtimecore::Network_analyst::Template_message
