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

#include "pe_projection_bench_support.h"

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
#include <string>
#include <vector>

namespace {

// Only binds a reference to a string defined in another source file. Its text is first read when
// main calls systems(), after all such strings are constructed, so initialization order between
// files does not matter.
const std::string& wgs84 = wgs84_gcs;
// The semi-major axis and inverse flattening must be those PROJ means by +ellps=GRS80, as the
// Bessel values below must match +ellps=bessel; a different ellipsoid would show up as a distance
// from the peer.
const std::string grs80 = "GEOGCS[\"GCS_North_American_1983\",DATUM[\"D_North_American_1983\",SPHEROID[\"GRS_1980\","
                          "6378137.0,298.257222101]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
const std::string bessel = "GEOGCS[\"GCS_Amersfoort\",DATUM[\"D_Amersfoort\",SPHEROID[\"Bessel_1841\",6377397.155,"
                           "299.1528128]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

// One projection defined twice, as the engine's text and as PROJ's string, with the box in degrees
// its points are drawn from. The two definitions are kept in step by hand, and check() stops the
// program when they drift apart.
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

const std::vector<System>& systems()
{
    // Allocated once and never freed, so references to its elements stay valid for the whole run;
    // main's lambdas and tm_complex() rely on that. Web Mercator, Mollweide, Eckert IV and the
    // gnomonic give the peer a sphere of radius 6378137, the ellipsoid's semi-major axis; the
    // other entries name an ellipsoid. A new entry is checked, registered and paired without
    // further code, but its name must be unique, as the benchmark names are built from it.
    static const auto& made = *new std::vector<System> {
        { "mercator",
            projcs_text(wgs84, "Mercator",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",0],"
                "PARAMETER[\"Standard_Parallel_1\",0],"),
            "+proj=merc +ellps=WGS84", -180, 180, -85, 85 },
        { "web_mercator",
            projcs_text(wgs84, "Mercator_Auxiliary_Sphere",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",0],"
                "PARAMETER[\"Standard_Parallel_1\",0],PARAMETER[\"Auxiliary_Sphere_Type\",0],"),
            "+proj=merc +a=6378137 +b=6378137", -180, 180, -85, 85 },
        { "utm",
            projcs_text(wgs84, "Transverse_Mercator",
                "PARAMETER[\"False_Easting\",500000],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",9]"
                ",PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0],"),
            // The series PROJ keeps beside its exact form: the same work as
            // the engine's; check() reports both against the exact one.
            "+proj=utm +zone=32 +ellps=WGS84 +approx", 6, 12, -80, 84 },
        { "stereographic",
            projcs_text(bessel, "Stereographic",
                "PARAMETER[\"False_Easting\",155000],PARAMETER[\"False_Northing\",463000],PARAMETER[\"Central_"
                "Meridian\",5.38763888888889],PARAMETER[\"Scale_Factor\",0.9999079],PARAMETER[\"Latitude_Of_Origin\","
                "52.15616055555555],"),
            "+proj=stere +lat_0=52.15616055555555 +lon_0=5.38763888888889 +k_0=0.9999079 +x_0=155000 +y_0=463000 "
            "+ellps=bessel",
            -10, 20, 40, 65 },
        { "lambert_2sp",
            projcs_text(grs80, "Lambert_Conformal_Conic",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",-96],"
                "PARAMETER[\"Standard_Parallel_1\",33],PARAMETER[\"Standard_Parallel_2\",45],PARAMETER[\"Latitude_"
                "Of_Origin\",23],"),
            "+proj=lcc +lat_1=33 +lat_2=45 +lat_0=23 +lon_0=-96 +ellps=GRS80", -130, -60, 20, 55 },
        { "albers",
            projcs_text(grs80, "Albers",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",-96],"
                "PARAMETER[\"Standard_Parallel_1\",29.5],PARAMETER[\"Standard_Parallel_2\",45.5],PARAMETER[\"Latitude_"
                "Of_Origin\",23],"),
            "+proj=aea +lat_1=29.5 +lat_2=45.5 +lat_0=23 +lon_0=-96 +ellps=GRS80", -130, -60, 20, 55 },
        { "lambert_azimuthal",
            projcs_text(grs80, "Lambert_Azimuthal_Equal_Area",
                "PARAMETER[\"False_Easting\",4321000],PARAMETER[\"False_Northing\",3210000],PARAMETER[\"Central_"
                "Meridian\",10],PARAMETER[\"Latitude_Of_Origin\",52],"),
            "+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000 +ellps=GRS80", -30, 50, 25, 80 },
        { "azimuthal_equidistant",
            projcs_text(wgs84, "Azimuthal_Equidistant",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",144],"
                "PARAMETER[\"Latitude_Of_Origin\",13.5],"),
            "+proj=aeqd +lat_0=13.5 +lon_0=144 +ellps=WGS84", 90, 180, -40, 70 },
        { "mollweide",
            projcs_text(wgs84, "Mollweide",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",0],"),
            "+proj=moll +R=6378137", -180, 180, -90, 90 },
        { "eckert_iv",
            projcs_text(wgs84, "Eckert_IV",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",0],"),
            "+proj=eck4 +R=6378137", -180, 180, -90, 90 },
        { "sinusoidal",
            projcs_text(wgs84, "Sinusoidal",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",0],"),
            "+proj=sinu +ellps=WGS84", -180, 180, -90, 90 },
        { "gnomonic",
            projcs_text(wgs84, "Gnomonic",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Longitude_Of_Center\","
                "-120],PARAMETER[\"Latitude_Of_Center\",40],"),
            "+proj=gnom +lat_0=40 +lon_0=-120 +R=6378137", -160, -80, 10, 70 },
        { "polyconic",
            projcs_text(grs80, "Polyconic",
                "PARAMETER[\"False_Easting\",500000],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\","
                "-96],PARAMETER[\"Latitude_Of_Origin\",30],"),
            "+proj=poly +lat_0=30 +lon_0=-96 +x_0=500000 +ellps=GRS80", -136, -56, -70, 80 },
        { "hotine_centre",
            projcs_text(grs80, "Hotine_Oblique_Mercator_Azimuth_Center",
                "PARAMETER[\"False_Easting\",2546731.496],PARAMETER[\"False_Northing\",-4354009.816],PARAMETER["
                "\"Scale_Factor\",0.9996],PARAMETER[\"Azimuth\",337.25556],PARAMETER[\"Longitude_Of_Center\",-86],"
                "PARAMETER[\"Latitude_Of_Center\",45.30916666666666],"),
            "+proj=omerc +lat_0=45.30916666666666 +lonc=-86 +alpha=337.25556 +k=0.9996 +x_0=2546731.496 "
            "+y_0=-4354009.816 +ellps=GRS80",
            -100, -72, 30, 60 },
        { "rso",
            projcs_text(wgs84, "Rectified_Skew_Orthomorphic_Natural_Origin",
                "PARAMETER[\"False_Easting\",804670.24],PARAMETER[\"False_Northing\",0],PARAMETER[\"Scale_Factor\","
                "0.99984],PARAMETER[\"Azimuth\",323.0257905],PARAMETER[\"Longitude_Of_Center\",102.25],PARAMETER["
                "\"Latitude_Of_Center\",4],PARAMETER[\"XY_Plane_Rotation\",323.1301023611111],"),
            "+proj=omerc +lat_0=4 +lonc=102.25 +alpha=323.0257905 +k=0.99984 +x_0=804670.24 +no_uoff "
            "+gamma=323.1301023611111 +ellps=WGS84",
            95, 110, -5, 12 },
        // Within 30° of the meridian, where the peer's series keeps to
        // 1 mm of the exact projection.
        { "tm_complex",
            projcs_text(wgs84, "Transverse_Mercator_Complex",
                "PARAMETER[\"False_Easting\",500000],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",9]"
                ",PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0],"),
            "+proj=etmerc +lon_0=9 +k=0.9996 +x_0=500000 +ellps=WGS84", -21, 39, -80, 84 },
        { "cassini",
            projcs_text(grs80, "Cassini",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Central_Meridian\",-61]"
                ",PARAMETER[\"Scale_Factor\",1],PARAMETER[\"Latitude_Of_Origin\",10],"),
            "+proj=cass +lat_0=10 +lon_0=-61 +ellps=GRS80", -63, -59, 5, 15 },
        { "krovak",
            projcs_text(bessel, "Krovak",
                "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],PARAMETER[\"Scale_Factor\",0.9999],"
                "PARAMETER[\"Azimuth\",30.28813975277778],PARAMETER[\"Longitude_Of_Center\",24.83333333333333],"
                "PARAMETER[\"Latitude_Of_Center\",49.5],PARAMETER[\"Pseudo_Standard_Parallel_1\",78.5],PARAMETER["
                "\"X_Scale\",-1],PARAMETER[\"Y_Scale\",1],PARAMETER[\"XY_Plane_Rotation\",90],"),
            "+proj=krovak +lat_0=49.5 +lon_0=24.83333333333333 +k=0.9999 +ellps=bessel", 5, 30, 42, 56 },
        { "double_stereographic",
            projcs_text(bessel, "Double_Stereographic",
                "PARAMETER[\"False_Easting\",155000],PARAMETER[\"False_Northing\",463000],PARAMETER[\"Central_"
                "Meridian\",5.38763888888889],PARAMETER[\"Scale_Factor\",0.9999079],PARAMETER[\"Latitude_Of_"
                "Origin\",52.15616055555555],"),
            "+proj=sterea +lat_0=52.15616055555555 +lon_0=5.38763888888889 +k_0=0.9999079 +x_0=155000 +y_0=463000 "
            "+ellps=bessel",
            -10, 20, 40, 65 },
    };
    return made;
}

