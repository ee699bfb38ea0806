/*
 * Runs the SQLite-backed tile store through its own calls and looks at the same file with
 * sqlite3_tool, so a write and a read that share one mistake can't cover for each other. The tests
 * work in a per-process scratch folder that the fixture makes before each body and removes after
 * it.
 */
#include "map_renderer/tiles/Tile_store.h"

#include "sqlite3_tool.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Tile_store_test {

using namespace Vexa_runtimecore::Map_renderer;
using Tiles_testing::sqlite3_tool;
namespace fs = std::filesystem;

// Upper-case digits, high nibble first, to match what SQLite's hex() prints: 0x0d gives "0D".
std::string hex(const std::vector<std::uint8_t>& bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const auto byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

struct Tile_store_scratch : ::testing::Test
{
    // The process id keeps test programs running at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("tile_store_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(Tile_store_scratch, the_store_has_one_table_per_level)
{
    const auto store = Tile_store::create(folder.string(), 3);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(fs::path(store->path()).parent_path(), folder);
    // rfind from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(fs::path(store->path()).filename().string().rfind("tile_store_", 0), 0u);
    EXPECT_EQ(sqlite3_tool(store->path(), ".schema"),
        "CREATE TABLE lod_0 (rowid INTEGER PRIMARY KEY, data BLOB);\n"
        "CREATE TABLE lod_1 (rowid INTEGER PRIMARY KEY, data BLOB);\n"
        "CREATE TABLE lod_2 (rowid INTEGER PRIMARY KEY, data BLOB);\n");
}

TEST_F(Tile_store_scratch, tiles_are_written_and_read_back_byte_equal_by_row_id)
{
    const auto store = Tile_store::create(folder.string(), 4);
    ASSERT_NE(store, nullptr);
    // The zero bytes would cut the tile short if it were stored or read as text.
    const std::vector<std::uint8_t> tile = { 0x89, 'P', 'N', 'G', 0, 0, 0xff, 0x0d, 0x0a };
    ASSERT_TRUE(store->write_tile(3, 3, 5, tile));
    // The second argument fills the high 32 bits of the row id and the third the low ones: 3 *
    // 4294967296 + 5 = 12884901893.
    EXPECT_EQ(sqlite3_tool(store->path(), "select hex(data) from lod_3 where rowid = " + std::to_string(3LL << 32 | 5)),
        hex(tile) + "\n");
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(store->read_tile(3, 3, 5, read));
    EXPECT_EQ(read, tile);

    // INSERT OR REPLACE: the second write of a tile replaces it.
    const std::vector<std::uint8_t> newer = { 1, 2, 3 };
    ASSERT_TRUE(store->write_tile(3, 3, 5, newer));
    // The vector still holds the nine bytes of the first read, so equality also shows that
    // read_tile replaces old contents.
    ASSERT_TRUE(store->read_tile(3, 3, 5, read));
    EXPECT_EQ(read, newer);
    EXPECT_EQ(sqlite3_tool(store->path(), "select count(*) from lod_3"), "1\n");

    // Swapped indices form another row id, level 2 is another table, and four levels end at 3, so
    // 4 and -1 are refused.
    EXPECT_FALSE(store->read_tile(3, 5, 3, read));
    EXPECT_FALSE(store->read_tile(2, 3, 5, read));
    EXPECT_FALSE(store->write_tile(4, 0, 0, tile));
    EXPECT_FALSE(store->write_tile(-1, 0, 0, tile));
}

TEST_F(Tile_store_scratch, the_file_goes_with_the_store)
{
    std::string path;
    {
        const auto first = Tile_store::create(folder.string(), 1);
        const auto second = Tile_store::create(folder.string(), 1);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first->path(), second->path());
        path = first->path();
        ASSERT_TRUE(fs::exists(path));
    }
    EXPECT_FALSE(fs::exists(path));
    // Leaving the block destroyed both stores, and neither may leave anything behind.
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_EQ(Tile_store::create((folder / "missing").string(), 1), nullptr);
}

} // namespace Tile_store_test
