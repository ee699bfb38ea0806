// The wave effect: sine points and offsets, the square wave's vertices,
// rings, unchanged paths and the unseeded irregular wave's bounds.

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/operators/Operator_wave_cursor.h"

#include "carto_shapes.h"
#include "effect_runs.h"

#include "geometry/base/Geometry_type.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Operator_wave_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Testing::Path;
using Testing::Paths;

constexpr double pi = 3.141592653589793;

// Waveform 0 is the sine, 1 the square, 2 the triangle and 3 the irregular wave. The seed is the
// same in all runs.
std::shared_ptr<Geometry::Geometry> wave_of(
    std::shared_ptr<Geometry::Geometry> input, double period, double amplitude, int waveform)
{
    const auto results = Testing::run_effect(22, { std::move(input) }, [&](Geometric_effect& effect) {
        effect.set_double(Operator_wave_cursor::period_property, period);
        effect.set_double(Operator_wave_cursor::amplitude_property, amplitude);
        effect.set_int(Operator_wave_cursor::waveform_property, waveform);
        effect.set_int(Operator_wave_cursor::seed_property, 7);
    });
    EXPECT_EQ(results.size(), 1u);
    // at() throws on an empty list, so a missing result fails the test instead of reading out of
    // range.
    return results.at(0);
}

// For inputs of one path. A wave that split the path would be reported here.
Path only_path(const std::shared_ptr<Geometry::Geometry>& geometry)
{
    const Paths paths = Testing::paths_of(static_cast<const Geometry::Multi_path&>(*geometry));
    EXPECT_EQ(paths.size(), 1u);
    return paths.at(0);
}

TEST(Operator_wave, sine_points_every_sixteenth_period_with_the_fitted_phase)
{
    // Negative amplitude reads as its absolute value.
    for (const double amplitude : { 4.0, -4.0 }) {
        const Path wave = only_path(wave_of(Testing::polyline_of({ { { 0, 0 }, { 100, 0 } } }), 10, amplitude, 0));
        // Points lie 10 / 16 = 0.625 apart, so 100 holds 160 steps.
        ASSERT_GE(wave.size(), 161u);
        EXPECT_EQ(wave.front(), Geometry::Point_2D(0, 0));
        // The first and last vertices are left out, as they are the line's own ends and are
        // checked exactly.
        for (std::size_t k = 1; k + 1 < wave.size(); ++k) {
            EXPECT_NEAR(wave[k].x, 0.625 * static_cast<double>(k), 1e-9) << k;
            // An amplitude of 4 swings 2 to each side. The phase counts from k - 1, so k = 1 gives
            // y = 0 at x = 0.625, and k = 17 gives 2 sin(160 pi / 161), about 0.039. Over the line
            // the phase covers 10 pi, so one period of 10 is half a sine.
            EXPECT_NEAR(wave[k].y, 2 * std::sin(10 * pi * static_cast<double>(k - 1) / 161), 1e-9) << k;
        }
        EXPECT_EQ(wave.back(), Geometry::Point_2D(100, 0));
    }
}

// Each side lasts one period of 10 at a height of 2, so a full repeat takes 20 and the line of 40
// holds two. The wave touches the line again at (20, 0), where the repeats meet.
TEST(Operator_wave, square_wave_steps_a_period_each_side)
{
    const Path wave = only_path(wave_of(Testing::polyline_of({ { { 0, 0 }, { 40, 0 } } }), 10, 4, 1));
    const Path expected { { 0, 0 }, { 0, 2 }, { 10, 2 }, { 10, -2 }, { 20, -2 }, { 20, 0 }, { 20, 2 }, { 30, 2 },
        { 30, -2 }, { 40, -2 }, { 40, 0 } };
    EXPECT_TRUE(Testing::paths_near({ wave }, { expected }, 1e-9));
}

// A full cycle is 20 long, twice the period, with peaks a quarter and three quarters along it, at
// 5 and 15. The crossing at 10 lies on a straight stretch and gets no vertex.
TEST(Operator_wave, triangle_wave_peaks_at_quarter_periods)
{
    const Path wave = only_path(wave_of(Testing::polyline_of({ { { 0, 0 }, { 40, 0 } } }), 10, 4, 2));
    const Path expected { { 0, 0 }, { 5, 2 }, { 15, -2 }, { 20, 0 }, { 25, 2 }, { 35, -2 }, { 40, 0 } };
    EXPECT_TRUE(Testing::paths_near({ wave }, { expected }, 1e-9));
}

// The result must equal the input exactly, corner included. A period of 1e-300 is finite and
// positive, but the points it asks for on a length of 60 could never be stored.
TEST(Operator_wave, unusable_parameters_return_the_path_unchanged)
{
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 30, 0 }, { 30, 30 } } });
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double period;
        double amplitude;
    } rows[] = { { 10, 0 }, { 0, 4 }, { nan, 4 }, { 10, nan }, { inf, 4 }, { 10, -inf }, { 1e-300, 4 } };
    for (const auto& row : rows)
        EXPECT_EQ(only_path(wave_of(line, row.period, row.amplitude, 0)), Testing::paths_of(*line)[0])
            << row.period << " " << row.amplitude;
}

// The perimeter of 160 at 0.625 a step makes about 256 points, so more than 100 shows that the
// wave was really drawn and the ring not just handed back.
TEST(Operator_wave, a_ring_stays_a_ring)
{
    const auto ring = Testing::polygon_of({ { { 0, 0 }, { 0, 40 }, { 40, 40 }, { 40, 0 } } });
    const auto wave = wave_of(ring, 10, 4, 0);
    EXPECT_EQ(wave->get_type(), Geometry::Geometry_type::Polygon);
    EXPECT_GT(only_path(wave).size(), 100u);
}

// Both runs pass the same seed and must still differ, so the seed does not fix this wave. The line
// lies on y = 0, which makes |y| the offset itself. The bound is the full amplitude of 4, not the
// half that the sine keeps to.
TEST(Operator_wave, the_irregular_wave_differs_between_drawings_and_stays_within_its_amplitude)
{
    const auto line = Testing::polyline_of({ { { 0, 0 }, { 200, 0 } } });
    const Path first = only_path(wave_of(line, 10, 4, 3));
    const Path second = only_path(wave_of(line, 10, 4, 3));
    EXPECT_NE(first, second);
    for (const Path* wave : { &first, &second })
        for (const auto& point : *wave)
            EXPECT_LE(std::abs(point.y), 4.0);
}

} // namespace Operator_wave_test
