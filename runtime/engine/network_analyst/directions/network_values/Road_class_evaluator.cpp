/*
 * Turns one network attribute of an edge into an integer class, with 0 wherever there is no
 * attribute, edge or usable number. Both reads go through class_of and differ only in where the
 * edge id comes from.
 */
#include "network_analyst/directions/network_values/Road_class_evaluator.h"

#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/traversal/Traversal_result.h"
#include "network_analyst/view/attribute_value_number.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Network_analyst {

Road_class_evaluator::Road_class_evaluator(std::int32_t attribute)
    : Traversal_result_access_evaluator("ROADGROUP", 0)
    , attribute_(attribute)
{ }

std::int32_t Road_class_evaluator::class_of(std::int64_t edge_eid) const
{
    if (attribute_ < 0 || edge_eid < 0)
        return 0;
    const auto value = Geodatabase::number_of_attribute_value(
        traversal().view().get_attribute_value(Geodatabase::edge_element, edge_eid, attribute_));
    // A class stored as a real number: its whole part, in the int32 range.
    if (!value || std::isnan(*value))
        return 0;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // The clamp comes before the cast, as casting a double beyond the int32 range is undefined:
    // 3.9 gives 3 and 1e12 gives 2147483647. NaN is turned away earlier because fmin would yield
    // highest for it.
    return static_cast<std::int32_t>(std::fmax(lowest, std::fmin(highest, *value)));
}

void Road_class_evaluator::integer_value(std::int32_t i, std::int32_t& out)
{
    check_element(i);
    out = class_of(traversal().elements[static_cast<std::size_t>(i)].edge_eid);
}

void Road_class_evaluator::adjacent_integer_value(std::int32_t i, std::int32_t j, std::int32_t& out)
{
    check_element(i);
    out = 0;
    if (attribute_ < 0)
        return;
    check_index(j, static_cast<std::size_t>(traversal().get_adjacency_count(i)));
    out = class_of(traversal().get_adjacency(i, j).eid);
}

} // namespace Vexa_runtimecore::Network_analyst
