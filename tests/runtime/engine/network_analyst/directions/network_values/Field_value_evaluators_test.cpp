// Style attributes read from source fields over a route read from a
// fixture: one field per source or one per direction of travel, the typed
// defaults, the evaluators a style and a network's directions make.

#include "network_analyst/directions/config/Directions_style_reader.h"
#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/network_values/source_field_evaluators.h"
#include "network_analyst/directions/styles/builtin_documents.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/Sqlite_exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Field_value_evaluators_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;
using Texts = std::vector<std::string>;

// The routes of this file share one fixture; the name tells the loaded copies of the tests apart.
std::unique_ptr<fixture_route::Loaded_route> load(const std::string& name)
{
    return fixture_route::load_route(name, std::string(DIRECTIONS_ROUTE_FIXTURES) + "/source_fields.json");
}

// Sets nothing but the traversal, which is all these evaluators need here. The context ends with
// this call while the traversal belongs to the route, so the route must stay alive as long as the
// evaluator is read.
template <class Evaluator>
void prime(Evaluator& evaluator, fixture_route::Loaded_route& route)
{
    Na::Evaluation_context context;
    context.traversal = route.traversal.get();
    evaluator.prime(context);
}

// Sources: 0 "Streets", 1 "City_ND_Junctions", 2 "Turns".
Na::Directed_field levels()
{
    // The lists are indexed by source, and an empty name means that the source has no such field,
    // in which case the default answers. Streets have one field per direction of travel, junctions
    // a single one.
    Na::Directed_field policy;
    policy.along_names = { "Level_FT", "", "" };
    policy.against_names = { "Level_TF", "", "" };
    policy.junction_names = { "", "Level", "" };
    // The text "-1" becomes an int32 because the attribute is called LEVEL; that type also decides
    // the value type the evaluator reports.
    policy.default_value = Na::typed_default({ "LEVEL", "-1", "Level", Na::Attribute_origin::source });
    return policy;
}

TEST(Field_value_evaluator, directed_fields_by_the_direction_of_travel)
{
    const auto route = load("fields_directed");
    Na::Field_value_evaluator<Na::Directed_field> level("LEVEL", levels());
    prime(level, *route);
    // 2 goes with an int32 default; a text default reports 8, as the next test shows.
    EXPECT_EQ(level.value_type(), 2);
    std::int32_t out = 0;
    // No edge: the default; along edge 1 its Level_FT; against edge 3 its
    // Level_TF.
    std::vector<std::int32_t> values;
    for (std::int32_t i = 0; i < 3; ++i) {
        level.integer_value(i, out);
        values.push_back(out);
    }
    EXPECT_EQ(values, (std::vector<std::int32_t> { -1, 10, 40 }));
    std::string text;
    // The same stored number read as a text: element 2 runs against its edge, so the 40 of
    // Level_TF comes back as "40".
    level.string_value(2, text);
    EXPECT_EQ(text, "40");
    // Junctions: 2 holds 5, 4 holds 7, 1 holds 0.
    Texts after;
    // Reads the junction at the end of each element through junction_names: elements 0, 1 and 2
    // end at junctions 1, 2 and 4, which gives 0, 5 and 7.
    for (std::int32_t i = 0; i < 3; ++i) {
        level.string_after(i, text);
        after.push_back(text);
    }
    EXPECT_EQ(after, (Texts { "0", "5", "7" }));
    // The edges met at junction 2: edge 2 along has no Level_FT (null, so
    // the default), against it has 21.
    Na::Traversal_result& traversal = *route->traversal;
    // Counts the two edge directions that matter, so the test cannot pass when the loop meets
    // neither of them.
    int checked = 0;
    for (std::int32_t j = 0; j < traversal.get_adjacency_count(1); ++j) {
        const std::int64_t eid = traversal.get_adjacency(1, j).eid;
        level.adjacent_integer_value(1, j, out);
        // Ids 3 and 4 are the two directions of edge 2: 3 along it, where the null gives -1, and 4
        // against it, where Level_TF gives 21.
        if (eid == 3) {
            EXPECT_EQ(out, -1);
        } else if (eid == 4) {
            EXPECT_EQ(out, 21);
        }
        checked += eid == 3 || eid == 4 ? 1 : 0;
    }
    EXPECT_GT(checked, 0);
    // The route has elements 0 to 2. An index past them throws, unlike a missing edge or field,
    // which falls back to the default.
    EXPECT_THROW(level.integer_value(3, out), Common::Out_of_range_exception);

    // Equal positions read the against field.
    const Na::Directed_field policy = levels();
    EXPECT_EQ(policy.element_field({ 0, 1, 0.5, 0.5 }), "Level_TF");
    // The last two numbers are the positions where travel starts and ends on the edge: 0.25 to 0.5
    // rises, so the along field is chosen.
    EXPECT_EQ(policy.element_field({ 0, 1, 0.25, 0.5 }), "Level_FT");
    // Source 7 lies beyond the three listed sources and yields an empty name, not an exception.
    EXPECT_EQ(policy.element_field({ 7, 1, 0.25, 0.5 }), "");
}

