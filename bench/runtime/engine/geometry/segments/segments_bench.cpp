// Same work on both sides: whether each pair meets and where, checked pair by pair against GEOS before timing.
//
// Segments beside their peers: Line::intersect_lines on ten million segment
// pairs (one million distinct pairs, ten passes) beside GEOS's
// GEOSSegmentIntersection_r, the engine at two tolerances: 1e-10 (on
// coordinates up to 100), where both find the same pairs meeting, and 0,
// where the engine answers exactly (main first checks, pair by pair, that
// each finds the pairs GEOS finds and their points within 1e-9); the
// elliptic arc's length, length_to_t and closest point per call, its length
// beside Boost.Math's ellint_2; the Bezier's Romberg length beside
// Boost.Math's 15-point Gauss-Kronrod on the same speed function.

#include "support/Ratio_reporter.h"

#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/segments/Line.h"

#include <benchmark/benchmark.h>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/ellint_2.hpp>
#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Vexa_runtimecore::Geometry;

constexpr int distinct = 1000000;
constexpr int repeats = 10;
// The tolerance at which the engine and GEOS agree on random pairs: far
// below the coordinates' spread, far above their rounding.
constexpr double agreeing_tolerance = 1e-10;

struct Pair
{
    double a[4];
    double b[4];
};

const std::vector<Pair>& pairs()
{
    static const std::vector<Pair> made = [] {
        std::mt19937_64 random(53);
        std::uniform_real_distribution<double> coordinate(0.0, 100.0);
        std::vector<Pair> v(distinct);
        for (Pair& p : v)
            for (int i = 0; i < 4; ++i) {
                p.a[i] = coordinate(random);
                p.b[i] = coordinate(random);
            }
        return v;
    }();
    return made;
}

const std::vector<std::unique_ptr<Line>>& lines()
{
    static const std::vector<std::unique_ptr<Line>> made = [] {
        std::vector<std::unique_ptr<Line>> v;
        v.reserve(std::size_t(distinct) * 2);
        for (const Pair& p : pairs()) {
            v.push_back(std::make_unique<Line>(p.a[0], p.a[1], p.a[2], p.a[3]));
            v.push_back(std::make_unique<Line>(p.b[0], p.b[1], p.b[2], p.b[3]));
        }
        return v;
    }();
    return made;
}

// One pass: the pairs that meet, their points summed so none is skipped.
int engine_pass(double tolerance, double& point_sum)
{
    const auto& v = lines();
    int meeting = 0;
    Point_2D points[2];
    for (std::size_t i = 0; i < v.size(); i += 2)
        if (Line::intersect_lines(*v[i], *v[i + 1], points, nullptr, nullptr, tolerance) > 0) {
            ++meeting;
            point_sum += points[0].x;
        }
    return meeting;
}

int geos_pass(GEOSContextHandle_t context, double& point_sum)
{
    int meeting = 0;
    double x = 0;
    double y = 0;
    for (const Pair& p : pairs())
        if (GEOSSegmentIntersection_r(context, p.a[0], p.a[1], p.a[2], p.a[3], p.b[0], p.b[1], p.b[2], p.b[3], &x, &y)
            == 1) {
            ++meeting;
            point_sum += x;
        }
    return meeting;
}

void engine_intersect_lines(benchmark::State& state, double tolerance)
{
    lines();
    for (auto _ : state) {
        int sum = 0;
        double point_sum = 0;
        for (int k = 0; k < repeats; ++k)
            sum += engine_pass(tolerance, point_sum);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(point_sum);
    }
}

void geos_segment_intersection(benchmark::State& state)
{
    pairs();
    GEOSContextHandle_t context = GEOS_init_r();
    for (auto _ : state) {
        int sum = 0;
        double point_sum = 0;
        for (int k = 0; k < repeats; ++k)
            sum += geos_pass(context, point_sum);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(point_sum);
    }
    GEOS_finish_r(context);
}

