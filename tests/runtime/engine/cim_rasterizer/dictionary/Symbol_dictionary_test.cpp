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
#include "sample_dictionary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace Symbol_dictionary_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rule_engine;
using namespace sample_dictionary;

// A registered engine and a file <TMPDIR>/<name>.dat, got with the folder.
std::shared_ptr<Symbol_dictionary> dictionary_of(const std::string& name, const std::string& sql = sample_sql())
{
    // Since get hands back a dictionary it has already loaded, a name used twice in one process
    // would show the data of its first file, not the SQL given here.
    register_table_engine(name);
    EXPECT_TRUE(make_database(scratch_path(name + ".dat"), sql));
    return Symbol_dictionary::get(name, scratch_path(""));
}

// The process keeps every dictionary get loaded: a case that watches a
// name's first load takes a name no earlier case of the process took.
std::string unused_name(const std::string& stem)
{
    // One counter serves all stems, so the names run like later1, threaded2. It is what keeps them
    // apart when the cases are repeated in one process.
    static std::atomic<int> taken { 0 };
    return stem + std::to_string(++taken);
}

TEST(Symbol_dictionary, get_opens_once_and_retries_after_a_failure)
{
    EXPECT_EQ(Symbol_dictionary::get("unregistered", scratch_path("")), nullptr);

    const std::string later = unused_name("later");
    register_table_engine(later);
    testing::internal::CaptureStderr();
    // The engine is registered but the file does not exist yet. The failure must not be
    // remembered, or the get after make_database would return null too.
    EXPECT_EQ(Symbol_dictionary::get(later, scratch_path("")), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "Could not find or open Sqlite database " + scratch_path(later + ".dat") + "\n");
    ASSERT_TRUE(make_database(scratch_path(later + ".dat"), sample_sql()));
    const auto dictionary = Symbol_dictionary::get(later, scratch_path(""));
    ASSERT_NE(dictionary, nullptr);
    // Once loaded, a dictionary is found by its name alone; the folder is not looked at again.
    EXPECT_EQ(Symbol_dictionary::get(later, "elsewhere/"), dictionary);
    EXPECT_EQ(dictionary->name(), later);
    EXPECT_EQ(dictionary->path(), scratch_path(later + ".dat"));
    EXPECT_EQ(dictionary->data_provider()->version(), "3.1");
    EXPECT_NE(dictionary->rule_engine(), nullptr);
    // Only the first letter differs: later1 is loaded, Later1 is unknown.
    EXPECT_EQ(Symbol_dictionary::get("L" + later.substr(1), scratch_path("")), nullptr)
        << "names are case-sensitive";

    // Without a version the file is no dictionary.
    register_table_engine("unversioned");
    // The schema creates the DatabaseVersion table without a row. The data provider would stay
    // open on such a file, but get refuses to make a dictionary of it.
    ASSERT_TRUE(make_database(scratch_path("unversioned.dat"), schema));
    testing::internal::CaptureStderr();
    EXPECT_EQ(Symbol_dictionary::get("unversioned", scratch_path("")), nullptr);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(), "Database is possibly corrupt. Could not determine version string\n");
}

TEST(Symbol_dictionary, threads_asking_at_once_load_the_dictionary_once)
{
    const std::string name = unused_name("threaded");
    ASSERT_TRUE(make_database(scratch_path(name + ".dat"), sample_sql()));
    std::atomic<int> engines_made { 0 };
    // The factory counts its calls, because the pointers alone would not show an engine that was
    // made and then thrown away. The counter is atomic since a second load could run on another
    // thread.
    register_rule_engine(name, [&engines_made] {
        ++engines_made;
        return std::make_shared<Table_rule_engine>(std::map<std::string, Strings> {});
    });
    std::vector<std::shared_ptr<Symbol_dictionary>> got(8);
    std::vector<std::thread> threads;
    // Each thread writes only its own element, and the vector has its full size from the start, so
    // the captured references stay valid.
    for (auto& dictionary : got)
        threads.emplace_back([&dictionary, &name] { dictionary = Symbol_dictionary::get(name, scratch_path("")); });
    for (auto& thread : threads)
        thread.join();
    // Checked first, because eight null pointers would also be equal to each other.
    ASSERT_NE(got.front(), nullptr);
    for (const auto& dictionary : got)
        EXPECT_EQ(dictionary, got.front());
    EXPECT_EQ(engines_made, 1);
}

