/*
 * Cuts a tile's image to the full extent by turning map coordinates into pixel bounds and copying
 * the rows between them into a zeroed bitmap. The early returns hand back the caller's own bitmap,
 * so the result may be shared with the input.
 */
#include "map_renderer/tiles/crop_tile_image.h"

#include "hal/kit/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Vexa_runtimecore::Map_renderer {

namespace {

int pixel_bound(double value, int size)
{
    // Clamping keeps the row copy inside the bitmap: with size 256, 256.4 rounds to 256 and -3
    // becomes 0.
    return std::clamp(static_cast<int>(std::lround(value)), 0, size);
}

} // namespace

std::shared_ptr<Kit::Bitmap> crop_tile_image(const std::shared_ptr<Kit::Bitmap>& image,
    const Geometry::Envelope_2D& tile_extent, const Geometry::Envelope_2D& full_extent, double pixels_per_map_unit,
    bool wraps)
{
    if (!image || image->format() != Kit::Pixel_format::argb_32 || !image->has_pixels() || full_extent.is_empty())
        return image;
    Geometry::Envelope_2D clip = tile_extent;
    clip.intersect(full_extent);
    if (clip.is_empty())
        return image;
    if (wraps) {
        clip.xmin = full_extent.xmin;
        clip.xmax = full_extent.xmax;
    }
    if (clip.equals(tile_extent))
        return image;

    const int width = image->width();
    const int height = image->height();
    const double p = pixels_per_map_unit;
    const int left = wraps ? 0 : pixel_bound((clip.xmin - tile_extent.xmin) * p, width);
    const int right = wraps ? width : pixel_bound((clip.xmax - tile_extent.xmin) * p, width);
    // Rows count down from the top while map y grows upwards: with height 256, p 1 and clip.ymax
    // 100 above the tile's ymin, top is 156, so rows 0 to 155 stay transparent.
    const int top = pixel_bound(height - (clip.ymax - tile_extent.ymin) * p, height);
    const int bottom = pixel_bound(height - (clip.ymin - tile_extent.ymin) * p, height);

    auto cropped = std::make_shared<Kit::Bitmap>();
    if (!cropped->allocate(width, height))
        return image;
    // allocate() leaves every byte 0: transparent outside the clip.
    const int row_bytes = image->row_bytes();
    for (int y = top; y < bottom && left < right; ++y) {
        const std::size_t offset = static_cast<std::size_t>(y) * row_bytes + static_cast<std::size_t>(left) * 4;
        std::memcpy(cropped->pixels() + offset, image->pixels() + offset, static_cast<std::size_t>(right - left) * 4);
    }
    return cropped;
}

} // namespace Vexa_runtimecore::Map_renderer
