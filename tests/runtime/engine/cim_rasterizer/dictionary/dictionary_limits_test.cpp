// Hostile dictionary items, with the heap's bytes counted: a binary of its
// own.

#include "cim_rasterizer/dictionary/Symbol_dictionary.h"

#include "sample_dictionary.h"
#include "support/Heap_bytes.h"

#include "cim_rasterizer/dictionary/rule_engine_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace dictionary_limits_test {

using namespace Vexa_runtimecore::Cim_rule_engine;
using namespace sample_dictionary;

TEST(dictionary_limits, hostile_items_give_empty_symbols_with_one_line_each_and_one_copy_of_the_input_at_most)
{
    std::string sql = sample_sql()
        + "INSERT INTO ITEMS(Key, CONTENT) VALUES ('huge', '{\"type\":\"CIMPointSymbol\",\"x\":\"' || "
          "hex(zeroblob(25000000)) || '\"}');\n"
          "INSERT INTO ITEMS(Key, CONTENT) VALUES ('prose', 'not json at all');\n"
          "INSERT INTO ITEMS(Key, CONTENT) VALUES ('deep', replace(hex(zeroblob(50000)), '0', '['));\n"
          "INSERT INTO ITEMS(Key, CONTENT) VALUES ('null', NULL);\n"
          "INSERT INTO ITEMS(Key, CONTENT) VALUES ('number', '42');\n"
          "INSERT INTO ITEMS(ID, CONTENT) VALUES ('5', 'no placement');\n"
          "INSERT INTO LabelRules VALUES ('20', '5', 'Unit ' || replace(hex(zeroblob(50000)), '0', '['), '5');\n";
    register_rule_engine("hostile", [] {
        return std::make_shared<Table_rule_engine>(
            std::map<std::string, Strings> { { "huge", { "huge" } }, { "prose", { "prose" } }, { "deep", { "deep" } },
                { "null", { "null" } }, { "number", { "number" } } },
            Strings { "20" });
    });
    ASSERT_TRUE(make_database(scratch_path("hostile.dat"), sql));
    // A dictionary of the case's own: the process's (get) would keep the
    // empty symbols of an earlier run, and say nothing the second time.
    const auto dictionary = std::make_unique<Symbol_dictionary>();
    ASSERT_TRUE(dictionary->load("hostile", scratch_path("")));
    for (const char* kind : { "huge", "prose", "deep", "number" }) {
        testing::internal::CaptureStderr();
        const std::size_t before = heap_bytes_held();
        reset_heap_bytes_peak();
        const auto symbols = dictionary->get_symbols({ { "kind", std::string(kind) } });
        // The 50 MB content is copied out of SQLite once, and nothing parses it.
        EXPECT_LT(heap_bytes_peak() - before, std::size_t { 51'000'000 }) << kind;
        const std::string errors = testing::internal::GetCapturedStderr();
        ASSERT_EQ(symbols.size(), 1u);
        EXPECT_EQ(symbols[0].second->symbol_json, "") << kind;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << kind << ": " << errors;
        EXPECT_EQ(errors.rfind(std::string("Dictionary item ") + kind + ": ", 0), 0u) << errors;
    }
    // A null content is a missing one.
    testing::internal::CaptureStderr();
    EXPECT_EQ(dictionary->get_symbols({ { "kind", std::string("null") } })[0].second->symbol_json, "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // A label rule whose text symbol is no symbol, whose placement is no
    // object and whose template never closes its bracket: one line for each
    // item.
    testing::internal::CaptureStderr();
    const auto labelled = dictionary->get_symbols({ { "kind", std::string("null") }, { "labels", 1 } });
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
    ASSERT_EQ(labelled[0].second->labels.size(), 1u);
    const Label_record& label = labelled[0].second->labels[0];
    EXPECT_EQ(label.text_symbol_json, "");
    EXPECT_EQ(label.placement_json, "");
    EXPECT_EQ(label.label_text, "Unit *ERROR*");
}

} // namespace dictionary_limits_test
