// Same work on both sides: the same points and values, the envelope computed beside a plain loop, results checked.
//
// Multipoint storage beside std::vector<Point_2D> and a GEOS coordinate
// sequence: 1M appends (growing, and into room made first), then the first
// envelope query (computed from the vertices, beside a plain loop) and the
// second (served from the cache, without a peer). Then the double stream's
// hash and comparison over 1M elements beside a plain loop.

#include "support/Ratio_reporter.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/multi_vertex/Multi_point_impl.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

constexpr int count = 1000000;

double x_of(int i)
{
    return double(i % 1000) + i * 1e-6;
}

double y_of(int i)
{
    return double(i / 1000) - i * 1e-6;
}

std::unique_ptr<Multi_point_impl> built_multipoint()
{
    auto mp = std::make_unique<Multi_point_impl>();
    for (int i = 0; i < count; ++i)
        mp->add_xy(x_of(i), y_of(i));
    return mp;
}

void engine_build(benchmark::State& state)
{
    for (auto _ : state) {
        Multi_point_impl mp;
        for (int i = 0; i < count; ++i)
            mp.add_xy(x_of(i), y_of(i));
        benchmark::DoNotOptimize(mp.get_point_count());
    }
}

// Room made first, as the GEOS sequence is created at its final size.
void engine_build_reserved(benchmark::State& state)
{
    for (auto _ : state) {
        Multi_point_impl mp;
        mp.reserve(count, false);
        for (int i = 0; i < count; ++i)
            mp.add_xy(x_of(i), y_of(i));
        benchmark::DoNotOptimize(mp.get_point_count());
    }
}

void vector_build_reserved(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<Point_2D> v;
        v.reserve(count);
        for (int i = 0; i < count; ++i)
            v.emplace_back(x_of(i), y_of(i));
        benchmark::DoNotOptimize(v.back());
    }
}

void vector_build(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<Point_2D> v;
        for (int i = 0; i < count; ++i)
            v.emplace_back(x_of(i), y_of(i));
        benchmark::DoNotOptimize(v.back());
    }
}

void geos_build(benchmark::State& state)
{
    GEOSContextHandle_t context = GEOS_init_r();
    for (auto _ : state) {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, count, 2);
        for (int i = 0; i < count; ++i)
            GEOSCoordSeq_setXY_r(context, sequence, unsigned(i), x_of(i), y_of(i));
        benchmark::DoNotOptimize(sequence);
        GEOSCoordSeq_destroy_r(context, sequence);
    }
    GEOS_finish_r(context);
}

void engine_first_envelope(benchmark::State& state)
{
    auto mp = built_multipoint();
    for (auto _ : state) {
        mp->notify_modified(Multi_vertex_geometry_impl::coordinates_changed); // stale again
        Envelope_2D e;
        mp->query_envelope_2D(e);
        benchmark::DoNotOptimize(e);
    }
}

void engine_second_envelope(benchmark::State& state)
{
    auto mp = built_multipoint();
    Envelope_2D first;
    mp->query_envelope_2D(first);
    for (auto _ : state) {
        Envelope_2D e;
        mp->query_envelope_2D(e);
        benchmark::DoNotOptimize(e);
    }
}

void vector_envelope(benchmark::State& state)
{
    std::vector<Point_2D> v;
    for (int i = 0; i < count; ++i)
        v.emplace_back(x_of(i), y_of(i));
    for (auto _ : state) {
        double xmin = v[0].x, xmax = v[0].x, ymin = v[0].y, ymax = v[0].y;
        for (const Point_2D& p : v) {
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
            ymin = std::min(ymin, p.y);
            ymax = std::max(ymax, p.y);
        }
        benchmark::DoNotOptimize(xmin + xmax + ymin + ymax);
    }
}

// A GEOS multipoint of the same vertices, for the check below. It is not
// timed beside the engine's second (cached) query: GEOS's C interface asks
// every point whether it is empty before it reads its cached extent, so it
// has no cached read of equal work. (GEOSEnvelope_r would also build a
// polygon on every call, which the engine does not do.)
GEOSGeometry* geos_multipoint(GEOSContextHandle_t context)
{
    std::vector<GEOSGeometry*> points(count);
    for (int i = 0; i < count; ++i)
        points[std::size_t(i)] = GEOSGeom_createPointFromXY_r(context, x_of(i), y_of(i));
    return GEOSGeom_createCollection_r(context, GEOS_MULTIPOINT, points.data(), unsigned(count));
}