TEST(Field_value_evaluator, simple_fields_and_their_failures)
{
    const auto route = load("fields_simple");
    Na::Simple_field areas;
    areas.field_names = { "AdminArea", "", "" };
    // Made as a text directly, without typed_default, so the evaluator answers texts and reports
    // 8.
    areas.default_value = Gdb::Row_value(std::string("none"));
    Na::Field_value_evaluator<Na::Simple_field> border("CROSSADMINBORDER", areas);
    prime(border, *route);
    EXPECT_EQ(border.value_type(), 8);
    Texts values;
    std::string text;
    for (std::int32_t i = 0; i < 3; ++i) {
        border.string_value(i, text);
        values.push_back(text);
    }
    // Element 0 has no edge and gets the default; the other two read AdminArea of the edges they
    // run on.
    EXPECT_EQ(values, (Texts { "none", "North", "South" }));
    // The junction source has no field.
    border.string_after(1, text);
    EXPECT_EQ(text, "none");
    // A text default fails every integer read; a null read as it comes is
    // the null value error.
    std::int32_t out = 0;
    EXPECT_THROW(border.integer_value(0, out), Common::Sqlite_mismatch_exception);
    Na::Traversal_result& traversal = *route->traversal;
    for (std::int32_t j = 0; j < traversal.get_adjacency_count(1); ++j) {
        if (traversal.get_adjacency(1, j).eid == 3) {
            // Edge direction 3 has a null area. This policy passes the null on, as an error for an
            // integer read and as "" for a text read, not as "none"; the directed policy above
            // turns a null into its default.
            EXPECT_THROW(border.adjacent_integer_value(1, j, out), Common::Null_value_exception);
            border.adjacent_string_value(1, j, text);
            EXPECT_EQ(text, "");
        }
    }
    // A number where the default is a text never matches it.
    Na::Simple_field codes;
    // One name for three sources is enough here, since the element read below lies on a street,
    // source 0.
    codes.field_names = { "AreaCode" };
    codes.default_value = Gdb::Row_value(std::string(""));
    Na::Field_value_evaluator<Na::Simple_field> stored("CROSSADMINBORDER", codes);
    prime(stored, *route);
    stored.string_value(1, text);
    // AreaCode holds a number for this element, but the answer is the empty default.
    EXPECT_EQ(text, "");
}

TEST(Field_value_evaluator, defaults_typed_by_the_attribute_name)
{
    const struct
    {
        const char* name;
        const char* text;
        Gdb::Value_type type;
        std::string expected;
    } cases[] = {
        { "LEVEL", "-1", Gdb::Value_type::int32, "-1" },
        { "LEVEL", "2.7", Gdb::Value_type::int32, "2" },
        { "TOVALENCY", "x", Gdb::Value_type::int32, "0" },
        { "TURNANGLE", "abc", Gdb::Value_type::float64, "0" },
        { "TIME", "1.5", Gdb::Value_type::float64, "1.5" },
        { "FLOOR_NAME", "2.7", Gdb::Value_type::string, "2.7" },
    };
    // The attribute's name picks the type and the text is then converted to it. "2.7" is cut to 2
    // for LEVEL, not rounded up to 3, but stays "2.7" for FLOOR_NAME; texts that are no numbers,
    // such as "x" and "abc", become zero and do not fail.
    for (const auto& c : cases) {
        const Gdb::Row_value value = Na::typed_default({ c.name, c.text, "", Na::Attribute_origin::source });
        EXPECT_EQ(value.type(), c.type) << c.name << " " << c.text;
        EXPECT_EQ(Na::value_text(value), c.expected) << c.name << " " << c.text;
    }
}

