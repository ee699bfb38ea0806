// Fuller's icosahedral net: faces and pieces forward, the triangle search and
// Newton's inverse, the codes, the forced face's far side, and the check,
// properties, extent and projected outlines.

#include "projection_fixture.h"

#include "projection/core/pe_errors.h"
#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_parameter.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace pe_fuller_test {

using namespace projection_fixture;

constexpr double pi = 3.141592653589793;
constexpr double a = 6378137.0;
// Here the squared eccentricity is not 0, so the round trips below also exercise the ellipsoidal
// case.
const double spheroid[2] = { a, 0.0066943799901413165 };

// Builds the 16 values the method's functions take: the option in the last slot and 0 in the
// others, which leaves the remaining parameters at zero.
std::vector<double> values_for(double option)
{
    std::vector<double> values(16, 0.0);
    values[15] = option;
    return values;
}

TEST(Pe_fuller, whole_net_returns_every_point)
{
    const Method m("Fuller");
    std::vector<double> values = values_for(0);
    // The fixed seed gives the same 2000 points on each run, so a failure can be repeated.
    std::mt19937 random(92);
    std::uniform_real_distribution<double> lon(-pi, pi);
    // The sine of the latitude is drawn evenly and turned back by asin, which spreads the points
    // evenly over the sphere; evenly drawn latitudes would crowd them at the poles.
    std::uniform_real_distribution<double> z(-1.0, 1.0);
    std::vector<double> points;
    for (int i = 0; i < 2000; ++i) {
        points.push_back(lon(random));
        points.push_back(std::asin(z(random)));
    }
    // Forward and inverse both work in place, so the input has to be copied before the first call
    // to have something to compare with.
    const std::vector<double> given = points;
    const int n = static_cast<int>(points.size() / 2);
    ASSERT_EQ(m.def->forward(spheroid, values.data(), n, points.data(), nullptr, nullptr), n);
    ASSERT_EQ(m.def->inverse(spheroid, values.data(), n, points.data(), nullptr, nullptr), n);
    double worst = 0.0;
    for (int i = 0; i < n; ++i) {
        double d = std::fabs(points[2 * i] - given[2 * i]);
        // Takes the shorter way round, then scales by the cosine of the latitude to turn the
        // difference into an arc. For longitudes 3.14 and −3.14 the raw difference is 6.28, and 2π
        // − 6.28 leaves about 0.0032.
        d = std::fmin(d, 2 * pi - d) * std::cos(given[2 * i + 1]);
        worst = std::fmax(worst, std::fmax(d, std::fabs(points[2 * i + 1] - given[2 * i + 1])));
    }
    // In radians; on this spheroid 1e-12 is about six micrometres.
    EXPECT_LT(worst, 1e-12);
}

TEST(Pe_fuller, face_centre_lands_on_its_piece_offset_and_poles_come_back_at_180)
{
    const Method m("Fuller");
    std::vector<double> values = values_for(0);
    // The centre of face 1, the same point the forced-face test below measures its angles from.
    double p[2] = { 0.5064955821866585, -0.2309616470581348 };
    ASSERT_EQ(m.def->forward(spheroid, values.data(), 1, p, nullptr, nullptr), 1);
    EXPECT_NEAR(p[0], -1.3839358972426132 * a, 1e-6);
    EXPECT_NEAR(p[1], 1.1186220679398926 * a, 1e-6);
    double pole[2] = { 0.3, pi / 2 };
    ASSERT_EQ(m.def->forward(spheroid, values.data(), 1, pole, nullptr, nullptr), 1);
    ASSERT_EQ(m.def->inverse(spheroid, values.data(), 1, pole, nullptr, nullptr), 1);
    // The longitude 0.3 that went in has no meaning at the pole and is not recovered: the inverse
    // must give exactly +π there, not −π.
    EXPECT_EQ(pole[0], pi);
    EXPECT_NEAR(pole[1], pi / 2, 1e-12);
}

