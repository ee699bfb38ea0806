// A source's rows held in memory answer what the table's own search answers:
// the same rows in the same order for any rectangle, through the table's
// spatial index (single-precision boxes) and without one (envelopes widened
// by the table's margin), and so a locator reading them places every stop
// where one querying the table does. The table's search is the oracle.

#include "network_analyst/locations/located_grid.h"

#include "network_analyst/locations/Network_locator.h"
#include "network_analyst/locations/Source_index.h"

#include "geodatabase/schema/table_schema.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Multi_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>

namespace Source_index_test {

using located_grid::Located_grid;
using located_grid::make_grid;
using located_grid::spacing;

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;

constexpr const char* tables[] = { "Streets", "City_ND_Junctions" };

void add_spatial_indexes(Located_grid& located)
{
    const auto& database = located.streets.city.database;
    const auto transaction = database->begin_transaction();
    transaction->begin();
    for (const char* table : tables)
        Gdb::create_index(database->schema_access(), table, { Gdb::Index_kind::spatial, "", { "Shape" } }, false);
    transaction->commit();
}

std::shared_ptr<Gdb::Table> table_of(const Located_grid& located, const char* name)
{
    return Gdb::Table::open(located.streets.city.database, name);
}

std::unique_ptr<Na::Source_index> build(Gdb::Table& table)
{
    const Gdb::Table_definition& definition = table.definition();
    return Na::Source_index::build(table, definition.field_name_of_type(Gdb::Value_type::object_id),
        definition.field_name_of_type(Gdb::Value_type::geometry), nullptr);
}

// The object ids the table's envelope-intersects search returns, in order.
std::vector<std::int64_t> searched(Gdb::Table& table, const Geo::Envelope_2D& rectangle)
{
    Gdb::Query_filter filter;
    filter.set_subfields("\"Shape\", \"OBJECTID\"");
    filter.set_spatial_filter(Gdb::Spatial_relation::envelope_intersects, std::make_shared<Geo::Envelope>(rectangle),
        Geo::Spatial_reference::create_from_wkid(4326));
    std::vector<std::int64_t> ids;
    for (Gdb::Row_cursor cursor = table.search(filter); cursor->next_row();)
        ids.push_back(cursor->get_object_id());
    return ids;
}

std::vector<std::int64_t> in_memory(const Na::Source_index& index, const Geo::Envelope_2D& rectangle)
{
    std::vector<std::int32_t> rows;
    index.rows_meeting(rectangle, rows);
    std::vector<std::int64_t> ids;
    for (const std::int32_t row : rows)
        ids.push_back(index.object_id(row));
    return ids;
}

// Rectangles around random places, and ones whose sides lie a few units in
// the last place, of a double or of a float, beside a grid line: where the
// index's rounded boxes and the widened envelopes decide.
std::vector<Geo::Envelope_2D> rectangles(std::int32_t n, std::mt19937& random)
{
    std::uniform_real_distribution<double> coordinate(-2 * spacing, (n + 1) * spacing);
    std::uniform_real_distribution<double> half(0, 2 * spacing);
    std::uniform_int_distribution<int> line(0, n - 1);
    std::uniform_int_distribution<int> units(-3, 3);
    std::vector<Geo::Envelope_2D> out;
    for (int i = 0; i < 300; ++i) {
        const double x = coordinate(random);
        const double y = coordinate(random);
        const double h = half(random);
        out.emplace_back(x - h, y - h, x + h, y + h);
    }
    for (int i = 0; i < 300; ++i) {
        const double grid_line = line(random) * spacing;
        const double step = i % 2 == 0
            ? std::nextafter(static_cast<float>(grid_line), 1.0f) - static_cast<float>(grid_line)
            : std::nextafter(grid_line, 1.0) - grid_line;
        const double side = grid_line + units(random) * (grid_line == 0 ? 1e-300 : step);
        const double y = coordinate(random);
        // The rectangle ends just before, on or just after the line, from
        // the left or from the right; or its bottom side does.
        if (i % 3 == 0)
            out.emplace_back(side - spacing / 3, y, side, y + spacing / 3);
        else if (i % 3 == 1)
            out.emplace_back(side, y, side + spacing / 3, y + spacing / 3);
        else
            out.emplace_back(y, side, y + spacing / 3, side + spacing / 3);
    }
    return out;
}

TEST(Source_index, AnswersTheRowsOfTheTablesSearchInItsOrder)
{
    // The same grid twice, the second with spatial indexes.
    Located_grid plain = make_grid("source_index_plain", 9, 5);
    Located_grid indexed = make_grid("source_index_rtree", 9, 5);
    add_spatial_indexes(indexed);
    std::mt19937 random(19);
    const std::vector<Geo::Envelope_2D> around = rectangles(9, random);
    for (const char* name : tables) {
        const auto plain_table = table_of(plain, name);
        const auto indexed_table = table_of(indexed, name);
        ASSERT_TRUE(plain_table->definition().spatial_index_name().empty());
        ASSERT_FALSE(indexed_table->definition().spatial_index_name().empty());
        const auto plain_rows = build(*plain_table);
        const auto indexed_rows = build(*indexed_table);
        ASSERT_TRUE(plain_rows && indexed_rows);
        EXPECT_EQ(plain_rows->row_count(), static_cast<std::size_t>(plain_table->row_count()));
        EXPECT_EQ(indexed_rows->row_count(), static_cast<std::size_t>(indexed_table->row_count()));
        std::size_t answered = 0;
        std::size_t rounded_apart = 0;
        for (const Geo::Envelope_2D& rectangle : around) {
            const std::vector<std::int64_t> expected = searched(*plain_table, rectangle);
            const std::vector<std::int64_t> through_index = searched(*indexed_table, rectangle);
            const auto text = [&] {
                return std::string(name) + " " + std::to_string(rectangle.xmin) + " " + std::to_string(rectangle.ymin)
                    + " " + std::to_string(rectangle.xmax) + " " + std::to_string(rectangle.ymax);
            };
            ASSERT_EQ(in_memory(*plain_rows, rectangle), expected) << text();
            ASSERT_EQ(in_memory(*indexed_rows, rectangle), through_index) << text() << " indexed";
            answered += expected.size();
            rounded_apart += expected != through_index;
        }
        EXPECT_GT(answered, around.size());
        // The index's single-precision boxes reach rows the envelopes do not.
        EXPECT_GT(rounded_apart, 0u) << name;
    }
}

// The shapes come back as the table gives them, to the last bit.
TEST(Source_index, GivesTheShapesBack)
{
    Located_grid located = make_grid("source_index_shapes", 4, 5);
    for (const char* name : tables) {
        const auto table = table_of(located, name);
        const auto index = build(*table);
        ASSERT_TRUE(index);
        std::map<std::int64_t, std::shared_ptr<Geo::Geometry>> stored;
        Gdb::Query_filter filter;
        for (Gdb::Row_cursor cursor = table->search(filter); cursor->next_row();)
            stored[cursor->get_object_id()] = Gdb::Row_value(cursor->bound_value("Shape")).get_geometry();
        ASSERT_EQ(index->row_count(), stored.size());
        for (std::int32_t row = 0; row < static_cast<std::int32_t>(index->row_count()); ++row) {
            const Geo::Geometry& expected = *stored.at(index->object_id(row));
            const auto shape = index->shape(row);
            ASSERT_EQ(shape->get_type(), expected.get_type());
            if (expected.get_type() == Geo::Geometry_type::Point) {
                Geo::Point_2D at;
                ASSERT_TRUE(index->point(row, at));
                const Geo::Point_2D xy = static_cast<const Geo::Point&>(expected).get_xy();
                EXPECT_EQ(at.x, xy.x);
                EXPECT_EQ(at.y, xy.y);
                continue;
            }
            const auto& line = static_cast<const Geo::Multi_path&>(*shape);
            const auto& original = static_cast<const Geo::Multi_path&>(expected);
            ASSERT_EQ(line.get_path_count(), original.get_path_count());
            ASSERT_EQ(line.get_point_count(), original.get_point_count());
            for (int i = 0; i < line.get_point_count(); ++i) {
                EXPECT_EQ(line.get_xy(i).x, original.get_xy(i).x);
                EXPECT_EQ(line.get_xy(i).y, original.get_xy(i).y);
            }
        }
    }
}

void expect_same(const Na::Route_stop& a, const Na::Route_stop& b, std::size_t i)
{
    EXPECT_EQ(a.located, b.located) << i;
    EXPECT_EQ(a.network_location.source_index, b.network_location.source_index) << i;
    EXPECT_EQ(a.network_location.source_object_id, b.network_location.source_object_id) << i;
    EXPECT_EQ(a.network_location.position, b.network_location.position) << i;
    EXPECT_EQ(a.network_location.side_of_edge, b.network_location.side_of_edge) << i;
    EXPECT_EQ(a.distance_to_network, b.distance_to_network) << i;
    EXPECT_EQ(a.located_source_name, b.located_source_name) << i;
    ASSERT_EQ(!a.located_point, !b.located_point) << i;
    if (a.located_point) {
        EXPECT_EQ(a.located_point->get_x(), b.located_point->get_x()) << i;
        EXPECT_EQ(a.located_point->get_y(), b.located_point->get_y()) << i;
    }
}

// Over a view where barriers leave edges and junctions unusable (stops met
// by them first are located 2), with curb approaches and the first stop's
// bearing, and past the grid where rounds widen: the places, flags and
// distances of a locator reading the rows in memory are those of one
// querying the tables.
TEST(Source_index, LocatesStopsWhereTheTablesSearchDoes)
{
    for (const bool spatial_index : { false, true }) {
        Located_grid located = make_grid(spatial_index ? "source_locate_rtree" : "source_locate_plain", 10, 8);
        if (spatial_index)
            add_spatial_indexes(located);
        Gdb::Barrier_elements barriers;
        for (std::int64_t eid = 1; eid <= 2 * located.grid.edge_count(); eid += 7)
            barriers.edges.push_back(eid);
        for (std::int64_t eid = 2; eid <= 2 * located.grid.edge_count(); eid += 7)
            barriers.edges.push_back(eid);
        for (std::int64_t junction = 3; junction <= located.grid.network.junction_count; junction += 5)
            barriers.junctions.push_back(junction);
        ASSERT_EQ(located.streets.network->get_table_for_source(0)->definition().spatial_index_name().empty(),
            !spatial_index);
        search_grid::Grid_view restricted(located.streets, 3);
        Gdb::Transportation_network_view view(
            located.streets.network, 3, &restricted.restrictions, &restricted.parameters, &barriers);
        Na::Network_locator from_tables(view, "Minutes", nullptr, nullptr, 90, 30, { 0, 0 });
        Na::Network_locator from_memory(view, "Minutes", nullptr, nullptr, 90, 30, { 0, 0 });
        from_memory.index_sources();
        std::mt19937 random(23);
        std::uniform_real_distribution<double> coordinate(-3 * spacing, 12 * spacing);
        std::vector<Na::Route_stop> stops;
        for (int i = 0; i < 400; ++i) {
            Na::Route_stop stop("stop", Geo::Point(coordinate(random), coordinate(random)));
            stop.curb_approach = i % 4;
            stops.push_back(stop);
        }
        // On junctions and midway between edges, where rows tie.
        stops.emplace_back("on a junction", Geo::Point(4 * spacing, 5 * spacing));
        stops.emplace_back("midway", Geo::Point(2.5 * spacing, 2.5 * spacing));
        std::vector<Na::Route_stop> expected = stops;
        ASSERT_TRUE(from_tables.locate_stops(expected, true));
        ASSERT_TRUE(from_memory.locate_stops(stops, true));
        int twice = 0;
        for (std::size_t i = 0; i < stops.size(); ++i) {
            expect_same(stops[i], expected[i], i);
            twice += expected[i].located == 2;
        }
        EXPECT_GT(twice, 0) << "some stops meet an unusable row first";
    }
}

// A source without rows answers nothing; a single junction is found alone.
TEST(Source_index, AnEmptySourceAndOneJunction)
{
    Located_grid located = make_grid("source_index_one", 1, 5);
    const auto streets = build(*table_of(located, "Streets"));
    const auto junctions = build(*table_of(located, "City_ND_Junctions"));
    ASSERT_TRUE(streets && junctions);
    EXPECT_EQ(streets->row_count(), 0u);
    EXPECT_TRUE(in_memory(*streets, { -1, -1, 1, 1 }).empty());
    EXPECT_EQ(in_memory(*junctions, { -1, -1, 1, 1 }), (std::vector<std::int64_t> { 1 }));
    EXPECT_TRUE(in_memory(*junctions, { 0.5, 0.5, 1, 1 }).empty());
    Na::Network_locator locator = located.locator();
    locator.index_sources();
    std::vector<Na::Route_stop> stops { Na::Route_stop("stop", Geo::Point(0.0001, 0.0002)) };
    ASSERT_TRUE(locator.locate_stops(stops, true));
    EXPECT_EQ(stops[0].located, 1);
    EXPECT_EQ(stops[0].network_location.source_index, search_grid::junction_source);
    EXPECT_EQ(stops[0].network_location.source_object_id, 1);
}

} // namespace Source_index_test
