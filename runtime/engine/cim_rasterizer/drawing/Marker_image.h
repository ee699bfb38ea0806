#pragma once

#include "geometry/base/Point_2D.h"

#include <memory>

namespace Vexa_runtimecore::HAL {
class Image_ARGB_32;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Cim_rasterizer {

// A marker or a symbol as a bitmap, owned by the back end that made it. The
// nominal size is in points for pictures and in device pixels for images the
// canvas back end rasterised; the anchor offset places the bitmap's origin.
struct Marker_image
{
    std::shared_ptr<HAL::Image_ARGB_32> bitmap;
    double nominal_width = 0;
    double nominal_height = 0;
    Geometry::Point_2D anchor_offset { 0, 0 };
};

} // namespace Vexa_runtimecore::Cim_rasterizer