TEST(Field_value_evaluator, made_from_the_style_and_the_sources)
{
    Na::Directions_style_config style;
    style.network.attributes = { { "LEVEL", "-1", "Level", Na::Attribute_origin::source },
        { "NAME", "", "", Na::Attribute_origin::network }, { "FLOOR", "?", "Floor", Na::Attribute_origin::source } };
    Gdb::Network_directions directions;
    directions.source_directions.resize(3);
    // In order: the key a style attribute refers to, the junction field, the field along the edge
    // and the field against it. The checks on the policy below show where each one ends up.
    directions.source_directions[1].field_mappings = { { "Level", "L", "L_FT", "L_TF" } };
    // No CROSSADMINBORDER in the style: none.
    EXPECT_EQ(Na::make_cross_admin_border_evaluator(style, directions), nullptr);
    // The origin is none, so this entry counts for the border evaluator, which goes by the name,
    // but not for the source attributes built further down.
    style.network.attributes.push_back({ "CROSSADMINBORDER", "", "", Na::Attribute_origin::none });
    // No source with an administrative area field: none.
    EXPECT_EQ(Na::make_cross_admin_border_evaluator(style, directions), nullptr);
    directions.source_directions[2].admin_area_field_name = "Area";
    const auto border = Na::make_cross_admin_border_evaluator(style, directions);
    ASSERT_NE(border, nullptr);
    // One name per source, empty where a source has no area field, so that a source's index still
    // finds its own field.
    EXPECT_EQ(border->policy().field_names, (Texts { "", "", "Area" }));
    EXPECT_EQ(border->value_type(), 8);

    // Two mappings of one key: the first counts.
    directions.source_directions[1].field_mappings.push_back({ "Level", "M", "M_FT", "M_TF" });
    const auto fields = Na::build_source_attribute_evaluators(style.network.attributes, directions.source_directions);
    // Of the four attributes now in the style, LEVEL and FLOOR come from a source; NAME and
    // CROSSADMINBORDER are left out.
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->name(), "LEVEL");
    EXPECT_EQ(fields[0]->value_type(), 2);
    EXPECT_EQ(fields[0]->policy().junction_names, (Texts { "", "L", "" }));
    EXPECT_EQ(fields[0]->policy().along_names, (Texts { "", "L_FT", "" }));
    EXPECT_EQ(fields[0]->policy().against_names, (Texts { "", "L_TF", "" }));
    EXPECT_EQ(fields[1]->name(), "FLOOR");
    EXPECT_EQ(fields[1]->value_type(), 8);
    // No source maps the key "Floor", yet the evaluator is made: its names are all empty and it
    // can answer only with its default "?".
    EXPECT_EQ(fields[1]->policy().along_names, (Texts { "", "", "" }));
}

TEST(Field_value_evaluator, the_campus_style_reads_levels_and_floor_names)
{
    const auto styles = Na::read_directions_styles(std::string(Na::builtin_style_document("NA Campus")));
    ASSERT_EQ(styles.size(), 1u);
    Gdb::Network_directions directions;
    directions.source_directions.resize(2);
    // "Level" is mapped for junctions alone and "FromFloorName" for the two directions of an edge
    // alone, so each evaluator below has some empty names.
    directions.source_directions[0].field_mappings
        = { { "Level", "Level", "", "" }, { "FromFloorName", "", "FromFloor", "ToFloor" } };
    const auto fields
        = Na::build_source_attribute_evaluators(styles[0]->network.attributes, directions.source_directions);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0]->name(), "LEVEL");
    EXPECT_EQ(fields[0]->policy().default_value.get_int32(), -1);
    EXPECT_EQ(fields[0]->policy().junction_names, (Texts { "Level", "" }));
    for (std::size_t k = 1; k < 3; ++k) {
        EXPECT_EQ(fields[k]->value_type(), 8) << fields[k]->name();
        EXPECT_EQ(fields[k]->policy().default_value.get_string(), "") << fields[k]->name();
    }
    EXPECT_EQ(fields[1]->name(), "FROM_FLOOR_NAME");
    EXPECT_EQ(fields[1]->policy().along_names, (Texts { "FromFloor", "" }));
    // The third attribute's key has no mapping in either source, so its fields stay empty and its
    // default "" applies.
    EXPECT_EQ(fields[2]->policy().along_names, (Texts { "", "" }));
    // No attribute from a source: nothing made.
    EXPECT_TRUE(Na::build_source_attribute_evaluators(
        { { "NAME", "", "", Na::Attribute_origin::network } }, directions.source_directions)
                    .empty());
}

} // namespace Field_value_evaluators_test
