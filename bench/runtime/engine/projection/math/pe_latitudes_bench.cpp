// The block forms of the latitude conversions on WGS 84 beside GeographicLib's
// Ellipsoid, over the same ten thousand latitudes; both sides are checked to
// agree before anything is timed.

#include "support/Ratio_reporter.h"

#include "projection/math/pe_closeness.h"
#include "projection/math/pe_latitude_series.h"
#include "projection/math/pe_latitudes.h"

#include <GeographicLib/Ellipsoid.hpp>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr double wgs84_f = 1.0 / 298.257223563;
// The engine's conversions take the squared eccentricity and the peer the flattening, so one is
// derived from the other: e2 = f(2 - f), about 0.00669438.
constexpr double wgs84_e2 = (2.0 - wgs84_f) * wgs84_f;
constexpr double degree = PE_PI / 180.0;

const GeographicLib::Ellipsoid& oracle()
{
    // The axis length has no effect on the converted latitudes, which depend on the flattening
    // alone.
    static const GeographicLib::Ellipsoid ellipsoid(6378137.0, wgs84_f);
    return ellipsoid;
}

const std::vector<double>& latitudes_in_degrees()
{
    static const std::vector<double> made = [] {
        // A fixed seed repeats the same latitudes from run to run with the same standard library,
        // and the range stops one degree short of each pole.
        std::mt19937_64 random(81);
        std::uniform_real_distribution<double> latitude(-89.0, 89.0);
        std::vector<double> values(10000);
        for (double& value : values)
            value = latitude(random);
        return values;
    }();
    return made;
}

// Keeps the series that the engine's conversions read. They are computed once in the constructor,
// and each must be used with the same squared eccentricity it was filled for.
struct Blocks
{
    double authalic[PE_AUTHALIC_BLOCK_SIZE];
    double conformal[PE_CONFORMAL_BLOCK_SIZE];
    double rectifying[PE_RECTIFYING_BLOCK_SIZE];

    Blocks()
    {
        pe_authalic_series(authalic, 0, wgs84_e2);
        pe_conformal_series(conformal, 0, wgs84_e2);
        pe_rectifying_series(rectifying, 0, wgs84_e2);
    }
};

const Blocks& blocks()
{
    // A const object without an initializer is allowed here because Blocks has its own
    // constructor, which fills all three arrays.
    static const Blocks filled;
    return filled;
}

void check_agreement()
{
    for (double lat : latitudes_in_degrees()) {
        // Each row puts the engine's result in radians beside the peer's in degrees; the peer's is
        // converted only in the comparison.
        const double checks[][2] = {
            { pe_authalic_latitude(wgs84_e2, lat * degree, blocks().authalic), oracle().AuthalicLatitude(lat) },
            { pe_conformal_latitude(wgs84_e2, lat * degree, blocks().conformal), oracle().ConformalLatitude(lat) },
            { pe_rectifying_latitude(wgs84_e2, lat * degree, blocks().rectifying), oracle().RectifyingLatitude(lat) },
        };
        for (const auto& check : checks) {
            // A limit of 1e-13 radians is well under a micrometre on the Earth's surface.
            if (std::fabs(check[0] - check[1] * degree) > 1e-13) {
                std::fprintf(stderr, "conversions differ at %.17g\n", lat);
                std::exit(1);
            }
        }
    }
}

// The conversion and its series are template arguments, so each instance calls functions known at
// compile time instead of going through runtime pointers.
template <double (*Convert)(double, double, const double*), const double* (*Block)()>
void engine(benchmark::State& state)
{
    // Converted to radians before the loop, so the engine is not charged for a step the peer does
    // not need.
    std::vector<double> radians;
    for (double lat : latitudes_in_degrees())
        radians.push_back(lat * degree);
    for (auto _ : state)
        for (double lat : radians)
            benchmark::DoNotOptimize(Convert(wgs84_e2, lat, Block()));
}

// Takes a pointer to a member function and calls it on the shared ellipsoid; input and result both
// stay in degrees.
template <double (GeographicLib::Ellipsoid::*Convert)(double) const>
void peer(benchmark::State& state)
{
    for (auto _ : state)
        for (double lat : latitudes_in_degrees())
            benchmark::DoNotOptimize((oracle().*Convert)(lat));
}

// The arrays are filled at run time inside a local static, so their addresses cannot be template
// arguments. A function that returns the address can.
const double* authalic_block()
{
    return blocks().authalic;
}

const double* conformal_block()
{
    return blocks().conformal;
}

const double* rectifying_block()
{
    return blocks().rectifying;
}

void engine_authalic(benchmark::State& state)
{
    engine<pe_authalic_latitude, authalic_block>(state);
}

void engine_conformal(benchmark::State& state)
{
    engine<pe_conformal_latitude, conformal_block>(state);
}

void engine_rectifying(benchmark::State& state)
{
    engine<pe_rectifying_latitude, rectifying_block>(state);
}

void engine_rectifying_inverse(benchmark::State& state)
{
    // The inverse reads the same series block as the forward conversion, and takes the same
    // numbers as if they were rectifying latitudes.
    engine<pe_rectifying_latitude_inverse, rectifying_block>(state);
}

void peer_authalic(benchmark::State& state)
{
    peer<&GeographicLib::Ellipsoid::AuthalicLatitude>(state);
}

void peer_conformal(benchmark::State& state)
{
    peer<&GeographicLib::Ellipsoid::ConformalLatitude>(state);
}

void peer_rectifying(benchmark::State& state)
{
    peer<&GeographicLib::Ellipsoid::RectifyingLatitude>(state);
}

void peer_rectifying_inverse(benchmark::State& state)
{
    peer<&GeographicLib::Ellipsoid::InverseRectifyingLatitude>(state);
}

} // namespace

// One iteration converts 10,000 latitudes, so 100 us means 10 ns for each.
BENCHMARK(engine_authalic)->Unit(benchmark::kMicrosecond);
BENCHMARK(peer_authalic)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_conformal)->Unit(benchmark::kMicrosecond);
BENCHMARK(peer_conformal)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_rectifying)->Unit(benchmark::kMicrosecond);
BENCHMARK(peer_rectifying)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_rectifying_inverse)->Unit(benchmark::kMicrosecond);
BENCHMARK(peer_rectifying_inverse)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Also builds the latitudes and the series blocks, so no timed loop pays for them.
    check_agreement();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "engine_authalic", "peer_authalic" }, { "engine_conformal", "peer_conformal" },
                                { "engine_rectifying", "peer_rectifying" },
                                { "engine_rectifying_inverse", "peer_rectifying_inverse" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
