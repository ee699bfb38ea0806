#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// UTF-16 to UTF-8 and back. Engine text is UTF-8; wide text (UTF-16) arrives from the
// platform's wide interfaces and from JSON \u escapes.
namespace Vexa_runtimecore::Common {

// Appends the code point in UTF-8; false (and nothing appended) above 0x10FFFF.
// Surrogate values are encoded like any other code point.
bool append_utf8_code_point(std::uint32_t code_point, std::string& out);

// Appends the units as UTF-8 up to the first unit that does not convert (a lone
// or unpaired surrogate, or U+0000) and answers the number of units consumed;
// the conversion was complete when that equals units.size(). A high surrogate
// followed by anything but a low surrogate is counted, the unit after it is not.
std::size_t append_utf16_as_utf8(std::u16string_view units, std::string& out);

// Replaces the output with the UTF-8 text of the units (as far as they convert).
void utf16_to_utf8(std::u16string_view units, std::string& out);

// Replace the output with the UTF-8 text of the whole wide string; units that do
// not convert become U+FFFD.
void wide_to_utf8(std::u16string_view wide, std::string& out);
void wide_to_utf8(const std::wstring& wide, std::string& out);

// The UTF-16 text of UTF-8 text, surrogate pairs above U+FFFF; bytes that do
// not decode become U+FFFD.
std::u16string utf8_to_utf16(std::string_view text);

// What the dropping conversion does with a high surrogate that a unit other
// than a low surrogate follows: drop the surrogate only, or (as the locator
// data's texts are read) the surrogate together with that unit.
enum class Broken_pair { drop_surrogate, drop_both_units };

// Replaces the output with the UTF-8 text of the whole wide string; an unpaired
// surrogate is dropped and the conversion goes on after it (after the unit
// following a broken pair's high surrogate too, with drop_both_units).
void wide_to_utf8_dropping(
    std::u16string_view wide, std::string& out, Broken_pair broken_pair = Broken_pair::drop_surrogate);

// Replaces the output with the UTF-16 text of the UTF-8 bytes. A malformed
// sequence (a stray continuation byte, a truncated or overlong sequence, an
// encoded surrogate, a value above U+10FFFF) is dropped: its lead byte and the
// continuation bytes that were valid so far; decoding resumes at the next byte.
void utf8_to_wide(std::string_view utf8, std::u16string& out);
std::u16string utf8_to_wide(std::string_view utf8);

} // namespace Vexa_runtimecore::Common
