// Geocoding per request on the generated town (3 cities x 16 streets x 6
// blocks, the tests' truth): forward, the address of every house of every
// side with its city; reverse, the place of every house within 30 m, and
// the same places within 10 km, which reach every street of a city. No peer
// geocoder is packaged: the figures stand beside the same requests on the
// code before a change (build this benchmark at that commit). Part of the
// locator benchmark, whose main runs it: --benchmark_filter=town_.

#include "support/Scratch_folder.h"

#include "geocoding/locator/open_locator.h"
#include "geometry/model/Point.h"
#include "locator/locator_folder.h"
#include "support/generated_town.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

struct Town
{
    std::unique_ptr<Geocoding::Geocoder> locator;
    std::vector<std::string> addresses;
    std::vector<generated_town::Place> places;
};

Town& town()
{
    static Scratch_folder& folder = *new Scratch_folder("town_bench");
    static Town& made = *[] {
        auto* t = new Town;
        const std::string in = std::filesystem::path(folder.path_of("Town")).parent_path().string();
        t->locator = Geocoding::open_locator(generated_town::write_locator(in, "Town"), {});
        const auto records = generated_town::records();
        for (const generated_town::House& house : generated_town::houses(records)) {
            t->addresses.push_back(
                geocoding_test::utf8(generated_town::address(records[house.record], house.number, true, false)));
            t->places.push_back(house.place);
        }
        return t;
    }();
    return made;
}

const std::vector<std::string> all_fields { "*" };

void town_forward(benchmark::State& state)
{
    Town& t = town();
    std::size_t next = 0, found = 0;
    std::vector<Geocoding::Locator_candidate> answer;
    for (auto _ : state) {
        answer.clear();
        t.locator->geocode(
            { { "SingleLine", t.addresses[next] } }, false, false, all_fields, nullptr, nullptr, answer);
        found += !answer.empty();
        next = (next + 1) % t.addresses.size();
    }
    state.counters["found"] = benchmark::Counter(double(found) / double(state.iterations()));
}

void reverse_within(benchmark::State& state, double distance)
{
    Town& t = town();
    std::size_t next = 0, found = 0;
    std::vector<Geocoding::Locator_candidate> answer;
    for (auto _ : state) {
        answer.clear();
        const generated_town::Place& place = t.places[next];
        t.locator->reverse_geocode(
            Vexa_runtimecore::Geometry::Point(place.x, place.y), distance, false, all_fields, nullptr, answer);
        found += !answer.empty();
        next = (next + 1) % t.places.size();
    }
    state.counters["found"] = benchmark::Counter(double(found) / double(state.iterations()));
}

void town_reverse_30m(benchmark::State& state)
{
    reverse_within(state, 30);
}

void town_reverse_10km(benchmark::State& state)
{
    reverse_within(state, 10000);
}

} // namespace

BENCHMARK(town_forward)->Unit(benchmark::kMicrosecond);
BENCHMARK(town_reverse_30m)->Unit(benchmark::kMicrosecond);
BENCHMARK(town_reverse_10km)->Unit(benchmark::kMicrosecond);
