// Service JSON at the edges of what a service could send: huge field and
// code lists, truncated text and coordinates that are not numbers. Each
// gives an exception or a clean table, and nothing half made stays.

#include "Cache_fixture.h"
#include "common/json/JSON_parser.h"
#include "geodatabase/tables/table_lookup.h"

namespace bad_input_test {

using namespace feature_cache_test;

struct Bad_input : ::testing::Test
{
    std::filesystem::path path = geodatabase_test::scratch_path("bad.geodatabase");
    std::shared_ptr<Cache> cache = Cache::create(path.string(), false);
};

TEST_F(Bad_input, a_hundred_thousand_fields_fail_cleanly)
{
    std::vector<std::string> fields;
    for (int i = 0; i < 100000; ++i)
        fields.push_back(field_json("F" + std::to_string(i), "vexaFieldTypeInteger"));
    expect_failure([&] { cache->add_feature_source(parsed(point_layer_json("Wide", {}, fields)), 0); }, 3,
        Vexa_runtimecore::Common::facility_map_rendering, "Invalid JSON.");
    EXPECT_FALSE(Gdb::table_exists_by_name(*cache->database(), "Wide"));
}

TEST_F(Bad_input, a_million_coded_values_make_one_domain)
{
    std::string codes;
    for (int i = 0; i < 1000000; ++i)
        codes += (i > 0 ? ",{\"code\":" : "{\"code\":") + std::to_string(i) + ",\"name\":\"c\"}";
    const std::string domain
        = ",\"domain\":{\"type\":\"codedValue\",\"name\":\"Many\",\"codedValues\":[" + codes + "]}";
    auto source = cache->add_feature_source(
        parsed(point_layer_json("Coded", {}, { field_json("KIND", "vexaFieldTypeInteger", domain) })), 0);
    EXPECT_EQ(source->table()->definition().field("KIND").domain_name(), "Many");
}

TEST_F(Bad_input, truncated_layers_and_coordinates_that_are_not_numbers)
{
    const std::string layer = point_layer_json("Cut");
    for (std::size_t length : { std::size_t { 0 }, std::size_t { 1 }, layer.size() / 2, layer.size() - 1 })
        EXPECT_THROW(parsed(layer.substr(0, length)), Vexa_runtimecore::Common::Exception) << length;
    auto source = cache->add_feature_source(parsed(layer), 0);
    Vexa_runtimecore::Common::JSON_parser parser(
        R"({"features":[{"geometry":{"x":NaN,"y":NaN},"attributes":{"OBJECTID":4,"NAME":"nan"}}]})");
    try {
        source->add_features(parser, true);
    } catch (const Vexa_runtimecore::Common::Exception&) { }
    EXPECT_EQ(sqlite(path, "PRAGMA integrity_check;"), "ok\n");
    EXPECT_LE(source->row_count(), 1);
}

} // namespace bad_input_test
