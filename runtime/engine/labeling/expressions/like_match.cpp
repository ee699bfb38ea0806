/*
 * Matches text against a LIKE pattern in one loop that moves a position through each. A percent
 * run searches ahead for the first byte that can follow it and records that spot on a stack. When
 * a later literal byte fails, or the pattern ends before the text, the latest spot is popped and
 * matching resumes one byte past it.
 */
#include "labeling/expressions/like_match.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Labeling {

namespace {

// Both callers accept only `match`, so an unterminated set fails just like a byte outside the set.
enum class Set_result { match, no_match, unterminated };

// The set starting at pattern[open] ("[") against one byte; on a match `close`
// is the position of its "]".
Set_result test_set(std::string_view pattern, std::size_t open, char byte, std::size_t& close)
{
    bool matched = false;
    std::size_t i = open + 1;
    // Scanning goes on after a hit because the caller needs the position of the "]", and a set
    // without one must not match.
    for (;;) {
        if (i >= pattern.size())
            return Set_result::unterminated;
        if (pattern[i] == ']') {
            close = i;
            return matched ? Set_result::match : Set_result::no_match;
        }
        // Compared as unsigned, so bytes above 127 sort after ASCII. For "[a-z0]" the first round
        // takes the range and moves three bytes, the second takes "0" alone.
        const auto x = static_cast<unsigned char>(pattern[i]);
        if (i + 2 < pattern.size() && pattern[i + 1] == '-') {
            const auto y = static_cast<unsigned char>(pattern[i + 2]);
            matched = matched || (static_cast<unsigned char>(byte) >= x && static_cast<unsigned char>(byte) <= y);
            i += 3;
        } else {
            matched = matched || static_cast<unsigned char>(byte) == x;
            ++i;
        }
    }
}

bool only_percent_from(std::string_view pattern, std::size_t p)
{
    return pattern.find_first_not_of('%', p) == std::string_view::npos;
}

} // namespace

bool like_match(std::string_view pattern, std::string_view text, bool has_escape, char escape)
{
    if (pattern.empty())
        return text.empty();
    if (text.empty())
        return false;
    std::size_t p = 0;
    std::size_t t = 0;
    // The byte at p was escaped before a "%" run's search and is matched as
    // an ordinary byte.
    bool literal = false;
    std::vector<std::pair<std::size_t, std::size_t>> backtrack;
    // At the top of each round p and t both lie inside their strings, so pattern[p] can be read
    // without a check.
    for (;;) {
        bool step_ok = true;
        const char c = pattern[p];
        if (literal) {
            literal = false;
            if (t == text.size() || c != text[t])
                step_ok = false;
            else
                ++p, ++t;
        } else if (has_escape && c == escape) {
            ++p;
            if (p == pattern.size())
                return false;
            if (t == text.size() || pattern[p] != text[t])
                step_ok = false;
            else
                ++p, ++t;
        } else if (c == '%') {
            std::size_t last = p;
            while (p < pattern.size() && (pattern[p] == '%' || pattern[p] == '_'))
                last = p++;
            if (p == pattern.size())
                return true;
            if (has_escape && pattern[p] == escape) {
                ++p;
                if (p == pattern.size())
                    return false;
                literal = true;
            }
            // The byte found is not consumed: the next round tests it again at p, so the set's end
            // is not needed yet.
            std::size_t ignored = 0;
            while (t < text.size()) {
                const bool found = (!literal && pattern[p] == '[')
                    ? test_set(pattern, p, text[t], ignored) == Set_result::match
                    : pattern[p] == text[t];
                if (found)
                    break;
                ++t;
            }
            if (t == text.size())
                return false;
            backtrack.emplace_back(last, t);
            continue;
        } else if (c == '_') {
            if (t == text.size())
                step_ok = false;
            else
                ++p, ++t;
        } else if (c == '[') {
            if (t == text.size())
                return false;
            std::size_t close = 0;
            if (test_set(pattern, p, text[t], close) != Set_result::match)
                return false;
            p = close + 1;
            ++t;
        } else {
            if (t == text.size() || c != text[t])
                step_ok = false;
            else
                ++p, ++t;
        }
        if (step_ok) {
            // Once the text is used up the rest of the pattern may hold only percent signs: "ab%%"
            // accepts "ab", "ab_" does not.
            if (t == text.size())
                return only_percent_from(pattern, p);
            if (p < pattern.size())
                continue;
        }
        // For "%ab" on "abab" the run first stops at 0 and the pattern ends with t at 2; the
        // search resumes at 1 and finds the second "ab".
        if (backtrack.empty())
            return false;
        p = backtrack.back().first;
        t = backtrack.back().second + 1;
        backtrack.pop_back();
        literal = false;
        if (t == text.size())
            return only_percent_from(pattern, p);
    }
}

} // namespace Vexa_runtimecore::Labeling
