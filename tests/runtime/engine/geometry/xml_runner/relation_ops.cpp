/*
 * Answers the relation cases with a truth value. The named relations differ only in the operator
 * type they pass to ask, which fetches that operator from the local factory and applies it to arg1
 * and arg2. Relate goes its own way, because it also needs the pattern in arg3.
 */
#include "geometry/xml_runner/relation_ops.h"

#include "geometry/model/Geometry.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/topology_operators/relational/Operator_relate.h"
#include "geometry/topology_operators/relational/Operator_simple_relation.h"

#include <stdexcept>

using namespace Vexa_runtimecore::Geometry;

namespace {

bool ask(Operator_type type, const Xml_op_call& call)
{
    const auto op
        = std::dynamic_pointer_cast<Operator_simple_relation>(Operator_factory_local::get_instance()->get_operator(type));
    // Also catches a factory entry that exists but is no simple relation, so a wrong table row
    // fails loudly instead of giving some truth value.
    if (!op)
        throw std::logic_error("the factory's operator " + std::to_string(int(type)) + " is no relation");
    // The order of the operands matters: contains and within are each other's converse, and
    // swapping the arguments would turn one into the other.
    return op->execute(*call.geometry("arg1"), *call.geometry("arg2"), nullptr, nullptr);
}

// Returns a reference into the call's own argument map, so it must not be kept beyond that map. A
// missing pattern throws instead of being read as an empty one.
const std::string& pattern_of(const Xml_op_call& call)
{
    const auto found = call.arguments->find("arg3");
    if (found == call.arguments->end())
        throw std::invalid_argument("the op has no arg3");
    return found->second;
}

} // namespace

Xml_op_result relation_relate(const Xml_op_call& call)
{
    return Operator_relate::local()->execute(
        *call.geometry("arg1"), *call.geometry("arg2"), nullptr, pattern_of(call), nullptr);
}

Xml_op_result relation_contains(const Xml_op_call& call)
{
    return ask(Operator_type::Contains, call);
}

Xml_op_result relation_within(const Xml_op_call& call)
{
    return ask(Operator_type::Within, call);
}

Xml_op_result relation_equals(const Xml_op_call& call)
{
    return ask(Operator_type::Equals, call);
}

Xml_op_result relation_disjoint(const Xml_op_call& call)
{
    return ask(Operator_type::Disjoint, call);
}

Xml_op_result relation_intersects(const Xml_op_call& call)
{
    return ask(Operator_type::Intersects, call);
}

Xml_op_result relation_touches(const Xml_op_call& call)
{
    return ask(Operator_type::Touches, call);
}

Xml_op_result relation_crosses(const Xml_op_call& call)
{
    return ask(Operator_type::Crosses, call);
}

Xml_op_result relation_overlaps(const Xml_op_call& call)
{
    return ask(Operator_type::Overlaps, call);
}

std::optional<std::string> skip_equal_empties(const Xml_op_call& call)
{
    // Both must be empty: a case with one empty operand still runs.
    if (call.geometry("arg1")->is_empty() && call.geometry("arg2")->is_empty())
        return std::string("two empty geometries: the engine's empty inputs are disjoint only");
    return std::nullopt;
}
