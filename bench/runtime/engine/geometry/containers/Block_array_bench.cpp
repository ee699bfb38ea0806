// Same work on both sides: the same appends, reads, inserts and erases on each container.
//
// Block_array<double> beside std::vector and std::deque: 10M appends, random
// reads, and a mid-array insert and erase on 1M elements. Growth copies
// nothing but the last block.

#include "support/Ratio_reporter.h"

#include "geometry/containers/Block_array.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <random>
#include <string>
#include <utility>
#include <vector>

using Vexa_runtimecore::Geometry::Block_array;

namespace {

// Compares three containers of doubles at appending, random reading and inserting and erasing in
// the middle. The read and insert benchmarks fill their container before the loop, while the
// append benchmarks start from an empty one in each iteration. The reads share one list of indices
// and one templated loop, so only the container differs between rows. The main function pairs each
// Block_array row with its vector and deque rows by name.
constexpr int append_count = 10000000;
constexpr int array_size = 1000000;
constexpr int block = 32768;

const std::vector<int>& random_indices()
{
    // A fixed seed gives the three containers the same indices, all within 0 to array_size - 1, so
    // the reads need no bounds check.
    static const std::vector<int> made = [] {
        std::mt19937 random(51);
        std::uniform_int_distribution<int> index(0, array_size - 1);
        std::vector<int> v(1000000);
        for (int& i : v)
            i = index(random);
        return v;
    }();
    return made;
}

void block_array_push_back(benchmark::State& state)
{
    for (auto _ : state) {
        // The container is made and destroyed inside the loop, so its growth and the release of
        // its memory are part of the time. The vector is given no reserve for the same reason.
        Block_array<double> a(block);
        for (int i = 0; i < append_count; ++i)
            a.push_back(i);
        benchmark::DoNotOptimize(a[append_count - 1]);
    }
}

void vector_push_back(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<double> a;
        for (int i = 0; i < append_count; ++i)
            a.push_back(i);
        benchmark::DoNotOptimize(a.back());
    }
}

void deque_push_back(benchmark::State& state)
{
    for (auto _ : state) {
        std::deque<double> a;
        for (int i = 0; i < append_count; ++i)
            a.push_back(i);
        benchmark::DoNotOptimize(a.back());
    }
}

template <typename A>
void read_randomly(benchmark::State& state, const A& a)
{
    for (auto _ : state) {
        double sum = 0;
        for (int i : random_indices())
            sum += a[i];
        // Each element is 1.0 and there are a million indices, so the sum is 1000000; handing it
        // over keeps the compiler from dropping the reads.
        benchmark::DoNotOptimize(sum);
    }
}

void block_array_random_reads(benchmark::State& state)
{
    const Block_array<double> a(block, array_size, 1.0);
    read_randomly(state, a);
}

void vector_random_reads(benchmark::State& state)
{
    const std::vector<double> a(array_size, 1.0);
    read_randomly(state, a);
}

void deque_random_reads(benchmark::State& state)
{
    const std::deque<double> a(array_size, 1.0);
    read_randomly(state, a);
}

constexpr int run = 1000;

void block_array_insert_erase(benchmark::State& state)
{
    Block_array<double> a(block, array_size, 1.0);
    const Block_array<double> src(block, run, 2.0);
    for (auto _ : state) {
        a.insert_range(array_size / 2, src, 0, run, true, 1, 0);
        // Erasing the same 1000 elements brings the size back to array_size, so each iteration
        // starts from the same contents: the 2.0 values at 500000 to 500999 go and the 1.0 values
        // behind them move back.
        a.erase(array_size / 2, run, 0);
        benchmark::DoNotOptimize(a[array_size / 2]);
    }
}

template <typename A>
void container_insert_erase(benchmark::State& state)
{
    A a(array_size, 1.0);
    const std::vector<double> src(run, 2.0);
    for (auto _ : state) {
        a.insert(a.begin() + array_size / 2, src.begin(), src.end());
        // The insert may invalidate iterators, so begin() is asked for again. The vector keeps its
        // enlarged capacity after the erase, so later iterations shift elements without
        // reallocating.
        a.erase(a.begin() + array_size / 2, a.begin() + array_size / 2 + run);
        benchmark::DoNotOptimize(a[array_size / 2]);
    }
}

void vector_insert_erase(benchmark::State& state)
{
    container_insert_erase<std::vector<double>>(state);
}

void deque_insert_erase(benchmark::State& state)
{
    container_insert_erase<std::deque<double>>(state);
}

} // namespace

BENCHMARK(block_array_push_back)->Unit(benchmark::kMillisecond);
BENCHMARK(vector_push_back)->Unit(benchmark::kMillisecond);
BENCHMARK(deque_push_back)->Unit(benchmark::kMillisecond);
BENCHMARK(block_array_random_reads)->Unit(benchmark::kMillisecond);
BENCHMARK(vector_random_reads)->Unit(benchmark::kMillisecond);
BENCHMARK(deque_random_reads)->Unit(benchmark::kMillisecond);
BENCHMARK(block_array_insert_erase)->Unit(benchmark::kMicrosecond);
BENCHMARK(vector_insert_erase)->Unit(benchmark::kMicrosecond);
BENCHMARK(deque_insert_erase)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The names are those of the functions, as the BENCHMARK macro registers them; renaming a
    // function means changing its entries here.
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "block_array_push_back", "vector_push_back" },
        { "block_array_push_back", "deque_push_back" },
        { "block_array_random_reads", "vector_random_reads" },
        { "block_array_random_reads", "deque_random_reads" },
        { "block_array_insert_erase", "vector_insert_erase" },
        { "block_array_insert_erase", "deque_insert_erase" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
