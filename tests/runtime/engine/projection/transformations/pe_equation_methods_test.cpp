// The equation methods called through their list entries, beside PROJ
// pipelines (cart and helmert, molodensky, geogoffset) on random points.

#include "projection/core/pe_errors.h"
#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_parameter.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace pe_equation_methods_test {

constexpr double pi = 3.141592653589793;
constexpr double degree = pi / 180.0;
constexpr double arc_second = 4.84813681109536e-6;

const double clarke[2] = { 6378206.4, (2.0 - 1.0 / 294.9786982) / 294.9786982 };
const double wgs84[2] = { 6378137.0, (2.0 - 1.0 / 298.257223563) / 298.257223563 };

struct Peer
{
    PJ_CONTEXT* context = proj_context_create();
    PJ* operation = nullptr;

    explicit Peer(const std::string& definition) { operation = proj_create(context, definition.c_str()); }
    ~Peer()
    {
        proj_destroy(operation);
        proj_context_destroy(context);
    }

    // {lon, lat} radians and a height through the pipeline.
    PJ_COORD run(double lon, double lat, double h, PJ_DIRECTION direction) const
    {
        return proj_trans(operation, direction, proj_coord(lon, lat, h, 0.0));
    }
};

std::vector<double> random_points(int count, double lat_limit = 80.0)
{
    std::mt19937 engine(88);
    std::uniform_real_distribution<double> lon(-180.0, 180.0);
    std::uniform_real_distribution<double> lat(-lat_limit, lat_limit);
    std::vector<double> points;
    for (int i = 0; i < count; ++i) {
        points.push_back(lon(engine) * degree);
        points.push_back(lat(engine) * degree);
    }
    return points;
}

struct Case
{
    int code;
    std::vector<double> values; // 16 converted values
    std::string peer;
};

std::string number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::vector<double> values_of(std::initializer_list<double> first)
{
    std::vector<double> values(first);
    values.resize(16, 0.0);
    return values;
}

const double tx = -87.0, ty = -98.0, tz = -121.0;
const double rx = 0.59, ry = -0.32, rz = 1.2, ds = 3.1; // arc-seconds, ppm

std::string cart_helmert(const std::string& helmert)
{
    return "+proj=pipeline +step +proj=cart +a=6378206.4 +rf=294.9786982 +step +proj=helmert " + helmert
        + " +step +inv +proj=cart +ellps=WGS84";
}

std::vector<Case> cases()
{
    const std::string translation = "+x=" + number(tx) + " +y=" + number(ty) + " +z=" + number(tz);
    const std::string seven = translation + " +rx=" + number(rx) + " +ry=" + number(ry) + " +rz=" + number(rz)
        + " +s=" + number(ds) + " +exact";
    const std::vector<double> helmert
        = values_of({ tx, ty, tz, rx * arc_second, ry * arc_second, rz * arc_second, ds * 1e-6 });
    const double da = wgs84[0] - clarke[0];
    const double df = 1.0 / 298.257223563 - 1.0 / 294.9786982;
    const std::string molodensky = "+proj=molodensky +a=6378206.4 +rf=294.9786982 +da=" + number(da)
        + " +df=" + number(df) + " +dx=" + number(tx) + " +dy=" + number(ty) + " +dz=" + number(tz);
    return {
        { 9603, values_of({ tx, ty, tz }), cart_helmert(translation) },
        { 9607, helmert, cart_helmert(seven + " +convention=coordinate_frame") },
        { 109607, helmert, cart_helmert(seven + " +convention=coordinate_frame") },
        // Position_Vector is Coordinate_Frame with the rotations negated (the
        // full matrix of the negated angles, which PROJ's position-vector
        // matrix, a transpose, meets only to first order).
        { 9606, helmert,
            cart_helmert(translation + " +rx=" + number(-rx) + " +ry=" + number(-ry) + " +rz=" + number(-rz)
                + " +s=" + number(ds) + " +exact +convention=coordinate_frame") },
        { 9604, values_of({ tx, ty, tz }), molodensky },
        { 9605, values_of({ tx, ty, tz }), molodensky + " +abridged" },
    };
}

