/*
 * Checks the reading of tile caches from the bundle file up to the decoded image. Generated caches
 * come with a manifest of expected tiles, which is compared with what Bundle_locator and
 * Compact_bundle read as bytes and with what Cache_tile_layer decodes into a request. A locator
 * must first locate a tile's block before its bundle can be read, and a layer must be initialized
 * with a path before it can give images. The later tests overwrite or cut the files on disk and
 * open a new reader after each change, expecting a refusal or the unchanged tile.
 */
#include "map_renderer/tiles/Bundle_locator.h"
#include "map_renderer/tiles/Cache_tile_layer.h"
#include "map_renderer/tiles/Compact_bundle.h"
#include "map_renderer/tiles/Tile_cache_stream_provider.h"

#include "common/errors/Exception.h"
#include "generated_compact_cache.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "package_tree.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace Compact_cache_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer::Tiles_testing;
using Map_renderer::Bundle_locator;
using Map_renderer::Cache_tile_layer;
using Map_renderer::Compact_bundle;
using Map_renderer::Stream_provider;
using Map_renderer::Tile_cache_stream_provider;
using Map_renderer::Tile_key;
using Map_renderer::Tile_layer;
namespace fs = std::filesystem;

std::shared_ptr<Tile_layer::Tile_request> request_for(int level, int row, int column)
{
    return std::make_shared<Tile_layer::Tile_request>(Tile_key { level, row, column, column, nullptr });
}

// The parameter is the kind of cache to generate; the test also passes it as the cache's name.
struct Generated_kind : ::testing::TestWithParam<const char*>
{
};

TEST_P(Generated_kind, the_engine_reads_every_tile_the_independent_reader_reads)
{
    const Generated_compact_cache cache(GetParam(), GetParam());
    const auto tiles = cache.manifest();
    ASSERT_EQ(tiles.size(), 13u);

    Tile_cache_stream_provider provider(cache.path());
    Bundle_locator locator(std::shared_ptr<Stream_provider>(provider.sub_provider("_alllayers")), 128);
    for (const Manifest_tile& tile : tiles) {
        std::vector<std::uint8_t> bytes;
        // The order matters: bundle() is only asked for a tile once locate has succeeded. A block
        // that cannot be located and a tile missing from a bundle both count as not read, which is
        // what the manifest's present flag is compared with.
        const bool read = locator.locate(tile.level, tile.row, tile.column)
            && locator.bundle().read_tile(bytes, locator.tile_number(tile.row, tile.column));
        EXPECT_EQ(read, tile.present) << tile.level << " " << tile.row << " " << tile.column;
        if (read) {
            EXPECT_EQ(bytes, tile.bytes) << tile.level << " " << tile.row << " " << tile.column;
        }
    }

    // The layer decodes what it reads; the writer's levels are numbered as
    // their positions, so keys and bundle names agree.
    const auto layer = Cache_tile_layer::create(nullptr);
    layer->initialize(cache.path());
    for (const Manifest_tile& tile : tiles) {
        const auto request = request_for(tile.level, tile.row, tile.column);
        layer->process_tile_request_(request);
        // Status 2 comes with an image and 3 means there is no tile. The assertion stops the test
        // here on a mismatch, so the image is not dereferenced when it was never set.
        ASSERT_EQ(request->status, tile.present ? 2 : 3) << tile.level << " " << tile.row << " " << tile.column;
        if (tile.present) {
            ASSERT_TRUE(request->image);
            EXPECT_EQ(request->image->width(), 16);
            EXPECT_EQ(request->image->pixel(15, 15), tile_colour(tile.level, tile.row, tile.column));
        }
    }
}

