#pragma once

#include "geodatabase/names/Guid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// GUIDs and byte strings as upper-case hexadecimal text, and back.
namespace Vexa_runtimecore::Geodatabase {

// 0-9 and A-F; any other value gives 'F'.
char hex_digit(int value);

// A hexadecimal digit in either case; anything else raises
// Common::Invalid_argument_exception (code 3, empty message).
int hex_value(char c);

// The 16 bytes in stored order: braced "{8-4-4-4-12}" (38 characters) or 32
// bare digits.
std::string guid_to_string(const Guid& guid, bool braced);

// The 16 bytes of a GUID's text, digits in either case: braced
// "{8-4-4-4-12}", the same without braces, 32 bare digits, or any other form
// Boost's uuid string generator reads; nothing for a text that is no GUID.
std::optional<Guid> guid_from_string(std::string_view text);

std::string bytes_to_hex(const std::vector<std::uint8_t>& bytes);

// Pairs of digits to bytes; a text of odd length or with a character that is
// not a digit raises Common::Invalid_argument_exception.
std::vector<std::uint8_t> hex_to_bytes(const std::string& text);

} // namespace Vexa_runtimecore::Geodatabase
