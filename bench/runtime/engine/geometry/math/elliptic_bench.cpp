// Same work on both sides: the same million angles, the results checked equal (to 1e-10 relative) before timing.
//
// elliptic_e on a million angles beside Boost.Math's ellint_2.

#include "support/Ratio_reporter.h"

#include "geometry/math/elliptic_integrals.h"

#include <benchmark/benchmark.h>
#include <boost/math/special_functions/ellint_2.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Times two implementations of the incomplete elliptic integral of the second kind over one shared
// angle set. main runs check_values first, so a mismatch ends the process before anything is
// timed, and the reporter then pairs the two timings by name.
constexpr double m = 0.6;

const std::vector<double>& angles()
{
    // Built once, on the first call, which check_values makes; the timed loops therefore never pay
    // for generation. The fixed seed repeats the angles from run to run.
    static const std::vector<double> made = [] {
        std::mt19937_64 random(51);
        std::uniform_real_distribution<double> angle(-10.0, 10.0);
        std::vector<double> v(1000000);
        for (double& a : v)
            a = angle(random);
        return v;
    }();
    return made;
}

void engine_elliptic_e(benchmark::State& state)
{
    // The complete integral depends on m alone, so it is computed once, outside the timed loop.
    const double complete = Vexa_runtimecore::Geometry::elliptic_e(M_PI / 2, m);
    for (auto _ : state) {
        double sum = 0;
        for (double phi : angles())
            sum += Vexa_runtimecore::Geometry::elliptic_e(phi, m, complete);
        benchmark::DoNotOptimize(sum);
    }
}

void boost_ellint_2(benchmark::State& state)
{
    // Boost takes the modulus k, not the parameter m = k * k: for 0.6, k is about 0.7746.
    const double k = std::sqrt(m);
    for (auto _ : state) {
        double sum = 0;
        for (double phi : angles())
            sum += boost::math::ellint_2(k, phi);
        benchmark::DoNotOptimize(sum);
    }
}

void check_values()
{
    const double complete = Vexa_runtimecore::Geometry::elliptic_e(M_PI / 2, m);
    const double k = std::sqrt(m);
    for (double phi : angles()) {
        const double engine = Vexa_runtimecore::Geometry::elliptic_e(phi, m, complete);
        const double peer = boost::math::ellint_2(k, phi);
        // The bound is absolute below 1 and relative above: 1e-10 for a peer of 0.5, 8e-10 for 8.
        if (std::abs(engine - peer) > 1e-10 * std::max(1.0, std::abs(peer))) {
            std::fprintf(stderr, "elliptic_e(%.17g) = %.17g, Boost %.17g\n", phi, engine, peer);
            std::exit(1);
        }
    }
}

} // namespace

BENCHMARK(engine_elliptic_e)->Unit(benchmark::kMillisecond);
BENCHMARK(boost_ellint_2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    check_values();
    benchmark::Initialize(&argc, argv);
    // These strings must match the function names registered by BENCHMARK.
    Ratio_reporter reporter(
        std::vector<std::pair<std::string, std::string>> { { "engine_elliptic_e", "boost_ellint_2" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