// The kind doubles as the suffix of the test name, for which GoogleTest accepts only letters,
// digits and underscores, so a new kind has to keep to these.
INSTANTIATE_TEST_SUITE_P(Compact_cache, Generated_kind,
    ::testing::Values("full5", "sparse4", "sparse8", "tpk_stored", "tpk_zip64_end", "tpk_zip64"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// With no stream provider a bundle and its index are read as plain files:
// every tile, present or missing, reads as through the cache's provider.
TEST(Compact_bundle, a_bundle_without_a_provider_reads_every_tile_as_through_the_provider)
{
    for (const char* kind : { "full5", "sparse4", "sparse8" }) {
        const Generated_compact_cache cache(std::string("plain_") + kind, kind);
        const fs::path layers = cache.root() / "_alllayers";
        const auto provider = std::make_shared<Tile_cache_stream_provider>(layers.string());
        Bundle_locator locator(provider, 128);
        int tiles_read = 0;
        for (const Manifest_tile& tile : cache.manifest()) {
            // A bundle is named after the first row and column of its 128 by 128 block, in
            // hexadecimal. Level 1, row 2, column 130 gives 128 * (130 / 128) = 128, so the name
            // is L01/R0000C0080.bundle.
            char name[48];
            std::snprintf(name, sizeof name, "L%02d/R%04xC%04x.bundle", tile.level, 128 * (tile.row / 128),
                128 * (tile.column / 128));
            Compact_bundle plain((layers / name).string(), nullptr);
            const bool located = locator.locate(tile.level, tile.row, tile.column);
            // Opening the plain file must succeed exactly where the locator finds a block. Where
            // both fail there is no bundle to read from, and the loop moves on.
            ASSERT_EQ(plain.open(), located) << kind << " " << name;
            if (!located)
                continue;
            // The number counts within the block and is not tied to a reader, so the one from the
            // locator serves both bundles.
            const std::int32_t number = locator.tile_number(tile.row, tile.column);
            std::vector<std::uint8_t> through;
            std::vector<std::uint8_t> bytes;
            const bool read = locator.bundle().read_tile(through, number);
            EXPECT_EQ(plain.read_tile(bytes, number), read) << kind << " " << name << " " << number;
            EXPECT_EQ(read, tile.present) << kind << " " << name << " " << number;
            if (read) {
                EXPECT_EQ(bytes, through) << kind << " " << name << " " << number;
                ++tiles_read;
            }
        }
        // Without this check a cache whose bundles all failed to open would pass, as both readers
        // would agree on nothing.
        EXPECT_GT(tiles_read, 0) << kind;
    }
    // A plain file that is not there opens no bundle.
    EXPECT_FALSE(Compact_bundle((fs::temp_directory_path() / "absent.bundle").string(), nullptr).open());
}

// The tpk_zip64 kind carries the side files and tpk_stored does not. With none present both scales
// stay 0 and the thumbnail stays null. The minimum scale is the larger number, 500000 against
// 1000, since these are scale denominators.
TEST(Cache_package, side_files_set_scales_legend_and_thumbnail_only_when_present)
{
    const Generated_compact_cache described("described", "tpk_zip64");
    const auto layer = Cache_tile_layer::create(nullptr);
    layer->initialize(described.path());
    EXPECT_EQ(layer->min_scale(), 500000);
    EXPECT_EQ(layer->max_scale(), 1000);
    EXPECT_EQ(layer->legend(), R"({"layers":[]})");
    ASSERT_TRUE(layer->thumbnail());
    EXPECT_EQ(layer->thumbnail()->width(), 8);

    const Generated_compact_cache plain("plain", "tpk_stored");
    const auto plain_layer = Cache_tile_layer::create(nullptr);
    plain_layer->initialize(plain.path());
    EXPECT_EQ(plain_layer->min_scale(), 0);
    EXPECT_EQ(plain_layer->max_scale(), 0);
    EXPECT_EQ(plain_layer->legend(), "");
    EXPECT_FALSE(plain_layer->thumbnail());
}

// Gives each test its own cache and a layer that is not yet initialized, so a test can also send
// requests before initialize. The layer is declared after the cache and is therefore destroyed
// before it.
struct Cache_layer : ::testing::Test
{
    Generated_compact_cache cache { "layer", "full5" };
    std::shared_ptr<Cache_tile_layer> layer = Cache_tile_layer::create(nullptr);
};

TEST_F(Cache_layer, alternating_blocks_reopen_their_bundles_and_give_the_right_tiles)
{
    layer->initialize(cache.path());
    for (int round = 0; round < 3; ++round) {
        // Column 130 lies in the block starting at column 128, the other cells in the block at 0.
        // Each step within a round thus changes the block, four times a round, and returns to
        // blocks that were open before.
        for (const auto& [row, column] : { std::pair { 0, 0 }, { 2, 130 }, { 0, 24 }, { 2, 130 }, { 127, 7 } }) {
            const auto request = request_for(1, row, column);
            layer->process_tile_request_(request);
            ASSERT_EQ(request->status, 2) << row << " " << column;
            EXPECT_EQ(request->image->pixel(0, 0), tile_colour(1, row, column));
        }
    }
}

// A request sent before initialize ends with status 3, like a missing tile. A cancelled one is
// left as it was, at status 0 and without an image, even though the same tile could be read.
TEST_F(Cache_layer, cancelled_and_uninitialised_requests)
{
    const auto before = request_for(1, 0, 0);
    layer->process_tile_request_(before);
    EXPECT_EQ(before->status, 3);

    layer->initialize(cache.path());
    const auto cancelled = request_for(1, 0, 0);
    cancelled->cancelled = true;
    layer->process_tile_request_(cancelled);
    EXPECT_EQ(cancelled->status, 0);
    EXPECT_FALSE(cancelled->image);
}

TEST(Cache_package, refusals_carry_the_provider_messages)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("cache_package_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    write_file(folder / "broken.tpk", "not a zip archive at all, but long enough");
    write_file(folder / "root.xml", "<CacheInfo/>");
    // This archive is a valid zip, but conf.xml sits at its root. It gets past the opening that
    // stops broken.tpk with code 19 and is refused later with code 14.
    ASSERT_TRUE(run("cd '" + folder.string() + "' && cp root.xml conf.xml && zip -0 -q root.tpk conf.xml"));
    // Turns the exception into a pair that can be compared. An initialize that throws nothing
    // gives code 0, which matches neither expectation.
    const auto error_of = [&](const std::string& name) {
        try {
            Cache_tile_layer::create(nullptr)->initialize((folder / name).string());
        } catch (const Common::Exception& e) {
            return std::make_pair(e.code(), e.message());
        }
        return std::make_pair(0, std::string());
    };
    EXPECT_EQ(error_of("broken.tpk"),
        std::make_pair(19, std::string("Failed to open file. May not be a valid tile package.")));
    EXPECT_EQ(error_of("root.tpk"), std::make_pair(14, std::string("File is not a valid tile package")));
    fs::remove_all(folder);
}

// Bundles and indexes damaged on purpose: every fault gives no tile.
struct Damaged_bundle : ::testing::Test
{
    Generated_compact_cache cache { "damaged", "full5" };
    fs::path level = cache.root() / "_alllayers" / "L01";
    fs::path bundle = level / "R0000C0000.bundle";
    fs::path index = level / "R0000C0000.bundlx";

    // Overwrites bytes in place. Opening with in and out together keeps the rest of the file,
    // where out alone would truncate it.
    static void patch(const fs::path& path, std::int64_t offset, const std::vector<std::uint8_t>& bytes)
    {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(offset);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Gives the value as four bytes, lowest first. The cast to unsigned keeps the bit pattern of
    // negative values, so -5 becomes fb ff ff ff.
    static std::vector<std::uint8_t> le32(std::int32_t value)
    {
        const auto v = static_cast<std::uint32_t>(value);
        return { static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24) };
    }
    // The record offset the index holds for a tile number.
    std::int64_t entry_of(std::int32_t tile_number) const
    {
        // Entries are five bytes each, lowest byte first, after a 16-byte header, and tile numbers
        // start at 1. Tile 1 is at byte 16 and tile 129 at 16 + 128 * 5 = 656. The loop runs from
        // the highest byte down, shifting each one in.
        const auto bytes = read_file(index);
        std::int64_t value = 0;
        for (int i = 4; i >= 0; --i)
            value = value << 8 | bytes[static_cast<std::size_t>(16 + (tile_number - 1) * 5 + i)];
        return value;
    }
    // Opens a new reader on every call, so a patch made just before is seen. The provider is
    // rooted at the level folder, which is why the bundle goes by its bare name.
    bool reads(std::int32_t tile_number, std::vector<std::uint8_t>* bytes = nullptr) const
    {
        Compact_bundle reader("R0000C0000.bundle", std::make_shared<Tile_cache_stream_provider>(level.string()));
        std::vector<std::uint8_t> read;
        const bool ok = reader.open() && reader.read_tile(read, tile_number);
        if (bytes != nullptr)
            *bytes = read;
        return ok;
    }
};

TEST_F(Damaged_bundle, tile_numbers_and_entries_follow_the_layout)
{
    // (row 0, column 1) of a 128-packet block is tile 129, its entry at byte
    // 16 + 128 × 5; clearing that entry removes that tile only.
    ASSERT_TRUE(reads(129));
    ASSERT_TRUE(reads(1));
    patch(index, 16 + 128 * 5, { 0, 0, 0, 0, 0 });
    EXPECT_FALSE(reads(129));
    EXPECT_TRUE(reads(1));
    // Valid numbers are 1 to 128 * 128 = 16384, so 16385 and 0 are the nearest ones outside.
    EXPECT_FALSE(reads(128 * 128 + 1)); // past the entries
    EXPECT_FALSE(reads(0));
}

TEST_F(Damaged_bundle, lengths_sizes_and_offsets_outside_the_file_give_no_tile)
{
    // The record starts with the tile's length in four bytes, and the tile's own bytes follow it.
    const std::int64_t record = entry_of(1);
    std::vector<std::uint8_t> good;
    ASSERT_TRUE(reads(1, &good));
    const auto original = read_file(bundle);
    const auto original_index = read_file(index);
    // Cases start from undamaged files; otherwise the damage of one would still be there in the
    // next and could be the real cause of its refusal.
    const auto restore = [&] {
        write_file(bundle, std::string(original.begin(), original.end()));
        write_file(index, std::string(original_index.begin(), original_index.end()));
    };
    struct Case
    {
        const char* what;
        bool in_index;
        std::int64_t offset;
        std::vector<std::uint8_t> bytes;
    };
    const auto length = static_cast<std::int32_t>(good.size());
    // Bytes 8 to 11 of the bundle header hold the maximum record size, lowest byte first.
    const std::int32_t maximum = original[8] | original[9] << 8 | original[10] << 16 | original[11] << 24;
    for (const Case& c : {
             // Each case damages one field, so one check has to catch it. The last one claims 17
             // stored blocks of 1024 entries, 17408 in all, where a full block of tiles has 16384.
             Case { "zero length", false, record, le32(0) },
             Case { "negative length", false, record, le32(-5) },
             Case { "length above the maximum record size", false, record, le32(maximum + 1) },
             Case { "maximum record size below the length", false, 8, le32(length - 1) },
             Case { "length past the end of the bundle", false, 8, le32(0x7fffffff) },
             Case { "entry past the end of the bundle", true, 16, { 0xff, 0xff, 0xff, 0xff, 0x7f } },
             Case { "offset size above 8", true, 12, le32(9) },
             Case { "stored blocks past the end of the index", true, 4, le32(17) },
         }) {
        restore();
        patch(c.in_index ? index : bundle, c.offset, c.bytes);
        // Raising the maximum does not damage the tile by itself. The length is therefore also set
        // to the size of the whole bundle, which passes the raised maximum but runs past the end,
        // as the record does not start at byte 0.
        if (std::string(c.what) == "length past the end of the bundle")
            patch(bundle, record, le32(static_cast<std::int32_t>(original.size())));
        EXPECT_FALSE(reads(1)) << c.what;
    }

    // A bundle cut at any byte gives the whole tile or none.
    for (std::size_t size = 0; size <= original.size(); size += size < 200 ? 1 : 97) {
        // Every size up to 200 is tried, then every 97th. The full file is put back first, because
        // resize_file would fill a shorter one up with zeros.
        restore();
        fs::resize_file(bundle, size);
        std::vector<std::uint8_t> bytes;
        if (reads(1, &bytes)) {
            EXPECT_EQ(bytes, good) << size;
        } else {
            // A refusal is accepted only when the cut removed part of the record. With a record at
            // 60 and a length of 100 the tile would end at 164, so a file of 164 bytes must still
            // read.
            EXPECT_LT(size, static_cast<std::size_t>(record + 4 + length)) << size;
        }
    }
}

TEST_F(Damaged_bundle, a_missing_header_record_or_a_short_bitmap_refuses_the_bundle)
{
    const auto provider = std::make_shared<Tile_cache_stream_provider>((cache.root() / "_alllayers").string());
    ASSERT_TRUE(Bundle_locator(provider, 128).locate(1, 0, 0));
    // The index stays intact, so the eight zeroed header bytes alone make locate fail. A new
    // locator is used because the patch must be met by a fresh open.
    patch(bundle, 32, { 0, 0, 0, 0, 0, 0, 0, 0 });
    EXPECT_FALSE(Bundle_locator(provider, 128).locate(1, 0, 0));

    // A sparse index whose trailer claims a bitmap it does not hold.
    const Generated_compact_cache sparse("short_bitmap", "sparse4");
    const fs::path sparse_index = sparse.root() / "_alllayers" / "L01" / "R0000C0000.bundlx";
    const auto sparse_provider = std::make_shared<Tile_cache_stream_provider>((sparse.root() / "_alllayers").string());
    ASSERT_TRUE(Bundle_locator(sparse_provider, 128).locate(1, 0, 0));
    // The trailer follows the 16-byte header and two stored blocks of 1024 four-byte entries, at
    // 16 + 8192 = 8208. Its first number is the count of bitmap words, set to 0 here.
    patch(sparse_index, 16 + 2 * 1024 * 4, le32(0));
    EXPECT_FALSE(Bundle_locator(sparse_provider, 128).locate(1, 0, 0));
}

} // namespace Compact_cache_test
