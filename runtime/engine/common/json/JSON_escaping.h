#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The escaping loop of JSON strings, inline: the writer quotes a key or a
// string for nearly every call, and a call per piece showed in its time.
namespace Vexa_runtimecore::Common {

// Writes the escape of a byte that needs one (and a "/" after "<").
char* write_json_escape(unsigned char byte, char* out);

namespace json_escaping {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first byte of the text is a word's lowest");

inline constexpr std::uint64_t ones = 0x0101010101010101ull;
inline constexpr std::uint64_t highs = 0x8080808080808080ull;

// The high bit of each byte of the word that is zero, exactly (no carry
// runs from one byte into the next).
inline std::uint64_t zero_bytes(std::uint64_t word)
{
    return ~(((word & ~highs) + ~highs) | word) & highs;
}

// The high bit of each byte that is a control byte, a quote, a backslash or
// a slash: the bytes that need a look.
inline std::uint64_t bytes_to_look_at(std::uint64_t word)
{
    const std::uint64_t below_blank = ~(((word & ~highs) + ones * (0x80 - 0x20)) | word) & highs;
    return below_blank | zero_bytes(word ^ (ones * '"')) | zero_bytes(word ^ (ones * '\\'))
        | zero_bytes(word ^ (ones * '/'));
}

// The `count` (at most eight) bytes of the value from `i` on, as the low
// bytes of a word, read without a byte-wise copy through memory: a short
// tail is the end of the eight bytes before `last` when the value has them.
inline std::uint64_t load_word(const unsigned char* value, std::size_t i, std::size_t last, std::size_t count)
{
    std::uint64_t word = 0;
    if (count == 8) {
        std::memcpy(&word, value + i, 8);
    } else if (last >= 8) {
        std::memcpy(&word, value + last - 8, 8);
        word >>= 8 * (8 - count);
    } else {
        for (std::size_t k = 0; k < count; ++k)
            word |= std::uint64_t(value[i + k]) << (8 * k);
    }
    return word;
}

} // namespace json_escaping

// Escapes the bytes from `first` to `last` of the value eight at a time: the
// plain bytes before the first one that needs a look are copied in one step.
// Stores whole words, so `out` has room for eight bytes past the text
// (max_json_quoted_size counts them).
inline char* write_json_escaped(const unsigned char* value, std::size_t first, std::size_t last, char* out)
{
    std::size_t i = first;
    while (i < last) {
        const std::size_t count = std::min<std::size_t>(8, last - i);
        const std::uint64_t word = json_escaping::load_word(value, i, last, count);
        // Only the bytes of the value count (a little-endian word: the low ones).
        const std::uint64_t valid = count == 8 ? json_escaping::highs
                                               : json_escaping::highs & ((std::uint64_t(1) << (8 * count)) - 1);
        const std::uint64_t look = json_escaping::bytes_to_look_at(word) & valid;
        std::memcpy(out, &word, 8);
        if (look == 0) {
            out += count;
            i += count;
            continue;
        }
        const auto plain_bytes = static_cast<std::size_t>(__builtin_ctzll(look) / 8);
        out += plain_bytes;
        i += plain_bytes;
        const unsigned char byte = value[i];
        if (byte == '/' && (i == 0 || value[i - 1] != '<'))
            *out++ = '/';
        else
            out = write_json_escape(byte, out);
        ++i;
    }
    return out;
}


} // namespace Vexa_runtimecore::Common
