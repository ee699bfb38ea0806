// NTv2 grid shifts: files written by the tests (padded or not, either byte
// order, a parent with a child) and the published French and German grids of
// Debian's proj-data beside PROJ's hgridshift.

#include "grid_fixtures.h"
#include "grid_transformation.h"

#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_geogtran_points.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <vector>

namespace pe_ntv2_test {

// Shifts (arc-seconds) linear in the position, so that every interpolation
// of a grid meets them exactly; the child's are 10" more.
double lat_shift(double lon, double lat)
{
    return 1.0 + lat - 0.5 * -lon;
}

double lon_shift(double lon, double lat)
{
    return 2.0 + 0.2 * -lon + 0.6 * lat;
}

// Limits in seconds, positive west: the parent over 0°..2°N, 2°W..0°, every
// half degree; the child over 0.5°..1.5°N, 1.5°W..0.5°W, every quarter.
Ntv2_subgrid_fixture parent()
{
    return { "PARENT", "NONE", 0.0, 7200.0, 0.0, 7200.0, 1800.0, 1800.0,
        [](int c, int r) { return lat_shift(-0.5 * c, 0.5 * r); },
        [](int c, int r) { return lon_shift(-0.5 * c, 0.5 * r); } };
}

Ntv2_subgrid_fixture child()
{
    return { "CHILD", "PARENT", 1800.0, 5400.0, 1800.0, 5400.0, 900.0, 900.0,
        [](int c, int r) { return 10.0 + lat_shift(-0.5 - 0.25 * c, 0.5 + 0.25 * r); },
        [](int c, int r) { return 10.0 + lon_shift(-0.5 - 0.25 * c, 0.5 + 0.25 * r); } };
}

std::vector<double> forward(const Geogtran& transformation, std::vector<double> points, int expected)
{
    EXPECT_EQ(pe_geogtran_transform_points(
                  transformation.get(), static_cast<int>(points.size() / 2), points.data(), 0, PE_TRANSFORM_1_TO_2),
        expected);
    return points;
}

constexpr double to_degrees = 57.29577951308232;

// Radians whose conversion by the method gives exactly these degrees.
double radians_exactly(double degrees)
{
    double r = degrees / to_degrees;
    for (int step = 0; step < 8 && r * to_degrees != degrees; ++step)
        r = std::nextafter(r, r * to_degrees < degrees ? 10.0 : -10.0);
    EXPECT_EQ(r * to_degrees, degrees);
    return r;
}

struct Expected
{
    double lon;
    double lat;
    double extra; // 10 in the child, 0 in the parent
};

// On a child's southern and eastern edges, its northern and western edges and
// its north-western corner a point belongs to the child; beside the parent
// it fades to nothing across one cell.
TEST(Ntv2, sub_grids_and_their_edges)
{
    const std::string folder = grid_folder("ntv2");
    write_ntv2(folder + "/tree.gsb", { parent(), child() }, false, true);
    const Geogtran transformation = grid_geogtran("NTv2", "Dataset_tree", 0.0);
    ASSERT_EQ(pe_geogtran_setup(transformation.get(), 1), 1);
    // Edges exactly as the file's seconds give them in degrees, reached from
    // radians that the method turns into exactly those degrees.
    const auto at = [](double seconds) { return seconds * (1.0 / 3600.0); };
    const std::vector<Expected> cases = { { -at(3600), at(3600), 10 }, { -at(3600), at(1800), 10 },
        { -at(1800), at(3600), 10 }, { -at(3600), at(5400), 10 }, { -at(5400), at(3600), 10 },
        { -at(5400), at(5400), 10 }, { -1.2, 0.7, 10 }, { -0.25, 0.25, 0 }, { -1.75, 1.75, 0 } };
    std::vector<double> points;
    for (const Expected& c : cases) {
        points.push_back(radians_exactly(c.lon));
        points.push_back(radians_exactly(c.lat));
    }
    const double spheroid[2] = { 6378137.0, 0.0 };
    const double values[16] = {};
    const pe_method_def* ntv2 = pe_methlist_entry_by_code(9615);
    std::vector<double> moved = points;
    ASSERT_EQ(ntv2->forward(transformation.get(), spheroid, spheroid, values, 9, moved.data(), nullptr), 9);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Expected& c = cases[i];
        EXPECT_NEAR(moved[2 * i] * to_degrees, c.lon - (c.extra + lon_shift(c.lon, c.lat)) / 3600.0, 2e-10);
        EXPECT_NEAR(moved[2 * i + 1] * to_degrees, c.lat + (c.extra + lat_shift(c.lon, c.lat)) / 3600.0, 2e-10);
    }
    // Away from the child's edges, where the shifts jump by 10", the reverse
    // finds the start again.
    for (std::size_t i : { 0, 6, 7, 8 }) {
        double back[] = { moved[2 * i], moved[2 * i + 1] };
        ASSERT_EQ(ntv2->inverse(transformation.get(), spheroid, spheroid, values, 1, back, nullptr), 1);
        EXPECT_NEAR(back[0], points[2 * i], 1e-13);
        EXPECT_NEAR(back[1], points[2 * i + 1], 1e-13);
    }

