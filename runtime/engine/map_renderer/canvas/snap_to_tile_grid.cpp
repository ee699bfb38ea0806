/*
 * Divides the extent by the tile size in map units, rounds the edges outwards to whole cells and
 * scales those cells back to both units.
 */
#include "map_renderer/canvas/snap_to_tile_grid.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

std::pair<Geometry::Envelope_2D, Geometry::Envelope_2D> snap_to_tile_grid(
    const Geometry::Envelope_2D& extent, double resolution)
{
    constexpr double tile_pixels = 256.0;
    if (!(resolution > 0))
        return {};
    const double tile = tile_pixels * resolution;
    // At a resolution of 2 a tile is 512 map units: 100 to 1100 becomes cells 0 to 3, hence 0 to
    // 1536 in map units and 0 to 768 in pixels.
    Geometry::Envelope_2D cells(std::floor(extent.xmin / tile), std::floor(extent.ymin / tile),
        std::ceil(extent.xmax / tile), std::ceil(extent.ymax / tile));
    cells.normalize();
    if (cells.is_empty() || !std::isfinite(cells.xmin) || !std::isfinite(cells.ymin) || !std::isfinite(cells.xmax)
        || !std::isfinite(cells.ymax))
        return {};
    return { Geometry::Envelope_2D(cells.xmin * tile, cells.ymin * tile, cells.xmax * tile, cells.ymax * tile),
        Geometry::Envelope_2D(cells.xmin * tile_pixels, cells.ymin * tile_pixels, cells.xmax * tile_pixels,
            cells.ymax * tile_pixels) };
}

} // namespace Vexa_runtimecore::Map_renderer
