/*
 * Finds the start and end headings of a route element, or of an edge met after it, and keeps each
 * pair by element and choice. prepare has to be called before azimuths for each leg, as it sets
 * the traversal and sizes the cache. azimuths reads the road class and the shape from the two
 * evaluators, tries sampled first and turns to fallback when that gives nothing. An element
 * without extent can borrow the pair of the next one, so a lookup may recurse along the leg.
 */
#include "network_analyst/directions/evaluation/Azimuth_calculator.h"

#include "network_analyst/directions/evaluation/shape_headings.h"
#include "network_analyst/traversal/Traversal_result.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Unit.h"

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr double geographic_step = 8.98312e-6;
constexpr int geographic_system = 1;

// A missing reference and a missing unit both give a step of 1.
double sampling_step(const std::shared_ptr<Geometry::Spatial_reference>& reference)
{
    if (!reference)
        return 1.0;
    if (reference->get_coordinate_system_type() == geographic_system)
        return geographic_step;
    const std::shared_ptr<Geometry::Unit> unit = reference->get_unit();
    return unit ? unit->get_factor() : 1.0;
}

// Turning arcs, stairs, escalators, elevators and pedestrian ramps are
// short: they are sampled at the step itself, all other roads at ten times.
bool is_short_road_class(std::int32_t road_class)
{
    return road_class >= 11 && road_class <= 15;
}

// A null handle, a geometry of another kind and one without vertices all raise the same error, so
// the caller may read vertex 0 unchecked. The result refers into the shape and is valid only while
// the handle is held.
const Geometry::Multi_vertex_geometry& vertices_of(const Recognition_data::Evaluator_base::Geometry_handle& shape)
{
    const auto* vertices = dynamic_cast<const Geometry::Multi_vertex_geometry*>(shape.get());
    if (!vertices || vertices->get_point_count() == 0)
        Geometry::throw_empty_geometry();
    return *vertices;
}

} // namespace

// The step is settled here once; prepare does not change it, so all legs of one calculator are
// sampled alike.
Azimuth_calculator::Azimuth_calculator(Recognition_data::Evaluator_base& shapes,
    Recognition_data::Evaluator_base& road_classes,
    const std::shared_ptr<Geometry::Spatial_reference>& network_reference)
    : shapes_(&shapes)
    , road_classes_(&road_classes)
    , step_(sampling_step(network_reference))
{ }

void Azimuth_calculator::prepare(Traversal_result& traversal)
{
    traversal_ = &traversal;
    // Each element starts with one unset slot, for choice 0; a row grows when an adjacent edge is
    // asked for. The traversal is kept by pointer and must stay alive while azimuths is in use.
    cache_.assign(traversal.elements.size(), std::vector<Cached>(1));
}

