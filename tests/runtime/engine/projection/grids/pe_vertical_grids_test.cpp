// The vertical grid methods on grid files the tests write in the five
// formats and both byte orders, and EGM96 beside PROJ's vgridshift on the
// quarter-degree grid of Debian's proj-data.

#include "grid_fixtures.h"
#include "grid_transformation.h"

#include "projection/core/pe_memory.h"
#include "projection/lists/pe_coef_setup.h"
#include "projection/lists/pe_lists.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

namespace pe_vertical_grids_test {

constexpr double degree = 0.017453292519943295;
using Surface = std::function<double(double lon, double lat)>;

// An EGM96 grid: header, then rows from the north.
void write_egm96(const std::string& name, double south, double north, double west, double east, double spacing,
    const Surface& value, bool swapped)
{
    Grid_bytes bytes(swapped);
    for (double v : { south, north, west, east, spacing, spacing })
        bytes.float32(static_cast<float>(v));
    // A spacing of 0 (a bad header) gets a few values all the same.
    const int rows = spacing > 0.0 ? static_cast<int>((north - south) / spacing + 0.5) + 1 : 2;
    const int columns = spacing > 0.0 ? static_cast<int>((east - west) / spacing + 0.5) + 1 : 2;
    for (int r = rows - 1; r >= 0; --r)
        for (int c = 0; c < columns; ++c)
            bytes.float32(static_cast<float>(value(west + c * spacing, south + r * spacing)));
    bytes.write(grid_folder("vertical/egm") + "/" + name + ".grd");
}

struct Vtd
{
    int columns;
    int rows;
    double west;
    double south;
    double spacing;
    int row_order;
    int direction = 1;
    double divisor = 1.0;
    double no_data = 9999.0;
    std::int32_t data_offset = 240;
    std::int32_t row_length = -1; // -1: columns × 4
    double east_beyond = 0.0; // degrees added to the east limit the counts give
};

void write_vtd(const std::string& name, const Vtd& grid, const Surface& value, bool swapped)
{
    Grid_bytes bytes(swapped);
    bytes.int32(0x11235813);
    bytes.int32(1);
    bytes.int32(0);
    bytes.int32(0);
    bytes.text(name, 128);
    const double east = grid.west + (grid.columns - 1) * grid.spacing + grid.east_beyond;
    const double north = grid.south + (grid.rows - 1) * grid.spacing;
    for (std::int32_t v : { grid.columns, grid.rows, grid.data_offset,
             grid.row_length >= 0 ? grid.row_length : grid.columns * 4, grid.row_order, grid.direction })
        bytes.int32(v);
    for (double v : { grid.west, east, grid.south, north, grid.spacing, grid.spacing, grid.divisor,
             (grid.west + east) / 2.0, grid.no_data })
        bytes.float64(v);
    for (int i = 0; i < grid.rows; ++i) {
        const int r = grid.row_order == 1 ? i : grid.rows - 1 - i;
        for (int c = 0; c < grid.columns; ++c)
            bytes.float32(static_cast<float>(value(grid.west + c * grid.spacing, grid.south + r * grid.spacing)));
    }
    bytes.write(grid_folder("vertical/vtgridfiles") + "/" + name + ".vtd");
}

// Heights of the points (degrees) through the transformation; the count
// converted.
int convert(const Verttran& transformation, bool forward, std::vector<double> points, std::vector<double>& heights)
{
    const pe_vtmethod_def* entry = pe_vtmethlist_entry_by_code(pe_verttran_vtmethod(transformation.get())->code);
    const double spheroid[2] = { 6378137.0, 0.0066943799901413165 };
    const auto run = forward ? entry->forward : entry->inverse;
    return run(transformation.get(), spheroid, degree, 0.0, 1.0, 1.0, nullptr, static_cast<int>(heights.size()),
        points.data(), heights.data());
}

double plane(double lon, double lat)
{
    return 10.0 + 0.1 * lon + 0.2 * lat;
}

// Forward (h·u1 - N)·u2 and back; longitudes within 180° of the grid's middle
// (-10° is 350°); the eastern limit uses the last column; either byte order
// and memory or disk alike.
TEST(Vertical_grids, egm96_general_path)
{
    write_egm96("coarse", -90.0, 90.0, 0.0, 360.0, 30.0, plane, false);
    write_egm96("coarse_swapped", -90.0, 90.0, 0.0, 360.0, 30.0, plane, true);
    const std::vector<double> points = { 45.0, 15.0, -10.0, 20.0, 360.0, -30.0, 359.0, 89.0 };
    const std::vector<double> n = { plane(45, 15), plane(350, 20), plane(360, -30), plane(359, 89) };
    for (const char* name : { "Dataset_coarse", "Dataset_coarse_swapped" })
        for (int flag : { 1, 0 }) {
            SCOPED_TRACE(std::string(name) + std::to_string(flag));
            const Verttran transformation = grid_verttran("EGM96", name, 0, flag);
            ASSERT_NE(transformation, nullptr);
            std::vector<double> heights(4, 100.0);
            ASSERT_EQ(convert(transformation, true, points, heights), 4);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(heights[i], 100.0 - n[i], 1e-4) << i;
            ASSERT_EQ(convert(transformation, false, points, heights), 4);
            for (double h : heights)
                EXPECT_NEAR(h, 100.0, 1e-9);
        }
}

// A grid held in memory reads its rows on first use: rows read before the
// file lost its southern half still give their heights, a row first needed
// after it converts nothing (and nothing breaks).
TEST(Vertical_grids, a_row_the_file_no_longer_holds_converts_nothing)
{
    write_egm96("shrinking", -90.0, 90.0, 0.0, 360.0, 10.0, plane, false);
    const Verttran transformation = grid_verttran("EGM96", "Dataset_shrinking", 0, 1);
    ASSERT_NE(transformation, nullptr);
    std::vector<double> heights(1, 100.0);
    ASSERT_EQ(convert(transformation, true, { 45.0, 45.0 }, heights), 1);
    // Header and the ten northernmost rows (from 90° down to 0°) stay.
    std::filesystem::resize_file(grid_data_home() + "/vertical/egm/shrinking.grd", 24 + 10 * 37 * 4);
    heights = { 100.0, 100.0 };
    EXPECT_EQ(convert(transformation, true, { 45.0, 45.0, 45.0, -45.0 }, heights), 1);
    EXPECT_NEAR(heights[0], 100.0 - plane(45.0, 45.0), 1e-4);
    EXPECT_EQ(heights[1], 100.0);
}

// Types 3 and 4 run a quadratic and a cubic through their windows: such
// surfaces come back exactly where bilinear cannot; the windows stay inside
// the grid at its edges.
TEST(Vertical_grids, biquadratic_and_bicubic_windows)
{
    const Surface quadratic
        = [](double x, double y) { return 1.0 + 0.5 * x + 0.25 * y + 0.1 * x * x - 0.05 * x * y + 0.02 * y * y; };
    const Surface cubic = [&](double x, double y) { return quadratic(x, y) + 0.003 * x * x * x - 0.002 * x * y * y; };
    write_vtd("quadratic", { 9, 7, 0.0, 0.0, 1.0, 1 }, quadratic, false);
    write_vtd("cubic", { 9, 7, 0.0, 0.0, 1.0, 2 }, cubic, true);
    const std::vector<double> points = { 3.3, 2.6, 0.2, 0.1, 7.9, 5.8, 8.0, 6.0, 4.5, 3.5 };
    for (int flag : { 1, 0 }) {
        const Verttran type3 = grid_verttran("VTGridFile", "Dataset_quadratic", 3, flag);
        const Verttran type4 = grid_verttran("VTGridFile", "Dataset_cubic", 4, flag);
        const Verttran bilinear = grid_verttran("VTGridFile", "Dataset_quadratic", 2, flag);
        std::vector<double> h3(5, 0.0);
        std::vector<double> h4(5, 0.0);
        std::vector<double> h2(5, 0.0);
        ASSERT_EQ(convert(type3, true, points, h3), 5);
        ASSERT_EQ(convert(type4, true, points, h4), 5);
        ASSERT_EQ(convert(bilinear, true, points, h2), 5);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(-h3[i], quadratic(points[2 * i], points[2 * i + 1]), 1e-5);
            EXPECT_NEAR(-h4[i], cubic(points[2 * i], points[2 * i + 1]), 1e-5);
        }
        EXPECT_GT(std::fabs(-h2[0] - quadratic(3.3, 2.6)), 1e-3);
        // A type beyond int, from the text, names none: as 0.
        const Verttran named = grid_verttran("VTGridFile", "Dataset_quadratic", 0, flag);
        std::vector<double> h0(5, 0.0);
        ASSERT_EQ(convert(named, true, points, h0), 5);
        for (const double type : { 2147483648.0, 1e300, -2147483649.0, -1e300 }) {
            SCOPED_TRACE(type);
            const Verttran unnamed = grid_verttran("VTGridFile", "Dataset_quadratic", type, flag);
            std::vector<double> h(5, 0.0);
            ASSERT_EQ(convert(unnamed, true, points, h), 5);
            EXPECT_EQ(h, h0);
        }
    }
}

