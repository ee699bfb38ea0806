/*
 * Maps the op names of the peer's cases to the functions that run them, and turns the textual
 * arguments of a call into geometries, numbers and flags. find_xml_op looks a name up in the
 * table, whose rows pair a run function with an optional skip function. A run function reads its
 * operands through the Xml_op_call accessors, which throw std::invalid_argument on a missing or
 * malformed argument, so a bad case cannot pass for a result. Overlay, relation and construction
 * ops come from their own headers; the others are defined here on top of the factory's operators.
 */
#include "geometry/xml_runner/xml_ops.h"

#include "geometry/xml_runner/construction_ops.h"
#include "geometry/xml_runner/overlay_ops.h"
#include "geometry/xml_runner/relation_ops.h"

#include "geometry/clipping/clip_to_envelope.h"
#include "geometry/model/Geometry.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/boundary/Operator_boundary.h"
#include "geometry/operators/densify/Operator_densify_by_length.h"
#include "geometry/operators/distance/Operator_distance.h"
#include "geometry/operators/generalize/Operator_generalize.h"

#include <charconv>
#include <stdexcept>
#include <strings.h>

using namespace Vexa_runtimecore::Geometry;

namespace {

// The reference points into the call's argument map and is valid as long as that entry is.
const std::string& argument_text(const Xml_op_call& call, const std::string& argument)
{
    const auto found = call.arguments->find(argument);
    if (found == call.arguments->end())
        throw std::invalid_argument("the op has no " + argument);
    return found->second;
}

// The operator the factory holds for type, checked to be of class T: a table
// fault must not pass as a result.
template <class T>
std::shared_ptr<T> factory_operator(Operator_type type)
{
    auto op = std::dynamic_pointer_cast<T>(Operator_factory_local::get_instance()->get_operator(type));
    if (!op)
        throw std::logic_error("the factory's operator " + std::to_string(int(type)) + " is of another class");
    return op;
}

// arg2 names the geometry whose envelope is the rectangle, arg3 is the
// densify distance of the new edges along its sides.
Xml_op_result clip_to_envelope_op(const Xml_op_call& call)
{
    Envelope_2D rectangle;
    // Only the bounding box of arg2 counts, not its shape: a triangle (0 0, 4 0, 0 3) clips to the
    // rectangle from 0 to 4 by 0 to 3.
    call.geometry("arg2")->query_envelope_2D(rectangle);
    return clip_to_envelope(call.geometry("arg1"), rectangle, call.number("arg3"));
}

// arg2 is the longest piece.
Xml_op_result densify(const Xml_op_call& call)
{
    return factory_operator<Operator_densify_by_length>(Operator_type::Densify_by_length)
        ->execute(call.geometry("arg1"), call.number("arg2"), nullptr);
}

// arg2 is the largest deviation, arg3 whether degenerate parts go.
Xml_op_result generalize(const Xml_op_call& call)
{
    return factory_operator<Operator_generalize>(Operator_type::Generalize)
        ->execute(call.geometry("arg1"), call.number("arg2"), call.flag("arg3"), nullptr);
}

Xml_op_result get_boundary(const Xml_op_call& call)
{
    return factory_operator<Operator_boundary>(Operator_type::Boundary)->execute(*call.geometry("arg1"), nullptr);
}

// Shared by distance and isWithinDistance, so both ops judge the same computed value.
double planar_distance(const Xml_op_call& call)
{
    return factory_operator<Operator_distance>(Operator_type::Distance)
        ->execute(*call.geometry("arg1"), *call.geometry("arg2"), nullptr);
}

Xml_op_result distance(const Xml_op_call& call)
{
    return planar_distance(call);
}

// arg3 is the largest distance that counts as within.
Xml_op_result is_within_distance(const Xml_op_call& call)
{
    // A distance equal to the limit counts as within. NaN would compare false, but the row's skip
    // function gives a reason for empty operands.
    return planar_distance(call) <= call.number("arg3");
}

// The distance operator answers NaN for an empty operand, the peer 0.
std::optional<std::string> skip_empty_operands(const Xml_op_call& call)
{
    if (call.geometry("arg1")->is_empty() || call.geometry("arg2")->is_empty())
        return std::string("an empty operand: the engine's distance is NaN, the peer's 0");
    return std::nullopt;
}

// Ops the engine has no operator for, named so that their skips say why.
Xml_op_result no_such_operator(const Xml_op_call&)
{
    // Each table row that names this function also has a skip function that always returns a
    // reason. Arriving here means a row lost its skip, which is an error in the table and not in
    // the case.
    throw std::logic_error("an op without an operator is always skipped");
}

std::optional<std::string> skip_without_operator(const Xml_op_call&)
{
    return std::string("no such operator");
}

std::optional<std::string> skip_one_operand_union(const Xml_op_call&)
{
    return std::string("a union of one geometry: the union operator returns it unchanged");
}

// The ops the runner knows; a handful of rows, searched in order.
constexpr Xml_op ops[] = {
    { "buffer", true, construction_buffer, skip_buffer },
    { "clipToEnvelope", true, clip_to_envelope_op },
    { "contains", false, relation_contains },
    // The hull's vertices are input vertices: no coordinate is computed.
    { "convexhull", false, construction_convex_hull },
    { "coveredBy", false, no_such_operator, skip_without_operator },
    { "covers", false, no_such_operator, skip_without_operator },
    { "crosses", false, relation_crosses },
    { "densify", true, densify },
    { "difference", true, overlay_difference },
    { "differenceNG", true, overlay_difference },
    { "disjoint", false, relation_disjoint },
    { "distance", false, distance, skip_empty_operands },
    { "equalsExact", false, no_such_operator, skip_without_operator },
    { "equalsTopo", false, relation_equals, skip_equal_empties },
    { "generalize", false, generalize },
    { "getboundary", false, get_boundary },
    { "intersection", true, overlay_intersection },
    { "intersectionNG", true, overlay_intersection },
    { "intersects", false, relation_intersects },
    { "isSimple", false, construction_is_simple, skip_is_simple },
    { "isValid", false, no_such_operator, skip_without_operator },
    { "isWithinDistance", false, is_within_distance, skip_empty_operands },
    { "overlaps", false, relation_overlaps },
    { "overlayAreaTest", false, overlay_area_test },
    { "relate", false, relation_relate },
    // Also the peer's symDifference: names match ignoring case.
    { "symdifference", true, overlay_symmetric_difference, skip_unequal_dimensions },
    { "symdifferenceNG", true, overlay_symmetric_difference, skip_unequal_dimensions },
    { "touches", false, relation_touches },
    { "union", true, overlay_union, skip_unequal_dimensions_or_one_operand },
    { "unionArea", false, no_such_operator, skip_one_operand_union },
    { "unionLength", false, no_such_operator, skip_one_operand_union },
    { "unionNG", true, overlay_union, skip_unequal_dimensions_or_one_operand },
    { "within", false, relation_within },
};

} // namespace

