// Geodetic densify of 1e5 segments at 10 km beside GeographicLib's
// GeodesicLine positions on the same segments, and a 100 km geodesic buffer
// of a 1e3-vertex polyline (time only: no peer builds geodesic buffers).
// The engine's curve solvers are counted through the linker's --wrap: each
// run reports its inverse and direct solutions per iteration.

#include "support/Ratio_reporter.h"

#include "geometry/construction/geodesic/Geodesic_bufferer.h"
#include "geometry/construction/geodesic/Geodetic_curve_type.h"
#include "geometry/construction/geodesic/Geodetic_densify.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

// Times the engine's geodesic densifying against GeographicLib on one shared random polyline, and
// a geodesic buffer on its own, and reports how many curve solutions a pass costs. The linker
// sends the engine's solver calls to the wrappers, which add to two program-wide counters and pass
// the arguments on unchanged. Each engine benchmark zeroes the counters just before its loop and
// divides them by the iterations after it. The GeographicLib side counts its own calls in local
// variables and reports them under the same names.
long inverse_calls = 0;
long direct_calls = 0;

} // namespace

// The wrapped solvers: counted, then passed to the real ones.
extern "C" {
// With --wrap=X the linker turns undefined references to X into __wrap_X, and references to
// __real_X into X. The mangled names must therefore match the solvers exactly: a change of
// namespace or parameter types changes the symbol, and these declarations and the link options
// have to follow. Calls from inside the object file that defines a solver are not undefined
// references and can go uncounted.
void __real__ZN16Vexa_runtimecore8Geometry16geodesic_inverseEddddddPdS1_S1_(
    double, double, double, double, double, double, double*, double*, double*);
void __real__ZN16Vexa_runtimecore8Geometry15geodesic_directEddddddPdS1_(
    double, double, double, double, double, double, double*, double*);
void __real__Z25pe_great_elliptic_inverseddddddPdS_S_(
    double, double, double, double, double, double, double*, double*, double*);
void __real__Z24pe_great_elliptic_directddddddPdS_(double, double, double, double, double, double, double*, double*);
// Geodesic_direct_line::position(double, double*, double*) const: its object
// comes first, as the member's hidden argument.
void __real__ZNK16Vexa_runtimecore8Geometry20Geodesic_direct_line8positionEdPdS2_(
    const void*, double, double*, double*);
void __wrap__ZN16Vexa_runtimecore8Geometry16geodesic_inverseEddddddPdS1_S1_(
    double a, double e2, double x1, double y1, double x2, double y2, double* s, double* az1, double* az2)
{
    // The counters are plain longs, so the totals are exact only while the solvers run on one
    // thread.
    ++inverse_calls;
    __real__ZN16Vexa_runtimecore8Geometry16geodesic_inverseEddddddPdS1_S1_(a, e2, x1, y1, x2, y2, s, az1, az2);
}
void __wrap__ZN16Vexa_runtimecore8Geometry15geodesic_directEddddddPdS1_(
    double a, double e2, double x1, double y1, double s, double az, double* x2, double* y2)
{
    ++direct_calls;
    __real__ZN16Vexa_runtimecore8Geometry15geodesic_directEddddddPdS1_(a, e2, x1, y1, s, az, x2, y2);
}
void __wrap__Z25pe_great_elliptic_inverseddddddPdS_S_(
    double a, double e2, double x1, double y1, double x2, double y2, double* s, double* az1, double* az2)
{
    ++inverse_calls;
    __real__Z25pe_great_elliptic_inverseddddddPdS_S_(a, e2, x1, y1, x2, y2, s, az1, az2);
}
void __wrap__ZNK16Vexa_runtimecore8Geometry20Geodesic_direct_line8positionEdPdS2_(
    const void* line, double s, double* x2, double* y2)
{
    // A position found on a line object counts as one direct solution, in the same counter as the
    // free direct solvers.
    ++direct_calls;
    __real__ZNK16Vexa_runtimecore8Geometry20Geodesic_direct_line8positionEdPdS2_(line, s, x2, y2);
}
void __wrap__Z24pe_great_elliptic_directddddddPdS_(
    double a, double e2, double x1, double y1, double s, double az, double* x2, double* y2)
{
    ++direct_calls;
    __real__Z24pe_great_elliptic_directddddddPdS_(a, e2, x1, y1, s, az, x2, y2);
}
}

