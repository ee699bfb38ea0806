/*
 * Writes a backslash followed by the byte itself, a short letter or a four-digit hex form, and
 * returns the position after it.
 */
#include "common/json/JSON_escaping.h"

namespace Vexa_runtimecore::Common {

char* write_json_escape(unsigned char byte, char* out)
{
    static constexpr char named[0x20] = { 0, 0, 0, 0, 0, 0, 0, 0, 'b', 't', 'n', 0, 'f', 'r', 0, 0 };
    static constexpr char hex[] = "0123456789abcdef";
    *out++ = '\\';
    // Tested first because named covers only bytes below 0x20.
    if (byte == '"' || byte == '\\' || byte == '/') {
        *out++ = static_cast<char>(byte);
    } else if (named[byte] != 0) {
        *out++ = named[byte];
    } else {
        std::memcpy(out, "u00", 3);
        out[3] = hex[byte >> 4];
        out[4] = hex[byte & 0xF];
        out += 5;
    }
    return out;
}

} // namespace Vexa_runtimecore::Common