TEST(Symbol_dictionary, an_empty_folder_means_the_runtime_symbols_folder)
{
    Symbol_dictionary dictionary;
    register_table_engine("mil");
    testing::internal::CaptureStderr();
    // load is called directly on a dictionary of the case's own, so nothing is kept for the
    // process. The path is set although the load fails, and that is all this case needs.
    EXPECT_FALSE(dictionary.load("mil", ""));
    testing::internal::GetCapturedStderr();
    // In the runtime's folder the name is both a subfolder and the file name, while a folder
    // passed in holds the file directly.
    EXPECT_EQ(dictionary.path(), Common::Runtime_environment::instance()->symbols_folder() + "/mil/mil.dat");
}

TEST(Symbol_dictionary, components_in_order_with_the_labels_on_the_first)
{
    const auto dictionary = dictionary_of("components");
    ASSERT_NE(dictionary, nullptr);
    // The labels attribute is an empty any here and 1 further down, and both bring labels: its
    // presence is enough, whatever the value.
    const Attributes attributes { { "kind", std::string("unit") }, { "labels", std::any() },
        { "DESIGNATION", std::string("3-7") }, { "higher", std::any() } };
    const auto components = dictionary->get_symbols(attributes);
    ASSERT_EQ(components.size(), 3u);
    EXPECT_EQ(components[0].first, "frame");
    EXPECT_EQ(components[0].second->symbol_json, frame_json);
    EXPECT_EQ(components[1].first, "marker");
    EXPECT_EQ(components[1].second->symbol_json, marker_json);
    // A component without an item keeps its place with an empty symbol, so the list still matches
    // what the rule engine named.
    EXPECT_EQ(components[2].first, "missing");
    EXPECT_EQ(components[2].second->symbol_json, "");
    EXPECT_TRUE(components[1].second->labels.empty());
    EXPECT_TRUE(components[2].second->labels.empty());
    // Rule 99 has no row and makes no record; 11 names only an empty value.
    const auto& labels = components[0].second->labels;
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].rule_id, "10");
    EXPECT_EQ(labels[0].text_symbol_json, text_symbol_json);
    EXPECT_EQ(labels[0].expression, "Unit [Designation]");
    EXPECT_EQ(labels[0].placement_json, placement_json);
    // The placeholder [Designation] is filled from the attribute DESIGNATION, so names match
    // ignoring case: Unit [Designation] with 3-7 gives Unit 3-7.
    EXPECT_EQ(labels[0].label_text, "Unit 3-7");
    EXPECT_EQ(labels[1].rule_id, "11");
    EXPECT_EQ(labels[1].label_text, "");

    // The second feature reads nothing: components, misses and rules are cached.
    const int reads = dictionary->data_provider()->database().reads();
    // The same kind with another designation, so the component keys and rule ids repeat while the
    // label text has to change.
    const auto again = dictionary->get_symbols(
        { { "kind", std::string("unit") }, { "labels", 1 }, { "Designation", std::string("9") } });
    EXPECT_EQ(dictionary->data_provider()->database().reads(), reads);
    ASSERT_EQ(again.size(), 3u);
    // Only the rule is cached; the text is worked out for each feature, or Unit 3-7 would appear
    // again here.
    EXPECT_EQ(again[0].second->labels[0].label_text, "Unit 9");
    EXPECT_EQ(again[2].second->symbol_json, "");
    EXPECT_TRUE(dictionary->get_symbols({ { "kind", std::string("none") } }).empty());
}

TEST(Symbol_dictionary, a_value_without_text_form_fails_the_query_and_leaves_the_next_one_whole)
{
    const auto dictionary = dictionary_of("conversion");
    ASSERT_NE(dictionary, nullptr);
    try {
        // The any holds a char, a type that has no conversion to text, and the label is what asks
        // for it.
        dictionary->get_symbols({ { "kind", std::string("unit") }, { "labels", 1 }, { "Designation", 'c' } });
        // Reached only when get_symbols returns without throwing.
        ADD_FAILURE();
    } catch (const Common::Conversion_failed_exception& failure) {
        EXPECT_EQ(failure.message(), "Data type Unknown");
        EXPECT_EQ(failure.facility(), 4);
    }
    // The same dictionary is used again after the exception: a half-filled cache would show here
    // as missing components or labels.
    const auto components = dictionary->get_symbols({ { "kind", std::string("unit") }, { "labels", 1 } });
    ASSERT_EQ(components.size(), 3u);
    EXPECT_EQ(components[0].second->labels.size(), 2u);
    // Without a Designation the placeholder becomes empty, and the blank before it stays.
    EXPECT_EQ(components[0].second->labels[0].label_text, "Unit ");
}

