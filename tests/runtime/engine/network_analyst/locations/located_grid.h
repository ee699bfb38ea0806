#pragma once

#include "network_analyst/search/search_grid.h"

#include "network_analyst/locations/Network_locator.h"

#include "geodatabase/tables/Table.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>

// The search grid with geometry: one polyline per edge feature in
// "Streets" (object id = edge number) and one point per junction in
// "City_ND_Junctions", junction j at column (j - 1) % n and row (j - 1) / n,
// spacing degrees apart; a view with every restriction in force.
namespace located_grid {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;

// Degrees between neighbouring junctions (about 111 m).
constexpr double spacing = 0.001;

// The distance from p to the segment from a to b, by brute force.
inline double segment_distance(Geo::Point_2D p, Geo::Point_2D a, Geo::Point_2D b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

struct Located_grid
{
    search_grid::Grid grid;
    view_fixture::Streets streets;
    std::unique_ptr<search_grid::Grid_view> view;

    Geo::Point_2D junction_xy(std::int64_t junction) const
    {
        return { static_cast<double>((junction - 1) % grid.n) * spacing,
            static_cast<double>((junction - 1) / grid.n) * spacing };
    }
    // Edge number e's ends in its digitized direction.
    std::pair<Geo::Point_2D, Geo::Point_2D> ends(std::int32_t e) const
    {
        const auto& edge = grid.network.edges[static_cast<std::size_t>(e - 1)];
        return { junction_xy(edge.from), junction_xy(edge.to) };
    }
    // The distance from p to the nearest edge feature of all.
    double nearest_feature_distance(Geo::Point_2D p) const
    {
        double nearest = std::numeric_limits<double>::max();
        for (std::int32_t e = 1; e <= grid.edge_count(); ++e) {
            const auto [a, b] = ends(e);
            nearest = std::min(nearest, segment_distance(p, a, b));
        }
        return nearest;
    }
    Na::Network_locator locator(double bearing = -1, double tolerance = -1, const std::string& impedance = "Minutes")
    {
        return Na::Network_locator(*view->view, impedance, nullptr, nullptr, bearing, tolerance, { 0, 0 });
    }
};

// Options of a generated grid: the share of one-way edges; with
// metres_per_edge above 0, attribute 4 replaced by "Meters", a length in
// metres of that many per edge; the spatial reference of the network and
// its features (the coordinates read in its units).
struct Grid_options
{
    double oneway_share = 0.3;
    double metres_per_edge = 0;
    std::int32_t wkid = 4326;
};

inline Located_grid make_grid(const std::string& name, std::int32_t n, std::uint32_t seed, Grid_options options = {})
{
    std::mt19937 random(seed);
    Located_grid located { search_grid::random_grid(n, random, options.oneway_share, 0), {}, {} };
    auto& network = located.grid.network;
    // Compass azimuths of each edge's ends in 256ths of a turn: rows run
    // east, columns north.
    std::vector<double> from_azimuths;
    for (const auto& edge : network.edges) {
        const std::int32_t step = edge.to - edge.from;
        from_azimuths.push_back(step == 1 ? 64 : step == -1 ? 192 : step > 0 ? 0 : 128);
    }
    network.edge_weights[view_fixture::system_weight + 2] = { 2, -1, from_azimuths };
    network.edge_weights[view_fixture::system_weight + 3] = { 2, -1, from_azimuths };
    Gdb::Transportation_network_definition definition = view_fixture::definition();
    definition.spatial_reference_id = options.wkid;
    if (options.metres_per_edge > 0) {
        definition.attributes[4] = { "Meters", Gdb::cost_usage, Gdb::double_data, Gdb::meters_units, false, {} };
        const std::vector<double> lengths(network.edges.size(), options.metres_per_edge);
        network.edge_weights[8] = { 4, -1, lengths };
        network.edge_weights[9] = { 4, -1, lengths };
    }
    located.streets = view_fixture::make_streets(
        name, definition, [&](Tallyform_test::Network_description& written) { written = network; });
    // In one transaction: row by row each insert would commit.
    const auto transaction = located.streets.city.database->begin_transaction();
    transaction->begin();
    const auto streets = Gdb::Table::open(located.streets.city.database, "Streets");
    for (std::int32_t e = 1; e <= located.grid.edge_count(); ++e) {
        auto line = std::make_shared<Geo::Polyline>();
        const auto [from, to] = located.ends(e);
        line->start_path(from.x, from.y);
        line->line_to(to.x, to.y);
        streets->insert_row({ { "Shape", Gdb::Row_value(std::shared_ptr<Geo::Geometry>(line)) } });
    }
    const auto junctions = Gdb::Table::open(located.streets.city.database, "City_ND_Junctions");
    for (std::int64_t j = 1; j <= located.grid.network.junction_count; ++j) {
        const Geo::Point_2D at = located.junction_xy(j);
        junctions->insert_row(
            { { "Shape", Gdb::Row_value(std::shared_ptr<Geo::Geometry>(std::make_shared<Geo::Point>(at.x, at.y))) } });
    }
    transaction->commit();
    located.view = std::make_unique<search_grid::Grid_view>(located.streets, 3);
    return located;
}

// A polygon barrier over the rectangle.
inline Na::Line_barrier rectangle(double xmin, double ymin, double xmax, double ymax)
{
    Geo::Polygon polygon;
    polygon.start_path(xmin, ymin);
    polygon.line_to(xmin, ymax);
    polygon.line_to(xmax, ymax);
    polygon.line_to(xmax, ymin);
    return Na::Line_barrier(polygon);
}

} // namespace located_grid
