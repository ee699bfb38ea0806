// The loxodrome beside GeographicLib's Rhumb, and the great elliptic arc and
// the geodesic beside its Geodesic, on WGS 84 over the same thousand point
// pairs, and the geodesic inverse again over a thousand nearly antipodal
// pairs (where the start azimuth is searched); the engine's end points,
// distances and azimuths are checked against the peers' first.

#include "support/Ratio_reporter.h"

#include "projection/curves/geodesic.h"
#include "projection/curves/pe_great_elliptic.h"
#include "projection/curves/pe_loxodrome.h"
#include "projection/math/pe_closeness.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/Rhumb.hpp>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using Vexa_runtimecore::Geometry::geodesic_direct;
using Vexa_runtimecore::Geometry::geodesic_inverse;

// The engine's solvers take the semi-major axis and the squared eccentricity, the peers the axis
// and the flattening, so both describe the same ellipsoid.
constexpr double wgs84_a = 6378137.0;
constexpr double wgs84_f = 1.0 / 298.257223563;
// Follows from e2 = f(2 - f): with f about 0.00335281 this gives about 0.00669438.
constexpr double wgs84_e2 = (2.0 - wgs84_f) * wgs84_f;
// Multiplying by this turns degrees into radians and dividing turns them back.
constexpr double degree = PE_PI / 180.0;

// Degrees for the peers, radians for the engine, and the peers' distance and
// azimuth of each pair for the direct problems.
struct Pair
{
    double lon1, lat1, lon2, lat2;
    // The distances are in metres and the azimuths in degrees, as solve_with_peers writes them.
    // The rhumb values drive the loxodrome direct runs, and the geodesic values drive both the
    // geodesic and the great elliptic ones.
    double rhumb_distance, rhumb_azimuth;
    double geodesic_distance, geodesic_azimuth;
};

const GeographicLib::Rhumb& rhumb()
{
    // Constructed once, on the first call, so the timed loops pay for solving and not for setting
    // up the ellipsoid.
    static const GeographicLib::Rhumb made(wgs84_a, wgs84_f);
    return made;
}

const GeographicLib::Geodesic& geodesic()
{
    static const GeographicLib::Geodesic made(wgs84_a, wgs84_f);
    return made;
}

void solve_with_peers(Pair& p)
{
    // GeographicLib takes latitude before longitude, while the engine takes longitude first;
    // swapping them would still compile, since all are doubles.
    rhumb().Inverse(p.lat1, p.lon1, p.lat2, p.lon2, p.rhumb_distance, p.rhumb_azimuth);
    // The overload that returns the distance with azimuths returns both of them; the one at the
    // second point is not kept.
    double back = 0.0;
    geodesic().Inverse(p.lat1, p.lon1, p.lat2, p.lon2, p.geodesic_distance, p.geodesic_azimuth, back);
}

const std::vector<Pair>& pairs()
{
    static const std::vector<Pair> made = [] {
        // The fixed seed gives the same pairs on each run with the same standard library, so
        // timings can be compared between runs.
        std::mt19937_64 random(81);
        std::uniform_real_distribution<double> lon(-180.0, 180.0);
        // Stopping at 80 degrees keeps the points away from the poles, where longitude and azimuth
        // lose their meaning.
        std::uniform_real_distribution<double> lat(-80.0, 80.0);
        std::vector<Pair> values(1000);
        for (Pair& p : values) {
            // Braced values are evaluated from left to right, so the four draws land in a fixed
            // order. The zeros are placeholders that solve_with_peers replaces.
            p = { lon(random), lat(random), lon(random), lat(random), 0, 0, 0, 0 };
            solve_with_peers(p);
        }
        return values;
    }();
    return made;
}