TEST(Symbol_dictionary, item_fields_by_name_with_the_class_through_its_table)
{
    const auto dictionary = dictionary_of("fields");
    ASSERT_NE(dictionary, nullptr);
    // Fields run from 0 to 4, and 3 gives the name found through CLASSES, not the id in the item.
    // A quote in an item's name is plain text, so Marker's is found and the OR text is not.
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
        // Starts with a text so the failing rows show that a loaded dictionary clears the output
        // when it finds nothing.
        std::string out = "before";
        EXPECT_EQ(dictionary->get_item_field(example.item, example.field, out), example.found)
            << example.item << " " << example.field;
        EXPECT_EQ(out, example.text) << example.item << " " << example.field;
    }
    Symbol_dictionary unloaded;
    std::string untouched = "kept";
    // Without a loaded file the call returns before it touches the output, in contrast to the
    // failed lookups above.
    EXPECT_FALSE(unloaded.get_item_field("Frame", 0, untouched));
    EXPECT_EQ(untouched, "kept");
}

// Parses the JSON and writes it back, so that two texts of the same symbol compare equal despite
// differences in layout. The result is empty when the text does not parse to a symbol.
std::string round_trip(const std::string& json)
{
    const auto symbol = Cim_rasterizer::Symbol::from_json_text(json);
    std::string text;
    if (symbol)
        Cim_rasterizer::write_cim_symbol(*symbol, text);
    return text;
}

// Compares each symbol with what the sqlite3 tool reads from the same row, so a mistake in the
// runtime's own reading cannot hide in both sides.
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
    // The remainder by 3 pairs each layer with its symbol type, and i + 1 makes each symbol
    // differ, so a mix-up between rows shows. For i = 4 it is a line symbol of width 5 under the
    // key key 4.
    for (int i = 0; i < 60; ++i) {
        char layer[200];
        // Each layer text has exactly one %d, and the longest is about 100 characters, well within
        // the buffer.
        std::snprintf(layer, sizeof layer, layers[i % 3], i + 1);
        const std::string json = std::string(R"({"type":")") + types[i % 3] + R"(","symbolLayers":[)" + layer + "]}";
        // Every seventh key, from 0 to 56, also has a single and a double quote, so binding and
        // quoting are tested on real rows.
        const std::string key = "key " + std::to_string(i) + (i % 7 == 0 ? "'q\"" : "");
        sql += "INSERT INTO ITEMS(ID, NAME, Key, CONTENT) VALUES (" + literal(std::to_string(i)) + ", 'n', "
            + literal(key) + ", " + literal(json) + ");\n";
        components["feature"].push_back(key);
    }
    // The map is captured by copy, so the registered factory does not depend on this case's local
    // variable.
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
        // Drops the newline that ends the tool's row, leaving just pairs of digits; the check for
        // emptiness above makes this legal.
        hex.pop_back();
        std::string content;
        // Two digits make one byte: 7B is 123, the opening brace.
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            content += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        const std::string expected = round_trip(content);
        // Without this, a content that fails to parse on both sides would compare as equal empty
        // texts.
        ASSERT_FALSE(expected.empty()) << content;
        EXPECT_EQ(round_trip(symbol->symbol_json), expected) << key;
    }
}

TEST(Symbol_dictionary, files_that_are_no_database_make_no_dictionary)
{
    register_table_engine("garbage");
    // The bytes fill several pages but do not begin with SQLite's header, so the open itself has
    // to fail.
    std::ofstream(scratch_path("garbage.dat")) << std::string(70000, '\x7f');
    testing::internal::CaptureStderr();
    EXPECT_EQ(Symbol_dictionary::get("garbage", scratch_path("")), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
        "Could not find or open Sqlite database " + scratch_path("garbage.dat") + "\n");
}

} // namespace Symbol_dictionary_test
