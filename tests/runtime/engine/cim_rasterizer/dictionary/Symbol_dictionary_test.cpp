// Symbol dictionaries over files the sqlite3 tool makes, with a rule engine
// of the test's own: components and labels of features, the caches, item
// fields, the oracle of the tool's own reading, and hostile items.

#include "cim_rasterizer/dictionary/Symbol_dictionary.h"

#include "cim_rasterizer/dictionary/Dictionary_data_provider.h"
#include "cim_rasterizer/dictionary/Rule_engine.h"
#include "cim_rasterizer/dictionary/rule_engine_registry.h"
#include "cim_rasterizer/json/write_cim_symbol.h"
#include "cim_rasterizer/model/Symbol.h"
#include "common/environment/Runtime_environment.h"
#include "common/errors/Common_exceptions.h"
#include "dictionary_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

namespace Symbol_dictionary_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rule_engine;
using namespace dictionary_files;
using Strings = std::vector<std::string>;

// The attribute "kind" picks the components from a table, "labels" (any
// value) adds the label rules.
class Table_rule_engine : public Rule_engine
{
public:
    explicit Table_rule_engine(std::map<std::string, Strings> components, Strings label_rules = { "10", "11", "99" })
        : components_(std::move(components))
        , label_rules_(std::move(label_rules))
    { }

    Strings symbol_names(const Attributes& attributes) override
    {
        for (const auto& [name, value] : attributes) {
            if (name == "kind")
                return components_[std::any_cast<std::string>(value)];
        }
        return {};
    }
    Strings label_rule_ids(const Attributes& attributes) override
    {
        for (const auto& attribute : attributes) {
            if (attribute.first == "labels")
                return label_rules_;
        }
        return {};
    }
    void set_data_provider(std::shared_ptr<Dictionary_data_provider> provider) override
    {
        provider_ = std::move(provider);
    }

private:
    std::map<std::string, Strings> components_;
    Strings label_rules_;
    std::shared_ptr<Dictionary_data_provider> provider_;
};

const char marker[] = R"({"type":"CIMPointSymbol","symbolLayers":[{"type":"CIMSimpleMarker","size":8}]})";
const char frame[]
    = R"({"type":"CIMPolygonSymbol","symbolLayers":[{"type":"CIMFill","name":"f","enable":true,"primitiveName":"f"}]})";
const char text_symbol[] = R"({"type":"CIMTextSymbol","text":"t","fontFamilyName":"Sans"})";
const char placement[] = R"({"featureType":"Point"})";

std::string items_sql()
{
    return std::string(schema) + "INSERT INTO DatabaseVersion VALUES ('3.1');\n"
        + "INSERT INTO CLASSES VALUES ('7', 'Point Symbol');\n"
        + "INSERT INTO ITEMS VALUES ('1', 'Frame', 'frame', 'Frames', '7', 'a;b', " + literal(frame) + ");\n"
        + "INSERT INTO ITEMS VALUES ('2', 'Marker''s', 'marker', 'Icons', '8', NULL, " + literal(marker) + ");\n"
        + "INSERT INTO ITEMS VALUES ('3', 'Text', 'text', 'Text', '7', NULL, " + literal(text_symbol) + ");\n"
        + "INSERT INTO ITEMS VALUES ('4', 'Placement', 'placement', 'Text', NULL, NULL, " + literal(placement) + ");\n"
        + "INSERT INTO LabelRules VALUES ('10', '3', 'Unit [Designation]', '4'), ('11', '3', '[Higher]', '4');\n";
}

void register_table_engine(const std::string& name)
{
    register_rule_engine(name, [] {
        return std::make_shared<Table_rule_engine>(
            std::map<std::string, Strings> { { "unit", { "frame", "marker", "missing" } }, { "bare", { "marker" } } });
    });
}

// A registered engine and a file <TMPDIR>/<name>.dat, got with the folder.
std::shared_ptr<Symbol_dictionary> dictionary_of(const std::string& name, const std::string& sql = items_sql())
{
    register_table_engine(name);
    EXPECT_TRUE(make_database(scratch_path(name + ".dat"), sql));
    return Symbol_dictionary::get(name, scratch_path(""));
}

