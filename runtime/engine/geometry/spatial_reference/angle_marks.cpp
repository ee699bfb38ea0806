/*
 * Rewrites angle marks to ASCII in two stages: a scan looks for a non-ASCII byte anywhere in the
 * list, and only if there is one are the texts decoded from UTF-8, mapped by code point and
 * rebuilt. The choice is made for the whole list, so '^' and '~' become '*' even in an ASCII text
 * when another text is not ASCII, but stay as they are in an all-ASCII list.
 */
#include "geometry/spatial_reference/angle_marks.h"

#include "common/text/utf_text.h"
#include "geometry/errors/geometry_errors.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace Vexa_runtimecore::Geometry {

namespace {

// Sorted, searched by bisection.
constexpr std::uint32_t degree_marks[] = { 0x2A, 0x5E, 0x7E, 0xB0, 0xBA, 0x2DA, 0x2070 };
constexpr std::uint32_t second_marks[] = { 0x22, 0x2DD, 0x201D, 0x2033 };
constexpr std::uint32_t minute_marks[] = { 0x27, 0xB4, 0x2019, 0x2032 };

[[noreturn]] void bad_utf8()
{
    throw_invalid_argument("from_degree_minute_second: bad utf8 char");
}

// Decodes the sequence at i and moves i past it; i must be below text.size(). The bytes C2 B0 give
// 2 from the lead, then (2 << 6) | 0x30 = 0xB0, the degree sign.
std::uint32_t next_code_point(const std::string& text, std::size_t& i)
{
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i++);
    if (lead < 0x80)
        return lead;
    int extra;
    std::uint32_t code;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        // A continuation byte without a lead, or a byte of 0xF8 and above, cannot start a
        // sequence.
        bad_utf8();
    }
    for (int k = 0; k < extra; ++k) {
        // The length test comes first, so a sequence cut off at the end of the text is rejected
        // without reading past it.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80)
            bad_utf8();
        code = (code << 6) | (byte(i++) & 0x3F);
    }
    return code;
}

template <std::size_t N>
bool in(const std::uint32_t (&table)[N], std::uint32_t code)
{
    // Bisection needs ascending tables, so a new mark has to be inserted in order.
    return std::binary_search(std::begin(table), std::end(table), code);
}

std::string rewrite(const std::string& text)
{
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::uint32_t code = next_code_point(text, i);
        if (in(degree_marks, code))
            out += '*';
        else if (in(second_marks, code))
            out += '"';
        else if (in(minute_marks, code))
            out += '\'';
        else if (!Common::append_utf8_code_point(code, out))
            bad_utf8();
    }
    return out;
}

} // namespace

std::vector<std::string> ascii_angle_marks(const std::vector<std::string>& texts)
{
    bool ascii = std::all_of(texts.begin(), texts.end(), [](const std::string& text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the comparison
        // without the cast.
        return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    });
    if (ascii)
        return texts;
    std::vector<std::string> rewritten;
    rewritten.reserve(texts.size());
    for (const std::string& text : texts)
        rewritten.push_back(rewrite(text));
    return rewritten;
}

} // namespace Vexa_runtimecore::Geometry
