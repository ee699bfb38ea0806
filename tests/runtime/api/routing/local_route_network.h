#pragma once

// A generated street grid written by the engine's test writers as a real
// ".geodatabase" with its network index ("Minutes" by direction, one-way
// streets, "Meters"), and stops placed beside its edges at known fractions.
// Shared by the tests and the benchmark of the local route task.

// The writers' records have members named `slots`: Qt's keyword macro is
// lifted around them.
#ifdef slots
#define LOCAL_ROUTE_NETWORK_RESTORE_SLOTS
#undef slots
#endif
#include "network_analyst/locations/located_grid.h"
#ifdef LOCAL_ROUTE_NETWORK_RESTORE_SLOTS
#define slots Q_SLOTS
#undef LOCAL_ROUTE_NETWORK_RESTORE_SLOTS
#endif

#include "geodatabase/schema/table_schema.h"

#include "features/Graphic.h"
#include "geometry/Point.h"
#include "routing/NAFeaturesAsFeature.h"
#include "routing/StopGraphic.h"

#include <random>
#include <string>
#include <vector>

namespace local_route_grid {

constexpr double metres_per_edge = 111.0;

struct Placed_stop
{
    // Index of the edge (number - 1) and the fraction along it.
    int edge;
    double fraction;
    // When above 0, the junction the stop stands on, exactly at its point;
    // edge and fraction are then unused.
    std::int64_t junction = 0;
};

// The located grid of the engine's tests with directions, "Meters" on every edge and a
// zero junction cost of the same kind (the solve reads it at every
// junction it passes when it accumulates "Meters").
inline located_grid::Located_grid make_metre_grid(const std::string& name, std::int32_t n, std::uint32_t seed)
{
    namespace Gdb = Vexa_runtimecore::Geodatabase;
    namespace Geo = Vexa_runtimecore::Geometry;
    std::mt19937 random(seed);
    located_grid::Located_grid located { search_grid::random_grid(n, random, 0.3, 0), {}, {} };
    auto& network = located.grid.network;
    std::vector<double> from_azimuths;
    for (const auto& edge : network.edges) {
        const std::int32_t step = edge.to - edge.from;
        from_azimuths.push_back(step == 1 ? 64 : step == -1 ? 192 : step > 0 ? 0 : 128);
    }
    network.edge_weights[view_fixture::system_weight + 2] = { 2, -1, from_azimuths };
    network.edge_weights[view_fixture::system_weight + 3] = { 2, -1, from_azimuths };
    Gdb::Transportation_network_definition definition = view_fixture::definition();
    definition.attributes[4] = { "Meters", Gdb::cost_usage, Gdb::double_data, Gdb::meters_units, false, {} };
    // Directions measured in "Meters" and timed in "Minutes".
    definition.directions.length_attribute_name = "Meters";
    definition.directions.time_attribute_name = "Minutes";
    const std::vector<double> lengths(network.edges.size(), metres_per_edge);
    network.edge_weights[8] = { 4, -1, lengths };
    network.edge_weights[9] = { 4, -1, lengths };
    const std::vector<double> no_cost(std::size_t(network.junction_count), 0.0);
    network.junction_weights[8] = { 4, -1, no_cost };
    network.junction_weights[9] = { 4, -1, no_cost };
    located.streets = view_fixture::make_streets(
        name, definition, [&](Tallyform_test::Network_description& written) { written = network; });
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
    // Spatial indexes, as a real network has them: locating a stop would
    // otherwise read every street.
    for (const char* table : { "Streets", "City_ND_Junctions" })
        Gdb::create_index(located.streets.city.database->schema_access(), table,
            { Gdb::Index_kind::spatial, "", { "Shape" } }, false);
    transaction->commit();
    return located;
}

struct Street_grid
{
    located_grid::Located_grid located;

    Street_grid(const std::string& name, std::int32_t n, std::uint32_t seed)
        : located(make_metre_grid(name, n, seed))
    { }

    QString path() const { return QString::fromStdString(located.streets.city.path); }
    static QString network() { return QStringLiteral("Streets_ND"); }

    // Beside edge `stop.edge` at its fraction, a tenth of the nearer end's
    // distance off the street, so that the street is the nearest one.
    VexaRuntimeQt::StopGraphic* stop_graphic(const Placed_stop& stop, const QVariantMap& attributes = {}) const
    {
        if (stop.junction > 0) {
            const auto at = located.junction_xy(stop.junction);
            return new VexaRuntimeQt::StopGraphic(VexaRuntimeQt::Point(at.x, at.y), attributes, nullptr);
        }
        const auto [a, b] = located.ends(stop.edge + 1);
        const double offset = 0.1 * std::min(stop.fraction, 1 - stop.fraction) * located_grid::spacing;
        const double x = a.x + stop.fraction * (b.x - a.x) + (a.y == b.y ? 0 : offset);
        const double y = a.y + stop.fraction * (b.y - a.y) + (a.y == b.y ? offset : 0);
        return new VexaRuntimeQt::StopGraphic(VexaRuntimeQt::Point(x, y), attributes, nullptr);
    }

    // 2 to 5 stops on distinct edges.
    std::vector<Placed_stop> random_stops(std::mt19937& random, int count) const
    {
        std::uniform_int_distribution<int> edge(0, located.grid.edge_count() - 1);
        std::uniform_real_distribution<double> fraction(0.1, 0.9);
        std::vector<Placed_stop> stops;
        while (int(stops.size()) < count) {
            const int e = edge(random);
            bool used = false;
            for (const Placed_stop& stop : stops)
                used = used || stop.edge == e;
            if (!used)
                stops.push_back({ e, fraction(random) });
        }
        return stops;
    }
};

// A feature collection of the graphics (adopted by it).
inline VexaRuntimeQt::NAFeaturesAsFeature* collection(const QList<VexaRuntimeQt::Graphic*>& graphics, QObject* parent)
{
    auto* features = new VexaRuntimeQt::NAFeaturesAsFeature(parent);
    for (VexaRuntimeQt::Graphic* graphic : graphics)
        graphic->setParent(features);
    features->setFeatures(graphics);
    return features;
}

} // namespace local_route_grid
