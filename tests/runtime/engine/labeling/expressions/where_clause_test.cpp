// Where clauses: selections of features, the parse status codes, LIKE
// matching and hostile texts.

#include "labeling/expressions/Where_clause.h"
#include "labeling/expressions/like_match.h"

#include "common/errors/Common_exceptions.h"
#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace where_clause_test {

using Vexa_runtimecore::Labeling::Attribute_map;
using Vexa_runtimecore::Labeling::like_match;
using Vexa_runtimecore::Labeling::Where_clause;
using Vexa_runtimecore::Map_renderer::Variant;

// The parse status is not looked at. A text that fails to parse selects every feature, so a true
// result alone does not show that the clause was understood.
bool selects(const std::string& text, const Attribute_map& attributes)
{
    Where_clause clause;
    clause.set_text(text);
    return clause.matches(attributes);
}

// Some rows pin precedence: "A = 1 OR B = 2 AND C = 3" with only A = 1 is true because AND binds
// first, while reading left to right would end in AND 0 = 3, false. "(A + 2) * 3 = 15" with A = 3
// needs 5 * 3, since 3 + 2 * 3 is 9. Keywords match in either case, field names and texts only
// exactly.
TEST(Where_clause, selects_features)
{
    const Attribute_map ca { { "POP", Variant(2000.0) }, { "STATE", Variant("CA") } };
    // A field absent from the map reads as 0, so MISSING = 0 selects, and lower-case pop over the
    // map ca compares 0 > 1000. IS NULL asks for absence: a field that is present with a Null
    // value does not satisfy it.
    const struct
    {
        const char* clause;
        Attribute_map attributes;
        bool selected;
    } cases[] = {
        { "POP > 1000 AND STATE = 'CA'", ca, true },
        { "POP > 1000 AND STATE = 'CA'", { { "POP", Variant(2000.0) }, { "STATE", Variant("ca") } }, false },
        { "pop > 1000 and state = 'CA'", { { "pop", Variant(2000.0) }, { "state", Variant("CA") } }, true },
        { "pop > 1000 and state = 'CA'", ca, false },
        { "NAME LIKE 'Main%'", { { "NAME", Variant("Main St") } }, true },
        { "NAME LIKE 'M_in%'", { { "NAME", Variant("Main St") } }, true },
        { "NAME LIKE '[A-M]%'", { { "NAME", Variant("Main St") } }, true },
        { "NAME LIKE '[A-M]%'", { { "NAME", Variant("Oak St") } }, false },
        { "NAME LIKE '100!%' ESCAPE '!'", { { "NAME", Variant("100%") } }, true },
        { "NAME LIKE '100!%' ESCAPE '!'", { { "NAME", Variant("1000") } }, false },
        { "NAME NOT LIKE 'Main%'", { { "NAME", Variant("Oak St") } }, true },
        { "NAME LIKE '%'", { { "NAME", Variant("") } }, false },
        { "POP BETWEEN 10 AND 20", { { "POP", Variant(10.0) } }, true },
        { "POP BETWEEN 10 AND 20", { { "POP", Variant(std::int32_t(15)) } }, true },
        { "POP BETWEEN 10 AND 20", { { "POP", Variant(20.0) } }, true },
        { "POP BETWEEN 10 AND 20", { { "POP", Variant(21.0) } }, false },
        { "POP NOT BETWEEN 10 AND 20", { { "POP", Variant(21.0) } }, true },
        { "NAME BETWEEN 'A' AND 'M'", { { "NAME", Variant("Lake") } }, true },
        { "CODE IN (1, 2, 3)", { { "CODE", Variant(std::int32_t(2)) } }, true },
        { "CODE IN (1, 2, 3)", { { "CODE", Variant(std::int32_t(4)) } }, false },
        { "CODE NOT IN (1, 2)", { { "CODE", Variant(std::int32_t(3)) } }, true },
        { "CODE IN ('a', 'b')", { { "CODE", Variant("b") } }, true },
        { "COMMENT IS NULL", {}, true },
        { "COMMENT IS NULL", { { "COMMENT", Variant("x") } }, false },
        { "COMMENT IS NULL", { { "COMMENT", Variant(Variant::Null {}) } }, false },
        { "COMMENT IS NOT NULL", { { "COMMENT", Variant("x") } }, true },
        { "MISSING = 0", {}, true },
        { "NOT A = 1 OR B = 2", { { "A", Variant(1.0) }, { "B", Variant(2.0) } }, true },
        { "NOT (A = 1 OR B = 2)", { { "A", Variant(1.0) }, { "B", Variant(3.0) } }, false },
        { "A = 1 OR B = 2 AND C = 3", { { "A", Variant(1.0) } }, true },
        { "(A + 2) * 3 = 15", { { "A", Variant(3.0) } }, true },
        { "A / 4 = 0.25", { { "A", Variant(1.0) } }, true },
        { "NAME + 'x' = 'abx'", { { "NAME", Variant("ab") } }, true },
        { "NAME - 1 = ''", { { "NAME", Variant("ab") } }, true },
        { "\"Full name\" = 'Ann'", { { "Full name", Variant("Ann") } }, true },
        { "[ Full name ] <> 'Ann'", { { "Full name", Variant("Bob") } }, true },
        { "A >= 2 AND A <= 2 AND A <> 3", { { "A", Variant(2.0) } }, true },
        { "TEXT < 'abc'", { { "TEXT", Variant("ab") } }, true },
        { "TEXT = 1", { { "TEXT", Variant("1.000000") } }, true },
        { "A != 1", { { "A", Variant(5.0) } }, true },
        { "", {}, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(selects(c.clause, c.attributes), c.selected) << c.clause;
}

TEST(Where_clause, records_the_code_of_a_failed_parse_and_selects_everything)
{
    const struct
    {
        const char* clause;
        std::int32_t status;
        // Rows that leave this out expect 1, a text read without meeting a call. A call makes it
        // 2, and 0 belongs to a clause that was never given a text.
        std::int32_t function_flag = 1;
    } cases[] = {
        { "", 2 },
        { "A = 1", 1 },
        { "A IN 1", 3 },
        // A call was met before the parse failed.
        { "F(A", 3, 2 },
        { "A IN (1, 2", 4 },
        { "(A = 1", 4 },
        { "NAME = 'abc", 5 },
        { "A =", 6 },
        { "\"A = 1", 6 },
        { "[A = 1", 6 },
        { "NAME LIKE 'x' ESCAPE '", 6 },
        { "A = 1 AND B BETWEEN 1", 9 },
        { "A IS 5", 10 },
        { "A IS NOT 5", 10 },
        { "NAME LIKE 'x' ESCAPE !", 11 },
        { "NAME LIKE 'x' ESCAPE '!", 11 },
        // A keyword ends where its word does: before a parenthesis or a
        // quote it is one, before a letter, digit or "_" it is not.
        { "NOT(A = 1)", 1 },
        { "A = 1 OR(B = 2)", 1 },
        { "A IN(1, 2)", 1 },
        { "A LIKE 'x' ESCAPE'!'", 1 },
        { "A IS NULLX", 10 },
        { "A IS NOTE", 10 },
        { "A BETWEEN 1 ANDY", 9 },
        { "A BETWEEN 1 AND_2", 9 },
    };
    for (const auto& c : cases) {
        Where_clause clause;
        clause.set_text(c.clause);
        EXPECT_EQ(clause.status(), c.status) << c.clause;
        EXPECT_EQ(clause.function_flag(), c.function_flag) << c.clause;
        // A is 0, so a clause kept up to its error, such as the "A = 1" of "A = 1 AND B BETWEEN
        // 1", would not select this feature; true shows that the whole clause is dropped. The row
        // with a call is left out, its flag being 2.
        if (c.status != 1 && c.function_flag == 1) {
            EXPECT_TRUE(clause.matches({ { "A", Variant(0.0) } })) << c.clause;
        }
    }
    // An untouched clause differs from one given an empty text, which reports status 2 and flag 1.
    Where_clause fresh;
    EXPECT_EQ(fresh.status(), 0);
    EXPECT_EQ(fresh.function_flag(), 0);
}

// A call parses with status 1 and is refused only when the clause is evaluated. The field set
// drops the blanks inside [ POP ] and the quotes around STATE, leaves out both UPPER and its
// argument NAME, and holds an empty name as well.
TEST(Where_clause, lists_its_fields_but_refuses_function_calls)
{
    Where_clause clause;
    clause.set_text("UPPER(NAME) = 'X' AND [ POP ] > 1 AND \"STATE\" = 'CA' OR -5 = 1");
    EXPECT_EQ(clause.status(), 1);
    EXPECT_EQ(clause.function_flag(), 2);
    EXPECT_EQ(clause.fields(), (std::set<std::string> { "", "POP", "STATE" }));
    try {
        clause.matches({});
        FAIL() << "function call evaluated";
    } catch (const Vexa_runtimecore::Common::Not_implemented_exception& error) {
        EXPECT_EQ(error.message(), "Functions in where clause evaluation");
    }
}

// A number on the left turns the text on the right into a number, and 'many' has none. Parsing
// accepts the clause, so the error comes from matches; a text on the left instead compares as
// text, as in the row TEXT = 1.
TEST(Where_clause, a_number_compared_with_a_text_that_is_no_number_throws)
{
    Where_clause clause;
    clause.set_text("POP > 'many'");
    EXPECT_THROW(clause.matches({ { "POP", Variant(1.0) } }), std::invalid_argument);
}

TEST(Where_clause, hostile_texts_fail_or_parse_in_bounded_time)
{
    const auto start = std::chrono::steady_clock::now();
    Where_clause clause;
    // Nesting has a limit somewhere above 256 parentheses and below 100000, and beyond it the
    // status is the one for a missing parenthesis. With no attributes A = 1 would be false, so the
    // match that follows shows that the refused clause selects everything.
    clause.set_text(std::string(100000, '(') + "A = 1" + std::string(100000, ')'));
    EXPECT_EQ(clause.status(), 4);
    EXPECT_TRUE(clause.matches({}));
    clause.set_text(std::string(256, '(') + "A = 1" + std::string(256, ')'));
    EXPECT_EQ(clause.status(), 1);
    std::string calls;
    for (int i = 0; i < 100000; ++i)
        calls += "F(";
    clause.set_text(calls);
    EXPECT_EQ(clause.status(), 4);

    // A chain of operators as long as the text is refused before its tree
    // grows deeper than the evaluation may recurse.
    std::string chain = "A = 1";
    for (int i = 0; i < 100000; ++i)
        chain += " OR A = 1";
    clause.set_text(chain);
    EXPECT_EQ(clause.status(), 4);
    std::string in_list = "A IN (0";
    // The length of a list is not held to the depth limit: 100000 entries parse, and matching the
    // last one, 99999, shows that none were cut off at the end.
    for (int i = 1; i < 100000; ++i)
        in_list += ", " + std::to_string(i);
    clause.set_text(in_list + ")");
    EXPECT_EQ(clause.status(), 1);
    EXPECT_TRUE(clause.matches({ { "A", Variant(99999.0) } }));

    const std::string literal(1000000, 'x');
    clause.set_text("NAME = '" + literal + "'");
    EXPECT_TRUE(clause.matches({ { "NAME", Variant(literal) } }));
    std::string keywords;
    for (int i = 0; i < 100000; ++i)
        keywords += "NOT ";
    // Only the fact that a parse took place is pinned, 0 being the status before any text; which
    // code this text gets is left open.
    clause.set_text(keywords);
    EXPECT_NE(clause.status(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// A lone "%" refuses an empty text, yet in "a%" it may stand for nothing after the "a". For "a%b"
// over "abab" the run must reach past the first "b" to the last, because a pattern has to cover
// the whole text. A set without its closing bracket matches nothing here.
TEST(Like_match, matches_patterns)
{
    const struct
    {
        const char* pattern;
        const char* text;
        bool matched;
    } cases[] = {
        { "", "", true },
        { "", "a", false },
        { "%", "", false },
        { "%", "abc", true },
        { "a%", "a", true },
        { "%a", "aab", false },
        { "%ab", "aab", true },
        { "a%b", "abab", true },
        { "%a%b%c", "xaybzc", true },
        { "%a%b%c", "xaybz", false },
        { "a_c", "abc", true },
        { "a_c", "ac", false },
        { "_", "", false },
        { "__", "a", false },
        { "%_b", "ab", true },
        { "[a-c]x", "bx", true },
        { "[a-c]x", "dx", false },
        { "[abc", "a", false },
        { "%[0-9]", "abc7", true },
        { "ABC", "abc", false },
        { "a%%", "a", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(like_match(c.pattern, c.text, false, 0), c.matched) << c.pattern << " / " << c.text;

    // An escaped "%" or "_" stands only for itself: "%!_x" takes "ab_x" but not "abcx", where "c"
    // would have to be an underscore. An escape character that ends the pattern makes the match
    // fail.
    EXPECT_TRUE(like_match("100!%", "100%", true, '!'));
    EXPECT_FALSE(like_match("100!%", "1000", true, '!'));
    EXPECT_TRUE(like_match("%!_x", "ab_x", true, '!'));
    EXPECT_FALSE(like_match("%!_x", "abcx", true, '!'));
    EXPECT_FALSE(like_match("a!", "a", true, '!'));
}

TEST(Like_match, many_runs_over_a_long_text_finish_quickly)
{
    std::string pattern;
    // With no "b" in the text, a matcher that retried every placement of the 100 "%a" runs over
    // 10000 letters would practically never finish. The second text ends in "b", so the same
    // pattern must also succeed in time.
    for (int i = 0; i < 100; ++i)
        pattern += "%a";
    pattern += "%b";
    const std::string text(10000, 'a');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(like_match(pattern, text, false, 0));
    EXPECT_TRUE(like_match(pattern, text + "b", false, 0));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Under a comma locale a locale-dependent reader would stop at the point and take 1.5 as 1, which
// would make the first clause false.
void clause_numbers_read_in_the_c_locale()
{
    EXPECT_TRUE(selects("A = 1.5", { { "A", Variant(1.5) } }));
    EXPECT_TRUE(selects("A > 1.25", { { "A", Variant("1.5") } }));
}

TEST(Where_clause, numbers_ignore_a_comma_locale)
{
    std::string why_not;
    // Without a usable comma locale the test is skipped with the reason, not failed.
    if (!make_comma_locale(why_not))
        GTEST_SKIP() << why_not;
    run_under_switching_comma_locale(clause_numbers_read_in_the_c_locale);
}

} // namespace where_clause_test
