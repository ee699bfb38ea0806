#pragma once

#include "common/json/JSON_escaping.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Common {

// The JSON string of the value: quotes, backslashes and the control bytes
// escaped (\b \t \n \f \r by name, the others as \u00xx), "/" escaped only
// after "<" so that "</" never closes an HTML script block. Bytes from 0x7F
// up are written unchanged.
void append_json_quoted_string(std::string_view value, std::string& out);

constexpr std::size_t max_json_quoted_size(std::size_t size)
{
    // Every byte as \u00xx, the quotes, and eight bytes the quoting may
    // store past the text (it copies whole words).
    return 6 * size + 2 + 8;
}

// The same into a buffer with room for max_json_quoted_size(value.size())
// bytes; answers the end of what was written.
inline char* write_json_quoted_string(std::string_view value, char* out)
{
    *out++ = '"';
    out = write_json_escaped(reinterpret_cast<const unsigned char*>(value.data()), 0, value.size(), out);
    *out++ = '"';
    return out;
}

} // namespace Vexa_runtimecore::Common
