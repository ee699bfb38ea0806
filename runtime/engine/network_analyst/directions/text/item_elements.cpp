/*
 * Finds the elements of a leg that an item covers and reads their shapes through the fixed
 * RECORDS_COUNT, EID and SHAPE evaluator slots. last_element_ending gives the upper bound of the
 * range that last_vertex then walks, and last_vertex asks element_shape for each candidate.
 */
#include "network_analyst/directions/text/item_elements.h"

#include "network_analyst/directions/text/token_data.h"

#include "geometry/multi_vertex/Multi_path.h"

#include <cmath>

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr std::int32_t records_count_slot = fixed_evaluator_slot("RECORDS_COUNT");
constexpr std::int32_t eid_slot = fixed_evaluator_slot("EID");
constexpr std::int32_t shape_slot = fixed_evaluator_slot("SHAPE");

} // namespace

std::int32_t first_real_element(Recognition_data& data, std::int32_t i)
{
    std::int32_t count = 0;
    data.at(records_count_slot).records_count(count);
    for (std::int32_t k = i; k < count; ++k) {
        // Reset on each round, so a call that writes nothing counts as no edge instead of
        // repeating the previous EID.
        std::int64_t eid = -1;
        data.at(eid_slot).int64_value(k, eid);
        if (eid >= 0)
            return k;
    }
    return -1;
}

std::shared_ptr<const Geometry::Multi_path> element_shape(Recognition_data& data, std::int32_t i)
{
    Recognition_data::Evaluator_base::Geometry_handle shape;
    data.at(shape_slot).geometry_value(i, shape);
    auto path = std::dynamic_pointer_cast<const Geometry::Multi_path>(shape);
    if (!path || path->get_point_count() == 0)
        return nullptr;
    return path;
}

std::int32_t last_element_ending(const Recognized_item& item, std::int32_t first)
{
    // An end at 7.4 gives 6; with first 7 that is too low and first is returned.
    const double before_end = std::floor(route_position(item.end)) - 1.0;
    return before_end > first ? static_cast<std::int32_t>(before_end) : first;
}

std::optional<Geometry::Point_2D> last_vertex(Recognition_data& data, std::int32_t first, std::int32_t last)
{
    // An empty range, last below first, gives no vertex.
    for (std::int32_t k = last; k >= first; --k)
        if (const auto shape = element_shape(data, k))
            return shape->get_xy(shape->get_point_count() - 1);
    return std::nullopt;
}

} // namespace Vexa_runtimecore::Network_analyst
