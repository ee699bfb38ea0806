// Choosing the language: empty texts and texts without a language are
// refused with the route settings' language failure, the reader's own
// failures pass through, and a language text leads to the style it names.

#include "network_analyst/directions/styles/Directions_style_selection.h"

#include "network_analyst/errors/Network_analyst_exception.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace style_selection_test {

namespace Na = Vexa_runtimecore::Network_analyst;

TEST(Style_selection, texts_without_a_language_are_not_recognized)
{
    for (const std::string& text : { std::string(), std::string("{}"), std::string(R"({"directions":{"settings":[]}})"),
             std::string(R"({"directions":{"settings":[{"style":{"language":{"id":"en"}}}]}})") }) {
        try {
            Na::parse_language(text);
            ADD_FAILURE() << text << " was accepted";
        } catch (const Na::Network_analyst_exception& failure) {
            EXPECT_EQ(failure.type(), 0);
            ASSERT_EQ(failure.problems().size(), 1u);
            EXPECT_EQ(failure.problems()[0].kind, 26);
            EXPECT_EQ(failure.code(), 5026);
            EXPECT_EQ(failure.analyst_message(), "Language was not recognized.");
        }
    }
}

TEST(Style_selection, reader_failures_pass_through)
{
    try {
        Na::parse_language(R"({"directions":{"settings":[{"style":{"id":"NA Plenar","language":{}}}]}})");
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "Required item is empty: language.id");
    }
    EXPECT_THROW(Na::parse_language("[]"), std::runtime_error);
}

TEST(Style_selection, the_language_names_its_style)
{
    // Whatever style name a request gave, a campus language leads to the
    // campus style.
    const auto language = Na::parse_language(
        R"({"directions":{"settings":[{"style":{"id":"NA Campus","language":{"id":"en","strings":[{"id":"campusNames","rule":"NAME"}]}}}]}})");
    EXPECT_EQ(language->style_id, "NA Campus");
    const auto style = Na::select_builtin_style(language->style_id);
    EXPECT_EQ(style->id, "NA Campus");
    EXPECT_EQ(style->landmarks.size(), 2u);
}

} // namespace style_selection_test
