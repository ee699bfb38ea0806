#pragma once

#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/evaluation/Recognized_item.h"

#include "geometry/base/Point_2D.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Vexa_runtimecore::Geometry {
class Multi_path;
}

// The elements an item covers and their shapes, as the item geometry and
// headings read them.
namespace Vexa_runtimecore::Network_analyst {

// index + offset as one number.
inline double route_position(const Route_position& position)
{
    return position.element + position.offset;
}

// The first element at or after i on an edge (EID not negative), -1 when the
// leg has none.
std::int32_t first_real_element(Recognition_data& data, std::int32_t i);

// Element i's shape as SHAPE gives it; null when it has no vertex.
std::shared_ptr<const Geometry::Multi_path> element_shape(Recognition_data& data, std::int32_t i);

// The element whose last vertex ends an item that covers elements from
// first on: the one before the element of the item's end position, first
// itself when the item ends within it.
std::int32_t last_element_ending(const Recognized_item& item, std::int32_t first);

// The last vertex of the last shaped element in [first, last]; elements on
// no edge have no shape and are stepped over.
std::optional<Geometry::Point_2D> last_vertex(Recognition_data& data, std::int32_t first, std::int32_t last);

} // namespace Vexa_runtimecore::Network_analyst
