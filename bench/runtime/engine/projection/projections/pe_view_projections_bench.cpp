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

#include "pe_projection_bench_support.h"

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

constexpr double degree = 0.017453292519943295;

const std::string& wgs84 = wgs84_gcs;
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

const std::vector<System>& systems()
{
    static const auto& made = *new std::vector<System> {
        { "local",
            projcs_text_at_origin(wgs84, "Local",
                "PARAMETER[\"Scale_Factor\",1],PARAMETER[\"Azimuth\",0],PARAMETER[\"Longitude_Of_Center\",-71],"
                "PARAMETER[\"Latitude_Of_Center\",42],"),
            "+proj=pipeline +step +proj=cart +ellps=WGS84 +step +proj=topocentric +ellps=WGS84 +lon_0=-71 +lat_0=42",
            -71, 42, 60 },
        { "two_point",
            projcs_text_at_origin(wgs84, "Two_Point_Equidistant",
                "PARAMETER[\"Latitude_Of_1st_Point\",40],PARAMETER[\"Longitude_Of_1st_Point\",-75],"
                "PARAMETER[\"Latitude_Of_2nd_Point\",49],PARAMETER[\"Longitude_Of_2nd_Point\",2],"),
            "+proj=tpeqd +lat_1=40 +lon_1=-75 +lat_2=49 +lon_2=2 +R=6378137", -36, 45, 100 },
        { "near_side",
            projcs_text_at_origin(sphere, "Vertical_Near_Side_Perspective",
                "PARAMETER[\"Longitude_Of_Center\",10],PARAMETER[\"Latitude_Of_Center\",45],"
                "PARAMETER[\"Height\",35786000],"),
            "+proj=nsper +lat_0=45 +lon_0=10 +h=35786000 +R=6378137", 10, 45, 75 },
        { "laborde",
            projcs_text_at_origin(intl, "Laborde_Oblique_Mercator",
                "PARAMETER[\"Scale_Factor\",0.9995],PARAMETER[\"Azimuth\",18.9],"
                "PARAMETER[\"Longitude_Of_Center\",46.43722916666667],PARAMETER[\"Latitude_Of_Center\",-18.9],"),
            "+proj=labrd +ellps=intl +lon_0=46.43722916666667 +lat_0=-18.9 +azi=18.9 +k_0=0.9995", 46.43722916666667,
            -18.9, 10 },
    };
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
    const std::size_t count = pairs.size() / 2;
    std::vector<double> made(3 * count, 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        made[3 * i] = proj_torad(pairs[2 * i]);
        made[3 * i + 1] = proj_torad(pairs[2 * i + 1]);
    }
    return made;
}

void trans_triples(PJ* pj, PJ_DIRECTION direction, std::vector<double>& points)
{
    const std::size_t stride = 3 * sizeof(double);
    const std::size_t count = points.size() / 3;
    proj_trans_generic(pj, direction, points.data(), stride, count, points.data() + 1, stride, count, points.data() + 2,
        stride, count, nullptr, 0, 0);
}

const Peer_layout radian_triples = { triples, trans_triples, 3 };

void check()
{
    for (const System& s : systems()) {
        pe_projcs* p = pe_projcs_from_string_errext(s.projcs.c_str(), nullptr, nullptr);
        PJ* pj = proj_create(peer_context(), s.peer);
        if (p == nullptr || pj == nullptr) {
            std::fprintf(stderr, "%s: a definition is not read\n", s.name);
            std::exit(1);
        }
        const std::vector<double> input = degrees(s);
        std::vector<double> points = input;
        const int forward = pe_projcs_forward_points(p, point_count, points.data());
        const double beside = worst_beside_peer(pj, radian_triples, input, points).first;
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
    Ratio_pairs pairs;
    for (const System& s : systems())
        register_system({ s.name, s.projcs, s.peer, [&s] { return degrees(s); }, radian_triples }, pairs);
    return run_benchmarks(argc, argv, pairs);
}
