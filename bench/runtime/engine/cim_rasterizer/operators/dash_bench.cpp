// Same work on both sides: the same generated lines, the dash count checked
// equal to the ends given to GEOS before timing.
//
// A dash cursor ([6, 3], "HalfPattern") over 10^3 random-walk polylines of
// 10^4 vertices, one line per iteration in turn, beside GEOS walking the same
// line with GEOSInterpolate_r at the same dash ends. GEOS starts from the
// first vertex for every call; the walker goes on from where it stopped.
// Counters: input vertices per second on both sides and output vertices per
// second of the dashes. Lines are made outside the timed part.

#include "support/Ratio_reporter.h"

#include "bench_lines.h"

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/operators/Operator_dash_cursor.h"

#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Polyline.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;

namespace {

constexpr int line_count = 1000;
constexpr int line_vertices = 10000;
constexpr double dash = 6;
constexpr double gap = 3;

std::vector<Geometry::Point_2D> line_vertices_of(int line)
{
    return Bench::random_walk(std::uint64_t(134000 + line), line_vertices);
}

// The dash ends "HalfPattern" gives on a line of that length: a half dash,
// then whole repeats, all stretched so that they fill the line.
std::vector<double> half_pattern_ends(double length)
{
    const double total = dash + gap;
    const double repeats = std::max(1.0, std::floor(length / total + 0.5));
    const double fit = length / (repeats * total);
    std::vector<double> ends { 0, dash / 2 * fit };
    for (double start = (dash / 2 + gap) * fit; start < length; start += total * fit) {
        ends.push_back(start);
        ends.push_back(std::min(start + dash * fit, length));
    }
    return ends;
}

std::shared_ptr<Geometric_effect> half_pattern_dashes()
{
    auto effect = Geometric_effect::create();
    effect->type = Geometric_effect::dashes;
    effect->set_vector(Operator_dash_cursor::dash_template_property, { dash, gap });
    effect->set_int(Operator_dash_cursor::line_dash_ending_property, Operator_dash_cursor::half_pattern);
    return effect;
}

// Dashes of the line and their vertices.
std::pair<int, long> dash_line(const std::shared_ptr<Geometry::Polyline>& line, const Geometric_effect& effect)
{
    Operator_dash_cursor cursor(std::make_shared<Geometry::Simple_geometry_cursor>(line), effect, 1);
    int dashes = 0;
    long vertices = 0;
    while (const auto piece = cursor.next()) {
        ++dashes;
        vertices += static_cast<const Geometry::Polyline&>(*piece).get_point_count();
    }
    return { dashes, vertices };
}

void check_same_work()
{
    GEOSContextHandle_t context = GEOS_init_r();
    const auto effect = half_pattern_dashes();
    for (int line = 0; line < line_count; line += 97) {
        const auto vertices = line_vertices_of(line);
        GEOSGeometry* theirs = Bench::geos_line(context, vertices);
        double length = 0;
        GEOSLength_r(context, theirs, &length);
        GEOSGeom_destroy_r(context, theirs);
        const auto dashes = dash_line(Bench::engine_line(vertices), *effect).first;
        const auto ends = half_pattern_ends(length);
        // A last dash shorter than the walker's tolerance is not drawn.
        if (dashes != int(ends.size() / 2) && dashes != int(ends.size() / 2) - 1) {
            std::fprintf(stderr, "line %d: %d dashes, %zu ends for GEOS\n", line, dashes, ends.size());
            std::exit(1);
        }
    }
    GEOS_finish_r(context);
}

void engine_dash_lines(benchmark::State& state)
{
    const auto effect = half_pattern_dashes();
    int line = 0;
    long output_vertices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto polyline = Bench::engine_line(line_vertices_of(line));
        line = (line + 1) % line_count;
        state.ResumeTiming();
        output_vertices += dash_line(polyline, *effect).second;
    }
    state.counters["input_vertices"]
        = benchmark::Counter(double(state.iterations()) * line_vertices, benchmark::Counter::kIsRate);
    state.counters["output_vertices"] = benchmark::Counter(double(output_vertices), benchmark::Counter::kIsRate);
}

void geos_interpolate_lines(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    int line = 0;
    double sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GEOSGeometry* theirs = Bench::geos_line(context, line_vertices_of(line));
        double length = 0;
        GEOSLength_r(context, theirs, &length);
        const auto ends = half_pattern_ends(length);
        line = (line + 1) % line_count;
        state.ResumeTiming();
        for (const double end : ends) {
            GEOSGeometry* point = GEOSInterpolate_r(context, theirs, end);
            double x = 0;
            GEOSGeomGetX_r(context, point, &x);
            sum += x;
            GEOSGeom_destroy_r(context, point);
        }
        state.PauseTiming();
        GEOSGeom_destroy_r(context, theirs);
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sum);
    state.counters["input_vertices"]
        = benchmark::Counter(double(state.iterations()) * line_vertices, benchmark::Counter::kIsRate);
    GEOS_finish_r(context);
}

} // namespace

BENCHMARK(engine_dash_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_interpolate_lines)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    check_same_work();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "engine_dash_lines", "geos_interpolate_lines" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
