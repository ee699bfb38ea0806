// A million points from a projected spatial reference to its geographic
// system and back (to_gcs_points, from_gcs_points) beside PROJ's proj_trans
// over the same points between the same two systems, for web Mercator, UTM
// north and south, a Lambert conformal conic and a polar stereographic
// system. Before timing, both sides convert every point and the worst
// difference is printed; a point either side leaves out, or a difference
// beyond 1e-9 degrees or 0.1 mm, stops the run.

#include "support/Ratio_reporter.h"

#include "geometry/spatial_reference/Spatial_reference_impl.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using Vexa_runtimecore::Geometry::Point_2D;
using Vexa_runtimecore::Geometry::Spatial_reference;
using Vexa_runtimecore::Geometry::Spatial_reference_impl;

constexpr int point_count = 1000000;

struct System
{
    const char* name;
    int wkid;
    double lon_min, lon_max, lat_min, lat_max;
};

const System systems[] = {
    { "web_mercator", 3857, -180, 180, -85, 85 },
    { "utm_north", 32633, 12, 18, 0, 84 },
    { "utm_south", 32733, 12, 18, -80, 0 },
    { "lambert_conic", 2154, -5, 10, 41, 52 },
    { "polar_stereographic", 3413, -180, 180, 60, 89.9 },
};

PJ_CONTEXT* context()
{
    static PJ_CONTEXT* made = proj_context_create();
    return made;
}

// PROJ from the system's own geographic system to it, longitude first.
PJ* peer_of(const System& s)
{
    PJ* projected = proj_create(context(), ("EPSG:" + std::to_string(s.wkid)).c_str());
    PJ* geodetic = proj_crs_get_geodetic_crs(context(), projected);
    PJ* raw = proj_create_crs_to_crs_from_pj(context(), geodetic, projected, nullptr, nullptr);
    PJ* normalized = proj_normalize_for_visualization(context(), raw);
    proj_destroy(raw);
    proj_destroy(geodetic);
    proj_destroy(projected);
    return normalized;
}

// The inputs of both directions: geographic points drawn over the system's
// box and their projection by the peer.
struct Inputs
{
    std::vector<Point_2D> geographic;
    std::vector<Point_2D> projected;
    std::vector<PJ_COORD> peer_geographic;
    std::vector<PJ_COORD> peer_projected;
};

const Inputs& inputs(const System& s)
{
    static std::vector<Inputs>& made = *new std::vector<Inputs>(std::size(systems));
    Inputs& in = made[&s - systems];
    if (!in.geographic.empty())
        return in;
    std::mt19937_64 random(s.wkid);
    std::uniform_real_distribution<double> lon(s.lon_min, s.lon_max);
    std::uniform_real_distribution<double> lat(s.lat_min, s.lat_max);
    for (int i = 0; i < point_count; ++i) {
        in.geographic.emplace_back(lon(random), lat(random));
        in.peer_geographic.push_back(proj_coord(in.geographic.back().x, in.geographic.back().y, 0, 0));
    }
    PJ* peer = peer_of(s);
    in.peer_projected = in.peer_geographic;
    proj_trans_array(peer, PJ_FWD, in.peer_projected.size(), in.peer_projected.data());
    proj_destroy(peer);
    for (const PJ_COORD& c : in.peer_projected)
        in.projected.emplace_back(c.xy.x, c.xy.y);
    return in;
}

const Spatial_reference_impl& engine_of(const System& s)
{
    static std::vector<std::shared_ptr<Spatial_reference>>& made
        = *new std::vector<std::shared_ptr<Spatial_reference>>(std::size(systems));
    std::shared_ptr<Spatial_reference>& sr = made[&s - systems];
    if (sr == nullptr)
        sr = Spatial_reference::create(s.wkid);
    return static_cast<const Spatial_reference_impl&>(*sr);
}

double worst(const std::vector<Point_2D>& engine, const std::vector<PJ_COORD>& peer)
{
    double d = 0;
    for (std::size_t i = 0; i < engine.size(); ++i)
        d = std::max({ d, std::fabs(engine[i].x - peer[i].xy.x), std::fabs(engine[i].y - peer[i].xy.y) });
    return d;
}

bool check(const System& s)
{
    const Inputs& in = inputs(s);
    const Spatial_reference_impl& sr = engine_of(s);
    std::vector<Point_2D> projected(point_count), geographic(point_count);
    const int forward = sr.from_gcs_points(in.geographic, projected);
    const int inverse = sr.to_gcs_points(in.projected, geographic);
    PJ* peer = peer_of(s);
    std::vector<PJ_COORD> back = in.peer_projected;
    proj_trans_array(peer, PJ_INV, back.size(), back.data());
    proj_destroy(peer);
    const bool peer_whole = std::all_of(
        back.begin(), back.end(), [](const PJ_COORD& c) { return std::isfinite(c.lp.lam) && std::isfinite(c.lp.phi); });
    const double metres = worst(projected, in.peer_projected);
    const double degrees = worst(geographic, back);
    std::printf("%-20s from_gcs %d points, worst %.3g m; to_gcs %d points, worst %.3g deg\n", s.name, forward, metres,
        inverse, degrees);
    return forward == point_count && inverse == point_count && peer_whole && metres <= 1e-4 && degrees <= 1e-9;
}

// from_gcs_points on the geographic points, or to_gcs_points on the
// projected ones.
void engine(benchmark::State& state, const System* s, bool to_gcs)
{
    const Inputs& in = inputs(*s);
    const Spatial_reference_impl& sr = engine_of(*s);
    std::vector<Point_2D> out(point_count);
    for (auto _ : state) {
        benchmark::DoNotOptimize(to_gcs ? sr.to_gcs_points(in.projected, out) : sr.from_gcs_points(in.geographic, out));
        benchmark::ClobberMemory();
    }
}

// proj_trans point by point, into a second array as the engine writes its
// destination.
void peer(benchmark::State& state, const System* s, PJ_DIRECTION direction)
{
    const Inputs& in = inputs(*s);
    const std::vector<PJ_COORD>& source = direction == PJ_FWD ? in.peer_geographic : in.peer_projected;
    PJ* pj = peer_of(*s);
    std::vector<PJ_COORD> out(point_count);
    for (auto _ : state) {
        for (int i = 0; i < point_count; ++i)
            out[i] = proj_trans(pj, direction, source[i]);
        benchmark::ClobberMemory();
    }
    proj_destroy(pj);
}

} // namespace

int main(int argc, char** argv)
{
    bool agree = true;
    for (const System& s : systems)
        agree = check(s) && agree;
    if (!agree) {
        std::fprintf(stderr, "the engine and PROJ disagree\n");
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const System& s : systems) {
        const std::string name = s.name;
        benchmark::RegisterBenchmark(("engine_from_gcs_" + name).c_str(), engine, &s, false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("proj_trans_forward_" + name).c_str(), peer, &s, PJ_FWD)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("engine_to_gcs_" + name).c_str(), engine, &s, true)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("proj_trans_inverse_" + name).c_str(), peer, &s, PJ_INV)
            ->Unit(benchmark::kMillisecond);
        pairs.emplace_back("engine_from_gcs_" + name, "proj_trans_forward_" + name);
        pairs.emplace_back("engine_to_gcs_" + name, "proj_trans_inverse_" + name);
    }
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(pairs, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    proj_context_destroy(context());
    return 0;
}