// A gap in a 2 × 2 window leaves the point; in a larger window the point
// falls back to bilinear.
TEST(Vertical_grids, no_data_windows)
{
    const Surface holed = [](double x, double y) { return x == 1.0 && y == 1.0 ? 9999.0 : plane(x, y); };
    write_vtd("holed", { 6, 6, 0.0, 0.0, 1.0, 1 }, holed, false);
    const std::vector<double> points = { 1.5, 1.5, 2.5, 2.5 };
    std::vector<double> bilinear(2, 0.0);
    EXPECT_EQ(convert(grid_verttran("VTGridFile", "Dataset_holed", 2, 1), true, points, bilinear), 1);
    EXPECT_EQ(bilinear[0], 0.0);
    std::vector<double> quadratic(2, 0.0);
    EXPECT_EQ(convert(grid_verttran("VTGridFile", "Dataset_holed", 3, 1), true, points, quadratic), 1);
    EXPECT_NEAR(-quadratic[1], plane(2.5, 2.5), 1e-5);
}

// VERTCON: millimetres, the word before each row, added going forward;
// GEOID swapped by its kind; EGM84 with no header, big-endian.
TEST(Vertical_grids, vertcon_geoid_and_egm84_formats)
{
    for (bool swapped : { false, true }) {
        Grid_bytes vertcon(swapped);
        const int columns = 25;
        vertcon.text("VERTCON TEST GRID", 64);
        for (std::int32_t v : { columns, 4, 1 })
            vertcon.int32(v);
        for (float v : { -100.0f, 0.5f, 30.0f, 0.5f })
            vertcon.float32(v);
        vertcon.zeros((columns + 1) * 4 - 92);
        for (int r = 0; r < 4; ++r) {
            vertcon.int32(-77777); // the word before each row
            for (int c = 0; c < columns; ++c)
                vertcon.float32(c == 3 && r == 1 ? 1234.0f : 12.0f);
        }
        vertcon.write(grid_folder("vertical/vertcon") + (swapped ? "/vertcons.94" : "/vertconc.94"));
    }
    for (const char* name : { "Dataset_vertconc.94", "Dataset_vertcons.94" })
        for (int flag : { 1, 0 }) {
            SCOPED_TRACE(std::string(name) + std::to_string(flag));
            std::vector<double> heights = { 10.0, 10.0 };
            ASSERT_EQ(convert(grid_verttran("VERTCON", name, 0, flag), true, { -98.5, 30.5, -99.0, 30.0 }, heights), 2);
            EXPECT_NEAR(heights[0], 11.234, 1e-6);
            EXPECT_NEAR(heights[1], 10.012, 1e-6);
        }

    Grid_bytes geoid(true); // kind 1 reads as 16777216 here
    for (double v : { 20.0, -130.0, 1.0, 2.0 })
        geoid.float64(v);
    for (std::int32_t v : { 3, 4, 1 })
        geoid.int32(v);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            geoid.float32(static_cast<float>(plane(-130.0 + 2 * c, 20.0 + r)));
    geoid.write(grid_folder("vertical/geoid") + "/g2026.bin");
    std::vector<double> heights = { 0.0 };
    ASSERT_EQ(convert(grid_verttran("GEOID", "Dataset_g2026", 0, 1), true, { -125.0, 21.5 }, heights), 1);
    EXPECT_NEAR(heights[0], -plane(-125.0, 21.5), 1e-5);

    Grid_bytes egm84(true);
    for (int r = 18; r >= 0; --r)
        for (int c = 0; c < 37; ++c)
            egm84.float32(static_cast<float>(plane(10.0 * c, -90.0 + 10.0 * r)));
    egm84.write(grid_folder("vertical/egm") + "/egm84.grd");
    for (const char* method : { "EGM84", "EGM84_Natural_Spline" }) {
        heights = { 0.0 };
        ASSERT_EQ(convert(grid_verttran(method, "Dataset_egm84", 0, 0), true, { 40.0, 50.0 }, heights), 1);
        EXPECT_NEAR(heights[0], -plane(40.0, 50.0), 1e-5);
    }
}

