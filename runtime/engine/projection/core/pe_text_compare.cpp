#include "projection/core/pe_text_compare.h"

#include <cstddef>

namespace {

bool is_blank(unsigned c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool is_loose_skipped(unsigned c)
{
    return is_blank(c) || c == '(' || c == ')' || c == '-' || c == '_';
}

unsigned lower(unsigned c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

unsigned upper(unsigned c)
{
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}

const unsigned char* bytes(const char* text)
{
    return reinterpret_cast<const unsigned char*>(text != nullptr ? text : "");
}

const char16_t* units(const char16_t* text)
{
    return text != nullptr ? text : u"";
}

// Latin-1 letters fold too in 16-bit names (but not the signs at 0xD7 and 0xF7).
char16_t latin1_lower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? static_cast<char16_t>(c + 0x20) : c;
}

char16_t latin1_upper(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ? static_cast<char16_t>(c - 0x20) : c;
}

bool unit_is_wloose_skipped(char16_t c)
{
    return (c <= 254 && is_blank(c)) || c == u'-' || c == u'_';
}

char16_t unit_lower(char16_t c)
{
    return c <= 254 ? latin1_lower(c) : c;
}

char16_t unit_upper(char16_t c)
{
    return c < 255 ? latin1_upper(c) : c;
}

} // namespace

int pe_significant_length(const char* text)
{
    int count = 0;
    for (const unsigned char* p = bytes(text); *p != 0; ++p)
        count += is_loose_skipped(*p) ? 0 : 1;
    return count;
}

int pe_name_compare_loose(const char* a, const char* b, int count)
{
    const unsigned char* p = bytes(a);
    const unsigned char* q = bytes(b);
    for (int compared = 0; count < 0 || compared < count; ++compared) {
        while (*p != 0 && is_loose_skipped(*p))
            ++p;
        while (*q != 0 && is_loose_skipped(*q))
            ++q;
        const int cp = static_cast<int>(lower(*p));
        const int cq = static_cast<int>(lower(*q));
        if (cp != cq)
            return cp - cq;
        if (cp == 0)
            return 0;
        ++p;
        ++q;
    }
    return 0;
}

std::string pe_name_loose_key(const char* name)
{
    std::string key;
    for (const unsigned char* p = bytes(name); p != nullptr && *p != 0; ++p)
        if (!is_loose_skipped(*p))
            key.push_back(static_cast<char>(lower(*p)));
    return key;
}

int pe_keyword_match(const char* text, const char* keyword)
{
    return pe_name_compare_loose(text, keyword, pe_significant_length(keyword));
}

const char* pe_text_find_loose(const char* text, const char* word)
{
    if (text == nullptr)
        return nullptr;
    const unsigned char* w = bytes(word);
    if (*w == 0)
        return text;
    const int word_length = pe_significant_length(word);
    if (pe_significant_length(text) < word_length)
        return nullptr;
    // Every raw position is a candidate: white space before the word (as in
    // pretty-printed text) must not hide it near the end.
    while (*w != 0 && is_loose_skipped(*w))
        ++w;
    for (const unsigned char* p = bytes(text); *p != 0; ++p) {
        if (lower(*p) == lower(*w) && pe_name_compare_loose(reinterpret_cast<const char*>(p), word, word_length) == 0)
            return reinterpret_cast<const char*>(p);
    }
    return nullptr;
}

int pe_name_compare(const char* a, const char* b)
{
    const unsigned char* p = bytes(a);
    const unsigned char* q = bytes(b);
    for (;; ++p, ++q) {
        const int cp = static_cast<int>(*p == '-' ? '_' : upper(*p));
        const int cq = static_cast<int>(*q == '-' ? '_' : upper(*q));
        if (cp != cq || cp == 0)
            return cp - cq;
    }
}

int pe_wname_compare(const char16_t* a, const char16_t* b)
{
    const char16_t* p = units(a);
    const char16_t* q = units(b);
    for (;; ++p, ++q) {
        const int cp = *p == u'-' ? '_' : unit_upper(*p);
        const int cq = *q == u'-' ? '_' : unit_upper(*q);
        if (cp != cq || cp == 0)
            return cp - cq;
    }
}

int pe_wname_compare_loose(const char16_t* a, const char16_t* b, int count)
{
    const char16_t* p = units(a);
    const char16_t* q = units(b);
    for (int compared = 0; count < 0 || compared < count; ++compared) {
        while (*p != 0 && unit_is_wloose_skipped(*p))
            ++p;
        while (*q != 0 && unit_is_wloose_skipped(*q))
            ++q;
        const int cp = unit_lower(*p);
        const int cq = unit_lower(*q);
        if (cp != cq)
            return cp - cq;
        if (cp == 0)
            return 0;
        ++p;
        ++q;
    }
    return 0;
}

int pe_wildcard_match(const char16_t* text, const char* pattern)
{
    const char16_t* t = units(text);
    const unsigned char* p = bytes(pattern);
    if (*p == 0)
        return 1;
    if (*t == 0)
        return 0;
    // Greedy match with one backtrack point: the last "*" seen.
    const unsigned char* star = nullptr;
    const char16_t* star_text = nullptr;
    while (*t != 0) {
        if (*p == '*') {
            star = ++p;
            star_text = t;
        } else if (*p != 0 && (*p == '?' || unit_lower(*t) == unit_lower(*p))) {
            ++p;
            ++t;
        } else if (star != nullptr) {
            p = star;
            t = ++star_text;
        } else {
            return 0;
        }
    }
    while (*p == '*')
        ++p;
    return *p == 0 ? 1 : 0;
}