// The seed is the same for every system, so each call for one system draws the same points again.
// check(), the engine, PROJ and GeographicLib therefore all work on identical input without
// sharing a vector. For utm the longitudes fall in 6 to 12 and the latitudes in -80 to 84.
std::vector<double> degrees(const System& s)
{
    return box_degrees(87, s.lon_min, s.lon_max, s.lat_min, s.lat_max);
}

// GeographicLib's exact transverse Mercator on the tm_complex system's points
// (its forward takes degrees and gives metres without the false origin).
const System& tm_complex()
{
    for (const System& s : systems())
        if (std::string(s.name) == "tm_complex")
            return s;
    // The function returns a reference and has nothing to return if the entry is renamed, so it
    // ends the program instead.
    std::abort();
}

void geographiclib_forward(benchmark::State& state)
{
    // Takes the semi-major axis, the flattening (not its inverse, hence 1 / 298.257223563) and the
    // central scale. These and the meridian 9.0 below repeat the tm_complex entry's values and
    // must change with it. Building the object stays outside the timing.
    const GeographicLib::TransverseMercatorExact exact(6378137.0, 1 / 298.257223563, 0.9996);
    time_on_copies(state, degrees(tm_complex()), [&exact](std::vector<double>& points) {
        // The arguments run meridian, latitude, longitude, then the outputs easting and northing.
        // Latitude and longitude are passed by value, so the results can overwrite the same pair.
        for (int i = 0; i < point_count; ++i)
            exact.Forward(9.0, points[2 * i + 1], points[2 * i], points[2 * i], points[2 * i + 1]);
    });
}