    // Half a cell east of the parent: half of its eastern column's shift.
    const std::vector<double> margin = forward(transformation, { 0.25, 1.0 }, 1);
    EXPECT_NEAR(margin[0], 0.25 - lon_shift(0.0, 1.0) / 2.0 / 3600.0, 1e-10); // single-precision shifts
    EXPECT_NEAR(margin[1], 1.0 + lat_shift(0.0, 1.0) / 2.0 / 3600.0, 1e-10); // single-precision shifts
    std::vector<double> far = { 0.6, 1.0, -1.0, 2.6 };
    EXPECT_EQ(forward(transformation, far, 0), far);
}

// Swapped, unpadded, lower-case units and on disk: the same shifts.
TEST(Ntv2, layouts_agree)
{
    const std::string folder = grid_folder("ntv2");
    write_ntv2(folder + "/plain.gsb", { parent(), child() }, false, true);
    write_ntv2(folder + "/swapped.gsb", { parent(), child() }, true, true);
    write_ntv2(folder + "/unpadded.gsb", { parent(), child() }, false, false);
    write_ntv2(folder + "/lower.gsb", { parent(), child() }, true, false, "seconds ", -1, false);
    const std::vector<double> points = { -1.0, 1.0, -1.5, 1.5, -0.25, 0.25, 0.25, 1.0, -1.91, 0.07 };
    const std::vector<double> expected = forward(grid_geogtran("NTv2", "Dataset_plain", 0.0), points, 5);
    for (const char* name : { "Dataset_swapped", "Dataset_unpadded", "Dataset_lower", "Dataset_plain" })
        for (double value : { 0.0, 1.0 }) {
            SCOPED_TRACE(std::string(name) + std::to_string(value));
            EXPECT_EQ(forward(grid_geogtran("NTv2", name, value), points, 5), expected);
        }
}

// Limits and shifts in minutes, degrees or radians: the shifts of seconds.
TEST(Ntv2, units)
{
    const std::string folder = grid_folder("ntv2");
    write_ntv2(folder + "/seconds.gsb", { parent(), child() }, false, true);
    const std::vector<double> points = { -1.0, 1.0, -0.25, 0.25, 0.25, 1.0, -1.91, 0.07 };
    const std::vector<double> expected = forward(grid_geogtran("NTv2", "Dataset_seconds", 0.0), points, 4);
    const std::vector<std::pair<std::string, double>> units
        = { { "MINUTES ", 60.0 }, { "DEGREES ", 3600.0 }, { "RADIANS ", 206264.80624709636 } };
    for (const auto& [unit, seconds] : units) {
        SCOPED_TRACE(unit);
        std::vector<Ntv2_subgrid_fixture> grids = { parent(), child() };
        for (Ntv2_subgrid_fixture& g : grids) {
            for (double* limit : { &g.south, &g.north, &g.east, &g.west, &g.lat_spacing, &g.lon_spacing })
                *limit /= seconds;
            const auto lat = g.lat_shift;
            const auto lon = g.lon_shift;
            const double k = seconds;
            g.lat_shift = [lat, k](int c, int r) { return lat(c, r) / k; };
            g.lon_shift = [lon, k](int c, int r) { return lon(c, r) / k; };
        }
        write_ntv2(folder + "/unit.gsb", grids, false, true, unit);
        const std::vector<double> moved = forward(grid_geogtran("NTv2", "Dataset_unit", 0.0), points, 4);
        for (std::size_t i = 0; i < points.size(); ++i)
            EXPECT_NEAR(moved[i], expected[i], 1e-9);
    }
}

