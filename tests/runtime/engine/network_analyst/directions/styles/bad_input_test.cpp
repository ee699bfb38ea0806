// Outside text the directions readers must survive: every prefix of the
// built-in documents, deep nesting, long strings and odd bytes end in the
// JSON parser's errors or a reader's message, never a crash.

#include "network_analyst/directions/config/Directions_language_reader.h"
#include "network_analyst/directions/config/Directions_style_reader.h"
#include "network_analyst/directions/styles/builtin_documents.h"

#include "common/json/JSON_exception.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace bad_input_test {

namespace Common = Vexa_runtimecore::Common;
namespace Na = Vexa_runtimecore::Network_analyst;

enum class Outcome { read, json_error, reader_message };

template <class Read>
Outcome outcome_of(Read&& read, const std::string& text)
{
    try {
        read(text);
        return Outcome::read;
    } catch (const Common::JSON_exception&) {
        return Outcome::json_error;
    } catch (const std::runtime_error&) {
        return Outcome::reader_message;
    }
}

// A document cut anywhere before its closing brace fails cleanly.
template <class Read>
void check_prefixes(std::string_view document, Read&& read)
{
    const std::size_t closing = document.rfind('}');
    ASSERT_NE(closing, std::string_view::npos);
    for (std::size_t length = 0; length <= closing; ++length) {
        const Outcome outcome = outcome_of(read, std::string(document.substr(0, length)));
        if (outcome == Outcome::read)
            FAIL() << "a prefix of " << length << " bytes was read";
    }
    EXPECT_EQ(outcome_of(read, std::string(document.substr(0, closing + 1))), Outcome::read);
}

const auto read_styles = [](const std::string& text) { Na::read_directions_styles(text); };
const auto read_language = [](const std::string& text) { Na::read_directions_language(text); };

TEST(Directions_bad_input, every_prefix_of_na_plenar)
{
    check_prefixes(Na::builtin_style_document("NA Plenar"), read_styles);
}

TEST(Directions_bad_input, every_prefix_of_na_navigation)
{
    check_prefixes(Na::builtin_style_document("NA Navigation"), read_styles);
}

TEST(Directions_bad_input, every_prefix_of_na_campus)
{
    check_prefixes(Na::builtin_style_document("NA Campus"), read_styles);
}

TEST(Directions_bad_input, every_prefix_of_the_plenar_english_document)
{
    check_prefixes(Na::builtin_language_document("plenar", "en"), read_language);
}

TEST(Directions_bad_input, deep_nesting_long_strings_and_odd_bytes)
{
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    const std::string styles = R"({"directions":{"settings":{"styles":[)";
    const std::string settings = R"({"directions":{"settings":[)";
    // Deep arrays where a value is skipped and where a list is read; an
    // unclosed one is a JSON error, one at the top no document.
    for (const std::string& text : { R"({"x":)" + deep + R"(,"directions":1})",
             styles + R"({"id":"A","facts":)" + deep + "}]}}}", styles + R"({"id":"A","unknown":)" + deep + "}]}}}",
             settings + R"({"style":{"id":"S","language":{"id":"en","strings":)" + deep + "}}}]}}" }) {
        EXPECT_EQ(outcome_of(read_styles, text), Outcome::read);
        EXPECT_EQ(outcome_of(read_language, text), Outcome::read);
    }
    EXPECT_EQ(outcome_of(read_styles, styles + std::string(10000, '[')), Outcome::json_error);
    EXPECT_EQ(outcome_of(read_language, deep), Outcome::reader_message);
    const std::string long_text(10 * 1024 * 1024, 'x');
    const auto style = Na::read_directions_styles(
        styles + R"({"id":"A","facts":[{"id":"F","rule":")" + long_text + R"("}],"other":")" + long_text + "\"}]}}}");
    ASSERT_EQ(style.size(), 1u);
    EXPECT_EQ(style[0]->facts.at(0).rule.size(), long_text.size());
    const auto language = Na::read_directions_language(settings
        + R"({"style":{"id":"S","language":{"id":"en","strings":[{"id":"A","rule":")" + long_text + "\"}]}}}]}}");
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->strings.at(0).rule.size(), long_text.size());

    // UTF-8 above 127 is a name like any other (bytes that are no UTF-8 are
    // the parser's error); a NUL inside a string is kept.
    const auto odd = Na::read_directions_styles(styles
        + "{\"id\":\"St\xc3\xbc\\u0000l\",\"\xc3\xbf\":{\"facts\":[]},\"facts\":[{\"id\":\"\xe6\x97\xa5\"}],"
          "\"f\xc3\xa4\x63ts\":[{}]}]}}}");
    ASSERT_EQ(odd.size(), 1u);
    EXPECT_EQ(odd[0]->id, std::string("St\xc3\xbc\0l", 6));
    ASSERT_EQ(odd[0]->facts.size(), 1u);
    EXPECT_EQ(odd[0]->facts[0].id, "\xe6\x97\xa5");
    EXPECT_EQ(outcome_of(read_styles, styles + "{\"\xff\xfe\":1}]}}}"), Outcome::json_error);
    EXPECT_EQ(outcome_of(read_language, settings + "{\"style\":{\"id\":\"\xc3\"}}]}}"), Outcome::json_error);
    EXPECT_EQ(outcome_of(read_styles, styles + "{\"recognition\":[{\"type\":\"eRTStop\\u0000\"}]}]}}}"),
        Outcome::reader_message);
}

} // namespace bad_input_test
