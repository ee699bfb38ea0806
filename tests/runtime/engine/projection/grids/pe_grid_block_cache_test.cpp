#include "projection/database/pe_lock.h"
#include "projection/grids/pe_grid_block_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace pe_grid_block_cache_test {

// A scratch file of length bytes whose byte at offset k is (k * 7 + seed)
// mod 251, named per process so runs side by side keep apart, and removed
// when the test is done with it.
struct Patterned_file
{
    std::string path;
    Patterned_file(const std::string& name, std::size_t length, int seed)
        : path((std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name)).string())
    {
        std::vector<unsigned char> bytes(length);
        for (std::size_t k = 0; k < length; ++k)
            bytes[k] = static_cast<unsigned char>((k * 7 + seed) % 251);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    Patterned_file(const Patterned_file&) = delete;
    Patterned_file& operator=(const Patterned_file&) = delete;
    ~Patterned_file() { std::remove(path.c_str()); }
};

bool holds_pattern(const std::vector<unsigned char>& read, std::int64_t offset, int seed)
{
    for (std::size_t k = 0; k < read.size(); ++k)
        if (read[k] != static_cast<unsigned char>(((offset + k) * 7 + seed) % 251))
            return false;
    return true;
}

struct Open_file
{
    std::FILE* file;
    std::uint64_t id = pe_grid_cache_id();
    pe_lock* lock = pe_lock_new();
    explicit Open_file(const std::string& path)
        : file(std::fopen(path.c_str(), "rb"))
    {
    }
    ~Open_file()
    {
        pe_lock_free(lock);
        std::fclose(file);
    }
    bool read(std::int64_t offset, std::vector<unsigned char>& out) const
    {
        return pe_grid_cached_read(file, id, lock, offset, out.data(), out.size());
    }
};

// Reads inside a block, across block boundaries and up to the file's end give
// the file's bytes; a read past the end fails.
TEST(Grid_block_cache, reads_what_the_file_holds)
{
    const Patterned_file source("pe_block_cache_a.bin", 10000, 3);
    const Open_file grid(source.path);
    ASSERT_NE(grid.file, nullptr);
    struct Case
    {
        std::int64_t offset;
        std::size_t size;
        bool whole;
    };
    for (const Case& c : { Case { 0, 16, true }, Case { 4090, 12, true }, Case { 100, 9000, true },
             Case { 9996, 4, true }, Case { 9998, 4, false }, Case { 20000, 4, false }, Case { -4, 4, false } }) {
        SCOPED_TRACE(c.offset);
        // The second time from the cache.
        for (int time = 0; time < 2; ++time) {
            std::vector<unsigned char> out(c.size);
            ASSERT_EQ(grid.read(c.offset, out), c.whole);
            EXPECT_TRUE(!c.whole || holds_pattern(out, c.offset, 3));
        }
    }
}

// Bytes read in place: inside a block they are the file's, across a block
// boundary or past the end there are none to point at.
TEST(Grid_block_cache, bytes_in_place_stay_inside_one_block)
{
    const Patterned_file source("pe_block_cache_d.bin", 10000, 7);
    const Open_file grid(source.path);
    ASSERT_NE(grid.file, nullptr);
    const unsigned char* inside = pe_grid_cached_bytes(grid.file, grid.id, grid.lock, 4088, 8);
    ASSERT_NE(inside, nullptr);
    EXPECT_TRUE(holds_pattern(std::vector<unsigned char>(inside, inside + 8), 4088, 7));
    EXPECT_EQ(pe_grid_cached_bytes(grid.file, grid.id, grid.lock, 4092, 8), nullptr);
    EXPECT_EQ(pe_grid_cached_bytes(grid.file, grid.id, grid.lock, 9996, 8), nullptr);
    std::vector<unsigned char> across(8);
    ASSERT_TRUE(grid.read(4092, across));
    EXPECT_TRUE(holds_pattern(across, 4092, 7));
}

// Two grids read at the same offsets keep their own blocks, also once one of
// them is closed and another opened (ids are never reused); threads reading
// every block at once all get the file's bytes.
TEST(Grid_block_cache, grids_and_threads_keep_their_own_bytes)
{
    const Patterned_file a("pe_block_cache_b.bin", 70000, 5);
    const Patterned_file b("pe_block_cache_c.bin", 70000, 11);
    std::vector<unsigned char> out(64);
    {
        const Open_file first(a.path);
        ASSERT_TRUE(first.read(8192, out));
        EXPECT_TRUE(holds_pattern(out, 8192, 5));
    }
    const Open_file second(b.path);
    ASSERT_TRUE(second.read(8192, out));
    EXPECT_TRUE(holds_pattern(out, 8192, 11));

    const Open_file shared(a.path);
    std::vector<int> wrong(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            std::vector<unsigned char> node(8);
            for (std::int64_t offset = 4 * t; offset + 8 <= 70000; offset += 508)
                if (!shared.read(offset, node) || !holds_pattern(node, offset, 5))
                    ++wrong[t];
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 8; ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

} // namespace pe_grid_block_cache_test