// Before timing: the engine's envelope is the plain loop's and GEOS's.
void check_envelopes()
{
    const auto mp = built_multipoint();
    Envelope_2D envelope;
    mp->query_envelope_2D(envelope);
    double xmin = x_of(0);
    double xmax = xmin;
    double ymin = y_of(0);
    double ymax = ymin;
    for (int i = 0; i < count; ++i) {
        xmin = std::min(xmin, x_of(i));
        xmax = std::max(xmax, x_of(i));
        ymin = std::min(ymin, y_of(i));
        ymax = std::max(ymax, y_of(i));
    }
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* multipoint = geos_multipoint(context);
    double geos[4] = {};
    GEOSGeom_getExtent_r(context, multipoint, &geos[0], &geos[1], &geos[2], &geos[3]);
    GEOSGeom_destroy_r(context, multipoint);
    GEOS_finish_r(context);
    const bool agree = envelope.xmin == xmin && envelope.ymin == ymin && envelope.xmax == xmax
        && envelope.ymax == ymax && geos[0] == xmin && geos[1] == ymin && geos[2] == xmax && geos[3] == ymax;
    if (!agree) {
        std::fprintf(stderr, "the engine and its peers disagree on the envelope\n");
        std::exit(1);
    }
}

std::vector<double> plain_values()
{
    std::vector<double> v(static_cast<std::size_t>(count));
    for (int i = 0; i < int(v.size()); ++i)
        v[std::size_t(i)] = x_of(i);
    return v;
}

std::shared_ptr<Attribute_stream_of_dbl> stream_values()
{
    const std::vector<double> v = plain_values();
    auto s = std::make_shared<Attribute_stream_of_dbl>(int(v.size()));
    s->write_range_from_buffer(0, int(v.size()), v.data());
    return s;
}

void stream_hash(benchmark::State& state)
{
    const auto s = stream_values();
    for (auto _ : state)
        benchmark::DoNotOptimize(s->calculate_hash(0, 0, s->get_size()));
}

void plain_hash(benchmark::State& state)
{
    const std::vector<double> v = plain_values();
    for (auto _ : state) {
        std::uint32_t h = 0;
        for (double d : v) {
            std::uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            h = (h ^ std::uint32_t(bits) ^ std::uint32_t(bits >> 32)) & 0x7fffffffu;
        }
        benchmark::DoNotOptimize(h);
    }
}

void stream_equals(benchmark::State& state)
{
    const auto a = stream_values();
    const auto b = stream_values();
    for (auto _ : state)
        benchmark::DoNotOptimize(a->equals(*b, 0, a->get_size()));
}

void plain_equals(benchmark::State& state)
{
    const std::vector<double> a = plain_values();
    const std::vector<double> b = plain_values();
    for (auto _ : state) {
        bool same = true;
        for (std::size_t i = 0; i < a.size() && same; ++i)
            same = a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]));
        benchmark::DoNotOptimize(same);
    }
}

} // namespace

BENCHMARK(engine_build)->Unit(benchmark::kMillisecond);
BENCHMARK(vector_build)->Unit(benchmark::kMillisecond);
BENCHMARK(geos_build)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_build_reserved)->Unit(benchmark::kMillisecond);
BENCHMARK(vector_build_reserved)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_first_envelope)->Unit(benchmark::kMicrosecond);
BENCHMARK(vector_envelope)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_second_envelope)->Unit(benchmark::kNanosecond);
BENCHMARK(stream_hash)->Unit(benchmark::kMicrosecond);
BENCHMARK(plain_hash)->Unit(benchmark::kMicrosecond);
BENCHMARK(stream_equals)->Unit(benchmark::kMicrosecond);
BENCHMARK(plain_equals)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    check_envelopes();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "engine_build", "vector_build" },
        { "engine_build", "geos_build" },
        { "engine_build_reserved", "vector_build_reserved" },
        { "engine_build_reserved", "geos_build" },
        { "engine_first_envelope", "vector_envelope" },
        { "stream_hash", "plain_hash" },
        { "stream_equals", "plain_equals" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
