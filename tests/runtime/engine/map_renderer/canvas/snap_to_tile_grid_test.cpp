// Extents snapped outwards to the 256-pixel tile grid of a resolution.

#include "map_renderer/canvas/snap_to_tile_grid.h"

#include <gtest/gtest.h>

#include <limits>

namespace snap_to_tile_grid_test {

using Vexa_runtimecore::Geometry::Envelope_2D;
using Vexa_runtimecore::Map_renderer::snap_to_tile_grid;

TEST(snap_to_tile_grid, grows_to_whole_cells_in_map_units_and_pixels)
{
    struct Case
    {
        Envelope_2D extent;
        double resolution;
        Envelope_2D map, pixels;
    };
    // In the first case x runs from 10 to 600: the lower edge goes down to 0 and the upper one up
    // to 2 cells, 1024 map units or 512 pixels. Negative edges also move outwards: -513 goes to
    // -1024, not to -512, while an edge at 0 stays where it is.
    const Case cases[] = {
        // Cells of 512 map units at 2 units per pixel.
        { { 10, 10, 600, 20 }, 2, { 0, 0, 1024, 512 }, { 0, 0, 512, 256 } },
        { { -1, -513, 0, 0 }, 2, { -512, -1024, 0, 0 }, { -256, -512, 0, 0 } },
        // Already on the grid: unchanged.
        { { 256, 0, 512, 256 }, 1, { 256, 0, 512, 256 }, { 256, 0, 512, 256 } },
        { { 0.1, 0.1, 0.2, 0.2 }, 0.5, { 0, 0, 128, 128 }, { 0, 0, 256, 256 } },
    };
    for (const Case& c : cases) {
        const auto [map, pixels] = snap_to_tile_grid(c.extent, c.resolution);
        EXPECT_TRUE(map.equals(c.map)) << map.xmin << " " << map.ymin << " " << map.xmax << " " << map.ymax;
        EXPECT_TRUE(pixels.equals(c.pixels)) << pixels.xmin << " " << pixels.ymin << " " << pixels.xmax;
    }
}

TEST(snap_to_tile_grid, gives_empty_envelopes_without_valid_cells)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    // An empty extent, a zero or negative resolution and an infinite or NaN edge have no usable
    // cell numbers. Both results must then be empty together, so that a caller can test either
    // one.
    const std::pair<Envelope_2D, double> cases[] = { { Envelope_2D(), 1 }, { { 0, 0, 10, 10 }, 0 },
        { { 0, 0, 10, 10 }, -1 }, { { 0, 0, inf, 10 }, 1 },
        { { 0, 0, std::numeric_limits<double>::quiet_NaN(), 10 }, 1 } };
    for (const auto& [extent, resolution] : cases) {
        const auto [map, pixels] = snap_to_tile_grid(extent, resolution);
        EXPECT_TRUE(map.is_empty()) << resolution;
        EXPECT_TRUE(pixels.is_empty()) << resolution;
    }
}

} // namespace snap_to_tile_grid_test
