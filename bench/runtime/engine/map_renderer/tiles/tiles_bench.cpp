// Tile caches beside their peers, as peer time over engine time: 1 000
// stored tiles of 8 KiB read by name from a generated tile package through
// the stream provider beside minizip's unzLocateFile and unzReadCurrentFile
// on the same archive, and beside minizip reading them in archive order; 1 000 tiles written to and read back from the
// tile store by row id beside the sqlite3 C API running the same statements on a file opened the same way.

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"
#include "support/run_command.h"

#include "geodatabase/sqlite/initialize_geodatabase.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/tiles/Tile_cache_stream_provider.h"
#include "map_renderer/tiles/Tile_layer.h"
#include "map_renderer/tiles/Tile_store.h"

#include <benchmark/benchmark.h>
#include <minizip/unzip.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace Mr = Vexa_runtimecore::Map_renderer;
namespace fs = std::filesystem;

// Measures three kinds of tile work: reading from a package, writing to and reading from a store,
// and preparing a layer whose requests stay open. One scratch folder holds the package and the
// store files, and package_path() and tiles() build their data once on first use, so engine and
// peer work on the same bytes. The store benchmarks take an argument, 0 to write and 1 to read,
// and a reading run writes the tiles before timing starts. The layer benchmark has no peer among
// main()'s pairs.
constexpr int tile_count = 1000;
constexpr std::size_t tile_size = 8192;

const Scratch_folder& folder()
{
    static const Scratch_folder scratch("tiles_bench");
    return scratch;
}

std::string tile_name(int i)
{
    // The name is relative to the package's Layers folder. package_read passes it as it is, while
    // minizip_read needs the full entry name and puts "Layers/" in front.
    return "_alllayers/L00/t" + std::to_string(i) + ".png";
}