// Counts, spacings, offsets and row lengths are checked before anything is
// sized, divided or read.
TEST(Vertical_grids, bad_headers_fail_the_load)
{
    write_egm96("flat", -90.0, 90.0, 0.0, 360.0, 0.0, plane, false);
    write_vtd("beyond", { 6, 6, 0.0, 0.0, 1.0, 1, 1, 1.0, 9999.0, 1 << 30 }, plane, false);
    write_vtd("narrow", { 6, 6, 0.0, 0.0, 1.0, 1, 1, 1.0, 9999.0, 240, 8 }, plane, true);
    write_vtd("single", { 1, 6, 0.0, 0.0, 1.0, 1 }, plane, false);
    write_vtd("wider", { 6, 6, 0.0, 0.0, 1.0, 1, 1, 1.0, 9999.0, 240, -1, 10.0 }, plane, false);
    Grid_bytes magic(false);
    magic.zeros(400);
    magic.write(grid_folder("vertical/vtgridfiles") + "/magic.vtd");
    Grid_bytes geoid(false);
    for (double v : { 20.0, -130.0, 1.0, 2.0 })
        geoid.float64(v);
    for (std::int32_t v : { 1 << 20, 1 << 20, 1 })
        geoid.int32(v);
    geoid.write(grid_folder("vertical/geoid") + "/huge.bin");
    const std::vector<std::pair<int, const char*>> cases = { { 129661, "Dataset_flat" }, { 129600, "Dataset_beyond" },
        { 129600, "Dataset_narrow" }, { 129600, "Dataset_single" }, { 129600, "Dataset_wider" },
        { 129600, "Dataset_magic" }, { 129665, "Dataset_huge" }, { 129661, "Dataset_missing" } };
    for (const auto& [code, name] : cases)
        for (int flag : { 0, 1 }) {
            SCOPED_TRACE(name);
            pe_coef_block block {};
            EXPECT_EQ(pe_vtmethlist_entry_by_code(code)->load(&block, name, 0, flag, nullptr), -1);
            EXPECT_EQ(block.fourth, nullptr);
        }
}

