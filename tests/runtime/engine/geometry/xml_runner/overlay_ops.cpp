/*
 * Takes the operands a case names, runs them through the local factory's overlay operators and
 * hands the outcome back as the parts of a point set, or as a truth value for the area test. The
 * difference, symmetric difference and union helpers serve both their own op and the area test.
 * Intersection has two routes: the op reads a cursor that can give several geometries, the area
 * test takes the single result of the two-operand call. The skip functions look only at the
 * arguments and return a reason, or nullopt when the case can run.
 */
#include "geometry/xml_runner/overlay_ops.h"

#include "geometry/model/Geometry.h"
#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/difference/Operator_difference.h"
#include "geometry/operators/difference/Operator_symmetric_difference.h"
#include "geometry/operators/intersection/Operator_intersection.h"
#include "geometry/operators/union/Operator_union.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace Vexa_runtimecore::Geometry;

namespace {

using Operand = std::shared_ptr<Geometry>;

// The operator the factory holds for type, checked to be of class T: a table
// fault must not pass as a result.
template <class T>
std::shared_ptr<T> overlay_operator(Operator_type type)
{
    // The cast gives null for an operator of another class as well as for a null entry, so one
    // check covers both.
    auto op = std::dynamic_pointer_cast<T>(Operator_factory_local::get_instance()->get_operator(type));
    if (!op)
        throw std::logic_error("the factory's operator " + std::to_string(int(type)) + " is of another class");
    return op;
}

Operand intersection_of(const Operand& a, const Operand& b)
{
    return overlay_operator<Operator_intersection>(Operator_type::Intersection)->execute(a, b, nullptr, nullptr);
}

Operand difference_of(const Operand& a, const Operand& b)
{
    return overlay_operator<Operator_difference>(Operator_type::Difference)->execute(a, b, nullptr, nullptr);
}

Operand symmetric_difference_of(const Operand& a, const Operand& b)
{
    return overlay_operator<Operator_symmetric_difference>(Operator_type::Symmetric_difference)
        ->execute(a, b, nullptr, nullptr);
}

Operand union_of(const Operand& a, const Operand& b)
{
    return overlay_operator<Operator_union>(Operator_type::Union)->execute(a, b, nullptr, nullptr);
}

// The inner braces make the one-element list of parts. A null result would stay in it as a null
// part, which same_point_set passes over.
Xml_point_set one_part(Operand result)
{
    return Xml_point_set { { std::move(result) } };
}

} // namespace

// Every dimension of the intersection, as the peer gives it.
Xml_op_result overlay_intersection(const Xml_op_call& call)
{
    // The cursor form is used because an intersection can have parts of several dimensions, such
    // as two polygons that share an edge and also touch at a point elsewhere. Each next() gives
    // one of them, and null ends the loop.
    auto cursor = overlay_operator<Operator_intersection>(Operator_type::Intersection)
                      ->execute(std::make_shared<Simple_geometry_cursor>(call.geometry("arg1")),
                          std::make_shared<Simple_geometry_cursor>(call.geometry("arg2")), nullptr, nullptr, 7);
    Xml_point_set parts;
    while (auto part = cursor->next())
        parts.parts.push_back(std::move(part));
    return parts;
}

Xml_op_result overlay_difference(const Xml_op_call& call)
{
    return one_part(difference_of(call.geometry("arg1"), call.geometry("arg2")));
}

Xml_op_result overlay_symmetric_difference(const Xml_op_call& call)
{
    return one_part(symmetric_difference_of(call.geometry("arg1"), call.geometry("arg2")));
}

Xml_op_result overlay_union(const Xml_op_call& call)
{
    return one_part(union_of(call.geometry("arg1"), call.geometry("arg2")));
}

Xml_op_result overlay_area_test(const Xml_op_call& call)
{
    const Operand a = call.geometry("arg1");
    const Operand b = call.geometry("arg2");
    const double area_a = a->calculate_area_2D();
    const double area_b = b->calculate_area_2D();
    // An operand without area, such as a line, passes before any overlay runs. This also keeps the
    // divisor area_a + area_b below from being 0.
    if (area_a == 0.0 || area_b == 0.0)
        return true;
    const double both = intersection_of(a, b)->calculate_area_2D();
    const double a_only = difference_of(a, b)->calculate_area_2D();
    // Difference depends on the order of its operands, so b's own remainder needs a second call
    // with them swapped.
    const double b_only = difference_of(b, a)->calculate_area_2D();
    const double either = union_of(a, b)->calculate_area_2D();
    const double one = symmetric_difference_of(a, b)->calculate_area_2D();
    // Two areas of 4 that share 1 give both = 1, a_only = b_only = 3, one = 6 and either = 7. Then
    // 4 - 1 - 3, 3 + 3 - 6, 1 + 6 - 7 and 7 - 1 - 3 - 3 are all 0.
    const double misses[] = {
        std::fabs(area_a - both - a_only),
        std::fabs(area_b - both - b_only),
        std::fabs(a_only + b_only - one),
        std::fabs(both + one - either),
        std::fabs(either - both - a_only - b_only),
    };
    // The worst miss counts, not the sum. For the two areas of 4 it must stay below 8e-6.
    return *std::max_element(std::begin(misses), std::end(misses)) / (area_a + area_b) < 1e-6;
}

std::optional<std::string> skip_unequal_dimensions(const Xml_op_call& call)
{
    const Operand a = call.geometry("arg1");
    const Operand b = call.geometry("arg2");
    if (a->get_dimension() == b->get_dimension())
        return std::nullopt;
    // With an empty lower operand the case still runs, since dropping it loses nothing: a polygon
    // with an empty point is compared, a polygon with a real line is skipped.
    const Operand& lower = a->get_dimension() < b->get_dimension() ? a : b;
    if (lower->is_empty())
        return std::nullopt;
    return std::string("operands of unequal dimension: the engine keeps only the higher dimension");
}

std::optional<std::string> skip_unequal_dimensions_or_one_operand(const Xml_op_call& call)
{
    // This must come first, because skip_unequal_dimensions asks for arg2 and geometry() throws
    // when the argument is absent.
    if (call.arguments->find("arg2") == call.arguments->end())
        return std::string("a union of one geometry: the union operator returns it unchanged");
    return skip_unequal_dimensions(call);
}