// The argument's text is the name of a geometry, not the geometry itself: a case may set arg1 to B
// and arg2 to A, which swaps the operands.
std::shared_ptr<Geometry> Xml_op_call::geometry(const std::string& argument) const
{
    const std::string& name = argument_text(*this, argument);
    if (strcasecmp(name.c_str(), "A") == 0)
        return a;
    // A case with a single geometry has no b, so naming B there falls through to the exception
    // instead of returning null.
    if (strcasecmp(name.c_str(), "B") == 0 && b)
        return b;
    throw std::invalid_argument(argument + " \"" + name + "\" names no geometry of the case");
}

double Xml_op_call::number(const std::string& argument) const
{
    const std::string& text = argument_text(*this, argument);
    double value = 0.0;
    // from_chars ignores the locale and takes neither leading blanks nor a plus sign: "1e-3" is
    // read, " 2" and "+3" are errors.
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects text after the number, as in "1.5x", which would otherwise count as
    // 1.5. An empty text fails through status.
    if (status != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(argument + " \"" + text + "\" is not a number");
    return value;
}

// Accepts true and false in any case and nothing else: "1" or "yes" throws rather than counting as
// false.
bool Xml_op_call::flag(const std::string& argument) const
{
    const std::string& text = argument_text(*this, argument);
    if (strcasecmp(text.c_str(), "true") == 0)
        return true;
    if (strcasecmp(text.c_str(), "false") == 0)
        return false;
    throw std::invalid_argument(argument + " \"" + text + "\" is neither true nor false");
}

const Xml_op* find_xml_op(std::string_view name)
{
    // The sizes must agree first, because strncasecmp compares just name.size() characters:
    // "union" would otherwise also match "unionNG". It also keeps the comparison within both
    // views, which need not end in a null character.
    for (const Xml_op& op : ops)
        if (name.size() == op.name.size() && strncasecmp(name.data(), op.name.data(), name.size()) == 0)
            return &op;
    // Null means an unknown op. A pointer that is found refers to the static table and stays valid
    // for the whole run.
    return nullptr;
}
