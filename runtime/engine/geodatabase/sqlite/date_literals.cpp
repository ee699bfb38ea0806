/*
 * Walks the SQL text once from left to right and builds a copy in which date literals become
 * julianday calls. Quoted runs are copied whole before the search for a literal, so the word
 * inside a string or a quoted name stays as it is. The copy is returned only if at least one
 * literal was replaced.
 */
#include "geodatabase/sqlite/date_literals.h"

#include <cctype>

namespace Vexa_runtimecore::Geodatabase {

namespace {

bool is_space(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool starts_with_date(const std::string& sql, std::size_t at)
{
    static constexpr char word[] = "date";
    if (at + 4 > sql.size())
        return false;
    for (std::size_t i = 0; i < 4; ++i) {
        if (std::tolower(static_cast<unsigned char>(sql[at + i])) != word[i])
            return false;
    }
    return true;
}

// The position after a quoted run that starts at `at` with its opening
// character: a doubled closing quote stays inside; an unclosed run ends the text.
std::size_t skip_quoted(const std::string& sql, std::size_t at)
{
    const char close = sql[at] == '[' ? ']' : sql[at];
    std::size_t i = at + 1;
    while (i < sql.size()) {
        if (sql[i] == close) {
            // Brackets have no doubled form here, so the first ] ends the run. In 'it''s' the
            // middle pair is stepped over and the last quote ends it.
            if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return sql.size();
}

} // namespace

std::optional<std::string> rewrite_date_literals(const std::string& sql)
{
    std::string result;
    bool rewritten = false;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const std::size_t end = skip_quoted(sql, i);
            result.append(sql, i, end - i);
            i = end;
            continue;
        }
        if (starts_with_date(sql, i)) {
            std::size_t quote = i + 4;
            while (quote < sql.size() && is_space(sql[quote]))
                ++quote;
            if (quote < sql.size() && sql[quote] == '\'') {
                const std::size_t close = sql.find('\'', quote + 1);
                // An unclosed literal takes the rest of the text and still gets its closing quote
                // and parenthesis: date '2012 becomes julianday('2012').
                const std::size_t end = close == std::string::npos ? sql.size() : close;
                result += "julianday('";
                result.append(sql, quote + 1, end - quote - 1);
                result += "')";
                i = close == std::string::npos ? sql.size() : close + 1;
                rewritten = true;
                continue;
            }
            // A failed candidate: the search resumes after "date".
            result.append(sql, i, 4);
            // Only the four letters are consumed, so whitespace or another kind of quote after
            // them goes through the main loop, which recognises quoted runs.
            i += 4;
            continue;
        }
        result += c;
        ++i;
    }
    if (!rewritten)
        return std::nullopt;
    return result;
}

} // namespace Vexa_runtimecore::Geodatabase
