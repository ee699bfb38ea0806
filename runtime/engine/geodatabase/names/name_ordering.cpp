/*
 * Orders text and names by their ASCII upper-cased bytes; the name comparer first reduces quoted
 * names to their bare text.
 */
#include "geodatabase/names/name_ordering.h"

#include "geodatabase/names/identifiers.h"

#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

unsigned char ascii_upper(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

} // namespace

int compare_text_nocase(std::string_view a, std::string_view b)
{
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        // Bytes compare as unsigned, so those above 127 sort after ASCII. Folding to upper case
        // puts '_' (95) after the letters: ab sorts before a_.
        const unsigned char x = ascii_upper(static_cast<unsigned char>(a[i]));
        const unsigned char y = ascii_upper(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool equal_nocase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && compare_text_nocase(a, b) == 0;
}

// Unquoting leaves a bare name as it is, so both branches order by the same key and quoted and
// bare names can share one map.
bool Identifier_less::operator()(std::string_view a, std::string_view b) const
{
    // Name-keyed maps compare on every lookup: only quoted names are copied.
    if (is_quoted_identifier(a) || is_quoted_identifier(b))
        return compare_text_nocase(unquote_identifier(std::string(a)), unquote_identifier(std::string(b))) < 0;
    return compare_text_nocase(a, b) < 0;
}

} // namespace Vexa_runtimecore::Geodatabase
