// The world projections built from tables, polyhedra and iterations, and the
// national grids: a million random points forward and inverse through
// Robinson, Robinson_BRINDLE, the north-polar and an oblique Berghaus star,
// the cube net of code 1, the whole Fuller net, Winkel_Tripel (whose inverse
// starts from its graticule table and refines by Newton's method, beside
// PROJ's generic inverse), Aitoff, Hammer_Aitoff and Van_der_Grinten_I, and
// the New Zealand Map Grid within its region, each of these beside PROJ on
// the same sphere or grid. PROJ's robin runs beside Robinson on the same sphere for
// speed only: it interpolates the table by splines where the engine takes the
// three-point quadratic, so the two differ by up to 9 km at the map's edge
// (the worst of a sample is printed before timing), and it inverts by
// Newton's method where the engine bisects. PROJ has none of the other
// definitions; they are timed alone. PROJ's igh runs beside Goode's first
// interrupted layout, which it defines alike. Fuller's geographic region and its facets (on the
// sphere and in the net) are timed as they are built.
// Before timing, the worst and 99th-percentile round-trip error and the
// points each system leaves out are printed.

#include "pe_projection_bench_support.h"

#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::string& wgs84 = wgs84_gcs;
const std::string international = "GEOGCS[\"GCS_New_Zealand_1949\",DATUM[\"D_New_Zealand_1949\",SPHEROID["
                                  "\"International_1924\",6378388.0,297.0]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\","
                                  "0.0174532925199433]]";
const std::string sphere = "GEOGCS[\"GCS_Sphere\",DATUM[\"D_Sphere\",SPHEROID[\"Sphere\",6371000.0,0.0]],"
                           "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

struct System
{
    const char* name;
    std::string projcs;
    const char* peer; // null: PROJ has no projection of the same definition
    // The region the random points are drawn from, in degrees.
    double west = -180.0;
    double east = 180.0;
    double south = -89.9;
    double north = 89.9;
};

const std::vector<System>& systems()
{
    static const auto& made = *new std::vector<System> {
        { "robinson", projcs_text_at_origin(sphere, "Robinson", "PARAMETER[\"Central_Meridian\",10],"),
            "+proj=robin +lon_0=10 +R=6371000" },
        { "robinson_brindle", projcs_text_at_origin(wgs84, "Robinson_BRINDLE", "PARAMETER[\"Central_Meridian\",10],"),
            nullptr },
        { "berghaus_north",
            projcs_text_at_origin(wgs84, "Berghaus_Star",
                "PARAMETER[\"Central_Meridian\",10],PARAMETER[\"Latitude_Of_Origin\",90],"
                "PARAMETER[\"XY_Plane_Rotation\",0],"),
            nullptr },
        { "berghaus_oblique",
            projcs_text_at_origin(wgs84, "Berghaus_Star",
                "PARAMETER[\"Central_Meridian\",10],PARAMETER[\"Latitude_Of_Origin\",40],"
                "PARAMETER[\"XY_Plane_Rotation\",15],"),
            nullptr },
        { "cube", projcs_text_at_origin(wgs84, "Cube", "PARAMETER[\"Central_Meridian\",10],PARAMETER[\"Option\",1],"),
            nullptr },
        { "fuller", projcs_text_at_origin(wgs84, "Fuller", "PARAMETER[\"Option\",0],"), nullptr },
        { "goode_lobed",
            projcs_text_at_origin(
                sphere, "Goode_Homolosine", "PARAMETER[\"Central_Meridian\",0],PARAMETER[\"Option\",1],"),
            "+proj=igh +R=6371000" },
        { "winkel_tripel",
            projcs_text_at_origin(sphere, "Winkel_Tripel",
                "PARAMETER[\"Central_Meridian\",10],PARAMETER[\"Standard_Parallel_1\",50.467],"),
            "+proj=wintri +lat_1=50.467 +lon_0=10 +R=6371000" },
        { "aitoff", projcs_text_at_origin(sphere, "Aitoff", "PARAMETER[\"Central_Meridian\",10],"),
            "+proj=aitoff +lon_0=10 +R=6371000" },
        { "hammer_aitoff", projcs_text_at_origin(sphere, "Hammer_Aitoff", "PARAMETER[\"Central_Meridian\",10],"),
            "+proj=hammer +lon_0=10 +R=6371000" },
        { "van_der_grinten", projcs_text_at_origin(sphere, "Van_der_Grinten_I", "PARAMETER[\"Central_Meridian\",10],"),
            "+proj=vandg +lon_0=10 +R=6371000" },
        { "nzmg",
            projcs_text_at_origin(international, "New_Zealand_Map_Grid",
                "PARAMETER[\"Longitude_Of_Origin\",173],PARAMETER[\"Latitude_Of_Origin\",-41],"),
            "+proj=nzmg +x_0=0 +y_0=0 +ellps=intl", 163.0, 183.0, -51.0, -31.0 },
    };
    return made;
}

