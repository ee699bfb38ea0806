#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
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

// Threads released together on systems nobody holds yet, by id and by an
// alias id, through both the public factory and the one without the creation
// lock: each system ends up as one value that every thread shares. Rounds
// drop every holder in between, so later rounds race on expired entries.
TEST(Spatial_reference_threads, racing_creations_share_one_value_per_id)
{
    const int codes[] = { 4326, 3857, 102100, 2154, 27700, 3395, 32601, 32633, 4267, 4283 };
    constexpr int code_count = sizeof(codes) / sizeof(codes[0]);
    constexpr int thread_count = 8;
    for (int round = 0; round < 3; ++round) {
        std::vector<std::vector<std::shared_ptr<Spatial_reference>>> made(thread_count);
        std::atomic<int> waiting { thread_count };
        std::vector<std::thread> threads;
        for (int t = 0; t < thread_count; ++t) {
            threads.emplace_back([&, t] {
                waiting.fetch_sub(1);
                while (waiting.load() > 0)
                    std::this_thread::yield();
                for (int i = 0; i < code_count; ++i) {
                    const int code = codes[(i + t) % code_count];
                    made[t].push_back(
                        t % 2 == 0 ? Spatial_reference::create(code) : Spatial_reference::create_from_wkid(code));
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        std::map<int, const PE_coord_sys_value*> value_of;
        for (int t = 0; t < thread_count; ++t) {
            for (int i = 0; i < code_count; ++i) {
                const int code = codes[(i + t) % code_count];
                const Spatial_reference_impl& sr = static_cast<const Spatial_reference_impl&>(*made[t][i]);
                ASSERT_NE(sr.get_coord_sys_value(), nullptr) << code;
                auto [entry, first] = value_of.try_emplace(code, sr.get_coord_sys_value().get());
                EXPECT_EQ(entry->second, sr.get_coord_sys_value().get()) << "round " << round << " id " << code;
            }
        }
        // The alias resolves to the very value of the system it names.
        EXPECT_EQ(value_of[102100], value_of[3857]);
    }
}

// Eight threads converting runs of one projected system at once, from its
// first use: the horizon and its accelerators are built by one of them and
// read by all, and every thread gets the same points.
TEST(Spatial_reference_threads, point_runs_of_one_system_agree_across_threads)
{
    auto utm = Spatial_reference::create(32633);
    const auto& impl = static_cast<const Spatial_reference_impl&>(*utm);
    std::vector<Point_2D> projected;
    for (int i = 0; i < 2000; ++i)
        projected.emplace_back(200000 + 300 * i, 1000000 + 4000 * i);
    std::vector<std::vector<Point_2D>> results(8, std::vector<Point_2D>(projected.size()));
    std::vector<int> counts(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] { counts[t] = impl.to_gcs_points(projected, results[t]); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counts[0], int(projected.size()));
    for (int t = 1; t < 8; ++t) {
        EXPECT_EQ(counts[t], counts[0]);
        for (std::size_t i = 0; i < projected.size(); ++i) {
            EXPECT_EQ(results[t][i].x, results[0][i].x);
            EXPECT_EQ(results[t][i].y, results[0][i].y);
        }
    }
}
