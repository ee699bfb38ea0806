#include "common/JSON_quoting.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Vexa_runtimecore::Common {

namespace {

enum Byte_kind : unsigned char { plain, escaped, slash };

constexpr std::array<unsigned char, 256> byte_kinds()
{
    std::array<unsigned char, 256> kinds {};
    for (int byte = 0; byte < 0x20; ++byte)
        kinds[byte] = escaped;
    kinds['"'] = escaped;
    kinds['\\'] = escaped;
    kinds['/'] = slash; // decided by the byte before it
    return kinds;
}

constexpr std::array<unsigned char, 256> kind_of = byte_kinds();

char* write_escape(unsigned char byte, char* out)
{
    static constexpr char named[0x20] = { 0, 0, 0, 0, 0, 0, 0, 0, 'b', 't', 'n', 0, 'f', 'r', 0, 0 };
    static constexpr char hex[] = "0123456789abcdef";
    *out++ = '\\';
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

} // namespace

namespace {

// Escapes the bytes from `first` to `last` of the value.
char* write_escaped(const unsigned char* value, std::size_t first, std::size_t last, char* out)
{
    for (std::size_t i = first; i < last; ++i) {
        const unsigned char byte = value[i];
        const unsigned char kind = kind_of[byte];
        if (kind == plain) {
            *out++ = static_cast<char>(byte);
            continue;
        }
        if (kind == slash && (i == 0 || value[i - 1] != '<'))
            *out++ = static_cast<char>(byte);
        else
            out = write_escape(byte, out);
    }
    return out;
}

} // namespace

char* write_json_quoted_string(std::string_view value, char* out)
{
    *out++ = '"';
    out = write_escaped(reinterpret_cast<const unsigned char*>(value.data()), 0, value.size(), out);
    *out++ = '"';
    return out;
}

void append_json_quoted_string(std::string_view value, std::string& out)
{
    // Through a buffer on the stack, a piece at a time, so that a long value
    // never makes the output reserve room for its worst case.
    constexpr std::size_t piece = 256;
    char buffer[max_json_quoted_size(piece)];
    const auto* const bytes = reinterpret_cast<const unsigned char*>(value.data());
    out.push_back('"');
    for (std::size_t start = 0; start < value.size(); start += piece) {
        const std::size_t last = start + std::min(piece, value.size() - start);
        const char* const end = write_escaped(bytes, start, last, buffer);
        out.append(buffer, static_cast<std::size_t>(end - buffer));
    }
    out.push_back('"');
}

} // namespace Vexa_runtimecore::Common
