#include "map_renderer/tiles/Compact_bundle.h"

#include "support/Heap_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Compact_bundle_index_heap_test {

using namespace Vexa_runtimecore;
namespace fs = std::filesystem;

void put_int32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

void write_bytes(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A bundle whose index is 150 bytes: a header with no stored blocks and a
// trailer of the given bitmap word count, total and present blocks.
struct Small_index
{
    const char* what;
    std::uint32_t words;
    std::uint32_t total;
    std::uint32_t present;
    bool opens;
};

// Counts and totals from the trailer are the file's claims: none of them
// makes room for more than the file holds.
TEST(Compact_bundle_index_heap, trailer_counts_allocate_no_more_than_the_file_holds)
{
    const fs::path folder = fs::temp_directory_path() / "bundle_heap";
    fs::create_directories(folder);
    std::vector<std::uint8_t> bundle(40, 0);
    put_int32(bundle, 0, 3);
    write_bytes(folder / "R0000C0000.bundle", bundle);

    for (const Small_index& c : {
             // 1.55 × 10^9 words: 6.2 GB of bitmap in a 150-byte file.
             Small_index { "a bitmap of 6.2 GB", 1'550'000'000u, 16, 16, false },
             Small_index { "a bitmap of 2^26 words for 2^31 - 1 blocks", 1u << 26, 0x7fffffffu, 0, false },
             // Every block present: the bitmap is never read, and no room
             // is made for the 2^31 - 1 blocks' words.
             Small_index { "every one of 2^31 - 1 blocks present", 1, 0x7fffffffu, 0x7fffffffu, true },
         }) {
        std::vector<std::uint8_t> index(150, 0);
        put_int32(index, 0, 3);
        put_int32(index, 12, 5);
        put_int32(index, 16, c.words);
        put_int32(index, 20, c.total);
        put_int32(index, 24, c.present);
        write_bytes(folder / "R0000C0000.bundlx", index);

        Map_renderer::Compact_bundle reader((folder / "R0000C0000.bundle").string(), nullptr);
        reset_heap_bytes_peak();
        const std::size_t before = heap_bytes_held();
        EXPECT_EQ(reader.open(), c.opens) << c.what;
        EXPECT_LT(heap_bytes_peak() - before, 64u * 1024) << c.what;
        std::vector<std::uint8_t> tile;
        EXPECT_FALSE(reader.read_tile(tile, 1)) << c.what;
    }
    fs::remove_all(folder);
}

} // namespace Compact_bundle_index_heap_test
