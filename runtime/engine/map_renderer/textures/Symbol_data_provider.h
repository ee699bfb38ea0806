#pragma once

#include "geometry/base/Point_2D.h"

#include <memory>

namespace Vexa_runtimecore::HAL {
class Image_ARGB_32;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

// What a glyph's owner implements to supply the glyph's image on demand:
// the image, where its anchor and its content box lie (image pixels, y
// down) and its pixel size. The glyph id and the flag are the provider's
// own and not read by the textures manager.
class Symbol_data_provider
{
public:
    virtual ~Symbol_data_provider() = default;

    virtual void provide_image(std::shared_ptr<HAL::Image_ARGB_32>& image, int& glyph_id, double& anchor_x,
        double& anchor_y, bool& flag, Geometry::Point_2D& box_min, Geometry::Point_2D& box_max, double& pixel_width,
        double& pixel_height, int padding_unit, int reserved)
        = 0;
    virtual bool wants_halo() const { return true; }
};

} // namespace Vexa_runtimecore::Map_renderer
