// Compact bundles beside the physical limit, as pread time over engine time:
// the tiles of one generated bundle read through the bundle locator (index
// entry, record length, record) beside raw pread of the same three byte
// ranges, at 1 and 8 threads, each thread with its own files.

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"
#include "support/run_command.h"

#include "map_renderer/tiles/Bundle_locator.h"
#include "map_renderer/tiles/Tile_cache_stream_provider.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace Mr = Vexa_runtimecore::Map_renderer;

// Times two readers of the same seven tiles, read over and over. Both start from cache_root(),
// which generates the cache on first use; one goes through a locator and its bundle, the other
// works out the index position itself and makes three pread calls per tile. Each benchmark thread
// opens its own handles before the timed loop and shares only the cell list and the folder path.
// main() pairs the two by thread count.
constexpr int reads_per_iteration = 1000;
// The tiles the writer puts into block (0, 0) of level 1; consecutive reads
// never repeat a record, so nothing is reused between them.
const std::vector<std::pair<int, int>> cells { { 0, 0 }, { 0, 1 }, { 5, 2 }, { 127, 7 }, { 3, 9 }, { 0, 24 },
    { 100, 31 } };

const std::string& cache_root()
{
    // Declared before root because root's initializer uses the folder. Both are built once even
    // when 8 threads arrive together: the others wait until the writer has run.
    static const Scratch_folder scratch("compact_bundle_bench");
    static const std::string root = [] {
        run_command("python3 '" COMPACT_CACHE_WRITER "' '" + scratch.path_of("cache") + "' full5 >/dev/null");
        return scratch.path_of("cache/tree/Layers");
    }();
    return root;
}

void bundle_read(benchmark::State& state)
{
    const auto provider = std::make_shared<Mr::Tile_cache_stream_provider>(cache_root() + "/_alllayers");
    Mr::Bundle_locator locator(provider, 128);
    std::vector<std::uint8_t> bytes;
    std::int64_t read = 0;
    for (auto _ : state) {
        for (int i = 0; i < reads_per_iteration; ++i) {
            // 1000 is not a multiple of 7, so an iteration stops at cells[5] and the next starts
            // at cells[0]; no record is read twice running there either.
            const auto& [row, column] = cells[static_cast<std::size_t>(i) % cells.size()];
            if (!locator.locate(1, row, column) || !locator.bundle().read_tile(bytes, locator.tile_number(row, column)))
                state.SkipWithError("a tile did not read");
            read += static_cast<std::int64_t>(bytes.size());
        }
    }
    benchmark::DoNotOptimize(read);
    state.SetItemsProcessed(state.iterations() * reads_per_iteration);
}
BENCHMARK(bundle_read)->Threads(1)->Threads(8)->UseRealTime()->Unit(benchmark::kMicrosecond);

void pread_same_ranges(benchmark::State& state)
{
    const std::string base = cache_root() + "/_alllayers/L01/R0000C0000";
    const int bundle = ::open((base + ".bundle").c_str(), O_RDONLY);
    const int index = ::open((base + ".bundlx").c_str(), O_RDONLY);
    std::vector<std::uint8_t> bytes;
    std::int64_t read = 0;
    for (auto _ : state) {
        for (int i = 0; i < reads_per_iteration; ++i) {
            const auto& [row, column] = cells[static_cast<std::size_t>(i) % cells.size()];
            // Tile numbers count from 1, with the row running fastest. Row 5, column 2 gives 5 +
            // 256 + 1 = 262, and its 5-byte entry starts at 16 + 261 * 5 = 1321.
            const std::int64_t tile_number = row + column * 128 + 1;
            // Only 5 of these 8 bytes are read; the rest stay zero, so on a little-endian machine
            // the copy below gives a 40-bit offset.
            std::uint8_t entry[8] = {};
            std::int32_t length = 0;
            std::uint64_t offset = 0;
            if (::pread(index, entry, 5, 16 + (tile_number - 1) * 5) != 5)
                state.SkipWithError("an entry did not read");
            std::memcpy(&offset, entry, 8);
            if (::pread(bundle, &length, 4, static_cast<off_t>(offset)) != 4 || length <= 0)
                state.SkipWithError("a length did not read");
            bytes.resize(static_cast<std::size_t>(length));
            // The length takes the first 4 bytes of the record, so the tile's data begins at
            // offset + 4.
            if (::pread(bundle, bytes.data(), bytes.size(), static_cast<off_t>(offset + 4)) != length)
                state.SkipWithError("a record did not read");
            read += length;
        }
    }
    benchmark::DoNotOptimize(read);
    state.SetItemsProcessed(state.iterations() * reads_per_iteration);
    ::close(bundle);
    ::close(index);
}
BENCHMARK(pread_same_ranges)->Threads(1)->Threads(8)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The real_time and threads parts of these names come from UseRealTime and Threads in the
    // registrations; a change there has to be made here too.
    Ratio_reporter reporter({
        { "bundle_read/real_time/threads:1", "pread_same_ranges/real_time/threads:1" },
        { "bundle_read/real_time/threads:8", "pread_same_ranges/real_time/threads:8" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
