// The language reader: the failures of the fixtures in tests/data and the
// reading rules as small documents.

#include "network_analyst/directions/config/Directions_language_reader.h"

#include "common/json/JSON_exception.h"

#include "directions_test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Directions_language_reader_test {

namespace Common = Vexa_runtimecore::Common;
namespace Na = Vexa_runtimecore::Network_analyst;

// Returns the message of the failure, or a fixed text when the document is read without one, so
// that a test can compare strings in both cases. Exceptions not derived from std::runtime_error
// pass through to the test.
std::string failure_of(const std::string& document)
{
    try {
        Na::read_directions_language(document);
    } catch (const std::runtime_error& failure) {
        return failure.what();
    }
    return "(no failure)";
}

// Takes the elements of the settings array as text, so several can be given, separated by commas.
std::string in_settings(const std::string& settings)
{
    return R"({"directions":{"settings":[)" + settings + "]}}";
}

TEST(Directions_language_reader, every_fixture_fails_with_its_message)
{
    int fixtures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DIRECTIONS_TEST_DATA "/language_errors")) {
        const std::string document = directions_test::file_text(entry.path());
        EXPECT_EQ(failure_of(document), directions_test::expected_message(document)) << entry.path().filename();
        ++fixtures;
    }
    // Without this an empty folder would pass.
    EXPECT_GT(fixtures, 0);
    // The objects are left open, so the "]" that in_settings() adds closes an array in the middle
    // of an object, which is malformed JSON.
    EXPECT_THROW(Na::read_directions_language(in_settings(R"({"style":{"id":"A","language":{"id":"en")")),
        Common::JSON_exception);
}

// The settings must be an array below "directions", and a usable style is an object with an id.
// Here settings is missing, an object or empty, its elements are no objects, a style has no id or
// is mere text, or "directions" is left out. The result is a null pointer, not a failure.
TEST(Directions_language_reader, documents_without_a_usable_style_give_none)
{
    for (const char* document : { "{}", R"({"directions":{"settings":{}}})", R"({"directions":{"settings":[]}})",
             R"({"directions":{"settings":[1,[],{"style":{"language":{"id":"en"}}},{"style":"A"}]}})",
             R"({"settings":[{"style":{"id":"A"}}]})" }) {
        EXPECT_EQ(Na::read_directions_language(document), nullptr) << document;
    }
}

TEST(Directions_language_reader, the_last_style_with_an_id_wins)
{
    const auto b = Na::read_directions_language(in_settings(R"({"style":{"id":"A","language":{"id":"en"}}},
        {"style":{"id":"B","language":{"id":"de","description":"Deutsch"}}})"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->style_id, "B");
    EXPECT_EQ(b->language_id, "de");
    EXPECT_EQ(b->description, "Deutsch");
    // A style without an id, or with an empty one, doesn't replace the A read before it.
    const auto a = Na::read_directions_language(in_settings(R"({"style":{"id":"A","language":{"id":"en"}}},
        {"style":{"language":{"id":"de"}}}, {"style":{"id":"","language":{"id":"fr"}}})"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->style_id, "A");
    EXPECT_EQ(a->language_id, "en");
    // Without a language object nothing is required.
    const auto bare = Na::read_directions_language(in_settings(R"({"style":{"id":"NA Campus"}})"));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->style_id, "NA Campus");
    EXPECT_TRUE(bare->language_id.empty() && bare->description.empty());
    EXPECT_TRUE(bare->strings.empty() && bare->lookups.empty());
}

TEST(Directions_language_reader, strings_and_lookups)
{
    const auto language = Na::read_directions_language(in_settings(R"({"style":{"id":"S","language":{"id":"en",
        "strings":[{"id":"A","rule":"{north}"},{"id":"A","rule":"{again}"},{"id":"B"},{"id":"C","rule":7,"x":{"rule":"no"}},5],
        "lookupMapping":[{"id":"ExitNumberString","value":[{"key":"1","value":"{first}"},{"defaultValue":"{nth}"},{"key":"2"},
            {"value":"v","defaultValue":"{last}"},"skipped",[{"key":"no"}]]},7,{"id":"Other","value":{"key":"x"}}]}}})"));
    ASSERT_NE(language, nullptr);
    // Both strings with the id A are kept, in document order; the number 5 makes no entry.
    ASSERT_EQ(language->strings.size(), 4u);
    EXPECT_EQ(language->strings[0].rule, "{north}");
    EXPECT_EQ(language->strings[1].id, "A");
    EXPECT_EQ(language->strings[1].rule, "{again}");
    EXPECT_EQ(language->strings[2].rule, "");
    // The rule 7 is no text and counts as empty, and the rule inside "x" isn't taken for it.
    EXPECT_EQ(language->strings[3].rule, "");
    // Unlike in strings, the number 7 in this array does make an entry, an empty one.
    ASSERT_EQ(language->lookups.size(), 3u);
    const Na::Lookup_mapping& exits = *language->lookups[0];
    EXPECT_EQ(exits.id, "ExitNumberString");
    // Of two default values the later one wins.
    EXPECT_EQ(exits.default_value, "{last}");
    // Each object in the value array gives a pair, with empty text for what it lacks; so the
    // object with just a default value gives an empty pair. Text and nested arrays give none.
    const std::vector<std::pair<std::string, std::string>> pairs
        = { { "1", "{first}" }, { "", "" }, { "2", "" }, { "", "v" } };
    EXPECT_EQ(exits.pairs, pairs);
    EXPECT_TRUE(language->lookups[1]->id.empty() && language->lookups[1]->pairs.empty());
    EXPECT_EQ(language->lookups[2]->id, "Other");
    // An object in place of the value array gives no pairs, though the id is kept.
    EXPECT_TRUE(language->lookups[2]->pairs.empty());
}

} // namespace Directions_language_reader_test
