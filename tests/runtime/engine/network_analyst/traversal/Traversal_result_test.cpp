// A route's traversal result over the view fixture's streets, whose
// "Streets" table holds four named features: attribute positions, the bulk
// queries of source features, single look-ups and the adjacency cache.

#include "network_analyst/view/view_fixture.h"

#include "network_analyst/support/expect_runtime_error.h"
#include "network_analyst/traversal/Traversal_result.h"

#include "geodatabase/names/identifiers.h"
#include "geodatabase/tables/Table.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Vexa_runtimecore::Network_analyst::Traversal_element;
using Vexa_runtimecore::Network_analyst::Traversal_result;

namespace Traversal_result_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;

// Directions name the street by "Name", a field the table lacks and a text
// that would break out of a field list.
view_fixture::Streets named_streets(const std::string& name)
{
    Gdb::Transportation_network_definition definition = view_fixture::definition();
    definition.directions.length_attribute_name = "Minutes";
    Gdb::Street_name_fields street;
    street.street_name_field_name = "name";
    street.full_name_field_name = "FullName";
    street.prefix_type_field_name = "Name\" FROM Streets; --";
    definition.directions.source_directions = { { "Streets", "Name", { street }, {}, {}, {} } };
    view_fixture::Streets streets = view_fixture::make_streets(name, definition);
    const std::shared_ptr<Gdb::Table> table = streets.network->get_table_for_source(0);
    for (const char* street_name : { "Main", "High", "Low", "Side" })
        table->insert_row({ { "Name", Gdb::Row_value(std::string(street_name)) } });
    return streets;
}

std::string name_of(const Gdb::Row_value& value)
{
    return value.get_string();
}

TEST(Traversal_result, names_cost_attributes_by_their_last_position)
{
    const auto streets = view_fixture::make_streets("traversal_names");
    Gdb::Transportation_network_view view(streets.network, 3);
    Traversal_result result(view);
    result.reset({ "Minutes", "Scale", "Minutes" });
    EXPECT_EQ(result.get_attribute_index("Minutes"), 2);
    EXPECT_EQ(result.get_attribute_index("Scale"), 1);
    expect_runtime_error("Invalid cost attribute name.", [&] { result.get_attribute_index("Meters"); });
    result.reset({ "Scale" });
    expect_runtime_error("Invalid cost attribute name.", [&] { result.get_attribute_index("Minutes"); });
}

TEST(Traversal_result, collects_each_object_once_per_source_and_purpose)
{
    const auto streets = named_streets("traversal_clauses");
    Gdb::Transportation_network_view view(streets.network, 3);
    Traversal_result result(view);
    for (const std::int64_t id : { 7, 3, 7 })
        result.add_traversed_source_object({ 0, id });
    result.add_traversed_source_object({ -1, 5 });
    result.add_traversed_source_object({ 0, -1 });
    result.add_adjacent_source_object({ 0, 3 });
    const std::string oid = Gdb::quote_identifier("ObjectID");
    EXPECT_EQ(
        result.source_query_clauses(Traversal_result::traversed, 0), std::vector<std::string> { oid + " IN (7, 3)" });
    EXPECT_EQ(result.source_query_clauses(Traversal_result::adjacent, 0), std::vector<std::string> { oid + " IN (3)" });
    EXPECT_TRUE(result.source_query_clauses(Traversal_result::traversed, 1).empty());

    // Long lists go in several queries.
    for (std::int64_t id = 1; id <= 1203; ++id)
        result.add_adjacent_source_object({ 0, id });
    const std::vector<std::string> clauses = result.source_query_clauses(Traversal_result::adjacent, 0);
    ASSERT_EQ(clauses.size(), 3u);
    EXPECT_EQ(clauses[0].rfind(oid + " IN (3, 1, 2, 4,", 0), 0u) << clauses[0];
    const auto ids_in = [](const std::string& clause) { return std::count(clause.begin(), clause.end(), ',') + 1; };
    EXPECT_EQ(ids_in(clauses[0]), 500);
    EXPECT_EQ(ids_in(clauses[1]), 500);
    EXPECT_EQ(ids_in(clauses[2]), 203);

    result.reset({});
    EXPECT_TRUE(result.source_query_clauses(Traversal_result::adjacent, 0).empty());
}

