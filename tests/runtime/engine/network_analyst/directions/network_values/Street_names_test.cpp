// Street names: composition and trimming, the part weights, duplicates,
// the language order, the passes along the route, the name fields of a
// style, and the names of a route read from a fixture.

#include "network_analyst/directions/evaluation/Eid_evaluator.h"
#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/network_values/Directions_name_generator.h"
#include "network_analyst/directions/network_values/Identifier_evaluators.h"
#include "network_analyst/directions/network_values/Road_name_evaluator.h"
#include "network_analyst/directions/network_values/street_name_rules.h"
#include "network_analyst/support/expect_runtime_error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Street_names_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;
using Texts = std::vector<std::string>;

TEST(Street_names, composed_of_trimmed_parts)
{
    const struct
    {
        Na::Name_parts parts;
        std::string full;
    } cases[] = {
        { { { 0, "N" }, { 1, "" }, { 2, "Main" }, { 3, "" }, { 4, "St" } }, "N Main St" },
        { { { 2, " Main\t" }, { 4, "\r\nSt \v\f" } }, "Main St" },
        // The language is no part of the full name.
        { { { 2, "Main" }, { 6, "en" } }, "Main" },
        // A given full name is trimmed, not composed.
        { { { 2, "Main" }, { 7, " Main Street " } }, "Main Street" },
        // Bytes above 127 are no white space, inside UTF-8 or not.
        { { { 2, "\xc2\xa0Main\xc2\xa0" } }, "\xc2\xa0Main\xc2\xa0" },
        { { { 2, "\x85" } }, "\x85" },
        { {}, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Na::full_name(Na::build_street_name(c.parts)), c.full) << testing::PrintToString(c.parts);
}

TEST(Street_names, the_weights_of_the_parts)
{
    const Na::Street_name main { { 0, "N" }, { 1, "Old" }, { 2, "Main" }, { 3, "E" }, { 4, "St" }, { 5, "N" },
        { 6, "en" }, { 7, "N Old Main E St N" } };
    const std::int32_t weights[] = { 1, 3, 3, 1, 2, 1, 1, 1 };
    EXPECT_EQ(Na::compare_names(main, main), 0);
    for (std::int32_t key = 0; key < 8; ++key) {
        Na::Street_name changed = main;
        changed[key] += "x";
        EXPECT_EQ(Na::compare_names(main, changed), weights[key]) << key;
        EXPECT_EQ(Na::compare_names(changed, main), weights[key]) << key;
        Na::Street_name missing = main;
        missing.erase(key);
        EXPECT_EQ(Na::compare_names(main, missing), weights[key]) << key;
    }
    // An empty part is present.
    EXPECT_EQ(Na::compare_names({ { 1, "" } }, {}), 3);
}

Na::Street_name named(const std::string& base, const std::string& suffix = "St", const std::string& language = "")
{
    Na::Name_parts parts { { 2, base }, { 4, suffix } };
    if (!language.empty())
        parts[6] = language;
    return Na::build_street_name(parts);
}

TEST(Street_names, duplicates_and_the_language_order)
{
    // Another suffix type of one base name is the same street; a name without
    // base name or prefix type is none.
    const Na::Element_names kept = Na::distinct_names(
        { named("Main"), named("Main", "Ave"), Na::build_street_name({ { 0, "N" } }), named("Oak") });
    EXPECT_EQ(Na::full_name(kept[0]), "Main St");
    EXPECT_TRUE(kept[1].empty());
    EXPECT_TRUE(kept[2].empty());
    EXPECT_EQ(Na::full_name(kept[3]), "Oak St");

    Na::Element_names names { named("Rue", "", "fr"), named("Main", "St", "en"), named("Plain") };
    Na::sort_by_language(names, "en");
    EXPECT_EQ(Na::full_name(names[0]), "Main St");
    EXPECT_EQ(Na::full_name(names[1]), "Rue");
    Na::sort_by_language(names, "");
    EXPECT_EQ(Na::full_name(names[0]), "Plain St");
}

Texts primaries(const std::vector<Na::Element_names>& elements)
{
    Texts out;
    for (const auto& names : elements)
        out.push_back(Na::full_name(names[0]));
    return out;
}

TEST(Street_names, primary_names_follow_the_street)
{
    Na::Street_name main_street = named("Main");
    main_street[Na::full_name_part] = "Main Street";
    const struct
    {
        const char* what;
        std::vector<Na::Element_names> elements;
        Texts expected;
    } cases[] = {
        { "a full name of weight 1 is copied", { { named("Main"), {} }, { main_street, {} } },
            { "Main St", "Main St" } },
        { "an alternate continuing both ways is promoted",
            { { named("Main"), {} }, { named("Route 9", ""), named("Main") }, { named("Main"), {} } },
            { "Main St", "Main St", "Main St" } },
        { "an alternate that does not go on stays",
            { { named("Main"), {} }, { named("Route 9", ""), named("Main") }, { named("Route 9", ""), {} } },
            { "Main St", "Route 9", "Route 9" } },
        { "backward: an alternate continuing the next element",
            { { named("Route 9", ""), named("Oak") }, { named("Oak"), {} } }, { "Oak St", "Oak St" } },
    };
    for (const auto& c : cases) {
        std::vector<Na::Element_names> elements = c.elements;
        Na::smooth_names(elements);
        EXPECT_EQ(primaries(elements), c.expected) << c.what;
    }
}

std::vector<Na::Network_attribute_config> attributes(const Texts& names)
{
    std::vector<Na::Network_attribute_config> out;
    for (const std::string& name : names)
        out.push_back({ name, "", "", Na::Attribute_origin::network });
    return out;
}

TEST(Street_names, the_name_fields_of_a_style)
{
    const std::vector<Gdb::Source_directions> sources(1);
    EXPECT_EQ(Na::build_name_generator(attributes({ "ROADGROUP", "NAME", "ALT_NAME", "ALT_NAME2" }), sources, nullptr)
                  ->name_fields(),
        (Texts { "NAME", "ALT_NAME", "ALT_NAME2" }));
    EXPECT_EQ(
        Na::build_name_generator(attributes({ "NAME", "ALT_NAME2", "ALT_NAME3" }), sources, nullptr)->name_fields(),
        (Texts { "NAME", "ALT_NAME2", "ALT_NAME3" }));
    // Indexes 1 to 10 follow one another; the fields sort as texts.
    Texts many { "NAME", "ALT_NAME" };
    for (int k = 2; k <= 10; ++k)
        many.push_back("ALT_NAME" + std::to_string(k));
    const Texts fields = Na::build_name_generator(attributes(many), sources, nullptr)->name_fields();
    EXPECT_EQ(fields[2], "ALT_NAME10");
    EXPECT_EQ(fields[3], "ALT_NAME2");
    expect_runtime_error("Primary name is not defined at configuration file.",
        [&] { Na::build_name_generator(attributes({ "ALT_NAME" }), sources, nullptr); });
    for (const Texts& gap : { Texts { "NAME", "ALT_NAME", "ALT_NAME3" }, Texts { "NAME", "ALT_NAME2", "ALT_NAME2" } })
        expect_runtime_error("Invalid index range of attribute names to access road names.",
            [&] { Na::build_name_generator(attributes(gap), sources, nullptr); });
}

TEST(Street_names, the_names_of_a_route)
{
    const auto route
        = fixture_route::load_route("street_names", std::string(DIRECTIONS_ROUTE_FIXTURES) + "/street_names.json");
    // The network's directions name the fields, so the traversal fetches
    // them with its source queries.
    const std::vector<Gdb::Source_directions>& sources
        = route->streets.network->definition().directions.source_directions;
    ASSERT_EQ(sources.size(), 3u);
    ASSERT_EQ(sources[0].street_name_fields.size(), 2u);
    const auto generator = Na::build_name_generator(attributes({ "NAME", "ALT_NAME" }), sources, nullptr);
    generator->set_preferred_language("en");
    Na::Sid_evaluator sid;
    Na::Eid_evaluator eid;
    Na::Road_name_evaluator name("NAME", *generator, sid, eid, 0, Na::full_name_part);
    Na::Road_name_evaluator alternate_name("ALT_NAME", *generator, sid, eid, 1, Na::full_name_part);
    Na::Road_name_evaluator base("BASE_NAME", *generator, sid, eid, 0, 2);
    Na::Evaluation_context context;
    context.traversal = route->traversal.get();
    sid.prime(context);
    eid.prime(context);
    generator->prime(context);

    const auto texts = [](Na::Road_name_evaluator& evaluator) {
        Texts out;
        for (std::int32_t i = 0; i < 3; ++i) {
            std::string text = "?";
            evaluator.string_value(i, text);
            out.push_back(text);
        }
        return out;
    };
    // Element 1's English name comes first, then the backward pass promotes
    // its French N Main St, which continues element 2's Main St, and copies
    // that; element 2's alternate is the same street and dropped.
    EXPECT_EQ(texts(name), (Texts { "", "Main St", "Main St" }));
    EXPECT_EQ(texts(alternate_name), (Texts { "", "Grand", "" }));
    EXPECT_EQ(texts(base), (Texts { "", "Main", "Main" }));

    // At junction 2: the route's next edge has element 2's names, Oak Ave its
    // own.
    Na::Traversal_result& traversal = *route->traversal;
    int checked = 0;
    for (std::int32_t j = 0; j < traversal.get_adjacency_count(1); ++j) {
        const std::int64_t edge = traversal.get_adjacency(1, j).eid;
        std::string text;
        name.adjacent_string_value(1, j, text);
        if (edge == 3) {
            EXPECT_EQ(text, "Main St");
            ++checked;
        } else if (edge == 5) {
            EXPECT_EQ(text, "Oak Ave");
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2);
    // Junctions have no street name fields.
    std::string text = "?";
    name.string_after(1, text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(name.value_type(), 8);
}

} // namespace Street_names_test