// Second points within half a degree of the first one's antipode.
const std::vector<Pair>& antipodal_pairs()
{
    static const std::vector<Pair> made = [] {
        std::mt19937_64 random(118);
        std::uniform_real_distribution<double> lon(-180.0, 180.0);
        std::uniform_real_distribution<double> lat(-80.0, 80.0);
        std::uniform_real_distribution<double> off(-0.5, 0.5);
        std::vector<Pair> values(1000);
        for (Pair& p : values) {
            p.lon1 = lon(random);
            p.lat1 = lat(random);
            // Adding 180 may pass the end of the longitude range, and remainder brings it back
            // within -180 to 180: a first longitude of 170 with an offset of 0.3 gives 350.3,
            // which becomes -9.7.
            p.lon2 = std::remainder(p.lon1 + 180.0 + off(random), 360.0);
            // A first latitude of 40 with an offset of -0.2 gives -40.2. The offset can carry the
            // result slightly past 80 degrees, to 80.5 at most.
            p.lat2 = -p.lat1 + off(random);
            solve_with_peers(p);
        }
        return values;
    }();
    return made;
}

// The engine's inverse against the peer's: distance within 0.1 mm, azimuths
// within 1e-8 degrees, or, where the peer chose the other of two shortest
// lines, the engine's own line landing on the second point.
bool inverse_agrees(const Pair& p)
{
    double d = 0.0;
    double az12 = 0.0;
    double az21 = 0.0;
    geodesic_inverse(
        wgs84_a, wgs84_e2, p.lon1 * degree, p.lat1 * degree, p.lon2 * degree, p.lat2 * degree, &d, &az12, &az21);
    // Written as a negated "within" test so that a NaN distance fails; a plain "greater than" test
    // would let it through.
    if (!(std::fabs(d - p.geodesic_distance) <= 1e-4))
        return false;
    // The remainder compares directions and not numbers, so 270 and -90 count as equal: their
    // difference of 360 reduces to 0.
    if (std::fabs(std::remainder(az12 / degree - p.geodesic_azimuth, 360.0)) <= 1e-8)
        return true;
    double lat = 0.0;
    double lon = 0.0;
    // Near the antipode two different azimuths can be equally short, so a mismatch is not yet an
    // error. The peer follows the engine's azimuth for the engine's distance, then measures how
    // far the landing point lies from the second point.
    geodesic().Direct(p.lat1, p.lon1, az12 / degree, d, lat, lon);
    double miss = 0.0;
    geodesic().Inverse(lat, lon, p.lat2, p.lon2, miss);
    return miss <= 1e-4;
}

void check_agreement()
{
    for (const Pair& p : pairs()) {
        double lon = 0.0;
        double lat = 0.0;
        // The direct solvers start from the first point with the peers' distance and azimuth, so
        // they should arrive at the second point's latitude.
        pe_loxodrome_direct(wgs84_a, wgs84_e2, p.lon1 * degree, p.lat1 * degree, p.rhumb_distance,
            p.rhumb_azimuth * degree, &lon, &lat);
        double geodesic_lon = 0.0;
        double geodesic_lat = 0.0;
        geodesic_direct(wgs84_a, wgs84_e2, p.lon1 * degree, p.lat1 * degree, p.geodesic_distance,
            p.geodesic_azimuth * degree, &geodesic_lon, &geodesic_lat);
        double rhumb_distance = 0.0;
        pe_loxodrome_inverse(wgs84_a, wgs84_e2, p.lon1 * degree, p.lat1 * degree, p.lon2 * degree, p.lat2 * degree,
            &rhumb_distance, nullptr, nullptr);
        // The latitude limit of 1e-9 radians is about 6 mm on the ground, and the rhumb distance
        // may differ by 1 mm. inverse_agrees comes last, so it runs only for pairs that passed the
        // cheaper tests.
        if (std::fabs(lat - p.lat2 * degree) > 1e-9 || std::fabs(geodesic_lat - p.lat2 * degree) > 1e-9
            || !(std::fabs(rhumb_distance - p.rhumb_distance) <= 1e-3) || !inverse_agrees(p)) {
            std::fprintf(stderr, "solvers differ from the peers at %.17g %.17g\n", p.lon1, p.lat1);
            std::exit(1);
        }
    }
    // These pairs go through the geodesic inverse alone, the one solver timed on them.
    for (const Pair& p : antipodal_pairs()) {
        if (!inverse_agrees(p)) {
            // Seventeen significant digits are enough to reproduce each double exactly when a
            // failing pair has to be run again.
            std::fprintf(stderr, "the geodesic inverse differs from the peer's at %.17g %.17g -> %.17g %.17g\n", p.lon1,
                p.lat1, p.lon2, p.lat2);
            std::exit(1);
        }
    }
}

