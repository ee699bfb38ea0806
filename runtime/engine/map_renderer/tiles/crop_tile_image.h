#pragma once

#include "geometry/base/Envelope_2D.h"

#include <memory>

namespace Vexa_runtimecore::Kit {
class Bitmap;
}

namespace Vexa_runtimecore::Map_renderer {

// A cache tile that reaches past the full extent of its cache, with the
// part outside made transparent: a new bitmap of the image's size holding
// the image only inside the clip, the tile's extent cut to the full extent
// (in y alone when the map wraps around the date line). pixels_per_map_unit
// is the tile's level's. The image itself when it needs no cut (the tile
// lies inside, or wholly outside) or is not a 32-bit bitmap.
std::shared_ptr<Kit::Bitmap> crop_tile_image(const std::shared_ptr<Kit::Bitmap>& image,
    const Geometry::Envelope_2D& tile_extent, const Geometry::Envelope_2D& full_extent, double pixels_per_map_unit,
    bool wraps);

} // namespace Vexa_runtimecore::Map_renderer
