#include "projection/core/pe_text_copy.h"

#include <cstdint>
#include <cstring>

namespace {

bool text_copy_is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

constexpr char16_t replacement = 0xFFFD;

// Stores a code point as one unit or a surrogate pair while room allows.
bool put_code_point(char16_t* dst, int& count, int limit, std::uint32_t code_point)
{
    if (code_point < 0x10000) {
        if (limit >= 0 && count + 1 > limit)
            return false;
        dst[count++] = static_cast<char16_t>(code_point);
        return true;
    }
    if (limit >= 0 && count + 2 > limit)
        return false;
    code_point -= 0x10000;
    dst[count++] = static_cast<char16_t>(0xD800 + (code_point >> 10));
    dst[count++] = static_cast<char16_t>(0xDC00 + (code_point & 0x3FF));
    return true;
}

int encode_utf8(std::uint32_t code_point, char out[4])
{
    if (code_point < 0x80) {
        out[0] = static_cast<char>(code_point);
        return 1;
    }
    if (code_point < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code_point >> 6));
        out[1] = static_cast<char>(0x80 | (code_point & 0x3F));
        return 2;
    }
    if (code_point < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code_point >> 12));
        out[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code_point & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (code_point >> 18));
    out[1] = static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (code_point & 0x3F));
    return 4;
}

} // namespace

int pe_wstr_length(const char16_t* text)
{
    int length = 0;
    if (text != nullptr)
        while (text[length] != 0)
            ++length;
    return length;
}

void pe_wstr_trim(char16_t* text)
{
    const auto blank = [](char16_t c) { return c < 0x80 && text_copy_is_blank(static_cast<char>(c)); };
    int length = pe_wstr_length(text);
    while (length > 0 && blank(text[length - 1]))
        --length;
    int first = 0;
    while (first < length && blank(text[first]))
        ++first;
    for (int i = first; i < length; ++i)
        text[i - first] = text[i];
    if (text != nullptr)
        text[length - first] = 0;
}

int pe_upper_copy(char* buffer, const char* text, int room)
{
    if (buffer == nullptr || room <= 0)
        return 0;
    int length = 0;
    for (; text != nullptr && text[length] != '\0' && length < room - 1; ++length) {
        const char c = text[length];
        buffer[length] = c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
    }
    buffer[length] = '\0';
    return length;
}

int pe_wstr_copy(char16_t* dst, const char16_t* src)
{
    const int length = pe_wstr_length(src);
    if (dst == nullptr)
        return 0;
    for (int i = 0; i < length; ++i)
        dst[i] = src[i];
    dst[length] = 0;
    return length;
}

int pe_str_copy_n(char* dst, const char* src, int room)
{
    if (dst == nullptr || room <= 0)
        return 0;
    int count = 0;
    for (; src != nullptr && src[count] != '\0' && count < room - 1; ++count)
        dst[count] = src[count];
    dst[count] = '\0';
    return count;
}

int pe_name_copy_n(char* dst, const char* src, int room)
{
    int count = pe_str_copy_n(dst, src, room);
    if (src == nullptr || src[count] == '\0')
        return count;
    // A character the cut would split is left out whole, so the name stays
    // UTF-8 (as its XML form must be); blanks before the cut go too, as the
    // text reader trims them from a quoted name.
    while (count > 0 && (static_cast<unsigned char>(src[count]) & 0xc0) == 0x80)
        --count;
    while (count > 0 && text_copy_is_blank(dst[count - 1]))
        --count;
    dst[count] = '\0';
    return count;
}

int pe_wstr_copy_n(char16_t* dst, const char16_t* src, int room)
{
    if (dst == nullptr || room <= 0)
        return 0;
    int count = 0;
    for (; src != nullptr && src[count] != 0 && count < room - 1; ++count)
        dst[count] = src[count];
    dst[count] = 0;
    return count;
}

int pe_str_to_wstr(char16_t* dst, const char* src, int room)
{
    if (dst == nullptr || room <= 0)
        return 0;
    int count = 0;
    for (; src != nullptr && src[count] != '\0' && count < room - 1; ++count)
        dst[count] = static_cast<unsigned char>(src[count]);
    dst[count] = 0;
    return count;
}

