// HARN and NADCON grid shifts through geographic transformations, on grid
// pairs the tests write in both byte orders.

#include "grid_fixtures.h"
#include "grid_transformation.h"

#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_geogtran_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace pe_harn_nadcon_test {

const Harn_fixture conus { 5, 4, 20, -100.0f, 0.5f, 40.0f, 0.5f, [](int c, int r) { return 0.5 + 0.1 * c + 0.2 * r; },
    [](int c, int r) { return 1.5 - 0.3 * c + 0.1 * r; } };

std::vector<double> forward(const Geogtran& transformation, std::vector<double> points, int expected)
{
    EXPECT_EQ(pe_geogtran_transform_points(
                  transformation.get(), static_cast<int>(points.size() / 2), points.data(), 0, PE_TRANSFORM_1_TO_2),
        expected);
    return points;
}

// Memory and disk, native and swapped files: one result.
TEST(Harn_nadcon, byte_orders_and_disk_agree)
{
    write_harn_pair(grid_folder("nadcon"), "native", conus, false);
    write_harn_pair(grid_folder("nadcon"), "swapped", conus, true);
    const std::vector<double> points = { -99.5, 41.0, -99.3, 40.2, -100.25, 40.5, -98.0, 40.5, -97.9, 41.55 };
    const std::vector<double> expected = forward(grid_geogtran("NADCON", "Dataset_native", 0.0), points, 5);
    for (const auto& [name, value] : std::vector<std::pair<std::string, double>> {
             { "Dataset_native", 1.0 }, { "Dataset_swapped", 0.0 }, { "Dataset_swapped", 1.0 } }) {
        SCOPED_TRACE(name + std::to_string(value));
        const std::vector<double> result = forward(grid_geogtran("NADCON", name, value), points, 5);
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_EQ(result[i], expected[i]);
    }
    // At a node: the node's shifts (longitude positive west), as the file's
    // single-precision values.
    EXPECT_NEAR(expected[0], -99.5 - conus.los(1, 2) / 3600.0, 1e-10);
    EXPECT_NEAR(expected[1], 41.0 + conus.las(1, 2) / 3600.0, 1e-10);
    // Half a cell west of the grid: half of the first column's shifts; on
    // its eastern limit, the last column's.
    EXPECT_NEAR(expected[4], -100.25 - conus.los(0, 1) / 2.0 / 3600.0, 1e-10);
    EXPECT_NEAR(expected[5], 40.5 + conus.las(0, 1) / 2.0 / 3600.0, 1e-10);
    EXPECT_NEAR(expected[6], -98.0 - conus.los(4, 1) / 3600.0, 1e-10);
    EXPECT_NEAR(expected[7], 40.5 + conus.las(4, 1) / 3600.0, 1e-10);
}

TEST(Harn_nadcon, inside_test_and_round_trip)
{
    write_harn_pair(grid_folder("harn"), "round", conus, false);
    const Geogtran transformation = grid_geogtran("HARN", "Dataset_round", 0.0);
    // The margin is strict: a point a whole cell outside stays as it was.
    std::vector<double> outside = { -100.5, 41.0, -99.0, 39.5 };
    EXPECT_EQ(forward(transformation, outside, 0), outside);
    std::vector<double> points = { -99.77, 40.13, -98.61, 41.42, -99.01, 40.99 };
    std::vector<double> moved = forward(transformation, points, 3);
    ASSERT_EQ(pe_geogtran_transform_points(transformation.get(), 3, moved.data(), 0, PE_TRANSFORM_2_TO_1), 3);
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_NEAR(moved[i], points[i], 1e-11);
}

// East of 140° is taken as west of -220°, and the south below -164° is
// looked up in the north and comes back south.
TEST(Harn_nadcon, aleutians_and_the_southern_mirror)
{
    const auto shift = [](int, int) { return 36.0; };
    write_harn_pair(grid_folder("harn"), "aleut", { 5, 5, 19, -212.0f, 1.0f, 50.0f, 1.0f, shift, shift }, false);
    write_harn_pair(grid_folder("harn"), "samoa", { 5, 5, 19, -172.0f, 1.0f, 12.0f, 1.0f, shift, shift }, false);
    const std::vector<double> aleut = forward(grid_geogtran("HARN", "Dataset_aleut", 0.0), { 150.0, 51.0 }, 1);
    EXPECT_NEAR(aleut[0], 150.0 - 0.01, 1e-9);
    EXPECT_NEAR(aleut[1], 51.01, 1e-9);
    // A grid written east of 140°E (limits positive east) serves the same
    // points as one written a turn west.
    write_harn_pair(grid_folder("harn"), "aleut_east", { 5, 5, 19, 148.0f, 1.0f, 50.0f, 1.0f, shift, shift }, false);
    EXPECT_EQ(forward(grid_geogtran("HARN", "Dataset_aleut_east", 0.0), { 150.0, 51.0 }, 1), aleut);
    const std::vector<double> samoa = forward(grid_geogtran("HARN", "Dataset_samoa", 0.0), { -170.0, -14.0 }, 1);
    EXPECT_NEAR(samoa[0], -170.01, 1e-9);
    EXPECT_NEAR(samoa[1], -14.01, 1e-9);
}