// Forward on random points and heights beside the peer, to 1e-9° and 0.1 mm;
// the reverse of the Helmert family returns to the start.
TEST(Equation_methods, agree_with_proj)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.code);
        const pe_method_def* entry = pe_methlist_entry_by_code(c.code);
        ASSERT_NE(entry, nullptr);
        const Peer peer(c.peer);
        ASSERT_NE(peer.operation, nullptr) << c.peer;
        std::vector<double> points = random_points(200);
        const std::vector<double> start = points;
        std::vector<double> heights(100 * 2);
        for (std::size_t i = 0; i < heights.size(); ++i)
            heights[i] = -100.0 + 17.0 * static_cast<double>(i % 50);
        const std::vector<double> start_heights = heights;
        ASSERT_EQ(entry->forward(nullptr, clarke, wgs84, c.values.data(), 200, points.data(), heights.data()), 200);
        for (int i = 0; i < 200; ++i) {
            const PJ_COORD expected = peer.run(start[2 * i], start[2 * i + 1], start_heights[i], PJ_FWD);
            EXPECT_NEAR(points[2 * i] / degree, expected.lpz.lam / degree, 1e-9) << i;
            EXPECT_NEAR(points[2 * i + 1] / degree, expected.lpz.phi / degree, 1e-9) << i;
            EXPECT_NEAR(heights[i], expected.lpz.z, 1e-4) << i;
        }
        if (c.code == 9604 || c.code == 9605)
            continue; // one step at the target point: no exact way back
        ASSERT_EQ(entry->inverse(nullptr, clarke, wgs84, c.values.data(), 200, points.data(), heights.data()), 200);
        for (int i = 0; i < 400; ++i)
            EXPECT_NEAR(points[i], start[i], 1e-12) << i;
    }
}

// Heights enter the full Molodensky's Δφ and Δλ only; a null height array
// counts as 0 and receives nothing; the reverse is one step, not a round trip.
TEST(Equation_methods, molodensky_heights_and_reverse)
{
    const std::vector<double> values = values_of({ tx, ty, tz });
    for (int code : { 9604, 9605 }) {
        SCOPED_TRACE(code);
        const pe_method_def* entry = pe_methlist_entry_by_code(code);
        double low[] = { 0.3, 0.7 };
        double high[] = { 0.3, 0.7 };
        double none[] = { 0.3, 0.7 };
        double zero = 0.0;
        double height = 5000.0;
        entry->forward(nullptr, clarke, wgs84, values.data(), 1, low, &zero);
        entry->forward(nullptr, clarke, wgs84, values.data(), 1, high, &height);
        entry->forward(nullptr, clarke, wgs84, values.data(), 1, none, nullptr);
        EXPECT_EQ(none[0], low[0]);
        EXPECT_EQ(none[1], low[1]);
        if (code == 9604)
            EXPECT_NE(high[1], low[1]);
        else
            EXPECT_EQ(high[1], low[1]);
        entry->inverse(nullptr, clarke, wgs84, values.data(), 1, none, nullptr);
        EXPECT_NE(none[1], 0.7);
        EXPECT_NEAR(none[1], 0.7, 1e-7);
        // At a pole the longitude stays.
        double pole[] = { 0.4, pi / 2.0 };
        entry->forward(nullptr, clarke, wgs84, values.data(), 1, pole, nullptr);
        EXPECT_EQ(pole[0], 0.4);
    }
}

// A second of arc about Z moves (0°, 0°) about 31 m west in the coordinate-
// frame sense; Position_Vector with the rotations negated and Bursa_Wolf give
// Coordinate_Frame's results; a rotation of degrees still round-trips.
TEST(Equation_methods, helmert_family)
{
    std::vector<double> values = values_of({ 0, 0, 0, 0, 0, arc_second, 0 });
    double point[] = { 0.0, 0.0 };
    pe_methlist_entry_by_code(9607)->forward(nullptr, wgs84, wgs84, values.data(), 1, point, nullptr);
    EXPECT_NEAR(point[0] * wgs84[0], -30.92, 0.01);

    const std::vector<double> frame = values_of({ tx, ty, tz, 5 * degree, -7 * degree, 11 * degree, 2e-5 });
    std::vector<double> vector = frame;
    vector[3] = -vector[3];
    vector[4] = -vector[4];
    vector[5] = -vector[5];
    std::vector<double> a = random_points(50);
    std::vector<double> b = a;
    std::vector<double> c = a;
    const std::vector<double> start = a;
    pe_methlist_entry_by_code(9607)->forward(nullptr, clarke, wgs84, frame.data(), 50, a.data(), nullptr);
    pe_methlist_entry_by_code(109607)->forward(nullptr, clarke, wgs84, frame.data(), 50, b.data(), nullptr);
    pe_methlist_entry_by_code(9606)->forward(nullptr, clarke, wgs84, vector.data(), 50, c.data(), nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, c);
    EXPECT_EQ(vector[3], -frame[3]); // the caller's values stay as they were
    // The way back needs the heights the rotation gave (tens of kilometres).
    std::vector<double> d = start;
    std::vector<double> heights(50, 0.0);
    pe_methlist_entry_by_code(9607)->forward(nullptr, clarke, wgs84, frame.data(), 50, d.data(), heights.data());
    pe_methlist_entry_by_code(9607)->inverse(nullptr, clarke, wgs84, frame.data(), 50, d.data(), heights.data());
    for (int i = 0; i < 100; ++i)
        EXPECT_NEAR(d[i], start[i], 1e-11) << i;
    for (double h : heights)
        EXPECT_NEAR(h, 0.0, 1e-4);
}

