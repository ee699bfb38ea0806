// GARS and GEOREF texts of 100000 points, written and read, beside
// GeographicLib's GARS and Georef on the same points.

#include "support/Ratio_reporter.h"

#include "projection/notation/pe_area_reference.h"

#include <GeographicLib/GARS.hpp>
#include <GeographicLib/Georef.hpp>
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr int point_count = 100000;
constexpr int georef_digits = 5;

// Pairs lie as longitude, latitude: point i is at 2 * i and 2 * i + 1. The fixed seed and the
// static vector give every benchmark here the same points, drawn once on the first call.
const std::vector<double>& points()
{
    static const std::vector<double> made = [] {
        std::vector<double> values(2 * point_count);
        std::mt19937_64 random(2);
        std::uniform_real_distribution<double> lon(-180.0, 180.0);
        std::uniform_real_distribution<double> lat(-90.0, 90.0);
        for (int i = 0; i < point_count; ++i) {
            values[2 * i] = lon(random);
            values[2 * i + 1] = lat(random);
        }
        return values;
    }();
    return made;
}

// One character block cut into point_count equal slots, with a pointer to each, because the engine
// takes an array of char pointers. The pointers aim into this object's own storage, so a copy
// would still write into the source's block.
struct Texts
{
    std::vector<char> storage;
    std::vector<char*> pointers;

    explicit Texts(int room)
        : storage(static_cast<std::size_t>(point_count) * static_cast<std::size_t>(room))
        , pointers(point_count)
    {
        // With room 10, text 3 starts at character 30. The slots touch, so a text longer than room
        // - 1 characters and its terminator would run into the next one.
        for (int i = 0; i < point_count; ++i)
            pointers[static_cast<std::size_t>(i)] = storage.data() + static_cast<std::size_t>(i) * room;
    }
};

void engine_gars(benchmark::State& state)
{
    Texts texts(PE_GARS_LENGTH + 1);
    std::vector<double> back(2 * point_count);
    for (auto _ : state) {
        benchmark::DoNotOptimize(pe_lonlat_to_gars(nullptr, point_count, points().data(), texts.pointers.data()));
        // Reads back what the call above has just written, so the order matters and one iteration
        // times the whole round trip.
        benchmark::DoNotOptimize(pe_gars_to_lonlat(nullptr, point_count, texts.pointers.data(), 1, back.data()));
    }
}

void peer_gars(benchmark::State& state)
{
    std::vector<std::string> texts(point_count);
    std::vector<double> back(2 * point_count);
    for (auto _ : state) {
        // Forward takes latitude before longitude, hence the swapped indices. Precision 2 is the
        // 5-minute cell, the finest GARS has.
        for (int i = 0; i < point_count; ++i)
            GeographicLib::GARS::Forward(points()[2 * i + 1], points()[2 * i], 2, texts[i]);
        for (int i = 0; i < point_count; ++i) {
            int precision = 0;
            // The final true asks for the centre of the cell, not its south-west corner.
            GeographicLib::GARS::Reverse(texts[i], back[2 * i + 1], back[2 * i], precision, true);
        }
        benchmark::DoNotOptimize(back.data());
    }
}

void engine_georef(benchmark::State& state)
{
    // The length depends on the digit count, so the slots and the conversion below must use the
    // same georef_digits.
    Texts texts(pe_georef_length(georef_digits) + 1);
    std::vector<double> back(2 * point_count);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            pe_lonlat_to_georef(nullptr, point_count, points().data(), georef_digits, 0, texts.pointers.data()));
        benchmark::DoNotOptimize(pe_georef_to_lonlat(nullptr, point_count, texts.pointers.data(), back.data()));
    }
}

void peer_georef(benchmark::State& state)
{
    std::vector<std::string> texts(point_count);
    std::vector<double> back(2 * point_count);
    for (auto _ : state) {
        for (int i = 0; i < point_count; ++i)
            GeographicLib::Georef::Forward(points()[2 * i + 1], points()[2 * i], georef_digits, texts[i]);
        for (int i = 0; i < point_count; ++i) {
            int precision = 0;
            // Here false asks for the south-west corner of the cell.
            GeographicLib::Georef::Reverse(texts[i], back[2 * i + 1], back[2 * i], precision, false);
        }
        benchmark::DoNotOptimize(back.data());
    }
}

} // namespace

BENCHMARK(engine_gars)->Unit(benchmark::kMillisecond);
BENCHMARK(peer_gars)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_georef)->Unit(benchmark::kMillisecond);
BENCHMARK(peer_georef)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Each pair is engine first, peer second, and the strings must equal the function names
    // registered above.
    Ratio_reporter reporter(
        { { "engine_gars", "peer_gars" }, { "engine_georef", "peer_georef" } }, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
