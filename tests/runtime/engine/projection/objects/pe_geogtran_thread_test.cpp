// One fresh geographic transformation with a grid method shared by eight
// threads: the grid is loaded once, and no thread moves a point before the
// block is complete.

#include "projection/objects/pe_geogtran_points.h"
#include "projection/objects/pe_parameter_slots.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double shift = 0.001; // radians the grid moves every longitude

// The counters are atomic because the setup hook runs on whichever of the eight threads gets
// there, and a plain int would lose a second setup that raced with the first.
std::atomic<int> setups { 0 };
std::atomic<int> cleanups { 0 };

// Plays the part of a grid file: the table is static, so the pointer left in the block stays valid
// after the call returns and nothing has to be freed.
int load(pe_coef_block* block, const char*, int, const double*)
{
    ++setups;
    // A slow load makes the other threads arrive while it runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    static const double table[] = { shift };
    // The const_cast fits the block's non-const field; apply reads the value back through a const
    // pointer, so the table is not written.
    block->fourth = const_cast<double*>(table);
    return 1;
}

void unload(pe_coef_block*)
{
    ++cleanups;
}

int apply(
    const pe_geogtran* transformation, const double*, const double*, const double*, int count, double* points, int sign)
{
    const pe_coef_block* block = transformation->setup.block;
    // A thread that came here before load had filled the block would move nothing. Its points
    // would stay at 0.25 and fail the checks at the end.
    if (block == nullptr || block->fourth == nullptr)
        return -1;
    const double delta = *static_cast<const double*>(block->fourth);
    // Points are stored as pairs, so index 2 * i is the longitude and the second value is left
    // alone. Going forward, 0.25 becomes 0.251.
    for (int i = 0; i < count; ++i)
        points[2 * i] += sign >= 0 ? delta : -delta;
    return count;
}

int forward(const pe_geogtran* t, const double* s1, const double* s2, const double* v, int count, double* p, double*)
{
    return apply(t, s1, s2, v, count, p, 1);
}

const std::string wgs84 = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                          "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Radian\",1.0]]";

TEST(Pe_geogtran_threads, grid_is_loaded_once_before_any_thread_uses_it)
{
    // The counters outlive one run of the test, so a repeated run in the same process needs them
    // back at zero.
    setups = 0;
    cleanups = 0;
    pe_parameter* slots[PE_PARM_MAX] = {};
    slots[15] = pe_parameter_new_errext("Dataset_conus", 0.0, nullptr);
    const auto point_hook = reinterpret_cast<pe_opaque_hook>(&forward);
    pe_geogtran* transformation
        = pe_geogtran_new_errext("T", pe_geogcs_from_string_errext(wgs84.c_str(), nullptr, nullptr),
            pe_geogcs_from_string_errext(wgs84.c_str(), nullptr, nullptr),
            pe_method_new_extended("NADCON", point_hook, point_hook, reinterpret_cast<pe_opaque_hook>(&load),
                reinterpret_cast<pe_opaque_hook>(&unload)),
            slots, nullptr);
    ASSERT_NE(transformation, nullptr);

    constexpr int thread_count = 8;
    constexpr int point_count = 100;
    std::atomic<int> ready { 0 };
    std::vector<int> results(thread_count, 0);
    std::vector<std::vector<double>> points(thread_count, std::vector<double>(2 * point_count, 0.25));
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) {
        threads.emplace_back([&, t] {
            // A start gate: each thread spins until all eight have counted themselves in, so that
            // the calls overlap instead of the first one finishing its setup before the next
            // thread exists.
            ++ready;
            while (ready.load() < thread_count)
                std::this_thread::yield();
            // The vectors have their full size before the threads start, and each thread writes
            // just its own element, so the results need no lock.
            results[t] = pe_geogtran_transform_points(transformation, point_count, points[t].data(), 0, 0);
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(setups.load(), 1);
    for (int t = 0; t < thread_count; ++t) {
        EXPECT_EQ(results[t], point_count) << t;
        EXPECT_DOUBLE_EQ(points[t][0], 0.25 + shift) << t;
        EXPECT_DOUBLE_EQ(points[t][2 * point_count - 2], 0.25 + shift) << t;
    }
    // The loaded grid belongs to the transformation and must outlast the transform calls; cleanup
    // is due when the transformation is freed.
    EXPECT_EQ(cleanups.load(), 0);
    pe_geogtran_free(transformation);
    EXPECT_EQ(cleanups.load(), 1);
}

} // namespace
