/*
 * Builds a fresh copy of the street network for the test that asks for it and hands it back open.
 * The same network is told twice, once as the definition that goes into the catalog and once as
 * the description that becomes the index files, so the two have to agree on the order of sources
 * and attributes. Both are stored before the network is opened, because the open call finds it by
 * database and stored name. A test can vary either half, by passing its own definition or a
 * function that edits the description.
 */
#pragma once

#include "network_analyst/network/network_fixture.h"

#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/view/Transportation_network_view.h"

#include <functional>
#include <memory>
#include <string>

// A small street network stored in a real geodatabase: a definition in its
// catalog and index files written beside it.
//   junctions 1-4; edges (feature, pieces):
//     1: 1 -> 2, feature 1 of "Streets", the whole feature;
//     2: 2 -> 3 and 3: 3 -> 4, feature 2, meeting at 0.4 (as a float);
//     4: 4 -> 1, feature 3.
//   attributes: 0 "Minutes" (cost), 1 "Oneway" (restriction, penalty 0.5,
//   held as index bits too), 2 "RoadClass" (descriptor), 3 "Level"
//   (hierarchy), 4 "Scale" (cost with a parameter), restrictions 5
//   "Blocked" (prohibits), 6 "Slow" (x2), 7 "Slower" (x3), 8 "Ignored" (x1).
//   One turn at junction 2 from edge 1 onto edge 2.
namespace view_fixture {

namespace Gdb = Vexa_runtimecore::Geodatabase;

inline constexpr std::int32_t attribute_count = 9;
// Each attribute owns weights 2 * a and 2 * a + 1, so the nine attributes take 0 to 17 and this
// count starts at 18. An attribute added in definition() needs attribute_count raised with it.
inline constexpr std::int32_t system_weight = 2 * attribute_count;

inline Gdb::Evaluated_network_attribute restriction(const std::string& name, double factor)
{
    Gdb::Evaluated_network_attribute attribute { name, Gdb::restriction_usage, Gdb::boolean_data, Gdb::unknown_units,
        false, {} };
    attribute.parameters
        = { { "Restriction Usage", Gdb::restriction_parameter, Gdb::Attribute_value::of_double(factor) } };
    return attribute;
}

inline Gdb::Transportation_network_definition definition()
{
    Gdb::Transportation_network_definition d;
    d.set_name("Streets_ND");
    d.set_dsid(3);
    d.spatial_reference_id = 4326;
    d.sources = { { "Streets", Gdb::edge_element, true }, { "City_ND_Junctions", Gdb::junction_element, true },
        { "Turns", Gdb::turn_element, true } };
    Gdb::Evaluated_network_attribute oneway { "Oneway", Gdb::restriction_usage, Gdb::boolean_data, Gdb::unknown_units,
        true, {} };
    oneway.parameters = { { "Restriction Usage", Gdb::restriction_parameter, Gdb::Attribute_value::of_double(0.5) } };
    Gdb::Evaluated_network_attribute scale { "Scale", Gdb::cost_usage, Gdb::double_data, Gdb::minutes_units, false,
        {} };
    scale.parameters = { { "Factor", Gdb::general_parameter, Gdb::Attribute_value::of_double(1.5) } };
    // The position in this list is the attribute's number and so picks its weights: "Scale" is 4
    // and has weights 8 and 9, "Blocked" is 5 and has 10 and 11. Moving an entry would give it
    // another attribute's values in description().
    d.attributes = {
        { "Minutes", Gdb::cost_usage, Gdb::double_data, Gdb::minutes_units, true, {} },
        oneway,
        { "RoadClass", Gdb::descriptor_usage, Gdb::integer_data, Gdb::unknown_units, false, {} },
        { "Level", Gdb::hierarchy_usage, Gdb::integer_data, Gdb::unknown_units, false, {} },
        scale,
        restriction("Blocked", -1),
        restriction("Slow", 2),
        restriction("Slower", 3),
        restriction("Ignored", 1),
    };
    return d;
}

// Weight w of every element of a type, by EID - 1; unlisted weights are
// all false.
inline std::vector<Tallyform_test::Weight_values> weights(
    std::size_t elements, const std::vector<std::pair<std::int32_t, Tallyform_test::Weight_values>>& set)
{
    // The 26 slots are the 18 of the attributes and 8 more from system_weight on, so 25, or
    // system_weight + 7, is the last index a caller may list. The assignment below does not check
    // the index.
    std::vector<Tallyform_test::Weight_values> all(
        2 * attribute_count + 8, Tallyform_test::Weight_values { 1, -1, std::vector<double>(elements, 0.0) });
    for (const auto& [weight, values] : set)
        all[weight] = values;
    return all;
}

inline Tallyform_test::Network_description description()
{
    using Tallyform_test::Weight_values;
    Tallyform_test::Network_description n;
    n.junction_count = 4;
    n.edge_count = 4;
    n.turn_count = 1;
    n.max_adjacency_records = 2;
    n.junction_hierarchy_ranges = { { 4, 1 } };
    n.edge_hierarchy_ranges = { { 2, 1 }, { 3, 2 } };
    n.sources = { { 1, 1, 3 }, { 0, 1, 4 }, { 2, 1, 1 } };
    n.edge_restriction_attributes = { 1 };
    // The third and fourth values repeat "Oneway" for the index bits: edge 1 has 1, 0 and edge 2
    // has 0, 1, the same as weights 2 and 3 below. The two places have to change together.
    n.edges = { { 1, 2, 1, 0 }, { 2, 3, 0, 1 }, { 3, 4 }, { 4, 1 } };
    n.turns = { { 2, 1, 2 } };
    // A chain of n edges lists n + 1 junctions and n - 1 breaks: the middle one has edges 2 and 3,
    // junctions 2, 3 and 4, and the single break 0.4f.
    n.chains = {
        { 0, { { 1 } }, { 1, 2 }, {} },
        { 1, { { 2 }, { 3 } }, { 2, 3, 4 }, { 0.4f } },
        { 2, { { 4 } }, { 4, 1 }, {} },
    };
    n.sections[10] = Tallyform_test::int32_section({ 0, 1, 2, 3 });
    n.sections[11] = Tallyform_test::int32_section({ 1, 2, 3, 4 });
    n.sections[12] = Tallyform_test::int32_section({ 1, 2, 4 });
    n.sections[13] = Tallyform_test::int32_section({ 0 });
    n.junction_weights = weights(4,
        {
            { 0, Weight_values { 4, -1, { 3, 1, 2, 4 } } },
            { 10, Weight_values { 1, -1, { 0, 0, 1, 0 } } },
            { 12, Weight_values { 1, -1, { 0, 1, 1, 0 } } },
            { 14, Weight_values { 1, -1, { 0, 1, 1, 0 } } },
            { 16, Weight_values { 1, -1, { 0, 0, 0, 1 } } },
        });
    // Values stand in EID order, so edge 3 has 30 and 31 for "Minutes". The two slots of that
    // attribute differ on each edge, which lets a test tell which one was read.
    n.edge_weights = weights(4,
        {
            { 0, Weight_values { 4, -1, { 10, 20, 30, 40 } } },
            { 1, Weight_values { 4, -1, { 11, 21, 31, 41 } } },
            { 2, Weight_values { 1, -1, { 1, 0, 0, 0 } } },
            { 3, Weight_values { 1, -1, { 0, 1, 0, 0 } } },
            { 4, Weight_values { 2, -1, { 5, 6, 7, 8 } } },
            { 5, Weight_values { 2, -1, { 15, 16, 17, 18 } } },
            { 8, Weight_values { 4, -1, { 2, 2, 2, 2 } } },
            { 9, Weight_values { 4, -1, { 2, 2, 2, 2 } } },
            { 10, Weight_values { 1, -1, { 0, 0, 0, 1 } } },
            { 12, Weight_values { 1, -1, { 0, 1, 0, 0 } } },
            { system_weight + 2, Weight_values { 2, -1, { 0, 200, 0, 0 } } },
            { system_weight + 3, Weight_values { 2, -1, { 64, 10, 0, 0 } } },
            { system_weight + 4, Weight_values { 1, -1, { 0, 1, 1, 0 } } },
            { system_weight + 6, Weight_values { 1, -1, { 0, 1, 1, 0 } } },
            { system_weight + 7, Weight_values { 1, -1, { 0, 0, 1, 0 } } },
        });
    n.turn_weights = weights(1,
        { { 0, Weight_values { 4, -1, { 7 } } }, { 10, Weight_values { 1, -1, { 1 } } },
            { 12, Weight_values { 1, -1, { 1 } } } });
    return n;
}

// Members are destroyed in reverse order, so this network pointer is released before the city
// whose database it was opened from.
struct Streets
{
    network_fixture::City city;
    std::shared_ptr<Gdb::Transportation_network> network;
};

// index may change the description before it is written (traffic records).
inline Streets make_streets(const std::string& name,
    const Gdb::Transportation_network_definition& stored = definition(),
    const std::function<void(Tallyform_test::Network_description&)>& index = {})
{
    Streets streets;
    streets.city = network_fixture::make_city(name, false, stored.spatial_reference_id);
    streets.city.database->catalog()->insert_item({ 7, stored.name() }, stored, nullptr);
    const std::string base = Gdb::network_index_base_path(streets.city.path, stored.name());
    std::filesystem::create_directories(std::filesystem::path(base).parent_path());
    Tallyform_test::Network_description network = description();
    // Calling an empty std::function throws, so the default is skipped. The edit touches a copy
    // made for this call and cannot reach another test.
    if (index)
        index(network);
    Tallyform_test::write_network_index(network, base);
    streets.network = Gdb::open_transportation_network(streets.city.database, stored.name());
    return streets;
}

} // namespace view_fixture
