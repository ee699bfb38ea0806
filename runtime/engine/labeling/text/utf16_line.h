#pragma once

#include <string>
#include <string_view>

namespace Vexa_runtimecore::Map_renderer {

// The UTF-16 form of a UTF-8 line up to its first bad sequence: a stray or
// missing continuation byte, a truncated sequence, an overlong form, a
// surrogate code point or a value above U+10FFFF ends the line there.
std::u16string utf16_line(std::string_view line);

} // namespace Vexa_runtimecore::Map_renderer