void geographiclib_inverse(benchmark::State& state)
{
    const GeographicLib::TransverseMercatorExact exact(6378137.0, 1 / 298.257223563, 0.9996);
    std::vector<double> input = degrees(tm_complex());
    // Projects the points before timing with the same object that inverts them. The eastings lack
    // the 500000 m false easting of the tm_complex definition, which is what Reverse expects, so
    // the engine's projected points could not be used here unchanged.
    for (int i = 0; i < point_count; ++i)
        exact.Forward(9.0, input[2 * i + 1], input[2 * i], input[2 * i], input[2 * i + 1]);
    time_on_copies(state, input, [&exact](std::vector<double>& points) {
        for (int i = 0; i < point_count; ++i) {
            // Reverse gives latitude before longitude, while the pairs hold longitude first; the
            // two locals put them back in the right order.
            double lat = 0.0;
            double lon = 0.0;
            exact.Reverse(9.0, points[2 * i], points[2 * i + 1], lat, lon);
            points[2 * i] = lon;
            points[2 * i + 1] = lat;
        }
    });
}

// The oblique Mercator's geographic valid region: about 2900 geodesics and
// the outline's projection through a temporary system. No peer builds one;
// its time is reported alone.
void engine_hotine_horizon_gcs(benchmark::State& state)
{
    // Relies on systems() holding an entry of this name, as the pointer is dereferenced below
    // without a test.
    const System* hotine = nullptr;
    for (const System& s : systems())
        if (std::string(s.name) == "hotine_centre")
            hotine = &s;
    // The region builder goes in as a function pointer. time_region parses the text once, then
    // builds and frees a region in each iteration.
    time_region(state, hotine->projcs, pe_projcs_horizon_gcs);
}

