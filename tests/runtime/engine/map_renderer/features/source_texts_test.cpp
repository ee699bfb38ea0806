// The texts a feature cache makes and reads: quoted identifiers, GUID text
// both ways, and the service's capability words.

#include "map_renderer/features/Data_source.h"
#include "map_renderer/features/service_layer_json.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace source_texts_test {

namespace Mr = Vexa_runtimecore::Map_renderer;
using Source = Mr::Feature_cache::Data_source;

// A name stays bare when it is empty, or when it starts with an ASCII letter and goes on with
// letters, digits or underscores. An inner quote is doubled, so a"b becomes "a""b" and cannot end
// the identifier early.
TEST(Quote_identifier, leaves_plain_names_bare_and_quotes_every_other)
{
    const struct
    {
        const char* name;
        const char* quoted;
    } cases[] = {
        { "", "" },
        { "OBJECTID", "OBJECTID" },
        { "shape_1", "shape_1" },
        { "1st", "\"1st\"" },
        { "_x", "\"_x\"" },
        { "two words", "\"two words\"" },
        { "Stra\xC3\x9F"
          "e",
            "\"Stra\xC3\x9F"
            "e\"" },
        { "a\"b", "\"a\"\"b\"" },
        { "x\"; drop table t; --", "\"x\"\"; drop table t; --\"" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Source::quote_identifier(c.name), c.quoted) << c.name;
}

TEST(Guid_text, is_braced_upper_case_in_stored_order_and_parses_back)
{
    Vexa_runtimecore::Geodatabase::Guid bytes {};
    // The sixteen bytes all differ, so a swapped pair would show in the text. The last wraps: 15 *
    // 17 + 10 = 265 is stored as 0x09.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 17 + 10);
    const std::string text = Source::guid_to_text(bytes);
    EXPECT_EQ(text, "{0A1B2C3D-4E5F-7081-92A3-B4C5D6E7F809}");
    EXPECT_EQ(text.size(), 38u);
    EXPECT_EQ(Mr::parse_guid(text), bytes);
    EXPECT_EQ(Mr::parse_guid("0a1b2c3d4e5f708192a3b4c5d6e7f809"), bytes);
    EXPECT_EQ(Mr::parse_guid("0a1b2c3d-4e5f-7081-92a3-b4c5d6e7f809"), bytes);
    // In turn: one hex digit short, the dashed form's 36 characters with dashes missing and
    // letters beyond F, and a final G.
    for (const char* bad : { "", "{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F}", "0A1B2C3D-4E5F60718293A4B5C6D7E8F9XYZ",
             "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8FG" })
        EXPECT_THROW(Mr::parse_guid(bad), std::runtime_error) << bad;
}

// Editing stands for 2 | 4 | 8 only when no single edit word is present: "Query,Editing" gives 1 |
// 14 = 15, but "Editing,Update" just 4. Case is ignored, while the blank in " Update" makes that
// word unknown.
TEST(Capabilities, split_at_commas_without_trimming)
{
    const struct
    {
        const char* text;
        std::int32_t bits;
    } cases[] = {
        { "Query,Editing", 15 },
        { "Editing,Update", 4 },
        { "Query, Update", 1 },
        { "", 0 },
        { "query,CREATE,Delete,Uploads,Sync", 1 | 2 | 8 | 16 | 32 },
        { "Editing", 14 },
        { ",,Unknown,", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Mr::parse_capabilities(c.text), c.bits) << c.text;
    EXPECT_EQ(Source::default_capabilities, 14);
}

} // namespace source_texts_test