// The file's own numbers never size, divide or seek unchecked; a bad tree or
// unit refuses the file; a blank parent is a top-level grid.
TEST(Ntv2, bad_files_fail_the_load)
{
    const std::string folder = grid_folder("ntv2");
    Ntv2_subgrid_fixture orphan = child();
    orphan.parent = "NOBODY";
    Ntv2_subgrid_fixture self = child();
    self.parent = "CHILD";
    Ntv2_subgrid_fixture blank = child();
    blank.parent = "";
    Ntv2_subgrid_fixture too_many = parent();
    too_many.node_count = 1 << 30;
    Ntv2_subgrid_fixture flat = parent();
    flat.lat_spacing = 0.0;
    flat.north = 0.0;
    write_ntv2(folder + "/digit.gsb", { parent() }, false, true, "SECOND5 ");
    write_ntv2(folder + "/orphan.gsb", { parent(), orphan }, false, true);
    write_ntv2(folder + "/self.gsb", { parent(), self }, false, true);
    write_ntv2(folder + "/blank.gsb", { blank }, false, true);
    write_ntv2(folder + "/nodes.gsb", { too_many }, false, true);
    write_ntv2(folder + "/count.gsb", { parent() }, false, true, "SECONDS ", 100000);
    write_ntv2(folder + "/flat.gsb", { flat }, true, true);
    write_ntv2(folder + "/twins.gsb", { parent(), parent() }, false, true);
    Grid_bytes not_ntv2(false);
    not_ntv2.text("NUM_OREC", 8);
    not_ntv2.int32(12);
    not_ntv2.zeros(200);
    not_ntv2.write(folder + "/other.gsb");
    for (const char* name : { "Dataset_digit", "Dataset_orphan", "Dataset_self", "Dataset_nodes", "Dataset_count",
             "Dataset_flat", "Dataset_twins", "Dataset_other" }) {
        SCOPED_TRACE(name);
        pe_coef_block block {};
        EXPECT_EQ(pe_methlist_entry_by_code(9615)->load(&block, name, 1, nullptr), -1);
        EXPECT_EQ(block.fourth, nullptr);
    }
    pe_coef_block block {};
    EXPECT_EQ(pe_methlist_entry_by_code(9615)->load(&block, "Dataset_blank", 1, nullptr), 1);
    pe_methlist_entry_by_code(9615)->unload(&block);
}

// The French and German grids as they ship, linked into the data home.
void forward_beside_hgridshift(const std::string& file, double west, double east, double south, double north)
{
    const std::string source = "/usr/share/proj/" + file;
    if (!std::filesystem::exists(source))
        GTEST_SKIP() << "proj-data's " << file << " is not installed";
    const std::string link = grid_folder("ntv2") + "/" + file;
    std::filesystem::remove(link);
    std::filesystem::create_symlink(source, link);
    PJ_CONTEXT* context = proj_context_create();
    PJ* peer = proj_create(context, ("+proj=hgridshift +grids=" + source).c_str());
    ASSERT_NE(peer, nullptr);
    std::mt19937 engine(88);
    std::uniform_real_distribution<double> lon(west, east);
    std::uniform_real_distribution<double> lat(south, north);
    std::vector<double> points;
    for (int i = 0; i < 500; ++i) {
        points.push_back(lon(engine));
        points.push_back(lat(engine));
    }
    for (double value : { 0.0, 1.0 }) {
        const Geogtran transformation = grid_geogtran("NTv2", "Dataset_" + file, value);
        std::vector<double> moved = points;
        ASSERT_EQ(pe_geogtran_transform_points(transformation.get(), 500, moved.data(), 0, PE_TRANSFORM_1_TO_2), 500);
        for (int i = 0; i < 500; ++i) {
            const PJ_COORD expected = proj_trans(
                peer, PJ_FWD, proj_coord(points[2 * i] * M_PI / 180.0, points[2 * i + 1] * M_PI / 180.0, 0.0, 0.0));
            EXPECT_NEAR(moved[2 * i], expected.lp.lam * 180.0 / M_PI, 1e-9) << i;
            EXPECT_NEAR(moved[2 * i + 1], expected.lp.phi * 180.0 / M_PI, 1e-9) << i;
        }
        ASSERT_EQ(pe_geogtran_transform_points(transformation.get(), 500, moved.data(), 0, PE_TRANSFORM_2_TO_1), 500);
        for (int i = 0; i < 1000; ++i)
            EXPECT_NEAR(moved[i], points[i], 1e-9) << i;
    }
    proj_destroy(peer);
    proj_context_destroy(context);
}