// Pair by pair, the engine at the tolerance must find the pairs GEOS finds
// meeting, and their points, or the times compare different work.
bool same_pairs_meet(double tolerance)
{
    GEOSContextHandle_t context = GEOS_init_r();
    const auto& v = lines();
    int meeting = 0;
    int disagreeing = 0;
    double farthest = 0;
    Point_2D points[2];
    for (int i = 0; i < distinct; ++i) {
        const Pair& p = pairs()[std::size_t(i)];
        double x = 0;
        double y = 0;
        const bool geos_meet
            = GEOSSegmentIntersection_r(context, p.a[0], p.a[1], p.a[2], p.a[3], p.b[0], p.b[1], p.b[2], p.b[3], &x, &y)
            == 1;
        const bool engine_meet
            = Line::intersect_lines(*v[2 * i], *v[2 * i + 1], points, nullptr, nullptr, tolerance) > 0;
        if (geos_meet != engine_meet) {
            ++disagreeing;
        } else if (geos_meet) {
            ++meeting;
            farthest = std::max(farthest, std::hypot(points[0].x - x, points[0].y - y));
        }
    }
    GEOS_finish_r(context);
    std::printf("tolerance %g: %d of %d pairs meet on both sides, %d on one side only; points at most %.3g apart\n",
        tolerance, meeting, distinct, disagreeing, farthest);
    return disagreeing == 0 && farthest <= 1e-9;
}

void make_arc(Elliptic_arc& arc)
{
    arc.construct_from_center_angles(3.0, 0.6, { 1, 2 }, 0.3, 2.4, 0.5);
}

void engine_arc_length(benchmark::State& state)
{
    Elliptic_arc arc;
    make_arc(arc);
    arc.get_cached_ellipse_data();
    for (auto _ : state)
        benchmark::DoNotOptimize(arc.calculate_length_2D());
}

void boost_ellint_2_arc_length(benchmark::State& state)
{
    const double k = std::sqrt(1.0 - 0.6 * 0.6);
    const double half_pi = std::acos(0.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            3.0 * (boost::math::ellint_2(k, 0.3 + 2.4 + half_pi) - boost::math::ellint_2(k, 0.3 + half_pi)));
}

void engine_arc_length_to_t(benchmark::State& state)
{
    Elliptic_arc arc;
    make_arc(arc);
    const double length = arc.calculate_length_2D() * 0.37;
    for (auto _ : state)
        benchmark::DoNotOptimize(arc.length_to_t(length));
}

void engine_arc_closest_point(benchmark::State& state)
{
    Elliptic_arc arc;
    make_arc(arc);
    for (auto _ : state)
        benchmark::DoNotOptimize(arc.get_closest_coordinate({ 4.0, 5.0 }, false));
}

void make_bezier(Cubic_bezier& curve)
{
    curve.set_start_xy(0, 0);
    curve.set_end_xy(3, 0);
    curve.set_control_points({ 1, 2 }, { 2, -2 });
}

void engine_bezier_length(benchmark::State& state)
{
    Cubic_bezier curve;
    make_bezier(curve);
    const auto data = curve.get_cached_curve_data();
    for (auto _ : state) {
        data->length = std::nan(""); // measure the integration, not the cached answer
        benchmark::DoNotOptimize(curve.calculate_sub_length(0.0, 1.0));
    }
}

void boost_gauss_kronrod_bezier_length(benchmark::State& state)
{
    Cubic_bezier curve;
    make_bezier(curve);
    const auto data = curve.get_cached_curve_data();
    auto speed = [&](double t) {
        const Point_2D d = curve.derivative(t, 1);
        return std::hypot(d.x, d.y);
    };
    for (auto _ : state) {
        double total = 0.0;
        for (std::size_t i = 0; i + 1 < data->split_parameters.size(); ++i)
            total += boost::math::quadrature::gauss_kronrod<double, 15>::integrate(
                speed, data->split_parameters[i], data->split_parameters[i + 1], 15, 5.7e-14);
        benchmark::DoNotOptimize(total);
    }
}

} // namespace

BENCHMARK_CAPTURE(engine_intersect_lines, agreeing_tolerance, agreeing_tolerance)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(engine_intersect_lines, tolerance_0, 0.0)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_segment_intersection)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_arc_length);
BENCHMARK(boost_ellint_2_arc_length);
BENCHMARK(engine_arc_length_to_t);
BENCHMARK(engine_arc_closest_point);
BENCHMARK(engine_bezier_length);
BENCHMARK(boost_gauss_kronrod_bezier_length);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!same_pairs_meet(agreeing_tolerance) || !same_pairs_meet(0.0)) {
        std::fprintf(stderr, "the engine and GEOS disagree on which segments meet\n");
        return 1;
    }
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "engine_intersect_lines/agreeing_tolerance", "geos_segment_intersection" },
        { "engine_intersect_lines/tolerance_0", "geos_segment_intersection" },
        { "engine_arc_length", "boost_ellint_2_arc_length" },
        { "engine_bezier_length", "boost_gauss_kronrod_bezier_length" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