TEST(Pe_fuller, codes_remap_the_split_faces_and_hide_the_rest)
{
    const Method m("Fuller");
    // Well inside the eastern half of face 6 on its flat face: piece 21
    // with the whole net, piece 6 under code 106.
    std::vector<double> whole = values_for(0);
    std::vector<double> code106 = values_for(106);
    const double lon = 1.794075293757429;
    const double lat = -1.054751254964798;
    // Points round the centre of face 6: those of its eastern half are drawn
    // on piece 21 of the whole net.
    bool seen21 = false;
    // Walks round the centre in steps of 10° and stops at the first point that the whole net draws
    // on piece 21.
    for (int k = 0; k < 36 && !seen21; ++k) {
        // Dividing the longitude step by cos(lat) keeps the path roughly round on the globe. At
        // this latitude the cosine is about 0.49, so 0.2 of arc needs about 0.41 of longitude.
        double p[2] = { lon + 0.2 * std::cos(k * pi / 18) / std::cos(lat), lat + 0.2 * std::sin(k * pi / 18) };
        // A second copy of the same point, since the whole-net call overwrites p before code 106
        // is tried.
        double q[2] = { p[0], p[1] };
        m.def->forward(spheroid, whole.data(), 1, p, nullptr, nullptr);
        // Piece 21 lies round (−2.49·a, −0.80·a), piece 6 round (3.04·a, −0.16·a).
        if (p[0] < 0.0) {
            seen21 = true;
            m.def->forward(spheroid, code106.data(), 1, q, nullptr, nullptr);
            EXPECT_GT(q[0], 2.0 * a) << "code 106 draws face 6 whole at piece 6";
        }
    }
    // Without this the test could pass with no point ever reaching the comparison inside the loop.
    EXPECT_TRUE(seen21);

    // Codes 25 and −1 are the whole net, as are options beyond int, infinite
    // or NaN (coordinate-system text); 117.0009 is 117.
    const double infinity = std::numeric_limits<double>::infinity();
    // Each of these options must give bit for bit the same coordinates as option 0, hence the
    // exact comparison of the two results. The list covers values whose conversion to int would be
    // undefined in C++.
    for (const double option : { 25.0, -1.0, 2147483648.0, 1e300, infinity, std::nan(""), -1e300, -infinity }) {
        std::vector<double> v = values_for(option);
        double p[2] = { 2.0, 0.3 };
        double q[2] = { 2.0, 0.3 };
        m.def->forward(spheroid, v.data(), 1, p, nullptr, nullptr);
        m.def->forward(spheroid, whole.data(), 1, q, nullptr, nullptr);
        EXPECT_EQ(p[0], q[0]);
        EXPECT_EQ(p[1], q[1]);
    }
    pe_proj_properties record {};
    std::vector<double> v117 = values_for(117.0009);
    m.info->properties(&record, nullptr, spheroid, 1.0, v117.data());
    EXPECT_EQ(record.flags, 0x866u) << "117 sets no bit 9";

    // A point of triangle 24 is not on the whole net.
    double outside[2] = { -2.7 * a, -0.1 * a };
    // A point off the net is left out of the returned count and its coordinates are replaced by
    // NaN.
    EXPECT_EQ(m.def->inverse(spheroid, whole.data(), 1, outside, nullptr, nullptr), 0);
    EXPECT_TRUE(std::isnan(outside[0]));
}

TEST(Pe_fuller, forced_face_leaves_its_far_side_out_of_the_count)
{
    const Method m("Fuller");
    std::vector<double> values = values_for(1);
    // The icosahedron's vertices lie outside every inscribed circle, so the
    // code draws them all with face 1; those more than 90° from its centre
    // have no image on it. A point near face 1 stays.
    const double vertices[12][2]
        = { { -0.09154933611831, 0.04015796681551356 }, { 0.6374205915920295, -0.8744658343327059 },
              { 1.015043447221943, 0.1823405689792388 }, { 0.1838913627782051, 1.129228026040331 },
              { -1.17168013348672, 0.413955888742599 }, { -1.007054978400728, -0.6824237375297829 },
              { -2.957701290811588, -1.129228026040331 }, { 1.969912520103073, -0.4139558887425988 },
              { 2.134537675189065, 0.6824237375297829 }, { -2.504172061997763, 0.8744658343327061 },
              { -2.126549206367851, -0.1823405689792385 }, { 3.050043317471483, -0.04015796681551367 } };
    const double lon1 = 0.5064955821866585;
    const double lat1 = -0.2309616470581348;
    int far = 0;
    for (const auto& v : vertices) {
        // Cosine of the angle between the vertex and the centre of face 1, by the spherical law of
        // cosines. It is negative exactly when the vertex is more than 90° away, which is the case
        // that must have no image.
        const double cos_d = std::sin(lat1) * std::sin(v[1]) + std::cos(lat1) * std::cos(v[1]) * std::cos(v[0] - lon1);
        double q[2] = { v[0], v[1] };
        const int n = m.def->forward(spheroid, values.data(), 1, q, nullptr, nullptr);
        if (cos_d < 0.0) {
            ++far;
            EXPECT_EQ(n, 0);
            EXPECT_TRUE(std::isnan(q[0]) && std::isnan(q[1]));
        } else {
            EXPECT_EQ(n, 1);
        }
    }
    // Makes sure the far-side branch really ran; if no vertex counted as far, its checks would
    // pass without testing anything.
    EXPECT_GE(far, 3);
    double p[4] = { 0, 0, 0.55, -0.2 };
    EXPECT_EQ(m.def->forward(spheroid, values.data(), 1, p + 2, nullptr, nullptr), 1);
    ASSERT_EQ(m.def->inverse(spheroid, values.data(), 1, p + 2, nullptr, nullptr), 1);
    // The forward result is inverted under the same code, so the point must come back to where it
    // started and not on another face.
    EXPECT_NEAR(p[2], 0.55, 1e-12);
    EXPECT_NEAR(p[3], -0.2, 1e-12);
}

