// The projection methods beside PROJ: a million random points forward and
// inverse through projected systems of Mercator, web Mercator, UTM, an
// oblique stereographic, a two-parallel Lambert conformal conic, Albers,
// Lambert's azimuthal equal-area and the azimuthal equidistant on the
// ellipsoid, Mollweide, Eckert IV, the ellipsoidal Sinusoidal, the gnomonic,
// Hotine's oblique Mercator (centre form), the rectified skew orthomorphic,
// the exact transverse Mercator, Cassini, Krovak, the double stereographic
// and the polyconic, and the same definitions through proj_trans_generic; the
// exact transverse Mercator also beside GeographicLib's
// TransverseMercatorExact. Before timing, the worst and the 99th-percentile
// round-trip error of each engine system are printed. The oblique Mercator's
// valid region is timed as it is built.

#include "support/Ratio_reporter.h"

#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"

#include <GeographicLib/TransverseMercatorExact.hpp>
#include <benchmark/benchmark.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int point_count = 1000000;

const std::string wgs84 = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                          "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
const std::string grs80 = "GEOGCS[\"GCS_North_American_1983\",DATUM[\"D_North_American_1983\",SPHEROID[\"GRS_1980\","
                          "6378137.0,298.257222101]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
const std::string bessel = "GEOGCS[\"GCS_Amersfoort\",DATUM[\"D_Amersfoort\",SPHEROID[\"Bessel_1841\",6377397.155,"
                           "299.1528128]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

struct System
{
    const char* name;
    std::string projcs;
    const char* peer;
    double lon_min;
    double lon_max;
    double lat_min;
    double lat_max;
};

std::string projcs(const std::string& geogcs, const char* method, const std::string& parameters)
{
    return "PROJCS[\"Bench\"," + geogcs + ",PROJECTION[\"" + method + "\"]," + parameters + "UNIT[\"Meter\",1.0]]";
}