Azimuth_calculator::Azimuths Azimuth_calculator::azimuths(std::int32_t a, std::int32_t k)
{
    if (!traversal_)
        throw Common::Illegal_state_exception("Azimuths were asked before a leg was prepared.");
    if (a < 0 || static_cast<std::size_t>(a) >= cache_.size() || k < 0)
        throw Common::Out_of_range_exception(
            "Azimuths of element " + std::to_string(a) + " choice " + std::to_string(k) + " outside the leg.");
    std::vector<Cached>& entry = cache_[static_cast<std::size_t>(a)];
    // Asking for choice 3 first grows the row from 1 slot to 4, and choices 1 and 2 stay unset
    // until they are asked for themselves.
    if (entry.size() <= static_cast<std::size_t>(k))
        entry.resize(static_cast<std::size_t>(k) + 1);
    if (entry[static_cast<std::size_t>(k)].set)
        return entry[static_cast<std::size_t>(k)].pair;

    // An element that covers no edge (a leg starting or ending at a
    // junction) has no shape and the view no azimuths for it: like a point
    // twice, it takes the headings of the element after it, none at the end.
    if (k == 0 && traversal_->elements[static_cast<std::size_t>(a)].edge_eid < 0) {
        // Runs of such elements resolve by recursion: if 4 and 5 cover no edge and 6 does, asking
        // for 4 asks 5, which asks 6, and all three pairs end up cached.
        const Azimuths pair
            = static_cast<std::size_t>(a) + 1 < cache_.size() ? azimuths(a + 1, 0) : Azimuths { 0.0, 0.0 };
        cache_[static_cast<std::size_t>(a)][0] = Cached { true, pair };
        return pair;
    }

    Recognition_data::Evaluator_base::Geometry_handle shape;
    std::int32_t road_class = 0;
    // Choices are one ahead of adjacency indexes, because 0 is the element itself: choice 3 reads
    // adjacency 2.
    if (k == 0) {
        road_classes_->integer_value(a, road_class);
        shapes_->geometry_value(a, shape);
    } else {
        road_classes_->adjacent_integer_value(a, k - 1, road_class);
        shapes_->adjacent_geometry_value(a, k - 1, shape);
    }
    const Geometry::Multi_vertex_geometry& vertices = vertices_of(shape);
    const int count = vertices.get_point_count();
    const Geometry::Point_2D first = vertices.get_xy(0);
    const Geometry::Point_2D last = vertices.get_xy(count - 1);
    // Only a single vertex or two equal ones count as a point. A loop of three or more vertices
    // that closes on its start has headings and is still sampled.
    const bool degenerate = count <= 2 && first.x == last.x && first.y == last.y;

    std::optional<Azimuths> pair;
    if (!degenerate)
        pair = sampled(vertices, road_class);
    if (!pair)
        pair = fallback(a, k, degenerate);
    // The fallback may have asked for the next element and grown the cache.
    Cached& cached = cache_[static_cast<std::size_t>(a)][static_cast<std::size_t>(k)];
    cached = Cached { true, *pair };
    return cached.pair;
}

std::optional<Azimuth_calculator::Azimuths> Azimuth_calculator::sampled(
    const Geometry::Multi_vertex_geometry& shape, std::int32_t road_class) const
{
    // With a step of 1, road class 12 is sampled 1 in from each end and class 5 is sampled 10 in.
    const double d = is_short_road_class(road_class) ? step_ : 10.0 * step_;
    const std::optional<Geometry::Point_2D> near_start = point_at_distance(shape, d, false);
    const std::optional<Geometry::Point_2D> near_end = point_at_distance(shape, d, true);
    if (!near_start || !near_end)
        return std::nullopt;
    // Both headings point in the direction of the shape: the first leads from the start vertex
    // inward, the second from the inner point out to the last vertex.
    return Azimuths { heading(shape.get_xy(0), *near_start),
        heading(*near_end, shape.get_xy(shape.get_point_count() - 1)) };
}

// Serves the shapes that could not be sampled. A point-like element in a leg of several takes the
// next element's pair, or (0, 0) when it is last; an element that is merely too short takes the
// view's azimuths for its own edge.
Azimuth_calculator::Azimuths Azimuth_calculator::fallback(std::int32_t a, std::int32_t k, bool degenerate)
{
    const std::size_t element_count = traversal_->elements.size();
    Geodatabase::Transportation_network_view& view = traversal_->view();
    if (k == 0) {
        if (element_count > 1 && degenerate) {
            if (static_cast<std::size_t>(a) + 1 < element_count)
                return azimuths(a + 1, 0);
            return { 0.0, 0.0 };
        }
        return view.get_from_to_azimuths(traversal_->elements[static_cast<std::size_t>(a)].edge_eid);
    }
    if (degenerate && element_count == 1)
        return view.get_from_to_azimuths(traversal_->elements[static_cast<std::size_t>(a)].edge_eid);
    return view.get_from_to_azimuths(traversal_->get_adjacency(a, k - 1).eid);
}

} // namespace Vexa_runtimecore::Network_analyst
