// Same work on both sides: each iteration hands out one shared operator.
//
// Operator look-ups from 1 and 8 threads through the factory and a static
// accessor, beside the least any shared registry can do (a hash look-up in a
// table of the same size and a copy of the shared pointer found) and beside
// the same look-up under a mutex. The factory's cost should be the first:
// its table is read without a lock once it is made.

#include "support/Ratio_reporter.h"

#include "geometry/operators/Operator.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/operators/densify/Operator_densify.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace Vexa_runtimecore::Geometry;

namespace {

// The registry a caller could keep for itself: the factory's operators under
// their codes, in a map of the same kind.
const std::unordered_map<std::int32_t, std::shared_ptr<Operator>>& plain_table()
{
    static const auto& table = *[] {
        auto* made = new std::unordered_map<std::int32_t, std::shared_ptr<Operator>>();
        made->reserve(80);
        const auto& factory = *Operator_factory_local::get_instance();
        for (auto type : { Operator_type::Boundary, Operator_type::Densify, Operator_type::Densify_by_length,
                 Operator_type::Sub_curve })
            made->emplace(static_cast<std::int32_t>(type), factory.get_operator(type));
        return made;
    }();
    return table;
}

std::mutex table_lock;

void factory_get_operator(benchmark::State& state)
{
    for (auto _ : state) {
        auto op = Operator_factory_local::get_instance()->get_operator(Operator_type::Densify);
        benchmark::DoNotOptimize(op.get());
    }
}
BENCHMARK(factory_get_operator)->Threads(1)->Threads(8)->UseRealTime();

void accessor_local(benchmark::State& state)
{
    for (auto _ : state) {
        auto op = Operator_densify::local();
        benchmark::DoNotOptimize(op.get());
    }
}
BENCHMARK(accessor_local)->Threads(1)->Threads(8)->UseRealTime();

void plain_map_lookup(benchmark::State& state)
{
    const auto& table = plain_table();
    for (auto _ : state) {
        auto op = table.find(static_cast<std::int32_t>(Operator_type::Densify))->second;
        benchmark::DoNotOptimize(op.get());
    }
}
BENCHMARK(plain_map_lookup)->Threads(1)->Threads(8)->UseRealTime();

void locked_map_lookup(benchmark::State& state)
{
    const auto& table = plain_table();
    for (auto _ : state) {
        std::shared_ptr<Operator> op;
        {
            std::lock_guard<std::mutex> hold(table_lock);
            op = table.find(static_cast<std::int32_t>(Operator_type::Densify))->second;
        }
        benchmark::DoNotOptimize(op.get());
    }
}
BENCHMARK(locked_map_lookup)->Threads(1)->Threads(8)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    plain_table();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "factory_get_operator/real_time/threads:1", "plain_map_lookup/real_time/threads:1" },
        { "factory_get_operator/real_time/threads:8", "plain_map_lookup/real_time/threads:8" },
        { "accessor_local/real_time/threads:8", "plain_map_lookup/real_time/threads:8" },
        { "factory_get_operator/real_time/threads:8", "locked_map_lookup/real_time/threads:8" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
