// One NTv2 and one HARN grid kept on disk, shared by eight threads: every
// node group is read under the grid's lock (NTv2 nodes through each thread's
// block cache), so each thread gets what the grid read whole gives. A
// vertical grid held in memory, its rows read on first use by eight threads
// at once, gives what it gives on disk.

#include "grid_fixtures.h"
#include "grid_transformation.h"

#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_geogtran_points.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace pe_grid_thread_test {

// Returns 400 points as a flat list of x, y pairs. Both 37 and 91 share no factor with 400, so
// along each axis every one of the 400 steps is used exactly once, in scattered order. With size
// 1.8, point 1 lies 0.1665 east and 0.4095 north of the corner. The far edge itself is never
// reached.
std::vector<double> grid_points(double west, double south, double size)
{
    std::vector<double> points;
    for (int i = 0; i < 400; ++i) {
        points.push_back(west + size * ((i * 37) % 400) / 400.0);
        points.push_back(south + size * ((i * 91) % 400) / 400.0);
    }
    return points;
}

void same_on_eight_threads(const Geogtran& memory, const Geogtran& disk, const std::vector<double>& points)
{
    std::vector<double> expected = points;
    // Runs before any thread starts: a failed ASSERT returns from this function, and destroying a
    // thread that is still joinable would end the process.
    ASSERT_EQ(pe_geogtran_transform_points(memory.get(), 400, expected.data(), 0, PE_TRANSFORM_1_TO_2), 400);
    // Sized in full up front, so nothing reallocates while the threads run, and each thread writes
    // only to its own element.
    std::vector<std::vector<double>> results(8, points);
    std::vector<int> counts(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 5; ++round) {
                // The transform overwrites its input, so each round starts again from the original
                // points; otherwise round two would shift points already shifted.
                results[t] = points;
                counts[t] = pe_geogtran_transform_points(disk.get(), 400, results[t].data(), 0, PE_TRANSFORM_1_TO_2);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(counts[t], 400);
        EXPECT_EQ(results[t], expected);
    }
}

TEST(Grid_threads, ntv2_on_disk)
{
    // Limits are in seconds, positive west: 0 to 2°N and 2°W to 0, a node every 0.25°. The points
    // span -1.9 to -0.1 and 0.1 to 1.9, so all 400 fall inside and must be counted.
    Ntv2_subgrid_fixture grid { "ONLY", "NONE", 0.0, 7200.0, 0.0, 7200.0, 900.0, 900.0,
        [](int c, int r) { return 0.1 * c + 0.3 * r; }, [](int c, int r) { return 1.0 - 0.2 * c + 0.1 * r; } };
    write_ntv2(grid_folder("ntv2") + "/shared.gsb", { grid }, true, true);
    same_on_eight_threads(grid_geogtran("NTv2", "Dataset_shared", 0.0), grid_geogtran("NTv2", "Dataset_shared", 1.0),
        grid_points(-1.9, 0.1, 1.8));
}

TEST(Grid_threads, harn_on_disk)
{
    write_harn_pair(grid_folder("harn"), "shared",
        { 9, 9, 20, -100.0f, 0.25f, 40.0f, 0.25f, [](int c, int r) { return 0.1 * c * r; },
            [](int c, int r) { return 1.0 + 0.05 * c - 0.1 * r; } },
        false);
    same_on_eight_threads(grid_geogtran("HARN", "Dataset_shared", 0.0), grid_geogtran("HARN", "Dataset_shared", 1.0),
        grid_points(-99.9, 40.1, 1.8));
}

TEST(Grid_threads, vertical_rows_read_on_first_use)
{
    // EGM96 layout, big-endian, rows from the north: 1° over the globe.
    Grid_bytes bytes(true);
    for (float v : { -90.0f, 90.0f, 0.0f, 360.0f, 1.0f, 1.0f })
        bytes.float32(v);
    // Row 180, the northernmost, is written first, while r still counts from the south. Both end
    // columns, 0 and 360, are stored, giving 361 values a row.
    for (int r = 180; r >= 0; --r)
        for (int c = 0; c <= 360; ++c)
            bytes.float32(static_cast<float>(0.01 * c * c - 0.3 * r + 0.001 * c * r));
    bytes.write(grid_folder("vertical/egm") + "/threaded.grd");
    std::vector<double> points;
    for (int i = 0; i < 2000; ++i) {
        // Successive points are about 8° of latitude apart, or wrap round, so neighbours in the
        // list need different rows.
        points.push_back(-180.0 + 360.0 * ((i * 37) % 2000) / 2000.0);
        points.push_back(-89.5 + 179.0 * ((i * 91) % 2000) / 2000.0);
    }
    const pe_vtmethod_def* entry = pe_vtmethlist_entry_by_code(129661);
    const double spheroid[2] = { 6378137.0, 0.0066943799901413165 };
    const auto heights = [&](const Verttran& transformation) {
        std::vector<double> h(points.size() / 2, 50.0);
        const int count = entry->forward(transformation.get(), spheroid, 0.017453292519943295, 0.0, 1.0, 1.0,
            nullptr, static_cast<int>(h.size()), points.data(), h.data());
        // EXPECT rather than ASSERT, because this lambda returns a value and ASSERT needs a void
        // function.
        EXPECT_EQ(count, static_cast<int>(h.size()));
        return h;
    };
    const std::vector<double> expected = heights(grid_verttran("EGM96", "Dataset_threaded", 0, 0));
    // Not used before the threads start: one call to heights here would read the rows early and
    // leave no first use to contend for.
    const Verttran memory = grid_verttran("EGM96", "Dataset_threaded", 0, 1);
    std::vector<std::vector<double>> results(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] { results[t] = heights(memory); });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(results[t], expected) << "thread " << t;
}

} // namespace pe_grid_thread_test
