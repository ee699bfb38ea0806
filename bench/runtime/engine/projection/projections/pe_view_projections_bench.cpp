// The local tangent plane, the two-point equidistant, the near-side
// perspective and Laborde's oblique Mercator: a million random points
// around each centre forward and inverse, beside PROJ on the same points.
// The local plane's peer is PROJ's geocentric and topocentric steps (with the
// azimuth 0 and scale 1 the two give the same east and north); its inverse
// gets the heights the forward gave, which the engine's plane has dropped
// and recovers by bisection. tpeqd and nsper run on the sphere of the
// semi-major axis like the engine's methods. PROJ's labrd is a series form
// of Laborde's projection, timed beside it for speed only.
// Before timing, each system's worst distance from the peer over the first
// thousand points and its worst round trip are printed.

#include "support/Ratio_reporter.h"

#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_projcs_points.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int point_count = 1000000;
constexpr double degree = 0.017453292519943295;

const std::string wgs84 = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                          "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
const std::string sphere = "GEOGCS[\"S\",DATUM[\"D\",SPHEROID[\"S\",6378137.0,0.0]],PRIMEM[\"Greenwich\",0.0],"
                           "UNIT[\"Degree\",0.0174532925199433]]";
const std::string intl = "GEOGCS[\"GCS_Tananarive\",DATUM[\"D_Tananarive\",SPHEROID[\"International_1924\","
                         "6378388.0,297.0]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

struct System
{
    const char* name;
    std::string projcs;
    const char* peer;
    double lon_c; // points lie within `reach` degrees of (lon_c, lat_c)
    double lat_c;
    double reach;
};

std::string projcs(const std::string& geogcs, const char* method, const std::string& parameters)
{
    return "PROJCS[\"Bench\"," + geogcs + ",PROJECTION[\"" + method
        + "\"],PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0]," + parameters + "UNIT[\"Meter\",1.0]]";
}

const std::vector<System>& systems()
{
    static const auto& made = *new std::vector<System> {
        { "local",
            projcs(wgs84, "Local",
                "PARAMETER[\"Scale_Factor\",1],PARAMETER[\"Azimuth\",0],PARAMETER[\"Longitude_Of_Center\",-71],"
                "PARAMETER[\"Latitude_Of_Center\",42],"),
            "+proj=pipeline +step +proj=cart +ellps=WGS84 +step +proj=topocentric +ellps=WGS84 +lon_0=-71 +lat_0=42",
            -71, 42, 60 },
        { "two_point",
            projcs(wgs84, "Two_Point_Equidistant",
                "PARAMETER[\"Latitude_Of_1st_Point\",40],PARAMETER[\"Longitude_Of_1st_Point\",-75],"
                "PARAMETER[\"Latitude_Of_2nd_Point\",49],PARAMETER[\"Longitude_Of_2nd_Point\",2],"),
            "+proj=tpeqd +lat_1=40 +lon_1=-75 +lat_2=49 +lon_2=2 +R=6378137", -36, 45, 100 },
        { "near_side",
            projcs(sphere, "Vertical_Near_Side_Perspective",
                "PARAMETER[\"Longitude_Of_Center\",10],PARAMETER[\"Latitude_Of_Center\",45],"
                "PARAMETER[\"Height\",35786000],"),
            "+proj=nsper +lat_0=45 +lon_0=10 +h=35786000 +R=6378137", 10, 45, 75 },
        { "laborde",
            projcs(intl, "Laborde_Oblique_Mercator",
                "PARAMETER[\"Scale_Factor\",0.9995],PARAMETER[\"Azimuth\",18.9],"
                "PARAMETER[\"Longitude_Of_Center\",46.43722916666667],PARAMETER[\"Latitude_Of_Center\",-18.9],"),
            "+proj=labrd +ellps=intl +lon_0=46.43722916666667 +lat_0=-18.9 +azi=18.9 +k_0=0.9995", 46.43722916666667,
            -18.9, 10 },
    };
    return made;
}

PJ_CONTEXT* context()
{
    static PJ_CONTEXT* made = proj_context_create();
    return made;
}

// Random points (degrees) spread evenly over the cap round the centre.
std::vector<double> degrees(const System& s)
{
    std::vector<double> made(2 * point_count);
    std::mt19937_64 random(91);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double lat_c = s.lat_c * degree;
    for (int i = 0; i < point_count; ++i) {
        const double d = std::acos(1 - unit(random) * (1 - std::cos(s.reach * degree)));
        const double az = 2 * M_PI * unit(random);
        const double phi = std::asin(std::sin(lat_c) * std::cos(d) + std::cos(lat_c) * std::sin(d) * std::cos(az));
        const double dlon
            = std::atan2(std::sin(az) * std::sin(d) * std::cos(lat_c), std::cos(d) - std::sin(lat_c) * std::sin(phi));
        made[2 * i] = std::remainder(s.lon_c + dlon / degree, 360.0);
        made[2 * i + 1] = phi / degree;
    }
    return made;
}