const std::vector<System>& systems()
{
    static const auto& made = *new std::vector<System> {
        { "mercator",
            projcs(wgs84, "Mercator",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",0],"
                "PARAMETER[\"Standard_Parallel_1\",0],"),
            "+proj=merc +ellps=WGS84", -180, 180, -85, 85 },
        { "web_mercator",
            projcs(wgs84, "Mercator_Auxiliary_Sphere",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",0],"
                "PARAMETER[\"Standard_Parallel_1\",0],PARAMETER[\"Auxiliary_Sphere_Type\",0],"),
            "+proj=merc +a=6378137 +b=6378137", -180, 180, -85, 85 },
        { "utm",
            projcs(wgs84, "Transverse_Mercator",
                "PARAMETER[\"False_Easting\",500000],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",9]"
                ",PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0],"),
            "+proj=utm +zone=32 +ellps=WGS84", 6, 12, -80, 84 },
        { "stereographic",
            projcs(bessel, "Stereographic",
                "PARAMETER[\"False_Easting\",155000],PARAMETER[\"False_Northing\",463000],PARAMETER[\"Central_"
                "Meridian\",5.38763888888889],PARAMETER[\"Scale_Factor\",0.9999079],PARAMETER[\"Latitude_Of_Origin\","
                "52.15616055555555],"),
            "+proj=stere +lat_0=52.15616055555555 +lon_0=5.38763888888889 +k_0=0.9999079 +x_0=155000 +y_0=463000 "
            "+ellps=bessel",
            -10, 20, 40, 65 },
        { "lambert_2sp",
            projcs(grs80, "Lambert_Conformal_Conic",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",-96],"
                "PARAMETER[\"Standard_Parallel_1\",33],PARAMETER[\"Standard_Parallel_2\",45],PARAMETER[\"Latitude_"
                "Of_Origin\",23],"),
            "+proj=lcc +lat_1=33 +lat_2=45 +lat_0=23 +lon_0=-96 +ellps=GRS80", -130, -60, 20, 55 },
        { "albers",
            projcs(grs80, "Albers",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",-96],"
                "PARAMETER[\"Standard_Parallel_1\",29.5],PARAMETER[\"Standard_Parallel_2\",45.5],PARAMETER[\"Latitude_"
                "Of_Origin\",23],"),
            "+proj=aea +lat_1=29.5 +lat_2=45.5 +lat_0=23 +lon_0=-96 +ellps=GRS80", -130, -60, 20, 55 },
        { "lambert_azimuthal",
            projcs(grs80, "Lambert_Azimuthal_Equal_Area",
                "PARAMETER[\"False_Easting\",4321000],PARAMETER[\"False_Northing\",3210000],PARAMETER[\"Central_"
                "Meridian\",10],PARAMETER[\"Latitude_Of_Origin\",52],"),
            "+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000 +ellps=GRS80", -30, 50, 25, 80 },
        { "azimuthal_equidistant",
            projcs(wgs84, "Azimuthal_Equidistant",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",144],"
                "PARAMETER[\"Latitude_Of_Origin\",13.5],"),
            "+proj=aeqd +lat_0=13.5 +lon_0=144 +ellps=WGS84", 90, 180, -40, 70 },
        { "mollweide",
            projcs(wgs84, "Mollweide",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",0],"),
            "+proj=moll +R=6378137", -180, 180, -90, 90 },
        { "eckert_iv",
            projcs(wgs84, "Eckert_IV",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",0],"),
            "+proj=eck4 +R=6378137", -180, 180, -90, 90 },
        { "sinusoidal",
            projcs(wgs84, "Sinusoidal",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",0],"),
            "+proj=sinu +ellps=WGS84", -180, 180, -90, 90 },
        { "gnomonic",
            projcs(wgs84, "Gnomonic",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Longitude_Of_Center\","
                "-120],PARAMETER[\"Latitude_Of_Center\",40],"),
            "+proj=gnom +lat_0=40 +lon_0=-120 +R=6378137", -160, -80, 10, 70 },
        { "polyconic",
            projcs(grs80, "Polyconic",
                "PARAMETER[\"False_Easting\",500000],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\","
                "-96],PARAMETER[\"Latitude_Of_Origin\",30],"),
            "+proj=poly +lat_0=30 +lon_0=-96 +x_0=500000 +ellps=GRS80", -136, -56, -70, 80 },
        { "hotine_centre",
            projcs(grs80, "Hotine_Oblique_Mercator_Azimuth_Center",
                "PARAMETER[\"False_Easting\",2546731.496],PARAMETER[\"False_Northing\",-4354009.816],PARAMETER["
                "\"Scale_Factor\",0.9996],PARAMETER[\"Azimuth\",337.25556],PARAMETER[\"Longitude_Of_Center\",-86],"
                "PARAMETER[\"Latitude_Of_Center\",45.30916666666666],"),
            "+proj=omerc +lat_0=45.30916666666666 +lonc=-86 +alpha=337.25556 +k=0.9996 +x_0=2546731.496 "
            "+y_0=-4354009.816 +ellps=GRS80",
            -100, -72, 30, 60 },
        { "rso",
            projcs(wgs84, "Rectified_Skew_Orthomorphic_Natural_Origin",
                "PARAMETER[\"False_Easting\",804670.24],PARAMETER[\"False_Northing\",0],PARAMETER[\"Scale_Factor\","
                "0.99984],PARAMETER[\"Azimuth\",323.0257905],PARAMETER[\"Longitude_Of_Center\",102.25],PARAMETER["
                "\"Latitude_Of_Center\",4],PARAMETER[\"XY_Plane_Rotation\",323.1301023611111],"),
            "+proj=omerc +lat_0=4 +lonc=102.25 +alpha=323.0257905 +k=0.99984 +x_0=804670.24 +no_uoff "
            "+gamma=323.1301023611111 +ellps=WGS84",
            95, 110, -5, 12 },
        // Within 30° of the meridian, where the peer's series keeps to
        // 1 mm of the exact projection.
        { "tm_complex",
            projcs(wgs84, "Transverse_Mercator_Complex",
                "PARAMETER[\"False_Easting\",500000],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",9]"
                ",PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0],"),
            "+proj=etmerc +lon_0=9 +k=0.9996 +x_0=500000 +ellps=WGS84", -21, 39, -80, 84 },
        { "cassini",
            projcs(grs80, "Cassini",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",-61]"
                ",PARAMETER[\"Scale_Factor\",1],PARAMETER[\"Latitude_Of_Origin\",10],"),
            "+proj=cass +lat_0=10 +lon_0=-61 +ellps=GRS80", -63, -59, 5, 15 },
        { "krovak",
            projcs(bessel, "Krovak",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Scale_Factor\",0.9999],"
                "PARAMETER[\"Azimuth\",30.28813975277778],PARAMETER[\"Longitude_Of_Center\",24.83333333333333],"
                "PARAMETER[\"Latitude_Of_Center\",49.5],PARAMETER[\"Pseudo_Standard_Parallel_1\",78.5],PARAMETER["
                "\"X_Scale\",-1],PARAMETER[\"Y_Scale\",1],PARAMETER[\"XY_Plane_Rotation\",90],"),
            "+proj=krovak +lat_0=49.5 +lon_0=24.83333333333333 +k=0.9999 +ellps=bessel", 5, 30, 42, 56 },
        { "double_stereographic",
            projcs(bessel, "Double_Stereographic",
                "PARAMETER[\"False_Easting\",155000],PARAMETER[\"False_Northing\",463000],PARAMETER[\"Central_"
                "Meridian\",5.38763888888889],PARAMETER[\"Scale_Factor\",0.9999079],PARAMETER[\"Latitude_Of_"
                "Origin\",52.15616055555555],"),
            "+proj=sterea +lat_0=52.15616055555555 +lon_0=5.38763888888889 +k_0=0.9999079 +x_0=155000 +y_0=463000 "
            "+ellps=bessel",
            -10, 20, 40, 65 },
    };
    return made;
}

