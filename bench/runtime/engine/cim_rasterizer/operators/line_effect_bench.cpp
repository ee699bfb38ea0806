// Ours goes through the geometry area's general offset and adds the per-path
// cursor, so the aim beside GEOSOffsetCurve_r is a ratio of at least 0.7.
//
// An offset curve cursor (offset 2, round joins, one copy) over 10^3
// random-walk polylines of 10^3 vertices, one line per iteration in turn,
// beside GEOSOffsetCurve_r of the same line with the same distance, round
// joins and 8 segments per quadrant. Counters: input vertices per second on
// both sides, output vertices per second of the effect. A sine wave cursor
// over the same lines is reported alone (output vertices per second). Lines
// are made outside the timed part.

#include "support/Ratio_reporter.h"

#include "bench_lines.h"

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/operators/Operator_offset_curve_cursor.h"
#include "cim_rasterizer/operators/Operator_wave_cursor.h"

#include "geometry/model/Simple_geometry_cursor.h"
#include "geometry/multi_vertex/Polyline.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;

namespace {

constexpr int line_count = 1000;
constexpr int line_vertices = 1000;
constexpr double offset = 2;

std::vector<Geometry::Point_2D> line_vertices_of(int line)
{
    return Bench::random_walk(std::uint64_t(162000 + line), line_vertices);
}

template <typename Cursor>
long output_vertices(const std::shared_ptr<Geometry::Polyline>& line, const Geometric_effect& effect)
{
    Cursor cursor(std::make_shared<Geometry::Simple_geometry_cursor>(line), effect, 1);
    long vertices = 0;
    while (const auto result = cursor.next())
        vertices += static_cast<const Geometry::Multi_path&>(*result).get_point_count();
    return vertices;
}

template <typename Cursor>
void run_effect(benchmark::State& state, const Geometric_effect& effect)
{
    int line = 0;
    long vertices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto polyline = Bench::engine_line(line_vertices_of(line));
        line = (line + 1) % line_count;
        state.ResumeTiming();
        vertices += output_vertices<Cursor>(polyline, effect);
    }
    state.counters["input_vertices"]
        = benchmark::Counter(double(state.iterations()) * line_vertices, benchmark::Counter::kIsRate);
    state.counters["output_vertices"] = benchmark::Counter(double(vertices), benchmark::Counter::kIsRate);
}

void engine_offset_curve_lines(benchmark::State& state)
{
    auto effect = Geometric_effect::create();
    effect->set_double(Operator_offset_curve_cursor::offset_property, offset);
    effect->set_int(Operator_offset_curve_cursor::method_property, Operator_offset_curve_cursor::rounded);
    run_effect<Operator_offset_curve_cursor>(state, *effect);
}

void geos_offset_curve_lines(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    int line = 0;
    long vertices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GEOSGeometry* theirs = Bench::geos_line(context, line_vertices_of(line));
        line = (line + 1) % line_count;
        state.ResumeTiming();
        // GEOS's positive side is the left, where ours puts a positive offset.
        GEOSGeometry* curve = GEOSOffsetCurve_r(context, theirs, offset, 8, GEOSBUF_JOIN_ROUND, 4.0);
        vertices += GEOSGetNumCoordinates_r(context, curve);
        state.PauseTiming();
        GEOSGeom_destroy_r(context, curve);
        GEOSGeom_destroy_r(context, theirs);
        state.ResumeTiming();
    }
    state.counters["input_vertices"]
        = benchmark::Counter(double(state.iterations()) * line_vertices, benchmark::Counter::kIsRate);
    state.counters["output_vertices"] = benchmark::Counter(double(vertices), benchmark::Counter::kIsRate);
    GEOS_finish_r(context);
}

void engine_sine_wave_lines(benchmark::State& state)
{
    auto effect = Geometric_effect::create();
    effect->set_double(Operator_wave_cursor::period_property, 10);
    effect->set_double(Operator_wave_cursor::amplitude_property, 4);
    run_effect<Operator_wave_cursor>(state, *effect);
}

} // namespace

BENCHMARK(engine_offset_curve_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_offset_curve_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_sine_wave_lines)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "engine_offset_curve_lines", "geos_offset_curve_lines" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
