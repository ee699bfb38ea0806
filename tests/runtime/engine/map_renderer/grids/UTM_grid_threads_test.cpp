#include "map_renderer/grids/UTM_grid.h"

#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/zone_designations.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

namespace UTM_grid_threads_test {

using namespace Vexa_runtimecore;
using Map_renderer::Projection_cache;
using Map_renderer::UTM_grid;
using Map_renderer::Zone_polygon;

// Renderers of several levels on their own threads, each with its own
// projection cache, share one zone model: every designation is built once
// and every thread gets the same outline.
TEST(UTM_grid_threads, one_model_shared_by_threads_builds_each_outline_once)
{
    UTM_grid grid;
    constexpr int thread_count = 4;
    std::vector<std::map<int, const Zone_polygon*>> seen(thread_count);
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) {
        threads.emplace_back([&grid, &seen, t] {
            Projection_cache cache(Geometry::Spatial_reference::create(3857));
            // Each thread walks the zones from another starting point.
            for (int i = 0; i < 60; ++i) {
                const int zone = (i + t * 15) % 60 + 1;
                for (int k = 0; k < Map_renderer::band_count; ++k) {
                    const char band = Map_renderer::band_letter(k);
                    bool west = false, south = false, north = false, east = false;
                    grid.get_missing_neighbours(zone, band, west, south, north, east);
                    seen[t][Map_renderer::zone_key(zone, band)] = &grid.get_zone_polygon(zone, band, cache);
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    int valid = 0;
    for (const auto& [key, outline] : seen[0]) {
        for (int t = 1; t < thread_count; ++t)
            EXPECT_EQ(seen[t].at(key), outline) << key;
        if (!outline->is_empty())
            ++valid;
    }
    EXPECT_EQ(valid, 1197);
}

} // namespace UTM_grid_threads_test
