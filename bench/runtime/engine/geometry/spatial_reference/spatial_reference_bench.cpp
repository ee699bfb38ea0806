// Spatial references from a warm cache beside PROJ's proj_create (one context
// per thread, so PROJ's own cache is warm too), projection transformations of
// rotating pairs that hit or miss the ten-slot cache, and geohashes of a
// million points beside GeographicLib's Geohash, checked equal before timing.

#include "support/Ratio_reporter.h"

#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <GeographicLib/Geohash.hpp>
#include <benchmark/benchmark.h>
#include <proj.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Vexa_runtimecore::Geometry::Point_2D;
using Vexa_runtimecore::Geometry::Projection_transformation;
using Vexa_runtimecore::Geometry::Spatial_reference;

// One benchmark iteration walks all the points, so the geohash times are per million hashes, not
// per hash.
constexpr int point_count = 1000000;
constexpr int hash_length = 12;

// Built once, on first use, from a fixed seed, so both libraries hash the same points in the same
// order.
const std::vector<Point_2D>& points()
{
    static const std::vector<Point_2D> made = [] {
        std::mt19937_64 random(86);
        // Both ranges stop short of ±180 and ±90, so no point falls on the antimeridian or on a
        // pole.
        std::uniform_real_distribution<double> lon(-179.9, 179.9);
        std::uniform_real_distribution<double> lat(-89.9, 89.9);
        std::vector<Point_2D> v(point_count);
        // Braces evaluate from left to right, so the longitude is drawn before the latitude and
        // the sequence stays fixed for the seed. The longitude goes to x and the latitude to y.
        for (Point_2D& p : v)
            p = { lon(random), lat(random) };
        return v;
    }();
    return made;
}

// Returned by reference, so a call inside a timed loop does not touch the reference count.
const std::shared_ptr<Spatial_reference>& wgs84()
{
    static const std::shared_ptr<Spatial_reference> sr = Spatial_reference::create(4326);
    return sr;
}

// The engine's own hashes are the input of both decoders. main() calls this before the benchmarks
// run, so building the million strings stays out of the timings.
const std::vector<std::string>& hashes()
{
    static const std::vector<std::string> made = [] {
        std::vector<std::string> v;
        v.reserve(point_count);
        for (const Point_2D& p : points())
            v.push_back(wgs84()->point_to_geohash(p, hash_length));
        return v;
    }();
    return made;
}

void engine_create_4326(benchmark::State& state)
{
    // The value stays alive in the main thread's holder: the cache is warm.
    wgs84();
    for (auto _ : state)
        benchmark::DoNotOptimize(Spatial_reference::create(4326));
}

void proj_create_4326(benchmark::State& state)
{
    // A PROJ context must not be used by two threads at once, and each benchmark thread runs this
    // function, so each makes its own.
    PJ_CONTEXT* context = proj_context_create();
    // This first creation pays for the database lookup before the loop starts.
    proj_destroy(proj_create(context, "EPSG:4326"));
    for (auto _ : state) {
        PJ* crs = proj_create(context, "EPSG:4326");
        benchmark::DoNotOptimize(crs);
        proj_destroy(crs);
    }
    proj_context_destroy(context);
}

// state.range(0) pairs in turn: up to ten stay cached, more always miss.
void engine_transformation_rotating_pairs(benchmark::State& state)
{
    // The argument must lie between 1 and 14, the number of codes here: a larger one reads past
    // the array, and zero leaves next to be taken modulo zero.
    const int codes[] = { 4267, 4269, 4230, 4258, 4283, 4322, 4612, 4617, 4618, 4619, 4624, 4167, 4171, 4148 };
    std::vector<std::shared_ptr<Spatial_reference>> inputs;
    for (int i = 0; i < state.range(0); ++i)
        inputs.push_back(Spatial_reference::create(codes[i]));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Projection_transformation::create(inputs[next], wgs84()));
        // With 12 pairs a pair returns only after 11 others, more than ten slots can hold. With 5
        // pairs only the first round has to build anything.
        next = (next + 1) % inputs.size();
    }
}

