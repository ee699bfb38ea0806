#include "geometry/base/VertexDescriptionHash.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using namespace Vexa_runtimecore::Geometry;

// Eight threads request, share and release descriptions of overlapping masks
// at once: every answer is alive and has the mask asked for, and one live
// description exists per mask at any time.
TEST(VertexDescriptionHash, concurrent_requests_for_overlapping_masks)
{
    std::atomic<bool> go { false };
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < 4000; ++i) {
                const int mask = 1 | ((i * 7 + t * 13) % 128) << 1;
                const Vertex_description* d = get_vertex_description(mask);
                const Vertex_description* again = get_vertex_description(mask);
                if (d->get_mask() != mask || again != d || d->reference_count() < 2)
                    wrong.fetch_add(1);
                const Vertex_description* xyz = get_default_vertex_description_3D();
                const Vertex_description* merged = merge_vertex_descriptions(d, xyz);
                if (merged->get_mask() != (mask | 3))
                    wrong.fetch_add(1);
                release_vertex_description(merged);
                release_vertex_description(xyz);
                release_vertex_description(again);
                release_vertex_description(d);
            }
        });
    }
    go.store(true);
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
