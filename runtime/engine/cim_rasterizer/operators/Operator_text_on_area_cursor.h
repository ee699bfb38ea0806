#pragma once

#include "cim_rasterizer/operators/Single_text_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace Vexa_runtimecore::Cim_rasterizer {

class Text_placement;

// Text at an area's envelope centre, or for the "around" methods outside
// one of the envelope's eight zones, aligned away from it.
class Operator_text_on_area_cursor final : public Single_text_cursor
{
public:
    enum Method : int {
        horizontal = 0,
        straight = 1,
        curved = 2,
        horizontal_around = 3,
        curved_around = 4,
    };

    // Property indexes of the placement.
    static constexpr int method_property = 0;
    static constexpr int external_zone_property = 1;
    static constexpr int offset_property = 2;

    Operator_text_on_area_cursor(const std::shared_ptr<Geometry::Geometry>& geometry, const Text_placement& placement);
};

} // namespace Vexa_runtimecore::Cim_rasterizer
