// ease calls per second for each curve beside the same curve's formula
// written inline (the peer does strictly less: no kind dispatch). Aim: the
// inline time over ease's time at least 0.8.
#include "labeling/values/ease.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using Vexa_runtimecore::Map_renderer::ease;

// Calls per iteration, and the factor that turns iterations into items processed; both sides use
// it, so their item rates compare directly.
constexpr int calls = 4096;

// Arguments along one duration, as a fade's steps see them.
const std::vector<double>& times()
{
    // The times run from 0 to 0.25 * 4095 / 4096, just short of the duration 0.25 in Arguments.
    // That keeps t / d below 1, the range in which the square roots in inline_curve have
    // non-negative arguments.
    static const std::vector<double> t = [] {
        std::vector<double> out(calls);
        for (int i = 0; i < calls; ++i)
            out[static_cast<std::size_t>(i)] = 0.25 * i / calls;
        return out;
    }();
    return t;
}

// Start, change and duration the compiler cannot fold into the formulas.
struct Arguments
{
    double b = 10;
    double c = 90;
    double d = 0.25;
};

Arguments arguments()
{
    Arguments a;
    benchmark::DoNotOptimize(a);
    return a;
}

void ease_kind(benchmark::State& state)
{
    auto kind = static_cast<std::int32_t>(state.range(0));
    // Hides the kind from the compiler, so ease has to dispatch on it at run time.
    benchmark::DoNotOptimize(kind);
    const auto a = arguments();
    for (auto _ : state)
        for (const double t : times())
            benchmark::DoNotOptimize(ease(kind, t, a.b, a.c, a.d));
    state.SetItemsProcessed(state.iterations() * calls);
}

// The curve of each kind written out, its arguments as ease gets them.
inline double inline_curve(int kind, double t, double b, double c, double d)
{
    constexpr double pi = 3.14159265358979323846;
    // m is the share of the duration that has passed, h the same in half durations. Curves that
    // ease at both ends switch formula at h = 1.
    const double m = t / d;
    const double h = t / (d / 2);
    switch (kind) {
    case 0:
        return c * m + b;
    case 1:
        return c * m * m + b;
    case 2:
        return -c * m * (m - 2) + b;
    case 3:
        // With b = 10, c = 90, d = 0.25: t = 0.0625 gives h = 0.5 and 45 * 0.25 + 10 = 21.25; t =
        // 0.1875 gives h = 1.5 and -45 * (0.5 * -1.5 - 1) + 10 = 88.75, its mirror image about 55.
        return h < 1 ? c / 2 * h * h + b : -c / 2 * ((h - 1) * (h - 3) - 1) + b;
    case 4:
        return c * m * m * m + b;
    case 5:
        return c * ((m - 1) * (m - 1) * (m - 1) + 1) + b;
    case 6:
        return h < 1 ? c / 2 * h * h * h + b : c / 2 * ((h - 2) * (h - 2) * (h - 2) + 2) + b;
    case 7:
        return c * m * m * m * m + b;
    case 8:
    case 11:
        return -c * ((m - 1) * (m - 1) * (m - 1) * (m - 1) - 1) + b;
    case 9:
    case 12:
        return h < 1 ? c / 2 * h * h * h * h + b : -c / 2 * ((h - 2) * (h - 2) * (h - 2) * (h - 2) - 2) + b;
    case 10:
        return c * m * m * m * m * m + b;
    case 13:
        return -c * std::cos(m * (pi / 2)) + c + b;
    case 14:
        return c * std::sin(m * (pi / 2)) + b;
    case 15:
        return -c / 2 * (std::cos(pi * m) - 1) + b;
    case 16:
        // Starts slightly above b, as 2^-10 is not 0: at t = 0 it gives 90 / 1024 + 10, about
        // 10.09.
        return c * std::exp2(10 * (m - 1)) + b;
    case 17:
        return c * (1 - std::exp2(-10 * m)) + b;
    case 18:
        return h < 1 ? c / 2 * std::exp2(10 * (h - 1)) + b : c / 2 * (2 - std::exp2(-10 * (h - 1))) + b;
    case 19:
        return -c * (std::sqrt(1 - m * m) - 1) + b;
    case 20:
        return c * std::sqrt(1 - (m - 1) * (m - 1)) + b;
    // Takes kind 21, the last one registered, and any number outside 0 to 20.
    default:
        return h < 1 ? -c / 2 * (std::sqrt(1 - h * h) - 1) + b : c / 2 * (std::sqrt(1 - (h - 2) * (h - 2)) + 1) + b;
    }
}

// The kind is a template argument, so the compiler can resolve the switch in inline_curve and
// leave the bare formula in the loop.
template <int kind>
void inline_kind(benchmark::State& state)
{
    const auto a = arguments();
    for (auto _ : state)
        for (const double t : times())
            benchmark::DoNotOptimize(inline_curve(kind, t, a.b, a.c, a.d));
    state.SetItemsProcessed(state.iterations() * calls);
}

// Registers one benchmark per kind, in order, through a fold over the comma operator. The number
// after the slash matches the argument in names such as ease_kind/3, so the two sides pair up by
// eye.
template <int... kinds>
void register_inline(std::integer_sequence<int, kinds...>)
{
    (benchmark::RegisterBenchmark(("inline_kind/" + std::to_string(kinds)).c_str(), inline_kind<kinds>), ...);
}

} // namespace

// DenseRange includes both ends, so this makes 22 benchmarks, the same count as the integer
// sequence in main.
BENCHMARK(ease_kind)->DenseRange(0, 21);

int main(int argc, char** argv)
{
    std::puts("the inline formula does strictly less than ease: no kind dispatch; aim inline time / ease time >= 0.8");
    // These benchmarks are registered by hand, which must happen before RunSpecifiedBenchmarks
    // selects what to run.
    register_inline(std::make_integer_sequence<int, 22>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