TEST(Symbol_dictionary, get_opens_once_and_retries_after_a_failure)
{
    EXPECT_EQ(Symbol_dictionary::get("unregistered", scratch_path("")), nullptr);

    register_table_engine("later");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Symbol_dictionary::get("later", scratch_path("")), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "Could not find or open Sqlite database " + scratch_path("later.dat") + "\n");
    ASSERT_TRUE(make_database(scratch_path("later.dat"), items_sql()));
    const auto dictionary = Symbol_dictionary::get("later", scratch_path(""));
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(Symbol_dictionary::get("later", "elsewhere/"), dictionary);
    EXPECT_EQ(dictionary->name(), "later");
    EXPECT_EQ(dictionary->path(), scratch_path("later.dat"));
    EXPECT_EQ(dictionary->data_provider()->version(), "3.1");
    EXPECT_NE(dictionary->rule_engine(), nullptr);
    EXPECT_EQ(Symbol_dictionary::get("Later", scratch_path("")), nullptr) << "names are case-sensitive";

    // Without a version the file is no dictionary.
    register_table_engine("unversioned");
    ASSERT_TRUE(make_database(scratch_path("unversioned.dat"), schema));
    testing::internal::CaptureStderr();
    EXPECT_EQ(Symbol_dictionary::get("unversioned", scratch_path("")), nullptr);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(), "Database is possibly corrupt. Could not determine version string\n");
}

TEST(Symbol_dictionary, an_empty_folder_means_the_runtime_symbols_folder)
{
    Symbol_dictionary dictionary;
    register_table_engine("mil");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(dictionary.load("mil", ""));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(dictionary.path(), Common::Runtime_environment::instance()->symbols_folder() + "/mil/mil.dat");
}

TEST(Symbol_dictionary, components_in_order_with_the_labels_on_the_first)
{
    const auto dictionary = dictionary_of("components");
    ASSERT_NE(dictionary, nullptr);
    const Attributes attributes { { "kind", std::string("unit") }, { "labels", std::any() },
        { "DESIGNATION", std::string("3-7") }, { "higher", std::any() } };
    const auto components = dictionary->get_symbols(attributes);
    ASSERT_EQ(components.size(), 3u);
    EXPECT_EQ(components[0].first, "frame");
    EXPECT_EQ(components[0].second->symbol_json, frame);
    EXPECT_EQ(components[1].first, "marker");
    EXPECT_EQ(components[1].second->symbol_json, marker);
    EXPECT_EQ(components[2].first, "missing");
    EXPECT_EQ(components[2].second->symbol_json, "");
    EXPECT_TRUE(components[1].second->labels.empty());
    EXPECT_TRUE(components[2].second->labels.empty());
    // Rule 99 has no row and makes no record; 11 names only an empty value.
    const auto& labels = components[0].second->labels;
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].rule_id, "10");
    EXPECT_EQ(labels[0].text_symbol_json, text_symbol);
    EXPECT_EQ(labels[0].expression, "Unit [Designation]");
    EXPECT_EQ(labels[0].placement_json, placement);
    EXPECT_EQ(labels[0].label_text, "Unit 3-7");
    EXPECT_EQ(labels[1].rule_id, "11");
    EXPECT_EQ(labels[1].label_text, "");

    // The second feature reads nothing: components, misses and rules are cached.
    const int reads = dictionary->data_provider()->database().reads();
    const auto again = dictionary->get_symbols(
        { { "kind", std::string("unit") }, { "labels", 1 }, { "Designation", std::string("9") } });
    EXPECT_EQ(dictionary->data_provider()->database().reads(), reads);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0].second->labels[0].label_text, "Unit 9");
    EXPECT_EQ(again[2].second->symbol_json, "");
    EXPECT_TRUE(dictionary->get_symbols({ { "kind", std::string("none") } }).empty());
}

TEST(Symbol_dictionary, a_value_without_text_form_fails_the_query_and_leaves_the_next_one_whole)
{
    const auto dictionary = dictionary_of("conversion");
    ASSERT_NE(dictionary, nullptr);
    try {
        dictionary->get_symbols({ { "kind", std::string("unit") }, { "labels", 1 }, { "Designation", 'c' } });
        ADD_FAILURE();
    } catch (const Common::Conversion_failed_exception& failure) {
        EXPECT_EQ(failure.message(), "Data type Unknown");
        EXPECT_EQ(failure.facility(), 4);
    }
    const auto components = dictionary->get_symbols({ { "kind", std::string("unit") }, { "labels", 1 } });
    ASSERT_EQ(components.size(), 3u);
    EXPECT_EQ(components[0].second->labels.size(), 2u);
    EXPECT_EQ(components[0].second->labels[0].label_text, "Unit ");
}