void engine_loxodrome_inverse(benchmark::State& state)
{
    double d = 0.0;
    double az12 = 0.0;
    double az21 = 0.0;
    // The products with degree sit inside the timed loop, so the engine's time includes its
    // conversion to radians, while the peers take the stored degrees directly.
    for (auto _ : state)
        for (const Pair& p : pairs()) {
            pe_loxodrome_inverse(wgs84_a, wgs84_e2, p.lon1 * degree, p.lat1 * degree, p.lon2 * degree, p.lat2 * degree,
                &d, &az12, &az21);
            // Summing the outputs makes each of them needed, so none of the work behind them can
            // be dropped.
            benchmark::DoNotOptimize(d + az12 + az21);
        }
}

void peer_rhumb_inverse(benchmark::State& state)
{
    double d = 0.0;
    double azimuth = 0.0;
    for (auto _ : state)
        for (const Pair& p : pairs()) {
            rhumb().Inverse(p.lat1, p.lon1, p.lat2, p.lon2, d, azimuth);
            benchmark::DoNotOptimize(d + azimuth);
        }
}

void engine_loxodrome_direct(benchmark::State& state)
{
    double lon = 0.0;
    double lat = 0.0;
    // Reuses the distance and azimuth that the peer found for each pair, so both direct solvers
    // travel the same lines.
    for (auto _ : state)
        for (const Pair& p : pairs()) {
            pe_loxodrome_direct(wgs84_a, wgs84_e2, p.lon1 * degree, p.lat1 * degree, p.rhumb_distance,
                p.rhumb_azimuth * degree, &lon, &lat);
            benchmark::DoNotOptimize(lon + lat);
        }
}

void peer_rhumb_direct(benchmark::State& state)
{
    double lon = 0.0;
    double lat = 0.0;
    for (auto _ : state)
        for (const Pair& p : pairs()) {
            rhumb().Direct(p.lat1, p.lon1, p.rhumb_azimuth, p.rhumb_distance, lat, lon);
            benchmark::DoNotOptimize(lon + lat);
        }
}

void engine_great_elliptic_inverse(benchmark::State& state)
{
    double d = 0.0;
    double az12 = 0.0;
    double az21 = 0.0;
    for (auto _ : state)
        for (const Pair& p : pairs()) {
            pe_great_elliptic_inverse(wgs84_a, wgs84_e2, p.lon1 * degree, p.lat1 * degree, p.lon2 * degree,
                p.lat2 * degree, &d, &az12, &az21);
            benchmark::DoNotOptimize(d + az12 + az21);
        }
}

void engine_great_elliptic_direct(benchmark::State& state)
{
    double lon = 0.0;
    double lat = 0.0;
    // The geodesic's distance and azimuth serve only as realistic input here. A great elliptic arc
    // is a different curve, so its end point need not be the pair's second point.
    for (auto _ : state)
        for (const Pair& p : pairs()) {
            pe_great_elliptic_direct(wgs84_a, wgs84_e2, p.lon1 * degree, p.lat1 * degree, p.geodesic_distance,
                p.geodesic_azimuth * degree, &lon, &lat);
            benchmark::DoNotOptimize(lon + lat);
        }
}

// Distance and both azimuths on each side.
void run_engine_geodesic_inverse(benchmark::State& state, const std::vector<Pair>& inputs)
{
    double d = 0.0;
    double az12 = 0.0;
    double az21 = 0.0;
    for (auto _ : state)
        for (const Pair& p : inputs) {
            geodesic_inverse(wgs84_a, wgs84_e2, p.lon1 * degree, p.lat1 * degree, p.lon2 * degree, p.lat2 * degree, &d,
                &az12, &az21);
            benchmark::DoNotOptimize(d + az12 + az21);
        }
}

