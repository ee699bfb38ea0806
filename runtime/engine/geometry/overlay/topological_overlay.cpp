#include "geometry/overlay/topological_overlay.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/overlay/Quiet_chains.h"
#include "geometry/overlay/isolated_rings.h"
#include "geometry/overlay/overlay_operands.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Topological_operations.h"
#include "geometry/topology/calculate_tolerance.h"

#include <cmath>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

double overlay_tolerance(const std::shared_ptr<Spatial_reference>& sr, const Geometry& a, const Geometry& b)
{
    Envelope_2D extent = envelope_2D_of(a);
    extent.merge(envelope_2D_of(b));
    return calculate_tolerance(sr, extent, true);
}

// Results that come out of the graph are simple at the tolerance they were
// built with; saying so spares the callers a simplicity test.
void mark_simple(Geometry& result, double tolerance)
{
    if ((result.get_type() & Geometry_kind::multi_path) == 0)
        return;
    auto* impl = static_cast<Multi_path_impl*>(result.get_impl());
    impl->set_is_known_simple(2, tolerance);
    if (result.get_type() == Geometry_type::Polygon)
        impl->update_ring_flags();
}

// Both operands loaded into one fresh shape, cracked, clustered and
// resolved, with the graph built over them.
struct Overlay_shape
{
    std::shared_ptr<Edit_shape> shape = std::make_shared<Edit_shape>();
    Topological_operations operations;
    int a = -1;
    int b = -1;
    double tolerance = 0;

    Overlay_shape(const std::shared_ptr<Geometry>& geometry_a, const std::shared_ptr<Geometry>& geometry_b,
        double overlay_tolerance, Progress_tracker* progress)
        : tolerance(overlay_tolerance)
    {
        a = shape->add_geometry(*normalize_operand(geometry_a));
        b = shape->add_geometry(*normalize_operand(geometry_b));
        Topological_operations::prepare(progress, shape, operations, tolerance);
    }

    // The geometry of the overlay's result: '-', '&' or '^'.
    int run(char operation)
    {
        if (operation == '-')
            return operations.difference(a, b);
        if (operation == '&')
            return operations.intersection(a, b);
        return operations.symmetric_difference(a, b);
    }

    std::shared_ptr<Geometry> result(int geometry, const std::shared_ptr<Geometry>& operand_a, char operation) const
    {
        return finished(shape->get_geometry(geometry), operand_a, operation, tolerance);
    }

    static std::shared_ptr<Geometry> finished(const std::shared_ptr<Geometry>& read,
        const std::shared_ptr<Geometry>& operand_a, char operation, double tolerance)
    {
        auto restored = restore_result_type(read, operand_a, operation);
        mark_simple(*restored, tolerance);
        return restored;
    }
};

// The overlay of two polygons of plain rings with the runs nothing comes
// near gone in as their chords, so that only what lies near the other
// operand is cracked, clustered and graphed. Null when no run qualifies or
// the runs do not go back as the topology would have kept them: the caller
// then overlays the operands whole.
std::shared_ptr<Geometry> overlay_with_chords(const std::shared_ptr<Geometry>& a, const std::shared_ptr<Geometry>& b,
    double tolerance, Progress_tracker* progress, char operation)
{
    // Attributes to carry and curves to follow are the topology's alone;
    // below a few hundred vertices the graph's fixed costs outweigh what
    // the chords save.
    const auto vertices = [](const std::shared_ptr<Geometry>& g) { return g->get_impl()->get_point_count(); };
    if (!has_plain_rings(*a) || !has_plain_rings(*b) || vertices(a) + vertices(b) < fewest_vertices_for_chords)
        return nullptr;
    // Polygons with holes not known simple are refused below whatever the
    // chords shed: the search for them is not begun.
    if (!union_may_keep_rings_of(*a) || !union_may_keep_rings_of(*b))
        return nullptr;
    std::vector<std::shared_ptr<Geometry>> shortened { a, b };
    const Quiet_chains chains(shortened, { 1, 1 }, quiet_margin(tolerance), Quiet_chains::Run_test::along_chord);
    // The chords stand for their runs only in rings that cross nothing, and
    // proving that costs about as much as graphing what is left: worth it
    // when at least half the vertices go.
    if (chains.empty() || 2 * (vertices(shortened[0]) + vertices(shortened[1])) > vertices(a) + vertices(b)
        || !union_keeps_rings_of(*a, tolerance) || !union_keeps_rings_of(*b, tolerance))
        return nullptr;
    Overlay_shape overlay(shortened[0], shortened[1], tolerance, progress);
    const auto restored = chains.restore_overlay(*overlay.shape->get_geometry(overlay.run(operation)), tolerance);
    if (!restored)
        return nullptr;
    return Overlay_shape::finished(restored, a, operation, tolerance);
}