// The transverse Mercator series of the engine and of its peer beside PROJ's
// exact form, on the benchmark's points within 3 degrees of the central
// meridian and on points 9 degrees from it: the precision of the work timed.
void report_series_precision()
{
    const System* utm = nullptr;
    for (const System& s : systems())
        if (std::string(s.name) == "utm")
            utm = &s;
    pe_projcs* p = pe_projcs_from_string_errext(utm->projcs.c_str(), nullptr, nullptr);
    PJ* series = proj_create(peer_context(), utm->peer);
    // The same zone without +approx, so PROJ uses its exact form. It serves as the reference for
    // both series, the engine's and the peer's.
    PJ* exact = proj_create(peer_context(), "+proj=utm +zone=32 +ellps=WGS84");
    // Zone 32 has its central meridian at 9 degrees, so the utm box from 6 to 12 stays within 3
    // degrees of it, and longitudes from 17.9 to 18.0 lie 8.9 to 9 degrees east. A series loses
    // precision with that distance, which the second band makes visible.
    const std::vector<double> bands[] = { degrees(*utm), box_degrees(88, 17.9, 18.0, -80, 84) };
    const char* names[] = { "within 3 deg", "at 9 deg" };
    for (int band = 0; band < 2; ++band) {
        std::vector<double> engine = bands[band];
        // worst_beside_peer reads only the first 1000 pairs, so no more are converted; the rest of
        // the vector still holds degrees.
        pe_projcs_forward_points(p, 1000, engine.data());
        std::vector<double> peer = bands[band];
        // 2000 numbers are 1000 pairs. trans converts the whole vector it is given, so cutting it
        // here limits the work to the sample.
        peer.resize(2000);
        degree_pairs.trans(series, PJ_FWD, peer);
        // Both calls get the untouched degrees, from which the exact form projects its own result,
        // and compare it with one series. Only the distance is printed; the index in `second` is
        // dropped.
        std::printf("utm series beside PROJ's exact tmerc %s: engine %.3g m, peer +approx %.3g m\n", names[band],
            worst_beside_peer(exact, degree_pairs, bands[band], engine).first,
            worst_beside_peer(exact, degree_pairs, bands[band], peer).first);
    }
    // Both objects belong to the shared context, so they go before run_benchmarks destroys it.
    proj_destroy(exact);
    proj_destroy(series);
    pe_projcs_free(p);
}

