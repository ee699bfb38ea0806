#include "projection/core/pe_number_text.h"

#include "common/text/c_locale.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Writes the value and terminates; the length written.
int format(char* out, double value, std::chars_format form, int precision)
{
    const auto result = std::to_chars(out, out + PE_NUMBER_TEXT_SIZE - 1, value, form, precision);
    *result.ptr = '\0';
    return static_cast<int>(result.ptr - out);
}

// Trailing zeros of a fixed form go; a bare decimal mark keeps one "0".
int trim_fraction(char* text, int length)
{
    if (std::memchr(text, '.', static_cast<std::size_t>(length)) == nullptr) {
        std::memcpy(text + length, ".0", 3);
        return length + 2;
    }
    while (text[length - 1] == '0')
        --length;
    if (text[length - 1] == '.')
        text[length++] = '0';
    text[length] = '\0';
    return length;
}

// "%g" with its exponent in three digits, as published texts spell it.
void general(char* out, double value, int precision)
{
    const int length = format(out, value, std::chars_format::general, precision);
    char* e = static_cast<char*>(std::memchr(out, 'e', static_cast<std::size_t>(length)));
    if (e == nullptr)
        return;
    char* digits = e + 2;
    const int count = static_cast<int>(out + length - digits);
    if (count >= 3)
        return;
    const int pad = 3 - count;
    std::memmove(digits + pad, digits, static_cast<std::size_t>(count) + 1);
    std::memset(digits, '0', static_cast<std::size_t>(pad));
}

// The published form of a finite value: 16 significant digits, or 15 where
// that drops representation noise. Only finite values come here: the
// scientific form of any other has no exponent to read.
const char* published(char* buffer, double value)
{
    char scientific[PE_NUMBER_TEXT_SIZE];
    format(scientific, value, std::chars_format::scientific, 15);
    const char* e = std::strchr(scientific, 'e');
    const int exponent = std::atoi(e + 1);
    const char* fraction = std::strchr(scientific, '.') + 1;
    // 15 digits when the 13th and 14th decimals are "00" or "99": that drops
    // the representation noise of values like 0.1 or 0.3048.
    int precision = 16;
    if (exponent < 12
        && ((fraction[12] == '0' && fraction[13] == '0') || (fraction[12] == '9' && fraction[13] == '9')))
        precision = 15;
    const int decimals = precision - exponent - 1;
    if (exponent >= 0) {
        if (decimals >= 0)
            trim_fraction(buffer, format(buffer, value, std::chars_format::fixed, decimals));
        else
            general(buffer, value, precision);
        return buffer;
    }
    if (decimals + 3 > 63 || exponent < -9) {
        general(buffer, value, precision);
        return buffer;
    }
    if (trim_fraction(buffer, format(buffer, value, std::chars_format::fixed, decimals)) > 24)
        general(buffer, value, precision);
    return buffer;
}

} // namespace

char* pe_number_to_text(char* buffer, double value)
{
    if (buffer == nullptr)
        return nullptr;
    if (std::isinf(value)) {
        std::strcpy(buffer, "Inf");
        return buffer;
    }
    if (std::isnan(value)) {
        std::strcpy(buffer, "NaN");
        return buffer;
    }
    // The text written must read back as a value that writes the same text.
    // Rounding to 15 digits can move the value read back to the other side
    // of the noise rule: 0.0749215322599800636 wrote "0.0749215322599801",
    // which read back as a value written "0.07492153225998011". Such a value
    // is written with its exact 17 digits, which read back as itself. So are
    // the values at the ends of the range, whose 16 digits round past them:
    // the largest read back as infinity, the smallest normal one as a
    // denormal.
    published(buffer, value);
    const double back = pe_number_from_text(buffer);
    char again[PE_NUMBER_TEXT_SIZE];
    if (std::fpclassify(back) != std::fpclassify(value) || std::strcmp(published(again, back), buffer) != 0)
        general(buffer, value, 17);
    return buffer;
}

double pe_number_from_text(const char* text)
{
    if (text == nullptr || *text == '\0')
        return 0.0;
    // from_chars never looks at the locale and is several times faster than
    // strtod. It declines what strtod also takes (leading blanks, a "+",
    // values beyond the double range) and would read a hexadecimal "0x..."
    // as its "0": those go to the C locale's strtod, where "." is the mark on
    // every thread whatever setlocale or uselocale chose.
    double value = 0.0;
    const char* end = text + std::strlen(text);
    const auto read = std::from_chars(text, end, value);
    if (read.ec == std::errc() && (read.ptr == end || (*read.ptr != 'x' && *read.ptr != 'X')))
        return value;
    return strtod_l(text, nullptr, Vexa_runtimecore::Common::c_locale());
}