TEST(Ntv2, french_grid_beside_hgridshift)
{
    forward_beside_hgridshift("ntf_r93.gsb", -4.5, 8.0, 42.5, 50.5);
}

TEST(Ntv2, german_grid_beside_hgridshift)
{
    forward_beside_hgridshift("BETA2007.gsb", 6.5, 14.5, 47.8, 54.5);
}

// A reverse whose estimate leaves every grid has not found its point: it
// stays as it was and is not counted.
TEST(Ntv2, a_reverse_that_leaves_the_grid_converts_nothing)
{
    const Ntv2_subgrid_fixture steep { "STEEP", "NONE", 0.0, 7200.0, 0.0, 7200.0, 1800.0, 1800.0,
        [](int, int) { return 0.0; }, [](int, int) { return -3600.0; } };
    write_ntv2(grid_folder("ntv2") + "/steep.gsb", { steep }, false, true);
    const Geogtran transformation = grid_geogtran("NTv2", "Dataset_steep", 0.0);
    std::vector<double> points = { -2.25, 1.0, -0.25, 1.0 };
    ASSERT_EQ(pe_geogtran_transform_points(transformation.get(), 2, points.data(), 0, PE_TRANSFORM_2_TO_1), 1);
    EXPECT_EQ(points[0], -2.25);
    EXPECT_EQ(points[1], 1.0);
    EXPECT_NEAR(points[2], -1.25, 1e-9);
}

// An extent drops the sub-grids it does not meet, with their children:
// points inside it move as with the whole file, from memory or disk, and a
// point on a dropped grid is left alone.
TEST(Ntv2, an_extent_drops_the_sub_grids_it_does_not_meet)
{
    const auto lat = [](int c, int r) { return 0.1 * c + 0.05 * r; };
    const auto lon = [](int c, int r) { return -0.2 * c + 0.03 * r; };
    // West: longitudes -2..0; east: 4..6 with a child at 5..5.5 (limits in
    // seconds, positive west).
    write_ntv2(grid_folder("ntv2") + "/two_regions.gsb",
        { { "WEST", "NONE", 0.0, 7200.0, 0.0, 7200.0, 1800.0, 1800.0, lat, lon },
            { "EAST", "NONE", 0.0, 7200.0, -21600.0, -14400.0, 1800.0, 1800.0, lat, lon },
            { "CHILD", "EAST", 1800.0, 3600.0, -19800.0, -18000.0, 900.0, 900.0, lat, lon } },
        false, true);
    const std::vector<double> west_points = { -1.3, 0.7, -0.2, 1.9, -1.5, 0.5 };
    const std::vector<double> child_point = { 5.2, 0.8 };
    const auto moved = [](const Geogtran& transformation, std::vector<double> points, int expected) {
        EXPECT_EQ(pe_geogtran_transform_points(
                      transformation.get(), static_cast<int>(points.size() / 2), points.data(), 0, PE_TRANSFORM_1_TO_2),
            expected);
        return points;
    };
    const Geogtran whole = grid_geogtran("NTv2", "Dataset_two_regions", 0.0);
    const std::vector<double> west_whole = moved(whole, west_points, 3);
    const std::vector<double> child_whole = moved(whole, child_point, 1);
    for (int flag : { 1, 0 }) {
        SCOPED_TRACE(flag);
        const Geogtran west_only = grid_geogtran("NTv2", "Dataset_two_regions", 0.0);
        ASSERT_EQ(load_with_extent(west_only, 9615, "Dataset_two_regions", flag, { -1.5, 0.5, -0.1, 1.95 }), 1);
        EXPECT_EQ(moved(west_only, west_points, 3), west_whole);
        moved(west_only, child_point, 0);
        const Geogtran east_only = grid_geogtran("NTv2", "Dataset_two_regions", 0.0);
        ASSERT_EQ(load_with_extent(east_only, 9615, "Dataset_two_regions", flag, { 4.5, 0.6, 5.4, 0.9 }), 1);
        EXPECT_EQ(moved(east_only, child_point, 1), child_whole);
        moved(east_only, { -1.3, 0.7 }, 0);
    }
    const Geogtran nowhere = grid_geogtran("NTv2", "Dataset_two_regions", 0.0);
    EXPECT_EQ(load_with_extent(nowhere, 9615, "Dataset_two_regions", 1, { 10.0, 10.0, 11.0, 11.0 }), -2);
}

} // namespace pe_ntv2_test