void run_peer_geodesic_inverse(benchmark::State& state, const std::vector<Pair>& inputs)
{
    double d = 0.0;
    double azi1 = 0.0;
    double azi2 = 0.0;
    for (auto _ : state)
        for (const Pair& p : inputs) {
            geodesic().Inverse(p.lat1, p.lon1, p.lat2, p.lon2, d, azi1, azi2);
            benchmark::DoNotOptimize(d + azi1 + azi2);
        }
}

// BENCHMARK registers a function that takes only the state, so each input set needs its own
// wrapper, whose name is the one the reporter looks up.
void engine_geodesic_inverse(benchmark::State& state)
{
    run_engine_geodesic_inverse(state, pairs());
}

void peer_geodesic_inverse(benchmark::State& state)
{
    run_peer_geodesic_inverse(state, pairs());
}

// Timed apart from the ordinary pairs, so the cost of the azimuth search is not averaged away
// among easier ones.
void engine_geodesic_inverse_antipodal(benchmark::State& state)
{
    run_engine_geodesic_inverse(state, antipodal_pairs());
}

void peer_geodesic_inverse_antipodal(benchmark::State& state)
{
    run_peer_geodesic_inverse(state, antipodal_pairs());
}

void engine_geodesic_direct(benchmark::State& state)
{
    double lon = 0.0;
    double lat = 0.0;
    for (auto _ : state)
        for (const Pair& p : pairs()) {
            geodesic_direct(wgs84_a, wgs84_e2, p.lon1 * degree, p.lat1 * degree, p.geodesic_distance,
                p.geodesic_azimuth * degree, &lon, &lat);
            benchmark::DoNotOptimize(lon + lat);
        }
}

void peer_geodesic_direct(benchmark::State& state)
{
    double lon = 0.0;
    double lat = 0.0;
    for (auto _ : state)
        for (const Pair& p : pairs()) {
            // The peer's direct call takes the azimuth before the distance, the reverse of the
            // engine's order.
            geodesic().Direct(p.lat1, p.lon1, p.geodesic_azimuth, p.geodesic_distance, lat, lon);
            benchmark::DoNotOptimize(lon + lat);
        }
}

} // namespace

// One iteration solves 1000 pairs, so a figure in microseconds is also the nanoseconds per pair:
// 250 us means 250 ns each.
BENCHMARK(engine_loxodrome_inverse)->Unit(benchmark::kMicrosecond);
BENCHMARK(peer_rhumb_inverse)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_loxodrome_direct)->Unit(benchmark::kMicrosecond);
BENCHMARK(peer_rhumb_direct)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_great_elliptic_inverse)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_great_elliptic_direct)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_geodesic_inverse)->Unit(benchmark::kMicrosecond);
BENCHMARK(peer_geodesic_inverse)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_geodesic_inverse_antipodal)->Unit(benchmark::kMicrosecond);
BENCHMARK(peer_geodesic_inverse_antipodal)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_geodesic_direct)->Unit(benchmark::kMicrosecond);
BENCHMARK(peer_geodesic_direct)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Also builds both sets of pairs, so their generation and the peers' solving are over before
    // the first timed loop.
    check_agreement();
    benchmark::Initialize(&argc, argv);
    // The great ellipse has no peer of its own; the geodesic solver of the
    // peer is the nearest measure of what a curve between two points costs.
    Ratio_reporter reporter(
        { { "engine_loxodrome_inverse", "peer_rhumb_inverse" }, { "engine_loxodrome_direct", "peer_rhumb_direct" },
            { "engine_great_elliptic_inverse", "peer_geodesic_inverse" },
            { "engine_great_elliptic_direct", "peer_geodesic_direct" },
            { "engine_geodesic_inverse", "peer_geodesic_inverse" },
            { "engine_geodesic_inverse_antipodal", "peer_geodesic_inverse_antipodal" },
            { "engine_geodesic_direct", "peer_geodesic_direct" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
