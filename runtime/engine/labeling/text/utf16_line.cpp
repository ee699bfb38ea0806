/*
 * Converts a UTF-8 line to UTF-16 and stops at the first malformed sequence, returning what came
 * before it. `decode` checks and reads one sequence; `utf16_line` copies ASCII directly and writes
 * the rest as one unit or a surrogate pair.
 */
#include "labeling/text/utf16_line.h"

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// The code point of the sequence at `at` and its length, 0 for a bad one.
std::size_t decode(std::string_view text, std::size_t at, std::uint32_t& code_point)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
        code_point = lead;
        return 1;
    }
    // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 only values past
    // 0x10FFFF, so none of them is accepted.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code_point = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code_point = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code_point = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // Rejects a sequence cut short by the end of the text before its missing bytes are read.
    if (text.size() - at < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0u) != 0x80u)
            return 0;
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        code_point = code_point << 6 | (next & 0x3Fu);
    }
    // The minimum refuses overlong forms: E0 80 80 would decode to 0, below 0x800. Encoded
    // surrogates are refused too.
    if (code_point < minimum || code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

std::u16string utf16_line(std::string_view line)
{
    // A line never has more code units than bytes: the units are written in
    // place and the text cut to them at the end.
    std::u16string result(line.size(), u'\0');
    char16_t* out = result.data();
    for (std::size_t at = 0; at < line.size();) {
        const auto byte = static_cast<unsigned char>(line[at]);
        if (byte < 0x80) {
            *out++ = byte;
            ++at;
            continue;
        }
        std::uint32_t code_point = 0;
        const std::size_t length = decode(line, at, code_point);
        // A bad byte ends the result, not just its own character: "ab", 0xFF, "cd" gives "ab".
        if (length == 0)
            break;
        if (code_point >= 0x10000) {
            // 0x1F600 becomes 0xF600, whose high and low ten bits give 0xD83D and 0xDE00.
            code_point -= 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (code_point >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (code_point & 0x3FFu));
        } else {
            *out++ = static_cast<char16_t>(code_point);
        }
        at += length;
    }
    result.resize(static_cast<std::size_t>(out - result.data()));
    return result;
}

} // namespace Vexa_runtimecore::Map_renderer
