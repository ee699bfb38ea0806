/*
 * Converts names to a form that can stand in SQL text and back again, with no state beyond the
 * arguments. Quoting and unquoting are the base on which normalising, qualifying and alias packing
 * are built. A well-formed quoted name passes through quoting unchanged, so a name may be quoted
 * at several levels without its quotes piling up.
 */
#include "geodatabase/names/identifiers.h"

#include <vector>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr char packing_marker[] = "_____";
constexpr std::size_t packing_marker_length = 5;

bool is_quote(char c)
{
    return c == '"' || c == '\'';
}

// Quoted, and every quote of its own kind between the enclosing ones doubled.
bool is_well_formed_quoted(const std::string& name)
{
    if (name.size() < 2 || !is_quoted_identifier(name))
        return false;
    const char quote = name.front();
    for (std::size_t i = 1; i + 1 < name.size(); ++i) {
        if (name[i] != quote)
            continue;
        // The partner of an inner quote must itself lie before the closing quote. In "a"" the
        // quote at index 2 has only the closing one after it (2 + 2 >= 4), so the name is not well
        // formed.
        if (i + 2 >= name.size() || name[i + 1] != quote)
            return false;
        ++i;
    }
    return true;
}

} // namespace

bool is_quoted_identifier(std::string_view name)
{
    return !name.empty() && is_quote(name.front()) && name.back() == name.front();
}

std::string quote_identifier(const std::string& name)
{
    if (name == "*" || is_well_formed_quoted(name))
        return name;
    std::string quoted;
    quoted.reserve(name.size() + 2);
    quoted += '"';
    for (char c : name) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string unquote_identifier(const std::string& name)
{
    if (!is_quoted_identifier(name))
        return name;
    const char quote = name.front();
    std::string inner;
    // A lone quote byte counts as quoted; with end at 1 the loop does not run and the result is
    // empty.
    const std::size_t end = name.size() < 2 ? 1 : name.size() - 1;
    for (std::size_t i = 1; i < end; ++i) {
        inner += name[i];
        if (name[i] == quote && i + 1 < end && name[i + 1] == quote)
            ++i;
    }
    return inner;
}

std::string normalize_identifier(const std::string& name)
{
    static constexpr char special[] = "\"' .";
    if (is_quoted_identifier(name)) {
        // The search skips the opening quote, so a plain "abc" first hits its closing quote at
        // index 4 and is unquoted. In "a b" the blank at index 2 is found first and the quotes
        // stay.
        const std::size_t found = name.find_first_of(special, 1);
        if (found == std::string::npos || (found == name.size() - 1 && name[found] == '"'))
            return unquote_identifier(name);
        return quote_identifier(name);
    }
    if (name.find_first_of(special) != std::string::npos)
        return quote_identifier(name);
    return name;
}

std::string parse_identifier_list(const std::string& name)
{
    // Most names are not qualified.
    if (name.find('.') == std::string::npos)
        return unquote_identifier(name);
    std::string last;
    std::string piece;
    bool inside_quotes = false;
    for (char c : name) {
        // A doubled quote flips the flag twice, which leaves it as it was. Empty pieces never
        // replace the last component, so a trailing dot is ignored: main.Parcels. gives Parcels.
        if (c == '"')
            inside_quotes = !inside_quotes;
        if (c == '.' && !inside_quotes) {
            if (!piece.empty())
                last = std::move(piece);
            piece.clear();
            continue;
        }
        piece += c;
    }
    if (!piece.empty())
        last = std::move(piece);
    return unquote_identifier(last);
}

std::string qualified_name(const std::string& qualifier, const std::string& name)
{
    return quote_identifier(qualifier) + "." + quote_identifier(name);
}

std::string composite_alias(const std::string& a, const std::string& b)
{
    // Both parts lose their own quotes first, so that one pair encloses the whole alias: Parcels
    // and NAME give "_____Parcels_____NAME".
    return quote_identifier(packing_marker + unquote_identifier(a) + packing_marker + unquote_identifier(b));
}

std::string composite_alias_to_qualified(const std::string& alias)
{
    const std::size_t k = alias.rfind(packing_marker);
    if (k == std::string::npos)
        return alias;
    // Expects the alias without enclosing quotes, since the leading marker is skipped by length.
    // For _____Parcels_____NAME k is 12, so the table is the 7 bytes from index 5 and the field
    // starts at 17. The test on k keeps the unsigned subtraction from wrapping.
    const std::string first
        = k > packing_marker_length ? alias.substr(packing_marker_length, k - packing_marker_length) : std::string();
    return normalize_identifier(first) + "." + normalize_identifier(alias.substr(k + packing_marker_length));
}

} // namespace Vexa_runtimecore::Geodatabase
