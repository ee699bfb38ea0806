/*
 * Stores eight 20000-byte entries in one archive and lets eight threads read them through a single
 * shared reader. Each thread opens its own entry fifty times and compares the whole content, so
 * bytes taken from a neighbour's entry show up as a wrong letter.
 */
#include "map_renderer/tiles/Uncompressed_zip_reader.h"

#include "map_renderer/tiles/Stream_provider.h"
#include "package_tree.h"
#include "zip_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace Uncompressed_zip_reader_threads_test {

using namespace Vexa_runtimecore::Map_renderer;
using namespace Vexa_runtimecore::Map_renderer::Tiles_testing;
namespace fs = std::filesystem;

// Every thread reads through a file stream of its own from the pool.
TEST(Uncompressed_zip_reader, entries_are_read_from_several_threads_at_once)
{
    const fs::path path = fs::temp_directory_path() / ("zip_threads_" + std::to_string(::getpid()) + ".zip");
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < 8; ++i)
        entries.emplace_back("t" + std::to_string(i), std::string(20000, static_cast<char>('a' + i)));
    auto reader = Uncompressed_zip_reader::create();
    write_file(path, Zip_bytes(entries).bytes);
    ASSERT_TRUE(reader->open(path.string()));
    std::vector<std::thread> threads;
    std::vector<char> right(8, 0); // one byte each: the threads write side by side
    for (int i = 0; i < 8; ++i) {
        // The index is captured by value because the loop goes on changing it; the rest is
        // captured by reference and must outlive the joins below.
        threads.emplace_back([&, i] {
            bool all = true;
            for (int round = 0; round < 50; ++round) {
                const auto stream = reader->open_entry("t" + std::to_string(i));
                std::vector<std::uint8_t> bytes;
                // One failed round keeps the result false for good, and a null stream is ruled out
                // before it is dereferenced.
                all = all && stream && read_whole_stream(*stream, bytes)
                    && bytes == std::vector<std::uint8_t>(20000, static_cast<std::uint8_t>('a' + i));
            }
            right[i] = all;
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(right[i]) << i;
    fs::remove(path);
}

} // namespace Uncompressed_zip_reader_threads_test
