#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

// Eight threads creating, comparing and dropping spatial references and
// transformations at once: every thread sees the one shared value of a
// system, whichever thread made it first.
TEST(Spatial_reference_threads, values_stay_shared_and_consistent)
{
    auto kept = Spatial_reference::create(4326);
    std::atomic<int> mismatches { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            const int codes[] = { 4267, 4269, 3857, 102100, 4230, 4258 };
            for (int i = 0; i < 200; ++i) {
                auto sr = Spatial_reference::create(codes[(i + t) % 6]);
                auto wgs84 = Spatial_reference::create(4326);
                if (!wgs84->equals(*kept) || sr->get_gcs()->get_wkid() <= 0)
                    ++mismatches;
                auto transformation = Projection_transformation::create(sr, wgs84);
                if (transformation->get_input_spatial_reference() == nullptr)
                    ++mismatches;
                if (Spatial_reference::create(codes[(i + t) % 6])->get_hash() != sr->get_hash())
                    ++mismatches;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}