std::vector<std::uint8_t> tile_bytes(int i)
{
    // Seeding with i gives tile i the same bytes on each call, so the package and the stores hold
    // equal tiles.
    std::mt19937 random(static_cast<unsigned>(i));
    std::vector<std::uint8_t> bytes(tile_size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    return bytes;
}

const std::string& package_path()
{
    static const std::string path = [] {
        const fs::path tree = folder().path_of("tree");
        // The folders must exist first, since an ofstream does not create them.
        fs::create_directories(tree / "Layers" / "_alllayers" / "L00");
        std::ofstream(tree / "Layers" / "conf.xml") << "<CacheInfo></CacheInfo>";
        for (int i = 0; i < tile_count; ++i) {
            const auto bytes = tile_bytes(i);
            // Each stream is a temporary that closes at the end of its statement, so the files are
            // complete before zip reads them.
            std::ofstream(tree / "Layers" / tile_name(i), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        const fs::path package = folder().path_of("tiles.tpk");
        // Running zip from inside tree makes the entry names start with Layers/. The -0 option
        // stores files uncompressed, so the benchmarks measure lookup and copying, not inflating.
        run_command("cd '" + tree.string() + "' && zip -q -0 -r '" + package.string() + "' Layers");
        return package.string();
    }();
    return path;
}

void package_read(benchmark::State& state)
{
    Mr::Tile_cache_stream_provider provider(package_path());
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        for (int i = 0; i < tile_count; ++i) {
            if (!provider.read_all(bytes, tile_name(i)))
                state.SkipWithError("tile missing");
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * tile_count);
}
BENCHMARK(package_read)->Unit(benchmark::kMillisecond);

void minizip_read(benchmark::State& state)
{
    unzFile archive = unzOpen64(package_path().c_str());
    std::vector<std::uint8_t> bytes(tile_size);
    for (auto _ : state) {
        for (int i = 0; i < tile_count; ++i) {
            const std::string name = "Layers/" + tile_name(i);
            // unzLocateFile walks the archive's directory from the start, so entries further back
            // take longer to find; the 2 asks it to ignore case.
            if (unzLocateFile(archive, name.c_str(), 2) != UNZ_OK || unzOpenCurrentFile(archive) != UNZ_OK)
                state.SkipWithError("tile missing");
            unz_file_info64 info;
            unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0);
            bytes.resize(info.uncompressed_size);
            unzReadCurrentFile(archive, bytes.data(), static_cast<unsigned>(bytes.size()));
            unzCloseCurrentFile(archive);
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    unzClose(archive);
    state.SetItemsProcessed(state.iterations() * tile_count);
}
BENCHMARK(minizip_read)->Unit(benchmark::kMillisecond);

// minizip at its best: every entry in archive order, no name lookup.
void minizip_read_in_order(benchmark::State& state)
{
    unzFile archive = unzOpen64(package_path().c_str());
    std::vector<std::uint8_t> bytes(tile_size);
    for (auto _ : state) {
        int read = 0;
        for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
            unz_file_info64 info;
            unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0);
            // Folder entries and the 23-byte conf.xml differ in size from a tile and are passed
            // over. The size test comes first, so they are not opened and need no close; continue
            // still moves on to the next entry.
            if (info.uncompressed_size != tile_size || unzOpenCurrentFile(archive) != UNZ_OK)
                continue;
            bytes.resize(info.uncompressed_size);
            unzReadCurrentFile(archive, bytes.data(), static_cast<unsigned>(bytes.size()));
            unzCloseCurrentFile(archive);
            benchmark::DoNotOptimize(bytes.data());
            ++read;
        }
        if (read != tile_count)
            state.SkipWithError("tiles missing");
    }
    unzClose(archive);
    state.SetItemsProcessed(state.iterations() * tile_count);
}
BENCHMARK(minizip_read_in_order)->Unit(benchmark::kMillisecond);

const std::vector<std::vector<std::uint8_t>>& tiles()
{
    static const auto all = [] {
        std::vector<std::vector<std::uint8_t>> made;
        for (int i = 0; i < tile_count; ++i)
            made.push_back(tile_bytes(i));
        return made;
    }();
    return all;
}

// Row and column of tile i in a 32-column block.
int row_of(int i)
{
    // Together with column_of this places each tile once: tile 37 lies at row 1, column 5, and the
    // last, 999, at row 31, column 7.
    return i / 32;
}
int column_of(int i)
{
    return i % 32;
}

void store_write_read(benchmark::State& state)
{
    const bool reading = state.range(0) != 0;
    const auto store = Mr::Tile_store::create(folder().path_of(""), 1);
    for (int i = 0; reading && i < tile_count; ++i)
        store->write_tile(0, row_of(i), column_of(i), tiles()[i]);
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        for (int i = 0; i < tile_count; ++i) {
            const bool done = reading ? store->read_tile(0, row_of(i), column_of(i), bytes)
                                      : store->write_tile(0, row_of(i), column_of(i), tiles()[i]);
            if (!done)
                state.SkipWithError("store failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * tile_count);
}
BENCHMARK(store_write_read)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same statements through the C API alone, on a file opened as the
// store opens its own.
void sqlite3_write_read(benchmark::State& state)
{
    const bool reading = state.range(0) != 0;
    const std::string path = folder().path_of("peer.sqlite");
    // The library may call this function several times to settle the iteration count, so the file
    // of an earlier call is deleted; otherwise the table would already exist and keep its rows.
    // Removing a missing file is no error.
    fs::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The encoding can be set only while the database is still empty, so this comes before the
    // table.
    sqlite3_exec(db, "PRAGMA encoding = \"UTF-8\"", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode = MEMORY", nullptr, nullptr, nullptr);
    // An INTEGER PRIMARY KEY column is SQLite's own row key, so finding a tile takes one search of
    // the table's tree and no separate index.
    sqlite3_exec(db, "CREATE TABLE lod_0 (rowid INTEGER PRIMARY KEY, data BLOB)", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO lod_0 (rowid, data) VALUES (:row_id, :data)", -1, &insert, nullptr);
    sqlite3_prepare_v2(db, "SELECT data FROM lod_0 WHERE rowid == :row_id", -1, &select, nullptr);
    auto write = [&](int i) {
        // The row fills the upper 32 bits and the column the lower: tile 37 gets 1 * 4294967296 +
        // 5 = 4294967301. The row is widened before the shift, because a 32-bit int cannot be
        // shifted by 32.
        sqlite3_bind_int64(insert, 1, (std::int64_t(row_of(i)) << 32) + column_of(i));
        sqlite3_bind_blob64(insert, 2, tiles()[i].data(), tiles()[i].size(), SQLITE_TRANSIENT);
        // No transaction is opened around the loop, so each insert commits by itself. The reset
        // afterwards makes the statement ready for the next binding.
        const bool done = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
        return done;
    };
    for (int i = 0; reading && i < tile_count; ++i)
        write(i);
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        for (int i = 0; i < tile_count; ++i) {
            bool done;
            if (reading) {
                sqlite3_bind_int64(select, 1, (std::int64_t(row_of(i)) << 32) + column_of(i));
                done = sqlite3_step(select) == SQLITE_ROW;
                const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(select, 0));
                // The blob pointer is valid only until the statement is stepped or reset, so the
                // bytes are copied out first.
                bytes.assign(data, data + sqlite3_column_bytes(select, 0));
                sqlite3_reset(select);
            } else {
                done = write(i);
            }
            if (!done)
                state.SkipWithError("peer failed");
        }
    }
    // Statements are finalized before the close, as sqlite3_close refuses with SQLITE_BUSY while
    // any remain.
    sqlite3_finalize(insert);
    sqlite3_finalize(select);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * tile_count);
}
BENCHMARK(sqlite3_write_read)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A layer of 20 levels of 256-pixel tiles whose fetch never answers, so
// that each prepare works on requests in flight.
class Silent_tile_layer : public Mr::Tile_layer
{
public:
    Silent_tile_layer()
        : Tile_layer(nullptr, 0x204)
    {
        auto& scheme = tiling_scheme();
        scheme.tile_width = scheme.tile_height = 256;
        scheme.origin_x = -20037508.342787;
        scheme.origin_y = 20037508.342787;
        scheme.full_extent = Vexa_runtimecore::Geometry::Envelope_2D(
            -20037508.342787, -20037508.342787, 20037508.342787, 20037508.342787);
        // Each level halves the resolution of the one before: level 1 has about 78271.5 map units
        // a pixel and level 17 about 1.194. At level 0 a single 256-pixel tile spans about
        // 40075016.7 units, the full width of the extent.
        for (int level = 0; level < 20; ++level)
            scheme.add_level(level, 0, 156543.03392800014 / (1 << level));
        set_initialized();
    }
    void process_tile_request_(const std::shared_ptr<Tile_request>&) override { }
};

void tile_layer_prepare(benchmark::State& state)
{
    auto layer = std::make_shared<Silent_tile_layer>();
    auto map = Mr::Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    {
        std::lock_guard lock(map->display_mutex());
        map->set_spatial_reference(Vexa_runtimecore::Geometry::Spatial_reference::create(3857));
    }
    map->set_size(3840, 2160);
    map->add_layer(layer);
    // This is exactly level 17's resolution, at which 3840 by 2160 pixels span 15 by about 8.4
    // tiles.
    map->zoom_to_resolution(156543.03392800014 / (1 << 17));
    const double tile = 256 * 156543.03392800014 / (1 << 17);
    std::shared_ptr<Mr::Drawable::Render_properties> properties;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The centre jumps to and fro by one tile width, about 305.7 map units, so each prepare
        // sees a view shifted by a whole tile. Moving the map and fetching its display are kept
        // out of the time.
        map->set_center(1000000 + (frame++ % 2) * tile, 6000000);
        const auto display = map->display_properties();
        state.ResumeTiming();
        benchmark::DoNotOptimize(layer->prepare(properties, display));
    }
    // Nothing answers the requests, so this shows how many keys were still pending after the last
    // prepare.
    state.counters["pending"] = static_cast<double>(layer->pending_keys().size());
}
BENCHMARK(tile_layer_prepare)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    Vexa_runtimecore::Geodatabase::initialize_geodatabase();
    benchmark::Initialize(&argc, argv);
    // The endings /0 and /1 come from Arg(0) and Arg(1), so writes are set against writes and
    // reads against reads.
    Ratio_reporter reporter({
        { "package_read", "minizip_read" },
        { "package_read", "minizip_read_in_order" },
        { "store_write_read/0", "sqlite3_write_read/0" },
        { "store_write_read/1", "sqlite3_write_read/1" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