// Every header value that sizes, divides or seeks is checked first.
TEST(Harn_nadcon, bad_headers_fail_the_load)
{
    const std::string folder = grid_folder("harn");
    Harn_fixture one_column = conus;
    one_column.nc = 1;
    write_harn_pair(folder, "narrow", one_column, false);
    Harn_fixture flat = conus;
    flat.dy = 0.0f;
    write_harn_pair(folder, "flat", flat, true);
    write_harn_pair(folder, "short", conus, false);
    std::filesystem::resize_file(folder + "/short.los", 5 * 4 * 3);
    write_harn_pair(folder, "huge",
        { conus.nc, conus.nr, 20, conus.xmin, conus.dx, conus.ymin, conus.dy, conus.las, conus.los }, false);
    // The same files with a row count far beyond their length.
    for (const char* extension : { "las", "los" }) {
        std::FILE* file = std::fopen((folder + "/huge." + extension).c_str(), "r+b");
        std::fseek(file, 68, SEEK_SET);
        const std::int32_t rows = 1 << 30;
        std::fwrite(&rows, 4, 1, file);
        std::fclose(file);
    }
    for (const char* name : { "Dataset_narrow", "Dataset_flat", "Dataset_short", "Dataset_huge" }) {
        SCOPED_TRACE(name);
        for (int flag : { 0, 1 }) {
            pe_coef_block block {};
            EXPECT_EQ(pe_methlist_entry_by_code(109613)->load(&block, name, flag, nullptr), -1);
            EXPECT_EQ(block.fourth, nullptr);
        }
    }
}

// A node that cannot be read from disk leaves its point unchanged and
// uncounted.
TEST(Harn_nadcon, a_failed_node_read_converts_nothing)
{
    const std::string folder = grid_folder("harn");
    // Rows far enough from the header that no read-ahead holds them.
    Harn_fixture wide = conus;
    wide.nz = 4000;
    write_harn_pair(folder, "vanishing", wide, false);
    const Geogtran transformation = grid_geogtran("HARN", "Dataset_vanishing", 1.0);
    ASSERT_EQ(pe_geogtran_setup(transformation.get(), 0), 1); // files open, nothing read yet
    std::filesystem::resize_file(folder + "/vanishing.los", (wide.nc + wide.nz) * 4);
    std::vector<double> points = { -99.5, 41.0 };
    EXPECT_EQ(forward(transformation, points, 0), points);
    ASSERT_EQ(pe_geogtran_transform_points(transformation.get(), 1, points.data(), 0, PE_TRANSFORM_2_TO_1), 0);
    EXPECT_EQ(points[0], -99.5);
}

// A reverse whose estimate leaves the grid has not found its point: it stays
// as it was and is not counted.
TEST(Harn_nadcon, a_reverse_that_leaves_the_grid_converts_nothing)
{
    write_harn_pair(grid_folder("harn"), "steep",
        { 3, 3, 21, 0.0f, 1.0f, 0.0f, 1.0f, [](int, int) { return 0.0; }, [](int, int) { return -7200.0; } }, false);
    const Geogtran transformation = grid_geogtran("HARN", "Dataset_steep", 0.0);
    std::vector<double> points = { -0.5, 1.0, 2.5, 1.0 };
    ASSERT_EQ(pe_geogtran_transform_points(transformation.get(), 2, points.data(), 0, PE_TRANSFORM_2_TO_1), 1);
    EXPECT_EQ(points[0], -0.5);
    EXPECT_NEAR(points[2], 0.5, 1e-9);
}

// An extent keeps only the cells it meets: points inside it move exactly as
// with the whole grid, from memory or disk, while a point beyond the kept
// cells is left alone. The extent is placed as points are, so a grid east
// of 140°E (kept west of -220°) and one mirrored from the south are found.
TEST(Harn_nadcon, an_extent_clips_the_grid_as_points_are_placed)
{
    const auto las = [](int c, int r) { return 0.3 + 0.05 * c - 0.02 * r + 0.001 * c * r; };
    const auto los = [](int c, int r) { return -1.2 + 0.03 * c + 0.04 * r; };
    write_harn_pair(grid_folder("harn"), "guam", { 9, 7, 15, -216.0f, 0.5f, 12.0f, 0.5f, las, los }, false);
    write_harn_pair(grid_folder("harn"), "samoa_wide", { 9, 7, 15, -172.0f, 0.5f, 12.0f, 0.5f, las, los }, true);
    struct Case
    {
        const char* dataset;
        std::vector<double> extent;
        std::vector<double> inside;
        std::vector<double> beyond; // inside the file's grid, off the kept cells
    };
    const Case cases[] = {
        { "Dataset_guam", { 144.6, 13.1, 145.9, 14.2 }, { 144.6, 13.1, 145.9, 14.2, 145.3, 13.77 }, { 147.9, 14.9 } },
        { "Dataset_samoa_wide", { -171.4, -14.6, -170.6, -13.4 }, { -171.4, -14.6, -170.6, -13.4, -171.01, -13.99 },
            { -168.1, -14.0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataset);
        const std::vector<double> whole = forward(grid_geogtran("HARN", c.dataset, 0.0), c.inside, 3);
        for (int flag : { 1, 0 }) {
            const Geogtran clipped = grid_geogtran("HARN", c.dataset, 0.0);
            ASSERT_EQ(load_with_extent(clipped, 109613, c.dataset, flag, c.extent), 1) << flag;
            EXPECT_EQ(forward(clipped, c.inside, 3), whole) << flag;
            forward(clipped, c.beyond, 0); // counts none
        }
    }
    // Extents the grids do not meet.
    const Geogtran unused = grid_geogtran("HARN", "Dataset_guam", 0.0);
    EXPECT_EQ(load_with_extent(unused, 109613, "Dataset_guam", 1, { 100.0, 13.0, 110.0, 14.0 }), -2);
    EXPECT_EQ(load_with_extent(unused, 109613, "Dataset_samoa_wide", 1, { -171.0, -21.0, -170.0, -20.0 }), -2);
}

} // namespace pe_harn_nadcon_test
