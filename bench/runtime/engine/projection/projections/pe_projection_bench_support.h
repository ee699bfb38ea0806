#pragma once

// What the projection benchmarks share: the point count, the systems' text,
// the PROJ context, the timing of the engine and of its PROJ peer on fresh
// copies of the same points, and the engine's distance from the peer.

#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_horizon.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Every system converts this many points each way.
constexpr int point_count = 1000000;

// WGS 84 in degrees.
extern const std::string wgs84_gcs;

// A projected system on `geogcs` in metres; each of `parameters` ends with a comma.
std::string projcs_text(const std::string& geogcs, const char* method, const std::string& parameters);

// The same with a false origin of (0, 0) before `parameters`.
std::string projcs_text_at_origin(const std::string& geogcs, const char* method, const std::string& parameters);

// The context every peer is made in; main destroys it last.
PJ_CONTEXT* peer_context();

// point_count (longitude, latitude) pairs in degrees drawn uniformly over the
// box, the same for the same seed.
std::vector<double> box_degrees(unsigned seed, double west, double east, double south, double north);

// How PROJ takes a benchmark's points: `prepare` makes its input from the
// engine's degrees before any timing (null: the degrees as they stand);
// `trans` converts a whole vector in place, `width` numbers a point.
struct Peer_layout
{
    std::vector<double> (*prepare)(const std::vector<double>& degrees);
    void (*trans)(PJ* pj, PJ_DIRECTION direction, std::vector<double>& points);
    int width;
};

// (longitude, latitude) pairs in degrees: PROJ's entry takes radians, so the
// degrees are converted on the way in and out inside the timing, as the
// engine converts its angular unit inside its own.
extern const Peer_layout degree_pairs;

// One system to time: the engine on `projcs` and, unless `peer` is null,
// PROJ on `peer`, both on the points `degrees` makes.
struct Timed_system
{
    std::string name;
    std::string projcs;
    const char* peer;
    std::function<std::vector<double>()> degrees;
    Peer_layout layout;
};

using Ratio_pairs = std::vector<std::pair<std::string, std::string>>;

// Registers "engine_<name>_forward", "peer_<name>_forward" and the same for
// "inverse" (the peer's only where there is one) and records each engine and
// peer pair for the ratio reporter. The inverse starts from the forward's
// results, made before timing.
void register_system(const Timed_system& system, Ratio_pairs& pairs);

// Times `step` on a fresh copy of `input` each iteration; the copy is not timed.
template <class Step>
void time_on_copies(benchmark::State& state, const std::vector<double>& input, Step step)
{
    std::vector<double> points;
    for (auto _ : state) {
        state.PauseTiming();
        points = input;
        state.ResumeTiming();
        step(points);
        benchmark::ClobberMemory();
    }
}

// The largest distance in metres between the engine's projected pairs and
// the peer's forward result over the first thousand points of `degrees`,
// and the index of the point where it lies.
std::pair<double, int> worst_beside_peer(
    PJ* pj, const Peer_layout& layout, const std::vector<double>& degrees, const std::vector<double>& projected);

// Times `build` making a region of the system `projcs` reads as; no peer
// builds one, so its time is reported alone.
void time_region(benchmark::State& state, const std::string& projcs, pe_horizon* (*build)(const pe_projcs*));

// Runs the registered benchmarks, reports each engine and peer pair as a
// ratio of CPU times and destroys the peer context: main's return value.
int run_benchmarks(int& argc, char** argv, const Ratio_pairs& pairs);