// Every system reads, agrees with its peer within 1 mm on a sample, and
// reports its worst and 99th-percentile round-trip error over all points.
void check()
{
    for (const System& s : systems()) {
        pe_projcs* p = pe_projcs_from_string_errext(s.projcs.c_str(), nullptr, nullptr);
        PJ* pj = proj_create(peer_context(), s.peer);
        // A definition that either side fails to read ends the program here, before any conversion
        // uses the null pointer.
        if (p == nullptr || pj == nullptr) {
            std::fprintf(stderr, "%s: the definitions do not work on both sides\n", s.name);
            std::exit(1);
        }
        const std::vector<double> input = degrees(s);
        std::vector<double> points = input;
        // The conversion returns a count, and anything below point_count fails the system later
        // on. The results replace the degrees in `points`, while `input` keeps the originals for
        // both comparisons.
        const bool converted = pe_projcs_forward_points(p, point_count, points.data()) == point_count;
        // Has to come before the inverse, which turns `points` from metres back into degrees in
        // place.
        const double worst_peer = worst_beside_peer(pj, degree_pairs, input, points).first;
        const bool inverted = pe_projcs_inverse_points(p, point_count, 0.0, points.data()) == point_count;
        std::vector<double> errors(point_count);
        // A point's error is the larger of its longitude and latitude differences, in degrees.
        // Longitude is not scaled by the cosine of the latitude, so near a pole a large figure can
        // stand for a short distance on the ground: at latitude 89, one degree of longitude is
        // about 2 km, against 111 km at the equator.
        for (int i = 0; i < point_count; ++i)
            errors[i]
                = std::fmax(std::fabs(points[2 * i] - input[2 * i]), std::fabs(points[2 * i + 1] - input[2 * i + 1]));
        // Ascending order puts the worst error last and the 99th percentile at index 1000000 * 99
        // / 100 = 990000, with 10000 of the million errors from there up.
        std::sort(errors.begin(), errors.end());
        std::printf("%-14s round trip: worst %.3g deg, 99th percentile %.3g deg; beside the peer %.3g m\n", s.name,
            errors.back(), errors[point_count * 99 / 100], worst_peer);
        pe_projcs_free(p);
        proj_destroy(pj);
        // Fails on a point the engine did not convert either way, or on more than 1 mm from the
        // peer. The round-trip errors are only printed and set no limit. The results line comes
        // first, so the figures of a failing system are still seen.
        if (!converted || !inverted || worst_peer > 1e-3) {
            std::fprintf(stderr, "%s: the engine and its peer disagree\n", s.name);
            std::exit(1);
        }
    }
    report_series_precision();
}

} // namespace

int main(int argc, char** argv)
{
    // Runs before anything is registered, so no time is reported for systems that do not agree
    // with their peers.
    check();
    Ratio_pairs pairs;
    for (const System& s : systems())
        register_system({ s.name, s.projcs, s.peer, [&s] { return degrees(s); }, degree_pairs }, pairs);
    // The engine's tm_complex benchmarks were registered by the loop above under these names, so
    // only GeographicLib's are added here. Each engine time thus enters two pairs:
    // engine_tm_complex_forward is set against peer_tm_complex_forward and
    // geographiclib_tm_complex_forward.
    for (const char* direction : { "forward", "inverse" }) {
        const std::string engine = std::string("engine_tm_complex_") + direction;
        const std::string peer = std::string("geographiclib_tm_complex_") + direction;
        benchmark::RegisterBenchmark(peer.c_str(), direction[0] == 'f' ? geographiclib_forward : geographiclib_inverse)
            ->Unit(benchmark::kMillisecond);
        pairs.emplace_back(engine, peer);
    }
    // Gets no entry in `pairs`, so it appears with its time but no ratio.
    benchmark::RegisterBenchmark("engine_hotine_centre_horizon_gcs", engine_hotine_horizon_gcs)
        ->Unit(benchmark::kMillisecond);
    // The reporter is built from `pairs` inside this call, so every registration and pair has to
    // be in place by now.
    return run_benchmarks(argc, argv, pairs);
}
