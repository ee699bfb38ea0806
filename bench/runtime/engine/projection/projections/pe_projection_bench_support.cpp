/*
 * Times the engine and PROJ on the same seeded random points and pairs their benchmark names for
 * the ratio report. A system's text is assembled from strings and parsed before timing starts; the
 * points then go through time_on_copies, which hands each iteration an unconverted copy, since
 * both sides convert in place. Inverse benchmarks first run their own side's forward, untimed, to
 * get projected input. All PROJ objects share one context, made on first use and destroyed by
 * run_benchmarks after the last benchmark, so every PJ must be destroyed before then.
 */
#include "pe_projection_bench_support.h"

#include "support/Ratio_reporter.h"

#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_projcs_points.h"

#include <cmath>
#include <random>

const std::string wgs84_gcs = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                              "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

std::string projcs_text(const std::string& geogcs, const char* method, const std::string& parameters)
{
    // The comma after PROJECTION is supplied here and UNIT follows `parameters` directly, so an
    // empty `parameters` also gives well-formed text.
    return "PROJCS[\"Bench\"," + geogcs + ",PROJECTION[\"" + method + "\"]," + parameters + "UNIT[\"Meter\",1.0]]";
}

std::string projcs_text_at_origin(const std::string& geogcs, const char* method, const std::string& parameters)
{
    return projcs_text(geogcs, method, "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0]," + parameters);
}

PJ_CONTEXT* peer_context()
{
    // The static pointer keeps its value after run_benchmarks destroys the context, so nothing may
    // ask for it afterwards.
    static PJ_CONTEXT* made = proj_context_create();
    return made;
}

std::vector<double> box_degrees(unsigned seed, double west, double east, double south, double north)
{
    std::vector<double> made(2 * point_count);
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> lon(west, east);
    std::uniform_real_distribution<double> lat(south, north);
    // Longitude and latitude draw in turn from one generator; swapping the two lines would change
    // every point for a given seed.
    for (int i = 0; i < point_count; ++i) {
        made[2 * i] = lon(random);
        made[2 * i + 1] = lat(random);
    }
    return made;
}

namespace {

void trans_degree_pairs(PJ* pj, PJ_DIRECTION direction, std::vector<double>& points)
{
    const std::size_t stride = 2 * sizeof(double);
    if (direction == PJ_FWD)
        for (double& v : points)
            v = proj_torad(v);
    // Longitudes start at element 0 and latitudes at element 1, each 16 bytes from the next, so
    // PROJ converts the interleaved pairs in place. Null with count 0 leaves out height and time.
    proj_trans_generic(pj, direction, points.data(), stride, points.size() / 2, points.data() + 1, stride,
        points.size() / 2, nullptr, 0, 0, nullptr, 0, 0);
    if (direction == PJ_INV)
        for (double& v : points)
            v = proj_todeg(v);
}

std::vector<double> peer_input(const Peer_layout& layout, const std::vector<double>& degrees)
{
    return layout.prepare == nullptr ? degrees : layout.prepare(degrees);
}

void engine_forward(benchmark::State& state, const Timed_system& s)
{
    pe_projcs* p = pe_projcs_from_string_errext(s.projcs.c_str(), nullptr, nullptr);
    time_on_copies(state, s.degrees(), [p](std::vector<double>& points) {
        benchmark::DoNotOptimize(pe_projcs_forward_points(p, point_count, points.data()));
    });
    pe_projcs_free(p);
}

void engine_inverse(benchmark::State& state, const Timed_system& s)
{
    pe_projcs* p = pe_projcs_from_string_errext(s.projcs.c_str(), nullptr, nullptr);
    std::vector<double> input = s.degrees();
    // Makes the projected input once, outside the timing; the loop then inverts copies of it.
    pe_projcs_forward_points(p, point_count, input.data());
    time_on_copies(state, input, [p](std::vector<double>& points) {
        benchmark::DoNotOptimize(pe_projcs_inverse_points(p, point_count, 0.0, points.data()));
    });
    pe_projcs_free(p);
}

void peer_forward(benchmark::State& state, const Timed_system& s)
{
    PJ* pj = proj_create(peer_context(), s.peer);
    time_on_copies(state, peer_input(s.layout, s.degrees()),
        [pj, &s](std::vector<double>& points) { s.layout.trans(pj, PJ_FWD, points); });
    proj_destroy(pj);
}

void peer_inverse(benchmark::State& state, const Timed_system& s)
{
    PJ* pj = proj_create(peer_context(), s.peer);
    std::vector<double> input = peer_input(s.layout, s.degrees());
    // The peer inverts its own forward results, not the engine's, so each side gets back
    // coordinates it produced.
    s.layout.trans(pj, PJ_FWD, input);
    time_on_copies(state, input, [pj, &s](std::vector<double>& points) { s.layout.trans(pj, PJ_INV, points); });
    proj_destroy(pj);
}

} // namespace

const Peer_layout degree_pairs = { nullptr, trans_degree_pairs, 2 };

void register_system(const Timed_system& system, Ratio_pairs& pairs)
{
    for (const char* direction : { "forward", "inverse" }) {
        const bool forward = direction[0] == 'f';
        const std::string engine = "engine_" + system.name + "_" + direction;
        // The benchmark library keeps its own copy of `system` for the later run, so the caller
        // may pass a temporary.
        benchmark::RegisterBenchmark(engine.c_str(), forward ? engine_forward : engine_inverse, system)
            ->Unit(benchmark::kMillisecond);
        if (system.peer == nullptr)
            continue;
        const std::string peer = "peer_" + system.name + "_" + direction;
        benchmark::RegisterBenchmark(peer.c_str(), forward ? peer_forward : peer_inverse, system)
            ->Unit(benchmark::kMillisecond);
        // Reached only when a peer was registered, so every recorded pair names two benchmarks
        // that exist.
        pairs.emplace_back(engine, peer);
    }
}

std::pair<double, int> worst_beside_peer(
    PJ* pj, const Peer_layout& layout, const std::vector<double>& degrees, const std::vector<double>& projected)
{
    constexpr int sample = 1000;
    // Both `degrees` and `projected` must hold at least 1000 pairs; only these are converted by
    // the peer.
    std::vector<double> peer = peer_input(layout, std::vector<double>(degrees.begin(), degrees.begin() + 2 * sample));
    layout.trans(pj, PJ_FWD, peer);
    const int w = layout.width;
    double worst = 0.0;
    int at = 0;
    for (int i = 0; i < sample; ++i) {
        // The engine's points are always 2 numbers apart, the peer's `width`: with width 4, point
        // 5 is at 10 in one and 20 in the other.
        const double d = std::hypot(projected[2 * i] - peer[w * i], projected[2 * i + 1] - peer[w * i + 1]);
        // The strict comparison keeps the first of equal distances; if all are zero the result is
        // { 0, 0 }.
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    return { worst, at };
}

void time_region(benchmark::State& state, const std::string& projcs, pe_horizon* (*build)(const pe_projcs*))
{
    pe_projcs* p = pe_projcs_from_string_errext(projcs.c_str(), nullptr, nullptr);
    for (auto _ : state) {
        pe_horizon* h = build(p);
        benchmark::DoNotOptimize(h);
        // Freed inside the loop, so the reported time covers building and releasing the region.
        pe_horizon_array_free(h);
    }
    pe_projcs_free(p);
}

int run_benchmarks(int& argc, char** argv, const Ratio_pairs& pairs)
{
    // Takes the library's own flags out of argc and argv, which is why argc comes by reference. It
    // must run before the benchmarks do.
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(pairs, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    proj_context_destroy(peer_context());
    return 0;
}