// Random points over the system's region (the whole world, short of the
// poles, unless it says otherwise).
std::vector<double> degrees(const System& s)
{
    return box_degrees(92, s.west, s.east, s.south, s.north);
}

// Prints the largest distance in metres between the engine's forward points
// and the peer's over the first thousand points, and where it lies.
void beside_peer(const System& s, const std::vector<double>& input, const std::vector<double>& projected)
{
    PJ* pj = proj_create(peer_context(), s.peer);
    if (pj == nullptr) {
        std::fprintf(stderr, "%s: PROJ does not read \"%s\"\n", s.name, s.peer);
        std::exit(1);
    }
    const auto [worst, at] = worst_beside_peer(pj, degree_pairs, input, projected);
    proj_destroy(pj);
    std::printf(
        "%-17s beside the peer: worst %.3g m at (%.4f, %.4f) deg\n", s.name, worst, input[2 * at], input[2 * at + 1]);
}

// Every system reads and reports its round trip over all points (longitude
// differences taken round the circle) and the points it leaves out.
void check()
{
    for (const System& s : systems()) {
        const std::vector<double> input = degrees(s);
        pe_projcs* p = pe_projcs_from_string_errext(s.projcs.c_str(), nullptr, nullptr);
        if (p == nullptr) {
            std::fprintf(stderr, "%s: the engine does not read its definition\n", s.name);
            std::exit(1);
        }
        std::vector<double> points = input;
        const int forward = pe_projcs_forward_points(p, point_count, points.data());
        if (s.peer != nullptr)
            beside_peer(s, input, points);
        const int inverse = pe_projcs_inverse_points(p, point_count, 0.0, points.data());
        std::vector<double> errors;
        errors.reserve(point_count);
        int worst = 0;
        double worst_error = -1.0;
        for (int i = 0; i < point_count; ++i) {
            const double dlon = std::fabs(std::remainder(points[2 * i] - input[2 * i], 360.0));
            const double error = std::fmax(dlon, std::fabs(points[2 * i + 1] - input[2 * i + 1]));
            if (std::isnan(error))
                continue;
            errors.push_back(error);
            if (error > worst_error) {
                worst_error = error;
                worst = i;
            }
        }
        std::sort(errors.begin(), errors.end());
        std::printf("%-17s forward %d, inverse %d of %d; round trip: worst %.3g deg at (%.4f, %.4f), 99th percentile "
                    "%.3g deg",
            s.name, forward, inverse, point_count, errors.back(), input[2 * worst], input[2 * worst + 1],
            errors[errors.size() * 99 / 100]);
        std::printf("\n");
        pe_projcs_free(p);
        if (forward <= 0 || inverse <= 0) {
            std::fprintf(stderr, "%s: the engine converts nothing\n", s.name);
            std::exit(1);
        }
    }
}

// One of Fuller's region builders, on the whole net.
void engine_fuller_region(benchmark::State& state, pe_horizon* (*build)(const pe_projcs*))
{
    const System* fuller = nullptr;
    for (const System& s : systems())
        if (std::string(s.name) == "fuller")
            fuller = &s;
    time_region(state, fuller->projcs, build);
}

// The facets through the method's own slots, which no core routine calls.
pe_horizon* facets(const pe_projcs* p, bool projected)
{
    const pe_projinfo_def* info = pe_projinfolist_entry_by_code(43052);
    double spheroid[2] = { 6378137.0, 0.0066943799901413165 };
    double values[16];
    pe_projcs_parameter_values(p, values);
    return projected ? info->facets_pcs(spheroid, values) : info->facets_gcs(spheroid, values);
}

} // namespace

int main(int argc, char** argv)
{
    check();
    Ratio_pairs pairs;
    for (const System& s : systems())
        register_system({ s.name, s.projcs, s.peer, [&s] { return degrees(s); }, degree_pairs }, pairs);
    benchmark::RegisterBenchmark("engine_fuller_horizon_gcs", engine_fuller_region, pe_projcs_horizon_gcs)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_fuller_facets_gcs", engine_fuller_region, [](const pe_projcs* p) {
        return facets(p, false);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_fuller_facets_pcs", engine_fuller_region, [](const pe_projcs* p) {
        return facets(p, true);
    })->Unit(benchmark::kMillisecond);
    return run_benchmarks(argc, argv, pairs);
}