TEST(Symbol_dictionary, item_fields_by_name_with_the_class_through_its_table)
{
    const auto dictionary = dictionary_of("fields");
    ASSERT_NE(dictionary, nullptr);
    const struct
    {
        const char* item;
        int field;
        bool found;
        const char* text;
    } cases[] = {
        { "Frame", 0, true, "Frame" },
        { "Frame", 1, true, "frame" },
        { "Frame", 2, true, "Frames" },
        { "Frame", 3, true, "Point Symbol" },
        { "Frame", 4, true, "a;b" },
        { "Marker's", 1, true, "marker" },
        { "Marker's", 3, false, "" }, // class 8 has no CLASSES row
        { "Marker's", 4, false, "" },
        { "Placement", 3, false, "" },
        { "Nothing", 0, false, "" },
        { "Frame' OR '1'='1", 2, false, "" },
        { "Frame", 5, false, "" },
        { "Frame", -1, false, "" },
    };
    for (const auto& example : cases) {
        std::string out = "before";
        EXPECT_EQ(dictionary->get_item_field(example.item, example.field, out), example.found)
            << example.item << " " << example.field;
        EXPECT_EQ(out, example.text) << example.item << " " << example.field;
    }
    Symbol_dictionary unloaded;
    std::string untouched = "kept";
    EXPECT_FALSE(unloaded.get_item_field("Frame", 0, untouched));
    EXPECT_EQ(untouched, "kept");
}

std::string round_trip(const std::string& json)
{
    const auto symbol = Cim_rasterizer::Symbol::from_json_text(json);
    std::string text;
    if (symbol)
        Cim_rasterizer::write_cim_symbol(*symbol, text);
    return text;
}

TEST(Symbol_dictionary, every_symbol_equals_the_content_the_tool_reads)
{
    const char* layers[] = {
        R"({"type":"CIMSimpleMarker","size":%d})",
        R"({"type":"CIMFilledStroke","width":%d,"pattern":{"type":"CIMSolidPattern","color":[10,20,30,255]}})",
        R"({"type":"CIMFill","pattern":{"type":"CIMSolidPattern","color":[%d,0,0,255]}})",
    };
    const char* types[] = { "CIMPointSymbol", "CIMLineSymbol", "CIMPolygonSymbol" };
    std::string sql = std::string(schema) + "INSERT INTO DatabaseVersion VALUES ('1');\n";
    std::map<std::string, Strings> components;
    for (int i = 0; i < 60; ++i) {
        char layer[200];
        std::snprintf(layer, sizeof layer, layers[i % 3], i + 1);
        const std::string json = std::string(R"({"type":")") + types[i % 3] + R"(","symbolLayers":[)" + layer + "]}";
        const std::string key = "key " + std::to_string(i) + (i % 7 == 0 ? "'q\"" : "");
        sql += "INSERT INTO ITEMS(ID, NAME, Key, CONTENT) VALUES (" + literal(std::to_string(i)) + ", 'n', "
            + literal(key) + ", " + literal(json) + ");\n";
        components["feature"].push_back(key);
    }
    register_rule_engine("oracle", [components] { return std::make_shared<Table_rule_engine>(components); });
    const std::string path = scratch_path("oracle.dat");
    ASSERT_TRUE(make_database(path, sql));
    const auto dictionary = Symbol_dictionary::get("oracle", scratch_path(""));
    ASSERT_NE(dictionary, nullptr);
    const auto symbols = dictionary->get_symbols({ { "kind", std::string("feature") } });
    ASSERT_EQ(symbols.size(), 60u);
    for (const auto& [key, symbol] : symbols) {
        // The tool prints the content as hexadecimal, so no byte is lost.
        std::string hex = tool_query(path, "SELECT hex(CONTENT) FROM ITEMS WHERE Key = " + literal(key));
        ASSERT_FALSE(hex.empty()) << key;
        hex.pop_back();
        std::string content;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            content += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        const std::string expected = round_trip(content);
        ASSERT_FALSE(expected.empty()) << content;
        EXPECT_EQ(round_trip(symbol->symbol_json), expected) << key;
    }
}

TEST(Symbol_dictionary, hostile_items_give_empty_symbols_with_one_line_each)
{
    std::string sql = items_sql()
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
    const auto dictionary = Symbol_dictionary::get("hostile", scratch_path(""));
    ASSERT_NE(dictionary, nullptr);
    for (const char* kind : { "huge", "prose", "deep", "number" }) {
        testing::internal::CaptureStderr();
        const auto symbols = dictionary->get_symbols({ { "kind", std::string(kind) } });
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

TEST(Symbol_dictionary, files_that_are_no_database_make_no_dictionary)
{
    register_table_engine("garbage");
    std::ofstream(scratch_path("garbage.dat")) << std::string(70000, '\x7f');
    testing::internal::CaptureStderr();
    EXPECT_EQ(Symbol_dictionary::get("garbage", scratch_path("")), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "Could not find or open Sqlite database " + scratch_path("garbage.dat") + "\n");
}

} // namespace Symbol_dictionary_test
