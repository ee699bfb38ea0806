/*
 * Builds the route line either by appending one leg's measured edge shapes to the line already in
 * the result, or in one go as straight lines between the sequenced stops. For true shapes, build
 * runs once a leg and the line grows in the network's coordinates. The measures go on from the
 * result's impedance total, so that total must not yet include the leg. Projection replaces the
 * whole line and so belongs to the last call.
 */
#include "network_analyst/solver/Route_geometry_builder.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Projection_transformation.h"

#include <algorithm>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// A piece starting this little above the route's last measure continues it.
constexpr double measure_tolerance = 0x1p-42;

// A negative k or a list too short for k counts as no cost, so callers need no test for elements
// that lack turn, edge or junction costs.
double cost_of(const std::vector<double>& costs, std::int32_t k)
{
    return k >= 0 && static_cast<std::size_t>(k) < costs.size() ? costs[static_cast<std::size_t>(k)] : 0.0;
}

double measure_at(const Geometry::Polyline& line, int vertex)
{
    return line.get_attribute_as_dbl(Geometry::Semantics::m, vertex, 0);
}

// Adds a piece to the route so that the route keeps one path: seamless when
// the piece starts where the route ends, in place and measure; else the
// piece's first vertex repeats the route's last one with the higher
// measure. The further paths of a multi-part feature follow on.
void join(Geometry::Polyline& route, const Geometry::Polyline& piece)
{
    if (piece.is_empty() || (route.get_point_count() > 0 && route.is_empty()))
        Geometry::throw_empty_geometry();
    if (route.get_point_count() == 0) {
        route.add_path(piece, 0, true);
    } else {
        // A piece of two vertices at one spot adds just its second vertex, which already carries
        // the end measure: measured from 5 to 5.5, it adds one vertex at 5.5.
        const bool zero_length = piece.get_point_count() == 2 && piece.get_xy(0).x == piece.get_xy(1).x
            && piece.get_xy(0).y == piece.get_xy(1).y;
        // After a route end of 12, a five-vertex piece starting at 12 gives 0 and adds four
        // vertices; one starting at 12.5, after a turn cost, adds all five and so shows the step.
        const bool seamless
            = zero_length || measure_at(piece, 0) - measure_at(route, route.get_point_count() - 1) <= measure_tolerance;
        const int skipped = seamless ? 1 : 0;
        route.insert_points(0, -1, piece, 0, skipped, piece.get_path_size(0) - skipped, true);
    }
    for (int p = 1; p < piece.get_path_count(); ++p)
        route.insert_points(0, -1, piece, p, 0, piece.get_path_size(p), true);
}

} // namespace

Route_geometry_builder::Route_geometry_builder(std::shared_ptr<Geodatabase::Transportation_network> network,
    std::shared_ptr<Geometry::Spatial_reference> output_spatial_reference, bool project)
    : network_(std::move(network))
    , output_spatial_reference_(std::move(output_spatial_reference))
    , project_(project)
{ }

void Route_geometry_builder::build(Traversal_result& traversal, Route_result& result, const std::string& impedance,
    const std::vector<Route_stop>& stops, double added_cost)
{
    const Geodatabase::Transportation_network_definition& definition = network_->definition();
    if (!network_->database() || definition.sources.empty() || result.output_lines == 0)
        return;
    network_spatial_reference_ = definition.spatial_reference_id > 0
        ? Geometry::Spatial_reference::create_from_wkid(definition.spatial_reference_id)
        : nullptr;
    if (!output_spatial_reference_)
        output_spatial_reference_ = network_spatial_reference_;
    if (result.output_lines == 2) {
        if (!result.geometry)
            result.geometry = std::make_shared<Geometry::Polyline>();
        add_true_shape(traversal, *result.geometry, result.total(impedance), impedance, added_cost);
    } else if (result.output_lines == 1) {
        result.geometry = straight_lines(stops);
    }
    if (project_)
        project_into_output(result);
}

void Route_geometry_builder::add_true_shape(Traversal_result& traversal, Geometry::Polyline& route,
    double start_measure, const std::string& impedance, double added_cost)
{
    const std::int32_t k = traversal.get_attribute_index(impedance);
    double m = start_measure;
    Geometry::Polyline piece;
    for (std::size_t i = 0; i < traversal.elements.size(); ++i) {
        const Traversal_element& element = traversal.elements[i];
        if (element.edge_eid != -1) {
            // With m at 10, a turn of 0.5, an edge of 3 and a junction of 0.2, the piece runs from
            // 10.5 to 13.5 and m goes on at 13.7. An element without an edge adds only its
            // junction cost.
            m += cost_of(element.turn_costs, k);
            const double end = m + cost_of(element.edge_costs, k);
            traversal.get_element_geometry(static_cast<std::int32_t>(i), piece, true, m, end);
            join(route, piece);
            m = end;
        }
        m += cost_of(element.junction_costs, k);
    }
    // The last junction's cost has no later piece to show it, so it joins the stop's added cost in
    // one step: 0.2 and 2 raise a last measure of 13.5 to 15.7, by a vertex at the same place.
    const double step
        = (traversal.elements.empty() ? 0.0 : cost_of(traversal.elements.back().junction_costs, k)) + added_cost;
    if (step > 0 && route.get_point_count() > 0) {
        Geometry::Point last;
        route.get_point(route.get_point_count() - 1, last);
        last.set_attribute(Geometry::Semantics::m, 0, last.get_attribute_as_dbl(Geometry::Semantics::m, 0) + step);
        route.line_to(last);
    }
}

std::shared_ptr<Geometry::Polyline> Route_geometry_builder::straight_lines(const std::vector<Route_stop>& stops)
{
    std::vector<std::pair<std::int32_t, std::size_t>> sequenced;
    for (std::size_t s = 0; s < stops.size(); ++s)
        if (stops[s].sequence >= 0)
            sequenced.emplace_back(stops[s].sequence, s);
    // Sorted by sequence, then by stop index: sequences 3, 1, -1 and 2 visit stops 1, 3 and 0, and
    // equal sequences keep the stops' given order.
    std::sort(sequenced.begin(), sequenced.end());
    auto line = std::make_shared<Geometry::Polyline>();
    // One stop makes no line.
    if (sequenced.size() < 2)
        return line;
    const Geometry::Point& first = *stops[sequenced.front().second].point;
    line->start_path(first.get_x(), first.get_y());
    for (std::size_t i = 1; i < sequenced.size(); ++i) {
        const Geometry::Point& point = *stops[sequenced[i].second].point;
        line->line_to(point.get_x(), point.get_y());
    }
    return line;
}

void Route_geometry_builder::project_into_output(Route_result& result) const
{
    // Without both references there is nothing to project between, and the line keeps its
    // coordinates.
    if (!result.geometry || !network_spatial_reference_ || !output_spatial_reference_)
        return;
    const auto transformation
        = Geometry::Projection_transformation::create(network_spatial_reference_, output_spatial_reference_);
    const auto projected = std::dynamic_pointer_cast<Geometry::Polyline>(
        Geometry::Operator_project::local()->execute(result.geometry, transformation, nullptr));
    if (projected)
        result.geometry = projected;
}

} // namespace Vexa_runtimecore::Network_analyst
