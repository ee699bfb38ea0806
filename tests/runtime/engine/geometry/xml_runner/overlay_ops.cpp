#include "geometry/xml_runner/overlay_ops.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/overlay/dissolve.h"
#include "geometry/overlay/intersect_points.h"
#include "geometry/overlay/topological_overlay.h"
#include "geometry/topology/calculate_tolerance.h"

using namespace Vexa_runtimecore::Geometry;

namespace {

using Operand = std::shared_ptr<Geometry>;

// The tolerance the intersection operator hands the point shortcuts: the
// drivers' own, over both operands.
double tolerance_of(const Geometry& a, const Geometry& b)
{
    Envelope_2D extent;
    a.query_envelope_2D(extent);
    Envelope_2D other;
    b.query_envelope_2D(other);
    extent.merge(other);
    return calculate_tolerance(nullptr, extent, true);
}

// The kernel keeps only the points on the other operand's edges, so points
// against lines and areas go through the shortcuts, as the intersection
// operator does.
Operand points_on(const Operand& points, const Operand& g, double tolerance)
{
    if (points->get_type() == Geometry_type::Point)
        return intersect_point(std::static_pointer_cast<Point>(points), tolerance, *g);
    return intersect_multi_point(std::static_pointer_cast<Multi_point>(points), tolerance, *g);
}

Xml_point_set one_part(Operand result)
{
    return Xml_point_set { { std::move(result) } };
}

} // namespace

Xml_op_result overlay_intersection(const Xml_op_call& call)
{
    const Operand a = call.geometry("arg1");
    const Operand b = call.geometry("arg2");
    if (a->get_dimension() == 0 && b->get_dimension() > 0)
        return one_part(points_on(a, b, tolerance_of(*a, *b)));
    if (b->get_dimension() == 0 && a->get_dimension() > 0)
        return one_part(points_on(b, a, tolerance_of(*a, *b)));
    const auto parts = topological_intersection_by_dimension(a, b, nullptr, nullptr);
    return Xml_point_set { { parts.begin(), parts.end() } };
}

Xml_op_result overlay_difference(const Xml_op_call& call)
{
    return one_part(topological_difference(call.geometry("arg1"), call.geometry("arg2"), nullptr, nullptr));
}

Xml_op_result overlay_symmetric_difference(const Xml_op_call& call)
{
    return one_part(topological_symmetric_difference(call.geometry("arg1"), call.geometry("arg2"), nullptr, nullptr));
}

Xml_op_result overlay_union(const Xml_op_call& call)
{
    const Operand operands[] = { call.geometry("arg1"), call.geometry("arg2") };
    return one_part(dissolve_geometries(operands, 2, nullptr, nullptr));
}

std::optional<std::string> skip_point_difference(const Xml_op_call& call)
{
    if (call.geometry("arg1")->get_dimension() == 0 && call.geometry("arg2")->get_dimension() > 0)
        return std::string("points minus a line or an area: the difference operator's point rules, not the drivers'");
    return std::nullopt;
}

std::optional<std::string> skip_unequal_dimensions(const Xml_op_call& call)
{
    const Operand a = call.geometry("arg1");
    const Operand b = call.geometry("arg2");
    if (a->get_dimension() == b->get_dimension())
        return std::nullopt;
    const Operand& lower = a->get_dimension() < b->get_dimension() ? a : b;
    if (lower->is_empty())
        return std::nullopt;
    return std::string("operands of unequal dimension: the engine keeps only the higher dimension");
}
