/*
 * Finds out which character set dBASE text is in, from a .cpg name or a driver byte, and converts
 * the text to UTF-8. Both lookups answer unknown instead of failing, and the conversion handles
 * unknown like UTF-8, so an unrecognised mark still leads to checked output. ASCII text is copied
 * as it is, UTF-8 is checked sequence by sequence, and the single-byte pages are mapped byte by
 * byte.
 */
#include "geodatabase/shapefile/dbf_code_page.h"

#include "common/text/utf_text.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr std::uint32_t replacement = 0xFFFD;

// CP1252's bytes 0x80 to 0x9F; 0 marks the five it leaves unassigned.
constexpr std::uint16_t cp1252_high[32] = { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
    0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };

// Reduces spellings to one form for the comparisons in code_page_from_cpg: "windows-1252" with a
// line end becomes WINDOWS1252, and "iso_8859-1" becomes ISO88591.
std::string normalised_name(std::string_view text)
{
    std::string name;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '-' || c == '_')
            continue;
        name.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    return name;
}

bool is_ascii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The length of the well-formed UTF-8 sequence at the start of bytes, 0 when
// it is malformed (overlong, a surrogate, above U+10FFFF, cut short).
std::size_t sequence_length(std::string_view bytes)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // These bounds apply to the second byte alone. The lead bytes E0 and F0 raise the lower one to
    // shut out overlong forms, ED lowers the upper one to shut out surrogates, and F4 lowers it to
    // stop at U+10FFFF. The bytes must not be empty, as the lead is read unchecked.
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else
        return 0;
    if (bytes.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

void checked_utf8(std::string_view bytes, std::string& out)
{
    // The output is emptied before the input is read, so bytes must not be a view of out.
    out.clear();
    while (!bytes.empty()) {
        if (static_cast<unsigned char>(bytes[0]) < 0x80) {
            out.push_back(bytes[0]);
            bytes.remove_prefix(1);
            continue;
        }
        const std::size_t length = sequence_length(bytes);
        if (length == 0) {
            Common::append_utf8_code_point(replacement, out);
            // Only one byte is dropped, so that the good text after it survives: E2 82 41 gives
            // U+FFFD twice and then the letter A.
            bytes.remove_prefix(1);
        } else {
            out.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
        }
    }
}

} // namespace

Dbf_code_page code_page_from_cpg(std::string_view text)
{
    const std::string name = normalised_name(text);
    if (name == "UTF8" || name == "65001")
        return Dbf_code_page::utf8;
    if (name == "ISO88591" || name == "88591" || name == "LATIN1" || name == "28591")
        return Dbf_code_page::iso_8859_1;
    if (name == "1252" || name == "CP1252" || name == "WINDOWS1252" || name == "ANSI1252")
        return Dbf_code_page::cp1252;
    return Dbf_code_page::unknown;
}

Dbf_code_page code_page_from_language_driver(std::uint8_t driver)
{
    switch (driver) {
    case 0x57:
        return Dbf_code_page::iso_8859_1;
    case 0x03:
        return Dbf_code_page::cp1252;
    default:
        return Dbf_code_page::unknown;
    }
}

void to_utf8(std::string_view bytes, Dbf_code_page code_page, std::string& out)
{
    // Bytes below 0x80 mean the same in every code page handled here, so they need no conversion.
    if (is_ascii(bytes)) {
        out.assign(bytes);
        return;
    }
    if (code_page == Dbf_code_page::utf8 || code_page == Dbf_code_page::unknown) {
        checked_utf8(bytes, out);
        return;
    }
    out.clear();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        std::uint32_t code_point = byte;
        // In CP1252 the byte 0x80 takes entry 0, U+20AC, while 0x81 finds a 0 and becomes U+FFFD.
        // In ISO-8859-1 both keep their own value as the code point.
        if (code_page == Dbf_code_page::cp1252 && byte >= 0x80 && byte <= 0x9F)
            code_point = cp1252_high[byte - 0x80] != 0 ? cp1252_high[byte - 0x80] : replacement;
        Common::append_utf8_code_point(code_point, out);
    }
}

} // namespace Vexa_runtimecore::Geodatabase