int pe_utf8_to_utf16(char16_t* dst, const char* src, int room)
{
    if (dst == nullptr)
        return 0;
    const int limit = room >= 2 ? room - 1 : -1;
    int count = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(src != nullptr ? src : "");
    while (*p != 0) {
        const unsigned char lead = *p++;
        std::uint32_t code_point = lead;
        int continuations = 0;
        if (lead >= 0xF8) {
            code_point = '?';
        } else if (lead >= 0xF0) {
            code_point = lead & 0x07;
            continuations = 3;
        } else if (lead >= 0xE0) {
            code_point = lead & 0x0F;
            continuations = 2;
        } else if (lead >= 0xC0) {
            code_point = lead & 0x1F;
            continuations = 1;
        } else if (lead >= 0x80) {
            continue; // a continuation byte outside a sequence
        }
        // The least character each length may spell: one spelled with more
        // bytes than it needs (0xC0 0x89 for a tab) is no UTF-8, and decoded
        // it would be a character the text never showed, a blank that the
        // reader of a written text then trims or folds.
        constexpr std::uint32_t least[] = { 0, 0x80, 0x800, 0x10000 };
        const std::uint32_t smallest = least[continuations];
        for (; continuations > 0; --continuations) {
            if ((*p & 0xC0) != 0x80) {
                // Cut short: one "?", and the offending byte goes with it.
                code_point = '?';
                if (*p != 0)
                    ++p;
                break;
            }
            code_point = (code_point << 6) | (*p++ & 0x3F);
        }
        if (continuations == 0 && code_point < smallest)
            code_point = replacement;
        if (code_point > 0x10FFFF || (code_point >= 0xD800 && code_point <= 0xDFFF))
            code_point = replacement;
        if (!put_code_point(dst, count, limit, code_point))
            break;
    }
    dst[count] = 0;
    return count;
}

int pe_utf16_to_utf8(char* dst, const char16_t* src, int room)
{
    if (dst == nullptr)
        return 0;
    const int limit = room > 0 ? room - 1 : -1;
    int count = 0;
    const char16_t* p = src != nullptr ? src : u"";
    while (*p != 0) {
        std::uint32_t code_point = *p++;
        if (code_point >= 0xD800 && code_point <= 0xDBFF && *p >= 0xDC00 && *p <= 0xDFFF)
            code_point = 0x10000 + ((code_point - 0xD800) << 10) + (*p++ - 0xDC00);
        else if (code_point >= 0xD800 && code_point <= 0xDFFF)
            code_point = replacement;
        char encoded[4];
        const int length = encode_utf8(code_point, encoded);
        if (limit >= 0 && count + length > limit)
            break;
        std::memcpy(dst + count, encoded, static_cast<std::size_t>(length));
        count += length;
    }
    dst[count] = '\0';
    return count;
}

int pe_utf8_length(const char* text)
{
    int count = 0;
    for (const auto* p = reinterpret_cast<const unsigned char*>(text != nullptr ? text : ""); *p != 0; ++p)
        count += (*p & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

char16_t* pe_label_compose(char16_t* dst, const char* name, const char16_t* display, int style)
{
    if (dst == nullptr)
        return nullptr;
    const bool has_name = name != nullptr && *name != '\0';
    const bool has_display = display != nullptr && *display != 0;
    char16_t wide_name[80];
    pe_str_to_wstr(wide_name, name, 80);
    if (!has_name) {
        pe_wstr_copy_n(dst, has_display ? display : u"", 80);
        return dst;
    }
    if (!has_display) {
        pe_wstr_copy(dst, wide_name);
        return dst;
    }
    const char16_t* first = nullptr;
    const char16_t* second = nullptr;
    switch (style) {
    case 0:
        pe_wstr_copy_n(dst, display, 80);
        return dst;
    case 1:
        pe_wstr_copy(dst, wide_name);
        return dst;
    case 2:
        first = display;
        second = wide_name;
        break;
    case 3:
        first = wide_name;
        second = display;
        break;
    default:
        return dst;
    }
    int length = pe_wstr_copy_n(dst, first, 80);
    length += pe_wstr_copy(dst + length, u" (");
    length += pe_wstr_copy_n(dst + length, second, 80);
    pe_wstr_copy(dst + length, u")");
    return dst;
}

int pe_text_is_integer(const char* text, int blanks)
{
    for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
        const bool allowed
            = (*p >= '0' && *p <= '9') || *p == '+' || *p == '-' || (blanks != 0 && text_copy_is_blank(*p));
        if (!allowed)
            return 0;
    }
    return 1;
}

char* pe_trim_right(char* text)
{
    if (text == nullptr)
        return nullptr;
    std::size_t length = std::strlen(text);
    while (length > 0 && text_copy_is_blank(text[length - 1]))
        text[--length] = '\0';
    return text;
}

char* pe_trim(char* text)
{
    if (text == nullptr)
        return nullptr;
    while (text_copy_is_blank(*text))
        ++text;
    return pe_trim_right(text);
}

char* pe_trim_in_place(char* text)
{
    if (text == nullptr)
        return nullptr;
    char* start = pe_trim(text);
    if (start != text)
        std::memmove(text, start, std::strlen(start) + 1);
    return text;
}