// The overlay through the topology, of the shortened operands where that
// goes.
std::shared_ptr<Geometry> overlay_of(const std::shared_ptr<Geometry>& a, const std::shared_ptr<Geometry>& b,
    double tolerance, Progress_tracker* progress, char operation)
{
    if (auto shortened = overlay_with_chords(a, b, tolerance, progress, operation))
        return shortened;
    Overlay_shape overlay(a, b, tolerance, progress);
    return overlay.result(overlay.run(operation), a, operation);
}

std::shared_ptr<Geometry> restored_operand(
    const std::shared_ptr<Geometry>& operand, const std::shared_ptr<Geometry>& a, char operation)
{
    return restore_result_type(normalize_operand(operand), a, operation);
}

// The empty intersection of operands far apart: of the lower dimension's
// type, a's when the dimensions are equal.
std::shared_ptr<Geometry> empty_intersection(const std::shared_ptr<Geometry>& a, const std::shared_ptr<Geometry>& b)
{
    const std::shared_ptr<Geometry>& lower = b->get_dimension() >= a->get_dimension() ? a : b;
    return restored_operand(std::shared_ptr<Geometry>(lower->create_instance()), a, '&');
}

// Far enough apart that no vertex of one can cluster with the other.
bool apart_for_intersection(const Geometry& a, const Geometry& b, double tolerance)
{
    const double reach = 2.0 * std::sqrt(2.0) * tolerance;
    return !envelope_2D_of(a).intersects(envelope_2D_of(b).get_inflated(reach, reach));
}

} // namespace

std::shared_ptr<Geometry> topological_difference(const std::shared_ptr<Geometry>& a, const std::shared_ptr<Geometry>& b,
    const std::shared_ptr<Spatial_reference>& sr, Progress_tracker* progress)
{
    if (a->is_empty() || b->is_empty() || b->get_dimension() < a->get_dimension())
        return restored_operand(a, a, '-');
    // Without tolerance: a vertex of a within the tolerance of b's envelope
    // but outside it is not removed by b.
    if (!envelope_2D_of(*a).intersects(envelope_2D_of(*b)))
        return restored_operand(a, a, '-');
    return overlay_of(a, b, overlay_tolerance(sr, *a, *b), progress, '-');
}

std::shared_ptr<Geometry> topological_intersection(const std::shared_ptr<Geometry>& a,
    const std::shared_ptr<Geometry>& b, const std::shared_ptr<Spatial_reference>& sr, Progress_tracker* progress)
{
    const double tolerance = overlay_tolerance(sr, *a, *b);
    if (apart_for_intersection(*a, *b, tolerance))
        return empty_intersection(a, b);
    return overlay_of(a, b, tolerance, progress, '&');
}

std::array<std::shared_ptr<Geometry>, 3> topological_intersection_by_dimension(const std::shared_ptr<Geometry>& a,
    const std::shared_ptr<Geometry>& b, const std::shared_ptr<Spatial_reference>& sr, Progress_tracker* progress)
{
    std::array<std::shared_ptr<Geometry>, 3> by_dimension;
    const double tolerance = overlay_tolerance(sr, *a, *b);
    if (apart_for_intersection(*a, *b, tolerance)) {
        auto empty = empty_intersection(a, b);
        by_dimension[std::size_t(empty->get_dimension())] = empty;
        return by_dimension;
    }
    Overlay_shape overlay(a, b, tolerance, progress);
    for (int geometry : overlay.operations.intersection_by_dimension(overlay.a, overlay.b)) {
        auto result = overlay.result(geometry, a, '&');
        by_dimension[std::size_t(result->get_dimension())] = result;
    }
    return by_dimension;
}

std::shared_ptr<Geometry> topological_symmetric_difference(const std::shared_ptr<Geometry>& a,
    const std::shared_ptr<Geometry>& b, const std::shared_ptr<Spatial_reference>& sr, Progress_tracker* progress)
{
    if (b->get_dimension() < a->get_dimension())
        return restored_operand(a, a, '^');
    if (b->get_dimension() > a->get_dimension())
        return restored_operand(b, a, '^');
    if (a->is_empty())
        return restored_operand(b, a, '^');
    if (b->is_empty())
        return restored_operand(a, a, '^');
    return overlay_of(a, b, overlay_tolerance(sr, *a, *b), progress, '^');
}

} // namespace Vexa_runtimecore::Geometry