TEST(Traversal_result, serves_fetched_values_and_looks_up_the_others)
{
    const auto streets = named_streets("traversal_values");
    Gdb::Transportation_network_view view(streets.network, 3);
    Traversal_result result(view);
    result.add_traversed_source_object({ 0, 1 });
    result.add_traversed_source_object({ 0, 3 });
    result.add_adjacent_source_object({ 0, 2 });
    result.run_source_queries({ 12.5, 3 });
    EXPECT_EQ(result.totals(), (std::vector<double> { 12.5, 3 }));
    EXPECT_EQ(result.geometry_field_name(0), "Shape");
    EXPECT_EQ(name_of(result.get_source_object_value({ 0, 1 }, "Name")), "Main");
    EXPECT_EQ(name_of(result.get_source_object_value({ 0, 3 }, "Name")), "Low");
    EXPECT_EQ(name_of(result.get_source_object_value({ 0, 2 }, "Name")), "High");

    // Not fetched: its own query, by value, so the next look-up leaves the
    // first result alone; a field in another letter case is the table's.
    const Gdb::Row_value side = result.get_source_object_value({ 0, 4 }, "name");
    const Gdb::Row_value main = result.get_source_object_value({ 0, 1 }, "NAME");
    EXPECT_EQ(name_of(side), "Side");
    EXPECT_EQ(name_of(main), "Main");
    for (const auto& [object, field] :
        { std::pair { Gdb::Source_object { 0, 9 }, "Name" }, std::pair { Gdb::Source_object { 0, 1 }, "FullName" },
            std::pair { Gdb::Source_object { 0, 1 }, "Name\" FROM Streets; --" },
            std::pair { Gdb::Source_object { 7, 1 }, "Name" } }) {
        SCOPED_TRACE(field);
        expect_runtime_error("Unable to retrieve the requested source object information",
            [&, object = object, field = field] { result.get_source_object_value(object, field); });
    }
}

// Junction 2 is reached over edge 1 (eid 1, 1 -> 2) and left over edge 2
// (eid 3, 2 -> 3); the plain view sees every edge, whatever the main view
// restricts.
TEST(Traversal_result, caches_the_adjacencies_of_one_element)
{
    const auto streets = view_fixture::make_streets("traversal_adjacencies");
    const std::vector<std::int32_t> restrictions { 5 };
    Gdb::Transportation_network_view view(streets.network, 0, &restrictions);
    Gdb::Transportation_network_view plain(streets.network, 3);
    Traversal_result result(view);
    result.reset({ "Minutes" });
    Traversal_element arriving;
    arriving.junction_eid = 2;
    arriving.edge_eid = 1;
    Traversal_element leaving;
    leaving.junction_eid = 3;
    leaving.edge_eid = 3;
    Traversal_element inside;
    inside.edge_eid = 5;
    result.elements = { arriving, leaving, inside };

    const auto expected = [&](std::int64_t junction, std::int64_t in, std::int64_t out) {
        std::vector<Gdb::Traversable_adjacency> all;
        std::vector<Gdb::Traversable_adjacency> found;
        plain.query_traversable_adjacencies(junction, in, in, true, INT32_MAX, found);
        all = found;
        plain.query_traversable_adjacencies(junction, out, out, false, INT32_MAX, found);
        all.insert(all.end(), found.begin(), found.end());
        return all;
    };
    const auto check = [&](std::int32_t element, const std::vector<Gdb::Traversable_adjacency>& all) {
        ASSERT_EQ(result.get_adjacency_count(element), static_cast<std::int32_t>(all.size())) << element;
        for (std::size_t k = 0; k < all.size(); ++k) {
            const Gdb::Edge_range range = result.get_adjacency(element, static_cast<std::int32_t>(k));
            EXPECT_EQ(range.eid, all[k].edge_eid);
            EXPECT_EQ(range.from_position, all[k].from_position);
            EXPECT_EQ(range.to_position, all[k].to_position);
        }
    };
    // An edge gives the turn context only when it takes part in plain turns
    // (eid 3 does, eid 1 takes part in none).
    const auto turn_edge
        = [&](std::int64_t eid) { return eid != -1 && plain.get_turn_participation_type(eid) == 1 ? eid : -1; };
    ASSERT_EQ(turn_edge(1), -1);
    ASSERT_EQ(turn_edge(3), 3);
    const std::vector<Gdb::Traversable_adjacency> at_two = expected(2, -1, 3);
    EXPECT_FALSE(at_two.empty());
    check(0, at_two);
    // The last element's next edge is none; junction 3, blocked in the main
    // view, is open to the plain one.
    const std::vector<Gdb::Traversable_adjacency> at_three = expected(3, 3, -1);
    EXPECT_FALSE(at_three.empty());
    check(1, at_three);
    EXPECT_EQ(result.get_adjacency_count(2), 0);
    EXPECT_THROW(result.get_adjacency(0, 99), std::out_of_range);

    // A new leg at the same element index asks the new element.
    result.reset({ "Minutes" });
    Traversal_element other;
    other.junction_eid = 1;
    other.edge_eid = 8;
    result.elements = { other };
    check(0, expected(1, turn_edge(8), -1));
}

} // namespace Traversal_result_test