PJ_CONTEXT* context()
{
    static PJ_CONTEXT* made = proj_context_create();
    return made;
}

std::vector<double> degrees(const System& s)
{
    std::vector<double> made(2 * point_count);
    std::mt19937_64 random(87);
    std::uniform_real_distribution<double> lon(s.lon_min, s.lon_max);
    std::uniform_real_distribution<double> lat(s.lat_min, s.lat_max);
    for (int i = 0; i < point_count; ++i) {
        made[2 * i] = lon(random);
        made[2 * i + 1] = lat(random);
    }
    return made;
}

// PROJ's entry takes radians: the caller's degrees are converted on the way
// in and out, as the engine converts its angular unit.
void peer_trans(PJ* pj, PJ_DIRECTION direction, std::vector<double>& points)
{
    const std::size_t stride = 2 * sizeof(double);
    if (direction == PJ_FWD)
        for (double& v : points)
            v = proj_torad(v);
    proj_trans_generic(pj, direction, points.data(), stride, point_count, points.data() + 1, stride, point_count,
        nullptr, 0, 0, nullptr, 0, 0);
    if (direction == PJ_INV)
        for (double& v : points)
            v = proj_todeg(v);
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
    const std::vector<double> input = degrees(*s);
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
    std::vector<double> input = degrees(*s);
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

// GeographicLib's exact transverse Mercator on the tm_complex system's points
// (its forward takes degrees and gives metres without the false origin).
const System& tm_complex()
{
    for (const System& s : systems())
        if (std::string(s.name) == "tm_complex")
            return s;
    std::abort();
}

void geographiclib_forward(benchmark::State& state)
{
    const GeographicLib::TransverseMercatorExact exact(6378137.0, 1 / 298.257223563, 0.9996);
    const std::vector<double> input = degrees(tm_complex());
    std::vector<double> points;
    for (auto _ : state) {
        state.PauseTiming();
        points = input;
        state.ResumeTiming();
        for (int i = 0; i < point_count; ++i)
            exact.Forward(9.0, points[2 * i + 1], points[2 * i], points[2 * i], points[2 * i + 1]);
        benchmark::ClobberMemory();
    }
}

void geographiclib_inverse(benchmark::State& state)
{
    const GeographicLib::TransverseMercatorExact exact(6378137.0, 1 / 298.257223563, 0.9996);
    std::vector<double> input = degrees(tm_complex());
    for (int i = 0; i < point_count; ++i)
        exact.Forward(9.0, input[2 * i + 1], input[2 * i], input[2 * i], input[2 * i + 1]);
    std::vector<double> points;
    for (auto _ : state) {
        state.PauseTiming();
        points = input;
        state.ResumeTiming();
        for (int i = 0; i < point_count; ++i) {
            double lat = 0.0;
            double lon = 0.0;
            exact.Reverse(9.0, points[2 * i], points[2 * i + 1], lat, lon);
            points[2 * i] = lon;
            points[2 * i + 1] = lat;
        }
        benchmark::ClobberMemory();
    }
}

// The oblique Mercator's geographic valid region: about 2900 geodesics and
// the outline's projection through a temporary system. No peer builds one;
// its time is reported alone.
void engine_hotine_horizon_gcs(benchmark::State& state)
{
    const System* hotine = nullptr;
    for (const System& s : systems())
        if (std::string(s.name) == "hotine_centre")
            hotine = &s;
    pe_projcs* p = pe_projcs_from_string_errext(hotine->projcs.c_str(), nullptr, nullptr);
    for (auto _ : state) {
        pe_horizon* h = pe_projcs_horizon_gcs(p);
        benchmark::DoNotOptimize(h);
        pe_horizon_array_free(h);
    }
    pe_projcs_free(p);
}

// Every system reads, agrees with its peer within 1 mm on a sample, and
// reports its worst and 99th-percentile round-trip error over all points.
void check()
{
    for (const System& s : systems()) {
        pe_projcs* p = pe_projcs_from_string_errext(s.projcs.c_str(), nullptr, nullptr);
        PJ* pj = proj_create(context(), s.peer);
        if (p == nullptr || pj == nullptr) {
            std::fprintf(stderr, "%s: the definitions do not work on both sides\n", s.name);
            std::exit(1);
        }
        const std::vector<double> input = degrees(s);
        std::vector<double> points = input;
        std::vector<double> peer(input.begin(), input.begin() + 2000);
        const bool converted = pe_projcs_forward_points(p, point_count, points.data()) == point_count;
        const std::size_t stride = 2 * sizeof(double);
        for (double& v : peer)
            v = proj_torad(v);
        proj_trans_generic(
            pj, PJ_FWD, peer.data(), stride, 1000, peer.data() + 1, stride, 1000, nullptr, 0, 0, nullptr, 0, 0);
        double worst_peer = 0.0;
        for (int i = 0; i < 1000; ++i)
            worst_peer
                = std::fmax(worst_peer, std::hypot(points[2 * i] - peer[2 * i], points[2 * i + 1] - peer[2 * i + 1]));
        const bool inverted = pe_projcs_inverse_points(p, point_count, 0.0, points.data()) == point_count;
        std::vector<double> errors(point_count);
        for (int i = 0; i < point_count; ++i)
            errors[i]
                = std::fmax(std::fabs(points[2 * i] - input[2 * i]), std::fabs(points[2 * i + 1] - input[2 * i + 1]));
        std::sort(errors.begin(), errors.end());
        std::printf("%-14s round trip: worst %.3g deg, 99th percentile %.3g deg; beside the peer %.3g m\n", s.name,
            errors.back(), errors[point_count * 99 / 100], worst_peer);
        pe_projcs_free(p);
        proj_destroy(pj);
        if (!converted || !inverted || worst_peer > 1e-3) {
            std::fprintf(stderr, "%s: the engine and its peer disagree\n", s.name);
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
            const std::string engine = std::string("engine_") + s.name + "_" + direction;
            const std::string peer = std::string("peer_") + s.name + "_" + direction;
            const bool forward = direction[0] == 'f';
            benchmark::RegisterBenchmark(engine.c_str(), forward ? engine_forward : engine_inverse, &s)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(peer.c_str(), forward ? peer_forward : peer_inverse, &s)
                ->Unit(benchmark::kMillisecond);
            pairs.emplace_back(engine, peer);
        }
    }
    for (const char* direction : { "forward", "inverse" }) {
        const std::string engine = std::string("engine_tm_complex_") + direction;
        const std::string peer = std::string("geographiclib_tm_complex_") + direction;
        benchmark::RegisterBenchmark(peer.c_str(), direction[0] == 'f' ? geographiclib_forward : geographiclib_inverse)
            ->Unit(benchmark::kMillisecond);
        pairs.emplace_back(engine, peer);
    }
    benchmark::RegisterBenchmark("engine_hotine_centre_horizon_gcs", engine_hotine_horizon_gcs)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(pairs, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    proj_context_destroy(context());
    return 0;
}
