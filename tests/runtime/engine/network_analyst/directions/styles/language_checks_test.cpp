// The pieces of the language document checks that no present document
// exercises fully: words across scripts, the script, order and blank rules
// of the non-Latin languages, and the shape of a rule that a translation
// must keep.

#include "network_analyst/directions/styles/Directions_style_selection.h"

#include "language_checks.h"
#include "template_shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace language_checks_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using namespace language_checks;

// Comparing whole vectors checks the order of the words as well as their spelling. The cases cover
// the hyphen, the U+2019 apostrophe, digits, CJK brackets and commas, and a text without words.
TEST(Language_checks, words_split_at_blanks_signs_and_changes_of_script)
{
    const struct
    {
        const char* text;
        std::vector<std::string> words;
    } cases[] = {
        { "Tournez à droite", { "Tournez", "à", "droite" } },
        { "demi-tour, l\u2019autoroute", { "demi", "tour", "l", "autoroute" } },
        { "< 3 Min.", { "Min" } },
        { "向Main行驶", { "向", "Main", "行驶" } },
        { "「左折」して、直進", { "左折", "して", "直進" } },
        { "Fähre nehmen: ", { "Fähre", "nehmen" } },
        { " / ", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(words_of(c.text), c.words) << c.text;
}

TEST(Language_checks, english_words_are_found_in_any_case_unless_allowed)
{
    Allow_list allowed;
    // The key is in lower case because allows() lowers only the word it is asked about; a key
    // "Min" would never match.
    allowed.reasons["min"] = "the unit symbol";
    const std::set<std::string> english = { "turn", "left", "at", "min" };
    // "Min" is in the English set but allowed, while "links" and "Lindenallee" are not in the set.
    // "AT" matches "at" yet is returned as written.
    EXPECT_EQ(english_left_in("Turn links AT Lindenallee, 3 Min.", english, allowed),
        (std::vector<std::string> { "Turn", "AT" }));
    EXPECT_TRUE(english_left_in("links abbiegen", english, allowed).empty());
}

// Of each row literal_problems reads only the script; the id serves the trace message, and the
// dictionaries are not run here.
TEST(Language_checks, literals_of_non_latin_languages_keep_their_script_order_and_blanks)
{
    const Language_row ja { "ja", "日本語", "", "Japanese" };
    const Language_row zh { "zh-CN", "简体中文", "", "Han" };
    const Language_row ar { "ar", "العربية", "ar", "Arabic" };
    const Language_row he { "he", "עברית", "he_IL", "Hebrew" };
    const Language_row ru { "ru", "русский", "ru_RU", "Cyrillic" };
    const Language_row ko { "ko", "한국어", "ko_KR", "Hangul" };
    const Language_row de { "de", "Deutsch", "de_DE", "Latin" };
    Allow_list allowed;
    // Lets the Japanese literal "km" pass although it holds no Japanese character; "Turn left" has
    // no such entry and is reported at its first word only.
    allowed.reasons["km"] = "the unit symbol";
    const struct
    {
        const Language_row& language;
        std::string literal;
        // The start of the one problem expected, or empty for none.
        std::string problem;
    } cases[] = {
        { ja, "左折して", "" },
        { ja, "フェリーに乗る", "" },
        { ja, " 方面", "" },
        { ja, "km", "" },
        { ja, "Turn left", "letters outside the Japanese script: Turn" },
        { ja, "左折 して", "a blank between 折 and し" },
        { zh, "向北行驶", "" },
        { zh, "左へ", "holds kana" },
        { zh, "左 转", "a blank between 左 and 转" },
        { ar, "انعطف يمينا", "" },
        { ar, "انعطف\u200f يمينا", "holds U+200F" },
        { ar, "انعطف\uFEFB", "holds U+FEFB" },
        { ar, "Exit", "letters outside the Arabic script: Exit" },
        { he, "פנה ימינה", "" },
        { he, "\u202Bפנה", "holds U+202B" },
        { ru, "Поверните налево", "" },
        { ru, "Turn", "letters outside the Cyrillic script: Turn" },
        { ko, "좌회전", "" },
        { ko, "우회전 하십시오", "" },
        { de, "links abbiegen", "" },
        { de, "links\xff", "holds U+FFFD" },
        { de, " (", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language.id + ": " + c.literal);
        const std::vector<std::string> problems = literal_problems(c.literal, c.language, allowed);
        if (c.problem.empty()) {
            // The message after << is evaluated only when the expectation fails, so front() is not
            // called on an empty vector.
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            // ASSERT leaves the test on a wrong count, which keeps problems[0] below from reading
            // an empty vector; the cases after it then do not run.
            ASSERT_EQ(problems.size(), 1u);
            // rfind with position 0 can match only at the start, so this tests for a prefix and
            // leaves the rest of the message free.
            EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
        }
    }
}

TEST(Language_checks, a_translation_keeps_references_and_groups_but_not_their_order)
{
    const auto style = Na::select_builtin_style("NA Plenar");
    Na::Directions_language_resources language;
    // The two strings differ in their literals but hold the same reference, which the written-out
    // comparisons at the end rely on.
    language.strings = { { "StopArrival", "{ } #StopArrival({early},{late})" },
        { "StopArrivalFinish", "{ } #StopArrival({tôt},{tard})" } };
    language.lookups.push_back(std::make_unique<Na::Lookup_mapping>());
    language.lookups.back()->id = "ExitNumberString";
    const template_shape::Shape_reader reader(*style, language);
    // Compares structures only, not the reference lists; expanded applies to both rules alike.
    const auto same = [&reader](const std::string& english, const std::string& translated, bool expanded = false) {
        return reader.shape_of(english, expanded).structure == reader.shape_of(translated, expanded).structure;
    };
    const std::string ferry = "{Take the ferry} ({ } @@Names) ({ toward } #Destination)";
    // The groups change places and a literal moves behind its reference, yet the structure must
    // stay the same. The next two rules break it: one takes @@Names out of its group, the other
    // merges two groups into one.
    EXPECT_TRUE(same(ferry, "({ } @@Names) ({ } #Destination {方面}) {フェリーに乗る}"));
    EXPECT_FALSE(same(ferry, "{Fähre} @@Names ({ Richtung } #Destination)"));
    EXPECT_FALSE(same(ferry, "{Fähre} ({ } @@Names #Destination)"));
    EXPECT_EQ(template_shape::reference_difference(
                  reader.shape_of(ferry), reader.shape_of("{Fähre} ({ } @@Names) ({ } #Branch)")),
        "missing #Destination; extra #Branch");
    // #Select branches may change places; arguments stay with their calls.
    EXPECT_TRUE(same("#Select(@AtExit, {at fork })", "#Select({an der Gabelung }, @AtExit)"));
    const std::string intersection = "{ at } #Intersection(NAME) ({ (} #Intersection(ALT_NAME) {)})";
    // Both rules hold the same two calls, but NAME and ALT_NAME have swapped places between the
    // outer level and the group. Only the nesting tells them apart.
    EXPECT_FALSE(same(intersection, "{ bei } #Intersection(ALT_NAME) ({ (} #Intersection(NAME) {)})"));
    // A lookup and its argument count as one reference; #ExitNumber is not listed a second time by
    // itself.
    EXPECT_EQ(reader.shape_of("@@ExitNumberString(#ExitNumber)").references,
        (std::multiset<std::string> { "@@ExitNumberString(#ExitNumber)" }));
    // Written out, a string of the language's own stands for the one it
    // replaces when both hold the same references.
    EXPECT_FALSE(same("{Finish} @StopArrival", "{Fin} @StopArrivalFinish"));
    EXPECT_TRUE(same("{Finish} @StopArrival", "{Fin} @StopArrivalFinish", true));
    // Here the translation writes the string out itself, inside a group, and must still match the
    // English variable once that is expanded.
    EXPECT_TRUE(same("{Finish} @StopArrival", "{Fin} ({ } #StopArrival({tôt},{tard}))", true));
}

} // namespace language_checks_test
