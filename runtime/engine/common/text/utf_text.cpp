/*
 * Converts text between UTF-16 and UTF-8 with differing treatment of bad input: the Boost.Nowide
 * wrappers replace it, while the hand-written loops stop at it or drop it. Those loops walk the
 * input by index, join each surrogate pair into one code point and pass it to one encoder per
 * direction. No state is kept between calls; results go to the caller's string or are returned.
 */
#include "common/text/utf_text.h"

#include <boost/nowide/convert.hpp>

namespace Vexa_runtimecore::Common {

namespace {

bool is_high_surrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool is_low_surrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool is_continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the sequence a lead byte starts and the range its first
// continuation byte must lie in (which rules out overlong forms, encoded
// surrogates and values above U+10FFFF); 0 for a byte that starts none.
struct Lead_rule
{
    int length;
    unsigned char first_low;
    unsigned char first_high;
};

// ED has to be tested before the E1..EF range, which contains it: the wider range would accept
// A0..BF as second byte and so let encoded surrogates through.
Lead_rule lead_rule(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return { 2, 0x80, 0xBF };
    if (lead == 0xE0)
        return { 3, 0xA0, 0xBF };
    if (lead == 0xED)
        return { 3, 0x80, 0x9F };
    if (lead >= 0xE1 && lead <= 0xEF)
        return { 3, 0x80, 0xBF };
    if (lead == 0xF0)
        return { 4, 0x90, 0xBF };
    if (lead >= 0xF1 && lead <= 0xF3)
        return { 4, 0x80, 0xBF };
    if (lead == 0xF4)
        return { 4, 0x80, 0x8F };
    // Reached by 80..C1 and F5..FF: continuation bytes, leads that could only start overlong
    // two-byte forms, and leads of values above U+10FFFF.
    return { 0, 0, 0 };
}

void append_utf16_code_point(std::uint32_t code_point, std::u16string& out)
{
    if (code_point < 0x10000) {
        out.push_back(static_cast<char16_t>(code_point));
        return;
    }
    // The 20 bits left after the subtraction are split ten and ten. U+1F600 leaves 0xF600, whose
    // upper part 0x3D gives D83D and lower part 0x200 gives DE00.
    code_point -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (code_point >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (code_point & 0x3FF)));
}

} // namespace

bool append_utf8_code_point(std::uint32_t code_point, std::string& out)
{
    if (code_point < 0x80) {
        out.push_back(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
        // Four, six and six bits: U+20AC becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point <= 0x10FFFF) {
        out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else {
        return false;
    }
    return true;
}

std::size_t append_utf16_as_utf8(std::u16string_view units, std::string& out)
{
    // Three bytes per unit is the worst case, since a surrogate pair needs four bytes for two
    // units.
    out.reserve(out.size() + units.size() * 3 + 1);
    std::size_t i = 0;
    while (i < units.size()) {
        const char16_t unit = units[i];
        if (unit == 0 || is_low_surrogate(unit))
            return i;
        if (!is_high_surrogate(unit)) {
            append_utf8_code_point(unit, out);
            ++i;
            continue;
        }
        // A high surrogate at the very end is not counted, unlike one followed by a wrong unit, so
        // the answer here is the index of the surrogate itself.
        if (i + 1 == units.size())
            return i;
        const char16_t low = units[i + 1];
        if (!is_low_surrogate(low))
            return i + 1;
        append_utf8_code_point(0x10000 + ((std::uint32_t(unit & 0x3FF) << 10) | (low & 0x3FF)), out);
        i += 2;
    }
    return i;
}

void utf16_to_utf8(std::u16string_view units, std::string& out)
{
    // The consumed count is discarded, so text after the first unit that does not convert is lost
    // without notice: units 0041 0000 0042 give "A".
    out.clear();
    append_utf16_as_utf8(units, out);
}

void wide_to_utf8(std::u16string_view wide, std::string& out)
{
    out = boost::nowide::utf::convert_string<char>(wide.data(), wide.data() + wide.size());
}

void wide_to_utf8(const std::wstring& wide, std::string& out)
{
    out = boost::nowide::narrow(wide);
}

std::u16string utf8_to_utf16(std::string_view text)
{
    return boost::nowide::utf::convert_string<char16_t>(text.data(), text.data() + text.size());
}

void wide_to_utf8_dropping(std::u16string_view wide, std::string& out, Broken_pair broken_pair)
{
    out.clear();
    out.reserve(wide.size() * 3);
    std::size_t i = 0;
    while (i < wide.size()) {
        const char16_t unit = wide[i];
        // The bounds test must come before the read of the next unit.
        if (is_high_surrogate(unit) && i + 1 < wide.size() && is_low_surrogate(wide[i + 1])) {
            append_utf8_code_point(0x10000 + ((std::uint32_t(unit & 0x3FF) << 10) | (wide[i + 1] & 0x3FF)), out);
            i += 2;
            continue;
        }
        // For D800 0041 0042, drop_surrogate gives "AB" and drop_both_units gives "B". A lone low
        // surrogate is dropped by itself in either mode.
        if (!is_high_surrogate(unit) && !is_low_surrogate(unit))
            append_utf8_code_point(unit, out);
        else if (is_high_surrogate(unit) && broken_pair == Broken_pair::drop_both_units)
            ++i;
        ++i;
    }
}

void utf8_to_wide(std::string_view utf8, std::u16string& out)
{
    out.clear();
    // Enough for any input: sequences of one to three bytes give one unit and those of four bytes
    // give two.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // A zero byte takes this path too and is kept as a unit.
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        const Lead_rule rule = lead_rule(lead);
        if (rule.length == 0) {
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead: for length 3 the mask is 0x0F, so E2 contributes 2.
        std::uint32_t code_point = lead & (0xFF >> (rule.length + 1));
        std::size_t next = i + 1;
        bool complete = true;
        for (int k = 1; k < rule.length; ++k, ++next) {
            const auto byte = next < utf8.size() ? static_cast<unsigned char>(utf8[next]) : 0;
            const bool fits = next < utf8.size()
                && (k == 1 ? byte >= rule.first_low && byte <= rule.first_high : is_continuation(byte));
            if (!fits) {
                complete = false;
                break;
            }
            code_point = (code_point << 6) | (byte & 0x3F);
        }
        if (complete)
            append_utf16_code_point(code_point, out);
        // next stands on the byte that did not fit, which is then examined as a possible lead: E2
        // 82 41 yields just "A".
        i = next;
    }
}

std::u16string utf8_to_wide(std::string_view utf8)
{
    std::u16string wide;
    utf8_to_wide(utf8, wide);
    return wide;
}

} // namespace Vexa_runtimecore::Common