double smoothstep(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

double node(int c)
{
    return static_cast<double>((c % 16) * (c % 16));
}

// The blend along a row of the quarter-degree grid with nodes s apart.
double spline_row(double lon, int s)
{
    const double gx = lon / 0.25;
    const int c0 = s * (static_cast<int>(gx) / s);
    const double t = smoothstep((gx - c0) / s);
    return node(c0) * (1.0 - t) + node(c0 + s) * t;
}

// On the standard quarter-degree grid the spline path takes every 8th node
// beyond 60°, every 4th nearer the equator and every 2nd in a dense region.
TEST(Vertical_grids, egm96_spline_steps)
{
    write_egm96(
        "ww15mgh", -90.0, 90.0, 0.0, 360.0, 0.25,
        [](double lon, double) { return node(static_cast<int>(lon / 0.25 + 0.5)); }, false);
    for (int flag : { 1, 0 }) {
        const Verttran transformation = grid_verttran("EGM96_Natural_Spline", "Dataset_ww15mgh", 0, flag);
        const std::vector<double> points = { 40.5, 70.0, 40.5, 10.0, 126.5, 0.0 };
        std::vector<double> heights(3, 0.0);
        ASSERT_EQ(convert(transformation, true, points, heights), 3);
        EXPECT_NEAR(-heights[0], spline_row(40.5, 8), 1e-9);
        EXPECT_NEAR(-heights[1], spline_row(40.5, 4), 1e-9);
        EXPECT_NEAR(-heights[2], spline_row(126.5, 2), 1e-9);
        EXPECT_NE(spline_row(40.5, 8), spline_row(40.5, 4));
        EXPECT_NE(spline_row(126.5, 2), spline_row(126.5, 4));
    }
}

// PROJ's egm96_15.gtx turned into the EGM96 layout (0° to 360° with the
// repeated column, rows from the north): EGM96 beside vgridshift.
TEST(Vertical_grids, egm96_beside_vgridshift)
{
    const std::string source = "/usr/share/proj/egm96_15.gtx";
    if (!std::filesystem::exists(source))
        GTEST_SKIP() << "proj-data's egm96_15.gtx is not installed";
    std::ifstream in(source, std::ios::binary);
    std::vector<unsigned char> gtx((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(gtx.size(), 40u + 721u * 1440u * 4u);
    const auto value = [&gtx](int column, int row) {
        unsigned char bytes[4];
        std::memcpy(bytes, gtx.data() + 40 + (static_cast<std::size_t>(row) * 1440 + column) * 4, 4);
        std::uint32_t word = (std::uint32_t(bytes[0]) << 24) | (std::uint32_t(bytes[1]) << 16)
            | (std::uint32_t(bytes[2]) << 8) | bytes[3];
        float v;
        std::memcpy(&v, &word, 4);
        return v;
    };
    Grid_bytes grd(false);
    for (float v : { -90.0f, 90.0f, 0.0f, 360.0f, 0.25f, 0.25f })
        grd.float32(v);
    for (int r = 720; r >= 0; --r)
        for (int c = 0; c <= 1440; ++c)
            grd.float32(value((c + 720) % 1440, r));
    grd.write(grid_folder("vertical/egm") + "/egm96_15.grd");

    PJ_CONTEXT* context = proj_context_create();
    PJ* peer = proj_create(context, ("+proj=vgridshift +grids=" + source).c_str());
    ASSERT_NE(peer, nullptr);
    std::mt19937 engine(88);
    std::uniform_real_distribution<double> lon(-180.0, 180.0);
    std::uniform_real_distribution<double> lat(-89.0, 89.0);
    std::vector<double> points;
    for (int i = 0; i < 1000; ++i) {
        points.push_back(lon(engine));
        points.push_back(lat(engine));
    }
    const Verttran transformation = grid_verttran("EGM96", "Dataset_egm96_15", 0, 1);
    std::vector<double> heights(1000, 50.0);
    ASSERT_EQ(convert(transformation, true, points, heights), 1000);
    for (int i = 0; i < 1000; ++i) {
        const PJ_COORD expected
            = proj_trans(peer, PJ_FWD, proj_coord(points[2 * i] * degree, points[2 * i + 1] * degree, 50.0, 0.0));
        EXPECT_NEAR(heights[i], expected.lpz.z, 1e-4) << points[2 * i] << " " << points[2 * i + 1];
    }
    proj_destroy(peer);
    proj_context_destroy(context);
}

// An extent is placed like the points, within 180° of the grid's central
// longitude: west of Greenwich it meets a 0°-360° grid, also across the
// grid's seam; only an extent off the grid's latitudes or longitudes misses.
TEST(Vertical_grids, an_extent_west_of_greenwich_meets_a_grid_from_0_to_360)
{
    write_egm96("extent_coarse", -90.0, 90.0, 0.0, 360.0, 30.0, plane, false);
    write_egm96("extent_europe", 30.0, 60.0, 0.0, 40.0, 10.0, plane, false);
    struct Case
    {
        const char* dataset;
        double west, south, east, north;
        int expected;
    };
    const Case cases[] = {
        { "Dataset_extent_coarse", -20.0, 10.0, -10.0, 20.0, 1 },
        { "Dataset_extent_coarse", -10.0, 10.0, 10.0, 20.0, 1 },
        { "Dataset_extent_coarse", -200.0, 10.0, 200.0, 20.0, 1 },
        { "Dataset_extent_europe", -20.0, 40.0, -10.0, 50.0, -2 },
        { "Dataset_extent_europe", 370.0, 40.0, 380.0, 50.0, 1 },
        { "Dataset_extent_europe", 10.0, 70.0, 20.0, 80.0, -2 },
    };
    const pe_vtmethod_def* entry = pe_vtmethlist_entry_by_code(129661);
    for (const Case& c : cases) {
        const double extent[6] = { c.west, c.south, c.east, c.north, 0.0, degree };
        pe_coef_block block {};
        EXPECT_EQ(entry->load(&block, c.dataset, 0, 1, extent), c.expected)
            << c.dataset << " " << c.west << " " << c.east;
        entry->unload(&block);
    }
}

// A grid loaded with an extent keeps the cells it meets and two more on each
// side: points inside it get the heights of the whole grid for every window
// size, from memory or disk and either row order, and a point well outside
// converts nothing. The spline type keeps the whole grid.
TEST(Vertical_grids, an_extent_clips_the_grid_and_keeps_the_heights_inside_it)
{
    const Surface wavy = [](double lon, double lat) { return 20.0 * std::sin(lon / 17.0) * std::cos(lat / 11.0); };
    write_egm96("clipped_egm", -90.0, 90.0, 0.0, 360.0, 2.0, wavy, false);
    write_vtd("clipped_vtd", { 91, 61, -100.0, 10.0, 0.5, 1 }, wavy, true);
    struct Case
    {
        const char* method;
        const char* dataset;
        double west, south, east, north; // the extent
        std::vector<double> inside;
        std::vector<double> outside;
    };
    const Case cases[] = {
        { "EGM96", "Dataset_clipped_egm", -30.0, 20.0, -12.0, 41.0, { -30.0, 20.0, -12.0, 41.0, -21.3, 33.7 },
            { -60.0, 30.0 } },
        { "VTGridFile", "Dataset_clipped_vtd", -93.0, 13.0, -81.0, 27.0, { -93.0, 13.0, -81.0, 27.0, -87.2, 21.9 },
            { -60.0, 30.0 } },
    };
    for (const Case& c : cases)
        for (int type : { 2, 3, 4 })
            for (int flag : { 1, 0 }) {
                SCOPED_TRACE(
                    std::string(c.dataset) + " type " + std::to_string(type) + " flag " + std::to_string(flag));
                const pe_vtmethod_def* entry
                    = pe_vtmethlist_entry_by_code(std::string(c.method) == "EGM96" ? 129661 : 129600);
                const double extent[6]
                    = { c.west * degree, c.south * degree, c.east * degree, c.north * degree, 0.0, 1.0 };
                const auto heights_with = [&](const double* limits, const std::vector<double>& points, int expected) {
                    const Verttran transformation = grid_verttran(c.method, c.dataset, type, flag);
                    pe_coef_block* block = pe_coef_block_new();
                    EXPECT_EQ(entry->load(block, c.dataset, type, flag, limits), 1);
                    pe_verttran_release(transformation.get());
                    transformation->setup.block = block;
                    transformation->setup.state.store(PE_COEF_READY);
                    std::vector<double> heights(points.size() / 2, 100.0);
                    EXPECT_EQ(convert(transformation, true, points, heights), expected);
                    return heights;
                };
                const std::vector<double> whole = heights_with(nullptr, c.inside, 3);
                const std::vector<double> clipped = heights_with(extent, c.inside, 3);
                for (std::size_t i = 0; i < whole.size(); ++i)
                    EXPECT_NEAR(clipped[i], whole[i], 1e-5) << i;
                heights_with(extent, c.outside, 0);
            }
}

} // namespace pe_vertical_grids_test