TEST(Pe_fuller, check_properties_extent_and_projected_outlines)
{
    const Method m("Fuller");
    pe_parameter* list[16] = {};
    // Fills the zeroed list and returns the number of parameters, here 3; the list passed to valid
    // next is therefore a complete one.
    EXPECT_EQ(m.info->parameters(list), 3);
    pe_err err {};
    EXPECT_EQ(m.def->valid(list, "Net", &err), 1);
    // The reference lets the loop clear each slot after freeing it. It visits the 16 slots, empty
    // ones included, so that the second call to valid sees a list with no parameters and no
    // dangling pointers.
    for (pe_parameter*& p : list) {
        pe_parameter_free(p);
        p = nullptr;
    }
    EXPECT_EQ(m.def->valid(list, "Net", &err), 1);
    // A list without parameters is still accepted, with return value 1, but the error record
    // carries severity 2.
    EXPECT_EQ(err.severity, 2);

    // Pairs of option and expected flags. The words for 5 and 117 differ just in bit 9: 0xA66 xor
    // 0x866 is 0x200.
    const std::pair<double, unsigned> words[] = { { 0, 0x8D66 }, { 5, 0xA66 }, { 117, 0x866 } };
    for (const auto& [option, flags] : words) {
        pe_proj_properties record {};
        std::vector<double> values = values_for(option);
        ASSERT_EQ(m.info->properties(&record, nullptr, spheroid, degree, values.data()), 0);
        EXPECT_EQ(record.flags, flags) << option;
        EXPECT_DOUBLE_EQ(record.value, 85.0);
    }

    // On the unit sphere with no false origin the extent equals the net's own corner coordinates,
    // the numbers that the outline check further down multiplies by the radius.
    Projcs projcs = make("Fuller", { { "False_Easting", 0 }, { "False_Northing", 0 }, { "Option", 0 } }, unit_sphere);
    ASSERT_NE(projcs, nullptr);
    double min[2];
    double max[2];
    ASSERT_EQ(m.info->extent(projcs.get(), min, max), 1);
    EXPECT_EQ(min[0], -3.044658973933749);
    EXPECT_EQ(max[0], 3.044658973933749);
    EXPECT_EQ(min[1], -1.438228373065576);
    EXPECT_EQ(max[1], 1.438228373065576);

    const double unit[2] = { 1.0, 0.0 };
    std::vector<double> one = values_for(1);
    pe_horizon* triangle = m.info->horizon_pcs(unit, one.data());
    ASSERT_NE(triangle, nullptr);
    // Three corners and the closing point. points[6] below is the x of the fourth point, which has
    // to equal that of the first.
    ASSERT_EQ(triangle[0].npoints, 4);
    EXPECT_EQ(triangle[0].points[0], triangle[0].points[6]);
    pe_horizon_array_free(triangle);

    // The inward outline: 0.1 for the earth, 0.01 for the unit sphere; it
    // stays inside the net's corners by the margin.
    for (const double radius : { 1.0, a }) {
        const double margin = radius == 1.0 ? 0.01 : 0.1;
        const double s[2] = { radius, 0.0 };
        std::vector<double> whole = values_for(0);
        pe_horizon* outline = m.info->horizon_pcs(s, whole.data());
        ASSERT_NE(outline, nullptr);
        // Points into the outline array, so it must not be used after the array is freed at the
        // end of the loop body.
        const double* p = outline[0].points;
        const int n = outline[0].npoints;
        EXPECT_EQ(p[0], p[2 * (n - 1)]);
        // Vertex 1's corner of 60° moves 2·margin along −30°.
        EXPECT_NEAR(p[0], -1.9375102561396584 * radius + 2 * margin * std::cos(pi / 6), 1e-9);
        // A corner of 60° inset by the margin moves by margin / sin 30° = 2·margin. Along −30°
        // that is 2·margin·cos 30° in x and −margin in y, so for the earth's 0.1 about 0.173 to
        // the right and 0.1 down.
        EXPECT_NEAR(p[1], 1.438228373065576 * radius - margin, 1e-9);
        for (int i = 0; i < n; ++i)
            EXPECT_LE(std::fabs(p[2 * i]), 3.044658973933749 * radius - margin + 1e-9) << i;
        pe_horizon_array_free(outline);
    }
}

} // namespace pe_fuller_test
