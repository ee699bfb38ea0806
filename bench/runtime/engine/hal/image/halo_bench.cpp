// convert_to_halo on 512² for radii 2, 8 and 32 beside pixman's box blur of
// the same size (two one-dimensional convolution passes of 2w + 1 taps, w =
// ceil(radius / 2)). The halo's box passes are running sums, so its time for
// radius 32 stays near its time for radius 2 (aim: within 1.5×); the peer's
// grows with the kernel.

#include "support/Ratio_reporter.h"

#include "hal/image/Image_ARGB_32.h"

#include <benchmark/benchmark.h>

#include <pixman.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using Vexa_runtimecore::HAL::Image_ARGB_32;

namespace {

constexpr int side = 512;

// Scattered opaque dots and soft shapes: what symbol pictures look like.
const std::vector<std::uint8_t>& picture()
{
    static const std::vector<std::uint8_t> pixels = [] {
        std::vector<std::uint8_t> p(4 * side * side);
        std::mt19937 random(129);
        for (int i = 0; i < side * side / 16; ++i) {
            const std::size_t at = 4 * (random() % (side * side));
            const std::uint8_t a = static_cast<std::uint8_t>(random());
            p[at] = p[at + 1] = p[at + 2] = p[at + 3] = a;
        }
        return p;
    }();
    return pixels;
}

void engine_halo(benchmark::State& state)
{
    const float radius = static_cast<float>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        const auto image = Image_ARGB_32::create(side, side);
        std::memcpy(image->bitmap()->pixels(), picture().data(), picture().size());
        state.ResumeTiming();
        if (!image->convert_to_halo(radius))
            state.SkipWithError("halo failed");
        benchmark::DoNotOptimize(image->bitmap()->pixels());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * side * side);
}

// One pass of a (2w + 1)-tap box kernel along x or y.
void box_pass(pixman_image_t* from, pixman_image_t* to, int w, bool horizontal)
{
    const int taps = 2 * w + 1;
    std::vector<pixman_fixed_t> params(2 + static_cast<std::size_t>(taps));
    params[0] = pixman_int_to_fixed(horizontal ? taps : 1);
    params[1] = pixman_int_to_fixed(horizontal ? 1 : taps);
    for (int i = 0; i < taps; ++i)
        params[2 + static_cast<std::size_t>(i)] = pixman_double_to_fixed(1.0 / taps);
    pixman_image_set_filter(from, PIXMAN_FILTER_CONVOLUTION, params.data(), static_cast<int>(params.size()));
    pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, side, side);
}

void pixman_box_blur(benchmark::State& state)
{
    const int w = static_cast<int>(std::ceil(state.range(0) * 0.5));
    std::vector<std::uint32_t> a(side * side), b(side * side), c(side * side);
    std::memcpy(a.data(), picture().data(), picture().size());
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, side, side, a.data(), 4 * side);
    pixman_image_t* between = pixman_image_create_bits(PIXMAN_a8r8g8b8, side, side, b.data(), 4 * side);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, side, side, c.data(), 4 * side);
    for (auto _ : state) {
        box_pass(source, between, w, true);
        box_pass(between, target, w, false);
        benchmark::DoNotOptimize(c.data());
    }
    pixman_image_unref(source);
    pixman_image_unref(between);
    pixman_image_unref(target);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * side * side);
}

} // namespace

BENCHMARK(engine_halo)->Arg(2)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(pixman_box_blur)->Arg(2)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    picture();
    Ratio_reporter reporter(
        {
            { "engine_halo/2", "pixman_box_blur/2" },
            { "engine_halo/8", "pixman_box_blur/8" },
            { "engine_halo/32", "pixman_box_blur/32" },
            { "engine_halo/32", "engine_halo/2" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