// The peer's points as (x, y, z) triples, so the topocentric step keeps its
// heights; angles in radians.
std::vector<double> triples(const std::vector<double>& pairs)
{
    std::vector<double> made(3 * point_count, 0.0);
    for (int i = 0; i < point_count; ++i) {
        made[3 * i] = proj_torad(pairs[2 * i]);
        made[3 * i + 1] = proj_torad(pairs[2 * i + 1]);
    }
    return made;
}

void peer_trans(PJ* pj, PJ_DIRECTION direction, std::vector<double>& points)
{
    const std::size_t stride = 3 * sizeof(double);
    proj_trans_generic(pj, direction, points.data(), stride, point_count, points.data() + 1, stride, point_count,
        points.data() + 2, stride, point_count, nullptr, 0, 0);
}

void engine_forward(benchmark::State& state, const System* s)
{
    pe_projcs* p = pe_projcs_from_string_errext(s->projcs.c_str(), nullptr, nullptr);
    const std::vector<double> input = degrees(*s);
    std::vector<double> points;
    for (auto _ : state) {
        state.PauseTiming();
        points = input;
        state.ResumeTiming();
        benchmark::DoNotOptimize(pe_projcs_forward_points(p, point_count, points.data()));
        benchmark::ClobberMemory();
    }
    pe_projcs_free(p);
}

void engine_inverse(benchmark::State& state, const System* s)
{
    pe_projcs* p = pe_projcs_from_string_errext(s->projcs.c_str(), nullptr, nullptr);
    std::vector<double> input = degrees(*s);
    pe_projcs_forward_points(p, point_count, input.data());
    std::vector<double> points;
    for (auto _ : state) {
        state.PauseTiming();
        points = input;
        state.ResumeTiming();
        benchmark::DoNotOptimize(pe_projcs_inverse_points(p, point_count, 0.0, points.data()));
        benchmark::ClobberMemory();
    }
    pe_projcs_free(p);
}

void peer_forward(benchmark::State& state, const System* s)
{
    PJ* pj = proj_create(context(), s->peer);
    const std::vector<double> input = triples(degrees(*s));
    std::vector<double> points;
    for (auto _ : state) {
        state.PauseTiming();
        points = input;
        state.ResumeTiming();
        peer_trans(pj, PJ_FWD, points);
        benchmark::ClobberMemory();
    }
    proj_destroy(pj);
}

void peer_inverse(benchmark::State& state, const System* s)
{
    PJ* pj = proj_create(context(), s->peer);
    std::vector<double> input = triples(degrees(*s));
    peer_trans(pj, PJ_FWD, input);
    std::vector<double> points;
    for (auto _ : state) {
        state.PauseTiming();
        points = input;
        state.ResumeTiming();
        peer_trans(pj, PJ_INV, points);
        benchmark::ClobberMemory();
    }
    proj_destroy(pj);
}

void check()
{
    for (const System& s : systems()) {
        pe_projcs* p = pe_projcs_from_string_errext(s.projcs.c_str(), nullptr, nullptr);
        PJ* pj = proj_create(context(), s.peer);
        if (p == nullptr || pj == nullptr) {
            std::fprintf(stderr, "%s: a definition is not read\n", s.name);
            std::exit(1);
        }
        const std::vector<double> input = degrees(s);
        std::vector<double> points = input;
        const int forward = pe_projcs_forward_points(p, point_count, points.data());
        std::vector<double> peer = triples(input);
        peer_trans(pj, PJ_FWD, peer);
        double beside = 0.0;
        for (int i = 0; i < 1000; ++i)
            beside = std::fmax(beside, std::hypot(points[2 * i] - peer[3 * i], points[2 * i + 1] - peer[3 * i + 1]));
        const int inverse = pe_projcs_inverse_points(p, point_count, 0.0, points.data());
        double worst = 0.0;
        for (int i = 0; i < point_count; ++i) {
            const double dlon = std::fabs(std::remainder(points[2 * i] - input[2 * i], 360.0));
            worst = std::fmax(worst, std::fmax(dlon, std::fabs(points[2 * i + 1] - input[2 * i + 1])));
        }
        std::printf("%-10s forward %d, inverse %d of %d; beside the peer: worst %.3g m; round trip: worst %.3g deg\n",
            s.name, forward, inverse, point_count, beside, worst);
        proj_destroy(pj);
        pe_projcs_free(p);
        if (forward <= 0 || inverse <= 0) {
            std::fprintf(stderr, "%s: the engine converts nothing\n", s.name);
            std::exit(1);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    check();
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const System& s : systems()) {
        for (const char* direction : { "forward", "inverse" }) {
            const bool forward = direction[0] == 'f';
            const std::string engine = std::string("engine_") + s.name + "_" + direction;
            const std::string peer = std::string("peer_") + s.name + "_" + direction;
            benchmark::RegisterBenchmark(engine.c_str(), forward ? engine_forward : engine_inverse, &s)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(peer.c_str(), forward ? peer_forward : peer_inverse, &s)
                ->Unit(benchmark::kMillisecond);
            pairs.emplace_back(engine, peer);
        }
    }
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(pairs, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    proj_context_destroy(context());
    return 0;
}
