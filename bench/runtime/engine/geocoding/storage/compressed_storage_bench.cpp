// Reading a compressed 32-bit storage of 10^7 values beside its floor and a peer.
//
// The values climb by small random steps, as the record numbers of a
// relationship column do, in blocks of 1000. `get` runs over them in order
// and at 10^5 random indices, with the block cache limited to 1 %, 10 % and
// 100 % of what caching every block would take (get_max_cache_size). Every
// scan starts with an empty cache, so it decodes each block once, as the
// peer, zlib's uncompress of the same blocks stored deflated (in memory),
// inflates each once; random reads run on the cache a first pass filled. The
// floor is the same values in a std::vector. The counters give the storage's
// used_memory against its limit.

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"

#include "geocoding/common/Plain_file.h"
#include "geocoding/storage/Bit_stream.h"
#include "geocoding/storage/Compressed_storage_uint32.h"
#include "support/storage_writer.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

constexpr std::uint32_t value_count = 10000000;
constexpr std::uint32_t block_size = 1000;
constexpr std::size_t random_reads = 100000;

struct Inputs
{
    std::vector<std::uint32_t> values;
    std::vector<std::uint32_t> random_indices;
    std::vector<std::string> deflated_blocks;
    Scratch_folder folder { "compressed_storage_bench" };
    std::string storage_path;
};

const Inputs& inputs()
{
    static const Inputs& made = *[] {
        auto* in = new Inputs;
        std::mt19937 random(20303);
        std::geometric_distribution<std::uint32_t> step(0.3);
        std::uint32_t value = 0;
        for (std::uint32_t i = 0; i < value_count; ++i)
            in->values.push_back(value += step(random));
        for (std::size_t i = 0; i < random_reads; ++i)
            in->random_indices.push_back(static_cast<std::uint32_t>(random() % value_count));
        for (std::uint32_t first = 0; first < value_count; first += block_size) {
            uLongf size = compressBound(block_size * 4);
            std::string deflated(size, '\0');
            compress2(reinterpret_cast<Bytef*>(deflated.data()), &size,
                reinterpret_cast<const Bytef*>(in->values.data() + first), block_size * 4, Z_DEFAULT_COMPRESSION);
            deflated.resize(size);
            in->deflated_blocks.push_back(std::move(deflated));
        }
        in->storage_path = in->folder.path_of("values.bin");
        std::ofstream(in->storage_path, std::ios::binary) << write_compressed_storage_uint32(in->values, block_size);
        return in;
    }();
    return made;
}

std::shared_ptr<Geocoding::Compressed_storage_uint32> open_storage(std::uint64_t percent)
{
    auto file = Geocoding::Plain_file::open(inputs().storage_path);
    auto bits = std::make_shared<Geocoding::Bit_stream>(file, static_cast<std::uint64_t>(file->size()));
    auto storage = std::make_shared<Geocoding::Compressed_storage_uint32>();
    storage->load(bits, 0, value_count / block_size);
    storage->set_cache_size(storage->get_fixed_size() + storage->get_max_cache_size() * percent / 100);
    return storage;
}

void report_memory(benchmark::State& state, Geocoding::Compressed_storage_uint32& storage)
{
    state.counters["used_MiB"] = static_cast<double>(storage.used_memory()) / 1048576;
    state.counters["used/limit"]
        = static_cast<double>(storage.used_memory()) / static_cast<double>(storage.get_cache_size());
}

void check_sum(benchmark::State& state, std::uint64_t sum, std::uint64_t expected)
{
    if (sum != expected)
        state.SkipWithError("the values read differ from the values written");
}

std::uint64_t sequential_sum()
{
    std::uint64_t sum = 0;
    for (std::uint32_t value : inputs().values)
        sum += value;
    return sum;
}

std::uint64_t random_sum()
{
    std::uint64_t sum = 0;
    for (std::uint32_t index : inputs().random_indices)
        sum += inputs().values[index];
    return sum;
}

void engine_sequential(benchmark::State& state)
{
    auto storage = open_storage(static_cast<std::uint64_t>(state.range(0)));
    const std::uint64_t limit = storage->get_cache_size();
    std::uint64_t sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        storage->set_cache_size(0);
        storage->set_cache_size(limit);
        state.ResumeTiming();
        sum = 0;
        std::uint32_t value = 0;
        for (std::uint32_t i = 0; i < value_count; ++i) {
            storage->get(i, value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    check_sum(state, sum, sequential_sum());
    report_memory(state, *storage);
    state.SetItemsProcessed(state.iterations() * value_count);
}

void engine_random(benchmark::State& state)
{
    auto storage = open_storage(static_cast<std::uint64_t>(state.range(0)));
    std::uint32_t value = 0;
    for (std::uint32_t index : inputs().random_indices)
        storage->get(index, value);
    std::uint64_t sum = 0;
    for (auto _ : state) {
        sum = 0;
        std::uint32_t value = 0;
        for (std::uint32_t index : inputs().random_indices) {
            storage->get(index, value);
            sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    check_sum(state, sum, random_sum());
    report_memory(state, *storage);
    state.SetItemsProcessed(state.iterations() * random_reads);
}

void vector_sequential(benchmark::State& state)
{
    const std::vector<std::uint32_t>& values = inputs().values;
    std::uint64_t sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (std::uint32_t i = 0; i < value_count; ++i)
            sum += values[i];
        benchmark::DoNotOptimize(sum);
    }
    check_sum(state, sum, sequential_sum());
    state.SetItemsProcessed(state.iterations() * value_count);
}

void vector_random(benchmark::State& state)
{
    const std::vector<std::uint32_t>& values = inputs().values;
    std::uint64_t sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (std::uint32_t index : inputs().random_indices)
            sum += values[index];
        benchmark::DoNotOptimize(sum);
    }
    check_sum(state, sum, random_sum());
    state.SetItemsProcessed(state.iterations() * random_reads);
}

void zlib_sequential(benchmark::State& state)
{
    std::vector<std::uint32_t> block(block_size);
    std::uint64_t sum = 0;
    for (auto _ : state) {
        sum = 0;
        for (const std::string& deflated : inputs().deflated_blocks) {
            uLongf size = block_size * 4;
            if (uncompress(reinterpret_cast<Bytef*>(block.data()), &size,
                    reinterpret_cast<const Bytef*>(deflated.data()), deflated.size())
                != Z_OK)
                state.SkipWithError("uncompress failed");
            for (std::uint32_t value : block)
                sum += value;
        }
        benchmark::DoNotOptimize(sum);
    }
    check_sum(state, sum, sequential_sum());
    state.SetItemsProcessed(state.iterations() * value_count);
}

} // namespace

BENCHMARK(engine_sequential)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_random)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(vector_sequential)->Unit(benchmark::kMillisecond);
BENCHMARK(vector_random)->Unit(benchmark::kMillisecond);
BENCHMARK(zlib_sequential)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    inputs();
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(
        {
            { "engine_sequential/1", "zlib_sequential" },
            { "engine_sequential/10", "zlib_sequential" },
            { "engine_sequential/100", "zlib_sequential" },
            { "engine_sequential/100", "vector_sequential" },
            { "engine_random/1", "vector_random" },
            { "engine_random/10", "vector_random" },
            { "engine_random/100", "vector_random" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
