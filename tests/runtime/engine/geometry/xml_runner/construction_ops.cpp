/*
 * Runs the buffer, convex hull and simplicity ops on a call's arguments and says which calls to
 * leave out. The construction functions read the operands by argument name, call the engine and
 * wrap the answer in the type that decides how the runner compares it. The skip functions look at
 * the same arguments beforehand and return a reason, or nothing when the call is to be run. Both
 * buffer functions take the segment count from one helper, so they judge the same circle.
 */
#include "geometry/xml_runner/construction_ops.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/construction/buffer/Bufferer.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/simplify/Operator_simplify_OGC.h"
#include "geometry/topology_operators/convex_hull/Operator_convex_hull.h"

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace Vexa_runtimecore::Geometry;

namespace {

// The peer's default: 8 segments a quadrant, 32 vertices a circle.
int quadrant_segments(const Xml_op_call& call)
{
    if (call.arguments->find("arg3") == call.arguments->end())
        return 8;
    return int(call.number("arg3"));
}

// Two consecutive vertices of a path at the same place.
bool repeated_vertex(const Geometry& g)
{
    // The cast is unchecked: callers must pass a geometry made of paths, which skip_is_simple
    // tests first. Starting one past the path's start keeps v - 1 inside the same path, and the
    // pair from last vertex back to first is not compared.
    const auto& paths = static_cast<const Multi_path_impl&>(*g.get_impl());
    for (int p = 0; p < paths.get_path_count(); ++p)
        for (int v = paths.get_path_start(p) + 1; v < paths.get_path_end(p); ++v)
            if (paths.get_xy(v) == paths.get_xy(v - 1))
                return true;
    return false;
}

// A path whose end lies on one of its own interior vertices.
bool end_on_own_interior_vertex(const Geometry& g)
{
    const auto& paths = static_cast<const Multi_path_impl&>(*g.get_impl());
    for (int p = 0; p < paths.get_path_count(); ++p) {
        const int first = paths.get_path_start(p);
        const int last = paths.get_path_end(p) - 1;
        // In a path A B C D B the last vertex, index 4, equals the one at index 1, so the answer
        // is true. A path that is merely closed, its first vertex equal to its last, does not
        // count, since only the indices between them are searched.
        for (const int end : { first, last })
            for (int v = first + 1; v < last; ++v)
                if (paths.get_xy(v) == paths.get_xy(end))
                    return true;
    }
    return false;
}

} // namespace

Xml_op_result construction_buffer(const Xml_op_call& call)
{
    const double distance = call.number("arg2");
    const int vertices = 4 * quadrant_segments(call);
    const auto result = Bufferer::Buffer(
        call.geometry("arg1"), nullptr, vertices, nullptr, distance, std::numeric_limits<double>::quiet_NaN());
    // The distance and vertex count travel with the result because the area comparison needs them.
    // Without arg3 the count is 4 * 8 = 32.
    return Xml_buffer_area { result, distance, vertices };
}

Xml_op_result construction_convex_hull(const Xml_op_call& call)
{
    const auto op = std::dynamic_pointer_cast<Operator_convex_hull>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Convex_hull));
    if (!op)
        throw std::logic_error("the factory's convex hull operator is of another class");
    std::shared_ptr<Geometry> hull = op->execute(call.geometry("arg1"), nullptr);
    // Collinear vertices give a polygon of their two extremes: compared as
    // the segment it spans.
    if (hull->get_type() == Geometry_type::Polygon && hull->get_impl()->get_point_count() == 2) {
        // The points (0 0), (1 0), (3 0) give a polygon of (0 0) and (3 0), which has no area. It
        // becomes the line between them, built with the hull's own vertex description.
        auto segment = std::make_shared<Polyline>(hull->get_description());
        auto& path = static_cast<Multi_path_impl&>(*segment->get_impl());
        path.start_path(hull->get_impl()->get_xy(0));
        path.line_to(hull->get_impl()->get_xy(1));
        hull = segment;
    }
    return Xml_point_set { { hull } };
}

Xml_op_result construction_is_simple(const Xml_op_call& call)
{
    const auto op = std::dynamic_pointer_cast<Operator_simplify_OGC>(
        Operator_factory_local::get_instance()->get_operator(Operator_type::Simplify_OGC));
    if (!op)
        throw std::logic_error("the factory's OGC simplify operator is of another class");
    return op->is_simple(*call.geometry("arg1"), nullptr, false, nullptr, nullptr);
}

std::optional<std::string> skip_buffer(const Xml_op_call& call)
{
    // 3 segments a quadrant make 4 * 3 = 12 vertices, while 2 would ask for a circle of 8.
    if (quadrant_segments(call) < 3)
        return std::string("fewer than 3 segments a quadrant: the engine's circles have at least 12 vertices");
    const auto g = call.geometry("arg1");
    // An empty polygon has area 0 as well, so it is ruled out first and still gets run.
    if (g->get_type() == Geometry_type::Polygon && !g->is_empty() && g->calculate_area_2D() == 0.0)
        return std::string("a flat ring: the engine simplifies a polygon before it buffers it, which drops the ring");
    return std::nullopt;
}

std::optional<std::string> skip_is_simple(const Xml_op_call& call)
{
    // Only geometries made of paths can be skipped here. This test must come before the two
    // helpers, which cast to the path implementation.
    const auto g = call.geometry("arg1");
    if ((g->get_type() & Geometry_kind::multi_path) == 0)
        return std::nullopt;
    if (repeated_vertex(*g))
        return std::string("repeated consecutive vertices: a segment of length 0 is not simple by the engine's rule, "
                           "the peer passes over it");
    // Dimension 1 limits this to lines, so a polygon's rings are not skipped for it.
    if (g->get_dimension() == 1 && end_on_own_interior_vertex(*g))
        return std::string("a path ending on one of its own interior vertices: simple by the engine's OGC rule, "
                           "not by the peer's");
    return std::nullopt;
}
