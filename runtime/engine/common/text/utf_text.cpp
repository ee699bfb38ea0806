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

} // namespace

bool append_utf8_code_point(std::uint32_t code_point, std::string& out)
{
    if (code_point < 0x80) {
        out.push_back(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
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

} // namespace Vexa_runtimecore::Common