// About its origin Molodensky-Badekas is the Helmert of the shifted
// translation; without rotation and scale it ignores the origin.
TEST(Equation_methods, molodensky_badekas_about_its_origin)
{
    const double origin[3] = { 4000000.0, 300000.0, 4900000.0 };
    std::vector<double> badekas = values_of(
        { tx, ty, tz, 0.1 * arc_second, -0.1 * arc_second, 0.2 * arc_second, 5e-6, origin[0], origin[1], origin[2] });
    // PROJ's molobadekas takes the small-angle matrix: rotations small enough
    // for its difference from the full one to stay below 1e-9°.
    std::string definition = "+proj=pipeline +step +proj=cart +a=6378206.4 +rf=294.9786982 +step +proj=molobadekas +x="
        + number(tx) + " +y=" + number(ty) + " +z=" + number(tz)
        + " +rx=0.1 +ry=-0.1 +rz=0.2 +s=5 +convention=coordinate_frame +px=" + number(origin[0])
        + " +py=" + number(origin[1]) + " +pz=" + number(origin[2]) + " +step +inv +proj=cart +ellps=WGS84";
    const Peer peer(definition);
    std::vector<double> points = random_points(50);
    const std::vector<double> start = points;
    ASSERT_EQ(
        pe_methlist_entry_by_code(9636)->forward(nullptr, clarke, wgs84, badekas.data(), 50, points.data(), nullptr),
        50);
    ASSERT_NE(peer.operation, nullptr);
    for (int i = 0; i < 50; ++i) {
        const PJ_COORD expected = peer.run(start[2 * i], start[2 * i + 1], 0.0, PJ_FWD);
        EXPECT_NEAR(points[2 * i] / degree, expected.lpz.lam / degree, 1e-9) << i;
        EXPECT_NEAR(points[2 * i + 1] / degree, expected.lpz.phi / degree, 1e-9) << i;
    }
    std::vector<double> heights(50, 0.0);
    points = start;
    pe_methlist_entry_by_code(9636)->forward(nullptr, clarke, wgs84, badekas.data(), 50, points.data(), heights.data());
    pe_methlist_entry_by_code(9636)->inverse(nullptr, clarke, wgs84, badekas.data(), 50, points.data(), heights.data());
    for (int i = 0; i < 100; ++i)
        EXPECT_NEAR(points[i], start[i], 1e-12);

    const std::vector<double> plain = values_of({ tx, ty, tz, 0, 0, 0, 0, origin[0], origin[1], origin[2] });
    std::vector<double> a = random_points(20);
    std::vector<double> b = a;
    pe_methlist_entry_by_code(9636)->forward(nullptr, clarke, wgs84, plain.data(), 20, a.data(), nullptr);
    pe_methlist_entry_by_code(9603)->forward(nullptr, clarke, wgs84, plain.data(), 20, b.data(), nullptr);
    for (int i = 0; i < 40; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-14);
}

// Every missing parameter is reported; the record keeps the first.
TEST(Equation_methods, valid_reports_each_missing_parameter)
{
    pe_parameter* none[16] = {};
    pe_err err {};
    EXPECT_EQ(pe_methlist_entry_by_code(9636)->valid(none, "T", &err), 0);
    EXPECT_EQ(err.code, 347);
    EXPECT_STREQ(err.message, "Missing parameter: X_Axis_Translation");
    pe_parameter* slots[16] = {};
    EXPECT_EQ(pe_methlist_entry_by_code(9636)->parameters(slots), 10);
    EXPECT_EQ(pe_methlist_entry_by_code(9636)->valid(slots, "T", nullptr), 1);
    for (pe_parameter*& slot : slots)
        pe_parameter_free(slot);
    EXPECT_EQ(pe_methlist_entry_by_code(109600)->parameters(slots), 0);
    EXPECT_EQ(pe_methlist_entry_by_code(109600)->valid(none, "T", nullptr), 1);
    EXPECT_EQ(pe_methlist_entry_by_code(9603)->available(none), 1);
}

} // namespace pe_equation_methods_test
