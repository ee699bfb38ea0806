#include "common/JSON_quoting.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

// Whether any of the eight bytes of the word is a control byte, a quote, a
// backslash or a slash (the usual bit tricks: a byte below n, a zero byte).
bool needs_a_look(std::uint64_t word)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    const auto has_zero = [&](std::uint64_t v) { return (v - ones) & ~v & highs; };
    const std::uint64_t below_blank = (word - ones * 0x20) & ~word & highs;
    return (below_blank | has_zero(word ^ (ones * '"')) | has_zero(word ^ (ones * '\\'))
               | has_zero(word ^ (ones * '/')))
        != 0;
}

// Escapes the bytes from `first` to `last` of the value: eight at a time
// while none of them needs a look, then byte by byte.
char* write_escaped(const unsigned char* value, std::size_t first, std::size_t last, char* out)
{
    std::size_t i = first;
    while (i < last) {
        if (last - i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, value + i, 8);
            if (!needs_a_look(word)) {
                std::memcpy(out, &word, 8);
                out += 8;
                i += 8;
                continue;
            }
        }
        const unsigned char byte = value[i];
        const unsigned char kind = kind_of[byte];
        if (kind == plain || (kind == slash && (i == 0 || value[i - 1] != '<')))
            *out++ = static_cast<char>(byte);
        else
            out = write_escape(byte, out);
        ++i;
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
