#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Base64 text of bytes (the standard alphabet, "=" padding, no line breaks).
namespace Vexa_runtimecore::Common {

std::string base64_encode(const unsigned char* bytes, std::uint32_t length);

// The bytes of the text. Never fails: characters outside the alphabet (blanks,
// line breaks) are skipped, a backslash drops itself and the next character,
// the first "=" ends the text, and a single leftover character gives nothing.
std::string base64_decode(std::string_view text);

} // namespace Vexa_runtimecore::Common