namespace {

// A random walk of steps of about 100 km in degrees, away from the poles and
// the antimeridian.
std::vector<Point_2D> walk(int vertices, double step_degrees, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> heading(0.0, 2.0 * 3.141592653589793);
    std::vector<Point_2D> points { { 0.0, 0.0 } };
    for (int i = 1; i < vertices; ++i) {
        Point_2D next;
        // A step that would leave the box of 170 by 70 degrees is drawn again with a new heading.
        // The previous point lies inside the box, so some heading leads back in and the loop ends;
        // the result has exactly the number of vertices asked for.
        do {
            const double h = heading(random);
            // Steps are equal in degrees, not in metres: 0.9 degrees of longitude is about 100 km
            // at the equator but about 34 km at latitude 70.
            next = Point_2D(points.back().x + step_degrees * std::cos(h), points.back().y + step_degrees * std::sin(h));
        } while (std::fabs(next.x) > 170.0 || std::fabs(next.y) > 70.0);
        points.push_back(next);
    }
    return points;
}

std::shared_ptr<Polyline> polyline_of(const std::vector<Point_2D>& points)
{
    auto line = std::make_shared<Polyline>();
    static_cast<Multi_path_impl&>(*line->get_impl()).insert_path(-1, points.data(), 0, int(points.size()), true);
    return line;
}

const std::vector<Point_2D>& densify_input()
{
    // 100001 points make 100000 segments. The list is built once and used by both sides, so their
    // output vertex counts can be compared.
    static const std::vector<Point_2D> points = walk(100001, 0.9, 7);
    return points;
}

void report_calls(benchmark::State& state, long inverse, long direct)
{
    state.counters["inverse_per_iteration"] = double(inverse) / double(state.iterations());
    state.counters["direct_per_iteration"] = double(direct) / double(state.iterations());
}

void engine_geodetic_densify(benchmark::State& state)
{
    const auto line = polyline_of(densify_input());
    const auto wgs84 = Spatial_reference::create(4326);
    // The library may call this function several times with growing iteration counts; without the
    // reset, calls of earlier runs would be divided by this run's iterations.
    inverse_calls = direct_calls = 0;
    long vertices = 0;
    for (auto _ : state) {
        const auto result = Geodetic_densify::densify(line, wgs84, geodesic, nullptr, 10000.0, 0.0);
        vertices = static_cast<const Polyline&>(*result).get_point_count();
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["output_vertices"] = double(vertices);
    report_calls(state, inverse_calls, direct_calls);
}

void geographiclib_geodesic_line_positions(benchmark::State& state)
{
    const std::vector<Point_2D>& points = densify_input();
    const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
    long vertices = 0;
    long inverse = 0;
    long direct = 0;
    for (auto _ : state) {
        std::vector<Point_2D> output;
        // A step of 0.9 degrees is at most a little over 100 km, which gives at most 11 output
        // points a segment, so this reserve spares the loop any reallocation.
        output.reserve(points.size() * 12);
        output.push_back(points[0]);
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            // GeographicLib takes latitude first, hence y before x. DISTANCE_IN lets the line
            // accept a distance in Position; the other two flags ask for the coordinates.
            const GeographicLib::GeodesicLine l
                = earth.InverseLine(points[i].y, points[i].x, points[i + 1].y, points[i + 1].x,
                    GeographicLib::Geodesic::LATITUDE | GeographicLib::Geodesic::LONGITUDE
                        | GeographicLib::Geodesic::DISTANCE_IN);
            ++inverse;
            // The segment is cut into n equal parts of at most 10 km: 95 km gives n = 10, parts of
            // 9.5 km and nine inner points. At 10 km or less n is 1 and the inner loop adds
            // nothing.
            const int n = int(std::ceil(l.Distance() / 10000.0));
            for (int k = 1; k < n; ++k) {
                double lat = 0.0;
                double lon = 0.0;
                l.Position(l.Distance() * k / n, lat, lon);
                ++direct;
                output.emplace_back(lon, lat);
            }
            // The end vertex is copied from the input, not computed, so rounding cannot move it.
            output.push_back(points[i + 1]);
        }
        vertices = long(output.size());
        benchmark::DoNotOptimize(output.data());
    }
    state.counters["output_vertices"] = double(vertices);
    report_calls(state, inverse, direct);
}

void engine_geodesic_buffer_polyline(benchmark::State& state)
{
    // Steps of 0.05 degrees are about 5.6 km at the equator, far shorter than the 100 km distance,
    // so the buffers of neighbouring segments overlap heavily.
    const auto line = polyline_of(walk(1000, 0.05, 11));
    const auto wgs84 = Spatial_reference::create(4326);
    inverse_calls = direct_calls = 0;
    long vertices = 0;
    for (auto _ : state) {
        const auto result = Geodesic_bufferer::buffer(line, wgs84, geodesic, nullptr, 100000.0, 0.0);
        vertices = static_cast<const Multi_path&>(*result).get_point_count();
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["output_vertices"] = double(vertices);
    report_calls(state, inverse_calls, direct_calls);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::RegisterBenchmark("engine_geodetic_densify_1e5_at_10km", engine_geodetic_densify)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("geographiclib_line_positions_1e5_at_10km", geographiclib_geodesic_line_positions)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_geodesic_buffer_1e3_polyline_100km", engine_geodesic_buffer_polyline)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    // The buffer benchmark has no partner and stays out of the pairs.
    const std::vector<std::pair<std::string, std::string>> pairs { { "engine_geodetic_densify_1e5_at_10km",
        "geographiclib_line_positions_1e5_at_10km" } };
    Ratio_reporter reporter(pairs, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
