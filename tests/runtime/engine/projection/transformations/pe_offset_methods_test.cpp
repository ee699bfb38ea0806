// Offsets, longitude rotation, pass-through, the vertical offsets and the
// parametric plane methods, called through their list entries.

#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_array.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <vector>

namespace pe_offset_methods_test {

constexpr double pi = 3.141592653589793;
constexpr double degree = pi / 180.0;
constexpr double arc_second = 4.84813681109536e-6;
const double wgs84[2] = { 6378137.0, (2.0 - 1.0 / 298.257223563) / 298.257223563 };

// Fills the 16-slot value array the list entries read, leaving each slot not named at 0. The write
// by index is unchecked, so a slot must lie in 0 to 15.
std::vector<double> values_of(std::initializer_list<std::pair<int, double>> set)
{
    std::vector<double> values(16, 0.0);
    for (const auto& [slot, value] : set)
        values[slot] = value;
    return values;
}

// Beside PROJ's geogoffset; past a pole the latitude stops there and the
// longitude keeps its shift; past 180° it comes back into range.
TEST(Offset_methods, geographic_offset)
{
    const pe_method_def* entry = pe_methlist_entry_by_code(9619);
    // Slot 10 carries the longitude shift and slot 11 the latitude shift, both in radians. They
    // equal the peer's +dlon=36 and +dlat=-18, which PROJ reads as arc-seconds.
    const std::vector<double> values = values_of({ { 10, 36.0 * arc_second }, { 11, -18.0 * arc_second } });
    PJ_CONTEXT* context = proj_context_create();
    PJ* peer = proj_create(context, "+proj=geogoffset +dlat=-18 +dlon=36");
    ASSERT_NE(peer, nullptr);
    // Longitude and latitude pairs in radians, far enough from the poles and from 180° that the
    // shifts neither stop nor wrap: -3.0 moves by only about 0.00017.
    double points[] = { 0.2, 0.3, -3.0, -1.2, 1.0, 0.0 };
    const std::vector<double> start(points, points + 6);
    ASSERT_EQ(entry->forward(nullptr, wgs84, wgs84, values.data(), 3, points, nullptr), 3);
    for (int i = 0; i < 3; ++i) {
        const PJ_COORD expected = proj_trans(peer, PJ_FWD, proj_coord(start[2 * i], start[2 * i + 1], 0, 0));
        EXPECT_NEAR(points[2 * i], expected.lp.lam, 1e-9 * degree);
        EXPECT_NEAR(points[2 * i + 1], expected.lp.phi, 1e-9 * degree);
    }
    // Runs on what the forward call left in the array, so it has to follow the comparison with the
    // peer.
    ASSERT_EQ(entry->inverse(nullptr, wgs84, wgs84, values.data(), 3, points, nullptr), 3);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(points[i], start[i], 1e-15);
    proj_destroy(peer);
    proj_context_destroy(context);

    const std::vector<double> far = values_of({ { 10, 2.0 * degree }, { 11, 3.0 * degree } });
    double edge[] = { 179.0 * degree, 89.0 * degree };
    entry->forward(nullptr, wgs84, wgs84, far.data(), 1, edge, nullptr);
    // 179° + 2° = 181° comes back as -179°, while 89° + 3° = 92° stops at exactly 90°.
    EXPECT_NEAR(edge[0], -179.0 * degree, 1e-15);
    EXPECT_EQ(edge[1], pi / 2.0);
    // The inverse subtracts the shifts: -89° - 3° = -92° stops at the south pole, and the
    // longitude still goes from 0° to -2°.
    double south[] = { 0.0, -89.0 * degree };
    entry->inverse(nullptr, wgs84, wgs84, far.data(), 1, south, nullptr);
    EXPECT_EQ(south[1], -pi / 2.0);
    EXPECT_NEAR(south[0], -2.0 * degree, 1e-15);
}

TEST(Offset_methods, rotation_and_pass_through)
{
    const std::vector<double> values = values_of({ { 5, 2.0 * degree } });
    double point[] = { 179.0 * degree, 0.5 };
    const pe_method_def* rotation = pe_methlist_entry_by_code(9601);
    // One function serves both directions, so the inverse slot turns the same way for the same
    // values; going back takes a negated angle in slot 5.
    EXPECT_EQ(rotation->forward, rotation->inverse);
    EXPECT_EQ(rotation->forward(nullptr, wgs84, wgs84, values.data(), 1, point, nullptr), 1);
    EXPECT_NEAR(point[0], -179.0 * degree, 1e-15);
    EXPECT_EQ(point[1], 0.5);
    for (int code : { 109600, 109601 }) {
        // The values still hold the 2° rotation in slot 5, which a pass-through has to ignore.
        double still[] = { 1.0, 0.5 };
        EXPECT_EQ(pe_methlist_entry_by_code(code)->forward(nullptr, wgs84, wgs84, values.data(), 1, still, nullptr), 1);
        EXPECT_EQ(still[0], 1.0);
        EXPECT_EQ(pe_methlist_entry_by_code(code)->inverse(nullptr, wgs84, wgs84, values.data(), 0, still, nullptr), 0);
    }
}

TEST(Vertical_offsets, offset_and_slope)
{
    const pe_vtmethod_def* offset = pe_vtmethlist_entry_by_code(129616);
    // 0.5 and the heights are exact in binary, so the sums can be compared with EXPECT_EQ: 10 +
    // 0.5 = 10.5, and -3 goes to -2.5 and back.
    const std::vector<double> half = values_of({ { 0, 0.5 } });
    double heights[] = { 10.0, -3.0 };
    EXPECT_EQ(offset->forward(nullptr, nullptr, 1.0, 0.0, 1.0, 1.0, half.data(), 2, nullptr, heights), 2);
    EXPECT_EQ(heights[0], 10.5);
    EXPECT_EQ(offset->inverse(nullptr, nullptr, 1.0, 0.0, 1.0, 1.0, half.data(), 2, nullptr, heights), 2);
    EXPECT_EQ(heights[1], -3.0);
    // With no height array there is nothing to convert, so the count is 0 and not 2.
    EXPECT_EQ(offset->forward(nullptr, nullptr, 1.0, 0.0, 1.0, 1.0, half.data(), 2, nullptr, nullptr), 0);

    // Points in degrees (factor to radians); the plane about (10°E, 50°N).
    const pe_vtmethod_def* slope = pe_vtmethlist_entry_by_code(129657);
    // Slot 0 is the offset at the evaluation point, slots 2 and 6 its longitude and latitude, slot
    // 13 the slope northwards and slot 14 the slope eastwards. These angles are already radians,
    // unlike the points, which the degree factor converts.
    const std::vector<double> plane
        = values_of({ { 0, 0.25 }, { 2, 10.0 * degree }, { 6, 50.0 * degree }, { 13, 1e-6 }, { 14, 2e-6 } });
    // In order: the evaluation point itself, 1° east of it, the north pole on the opposite
    // meridian, and the second point again one full turn away.
    double points[] = { 10.0, 50.0, 11.0, 50.0, -170.0, 90.0, -349.0, 50.0 };
    double h[] = { 100.0, 100.0, 100.0, 100.0 };
    ASSERT_EQ(slope->forward(nullptr, wgs84, degree, 0.0, 1.0, 1.0, plane.data(), 4, points, h), 4);
    EXPECT_EQ(h[0], 100.25); // exactly A at the evaluation point
    const double s0 = std::sin(50.0 * degree);
    const double nu = wgs84[0] / std::sqrt(1.0 - wgs84[1] * s0 * s0);
    // The eastward arc is nu · cos 50° · 1°, about 71.7 km, which at 2e-6 raises the height by
    // about 0.143 m.
    EXPECT_NEAR(h[1] - 100.25, nu * 2e-6 * degree * std::cos(50.0 * degree), 1e-12);
    const double rho = wgs84[0] * (1.0 - wgs84[1]) / std::pow(1.0 - wgs84[1] * s0 * s0, 1.5);
    // 40° northwards along the meridian radius rho is about 4449 km, or 4.449 m at 1e-6. The
    // longitudes differ by 180°, but the cosine of the latitude is 0 at the pole and cancels that
    // term.
    EXPECT_NEAR(h[2] - 100.25, rho * 1e-6 * 40.0 * degree, 1e-9); // nothing east-west at the pole
    // -349° - 10° = -359° has to be taken as +1°; unreduced, the eastward term would be 359 times
    // as large with the opposite sign.
    EXPECT_NEAR(h[3], h[1], 1e-9); // -349° is 11°: the short way round
    ASSERT_EQ(slope->inverse(nullptr, wgs84, degree, 0.0, 1.0, 1.0, plane.data(), 4, points, h), 4);
    for (double value : h)
        EXPECT_NEAR(value, 100.0, 1e-12);
}

TEST(Parametric, affine_and_projective)
{
    for (const pe_htmethod_def* entry : { pe_htmethlist_entry_by_code(119624), pe_htmethlist_entry_by_code(119625) }) {
        SCOPED_TRACE(entry->name);
        // The returned array belongs to the test, which frees it at the end of each pass. Its
        // coefficients must map a point exactly onto itself in both directions.
        pe_array* identity = entry->coefficients();
        ASSERT_NE(identity, nullptr);
        EXPECT_STREQ(identity->name, "Coefficients");
        double points[] = { 3.0, -4.0 };
        EXPECT_EQ(entry->forward(nullptr, identity->values, 1, points), 1);
        EXPECT_EQ(entry->inverse(nullptr, identity->values, 1, points), 1);
        EXPECT_EQ(points[0], 3.0);
        EXPECT_EQ(points[1], -4.0);
        pe_array_free(identity);
    }
    const double affine[] = { 1.1, 0.2, 100.0, -0.3, 0.9, -50.0 };
    const double projective[] = { 1.1, 0.2, 100.0, -0.3, 0.9, -50.0, 1e-3, -2e-3 };
    const std::vector<std::pair<const pe_htmethod_def*, const double*>> sets
        = { { pe_htmethlist_entry_by_code(119624), affine }, { pe_htmethlist_entry_by_code(119625), projective } };
    for (const auto& [entry, coefficients] : sets) {
        double points[] = { 3.0, -4.0, 10.0, 20.0 };
        ASSERT_EQ(entry->forward(nullptr, coefficients, 2, points), 2);
        ASSERT_EQ(entry->inverse(nullptr, coefficients, 2, points), 2);
        EXPECT_NEAR(points[0], 3.0, 1e-12);
        EXPECT_NEAR(points[3], 20.0, 1e-12);
    }
    // A singular set changes nothing.
    const double flat[] = { 1.0, 2.0, 5.0, 2.0, 4.0, 6.0, 0.0, 0.0 };
    double points[] = { 3.0, -4.0 };
    // The second row of linear terms is twice the first (1, 2 and 2, 4), so the determinant is 1·4
    // - 2·2 = 0. The inverse then returns 0 and leaves the point alone.
    EXPECT_EQ(pe_htmethlist_entry_by_code(119624)->inverse(nullptr, flat, 1, points), 0);
    EXPECT_EQ(pe_htmethlist_entry_by_code(119625)->inverse(nullptr, flat, 1, points), 0);
    EXPECT_EQ(points[0], 3.0);
    // A point on the vanishing line (w = 0) has no image: the NaN pair, not
    // counted.
    double vanishing[] = { -1000.0, 0.0, 1.0, 1.0 };
    // The last two coefficients form w = 1 + 0.001x - 0.002y. At (-1000, 0) that is 1 - 1 = 0,
    // while (1, 1) gives 0.999, so one point of the two is counted and the failure of the first
    // does not stop the second.
    EXPECT_EQ(pe_htmethlist_entry_by_code(119625)->forward(nullptr, projective, 2, vanishing), 1);
    EXPECT_TRUE(std::isnan(vanishing[0]) && std::isnan(vanishing[1]));
    EXPECT_TRUE(std::isfinite(vanishing[2]));
}

} // namespace pe_offset_methods_test