// Areas of interest in turn, more than the ring holds: every call runs the
// engine's search between NAD 1927 and WGS 1984.
void engine_transformation_area_search(benchmark::State& state)
{
    std::shared_ptr<Spatial_reference> nad27 = Spatial_reference::create(4267);
    int next = 0;
    for (auto _ : state) {
        // The areas are 10 degrees wide and slide east by one degree: west runs from -124 to -109,
        // which gives 16 different extents before the first one returns.
        double west = -124.0 + next;
        benchmark::DoNotOptimize(
            Projection_transformation::create_with_extent(nad27, wgs84(), west, 25.0, west + 10.0, 45.0));
        next = (next + 1) % 16;
    }
}

void engine_geohash_encode(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Point_2D& p : points())
            benchmark::DoNotOptimize(wgs84()->point_to_geohash(p, hash_length));
    }
}

void geographiclib_geohash_encode(benchmark::State& state)
{
    std::string hash;
    for (auto _ : state) {
        for (const Point_2D& p : points()) {
            // GeographicLib takes the latitude first, hence y before x. The string is reused from
            // call to call, so its storage is not allocated anew for each point.
            GeographicLib::Geohash::Forward(p.y, p.x, hash_length, hash);
            benchmark::DoNotOptimize(hash);
        }
    }
}

void engine_geohash_decode(benchmark::State& state)
{
    for (auto _ : state) {
        for (const std::string& hash : hashes())
            benchmark::DoNotOptimize(wgs84()->geohash_to_envelope(hash));
    }
}

void geographiclib_geohash_decode(benchmark::State& state)
{
    double lat;
    double lon;
    int length;
    for (auto _ : state) {
        for (const std::string& hash : hashes()) {
            // Reverse gives the centre of the cell by default, while the engine's call gives the
            // envelope of the cell.
            GeographicLib::Geohash::Reverse(hash, lat, lon, length);
            benchmark::DoNotOptimize(lat);
        }
    }
}

} // namespace

// With several threads the wall clock is the measure, and UseRealTime adds "/real_time" to the
// benchmark's name, which the pairs in main() spell out.
BENCHMARK(engine_create_4326)->Threads(1)->Threads(2)->Threads(8)->UseRealTime();
BENCHMARK(proj_create_4326)->Threads(1)->Threads(2)->Threads(8)->UseRealTime();
BENCHMARK(engine_transformation_rotating_pairs)->Arg(5)->Arg(12);
BENCHMARK(engine_transformation_area_search);
BENCHMARK(engine_geohash_encode)->Unit(benchmark::kMillisecond);
BENCHMARK(geographiclib_geohash_encode)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_geohash_decode)->Unit(benchmark::kMillisecond);
BENCHMARK(geographiclib_geohash_decode)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Same answers on both sides before any timing.
    std::string theirs;
    // Every 97th point is compared, 10310 of the million. The first call of hashes() encodes them
    // all.
    for (std::size_t i = 0; i < points().size(); i += 97) {
        GeographicLib::Geohash::Forward(points()[i].y, points()[i].x, hash_length, theirs);
        if (theirs != hashes()[i]) {
            std::fprintf(stderr, "geohash differs from GeographicLib at point %zu\n", i);
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    // The names must equal the full generated ones, suffixes included. The two transformation
    // benchmarks have no peer and so no pair.
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "engine_create_4326/real_time/threads:1", "proj_create_4326/real_time/threads:1" },
        { "engine_create_4326/real_time/threads:2", "proj_create_4326/real_time/threads:2" },
        { "engine_create_4326/real_time/threads:8", "proj_create_4326/real_time/threads:8" },
        { "engine_geohash_encode", "geographiclib_geohash_encode" },
        { "engine_geohash_decode", "geographiclib_geohash_decode" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
