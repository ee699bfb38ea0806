/*
 * Checks a reader of stored, uncompressed ZIP archives, from opening the directory to streaming
 * single entries. Most tests build an archive in memory with Zip_bytes, patch header fields at the
 * offsets it recorded, write the result to the fixture's scratch folder and open it. Two kinds of
 * failure are kept apart: a bad central directory makes open fail, while a bad local header shows
 * up only when its entry is opened.
 */
#include "map_renderer/tiles/Uncompressed_zip_reader.h"

#include "map_renderer/tiles/Stream_provider.h"
#include "package_tree.h"
#include "zip_bytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Uncompressed_zip_reader_test {

using namespace Vexa_runtimecore::Map_renderer;
using namespace Vexa_runtimecore::Map_renderer::Tiles_testing;
namespace fs = std::filesystem;

struct Zip_archive : ::testing::Test
{
    fs::path folder = fs::temp_directory_path() / ("zip_reader_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    // Writing under the same name replaces the earlier archive, so a test that still has a reader
    // on the first one passes another name.
    std::string written(const std::string& bytes, const std::string& name = "archive.zip")
    {
        write_file(folder / name, bytes);
        return (folder / name).string();
    }

    // Every entry of an opened archive read whole; false when one fails.
    static bool read_every_entry(Uncompressed_zip_reader& reader, std::size_t archive_size)
    {
        bool all = true;
        for (std::size_t i = 0; i < reader.entry_count(); ++i) {
            const auto stream = reader.open_entry(i);
            std::vector<std::uint8_t> bytes;
            // The earlier result stands last in the chain, so entries after a failed one are still
            // opened and read.
            all = stream && read_whole_stream(*stream, bytes) && all;
            EXPECT_LE(bytes.size(), archive_size);
        }
        return all;
    }
};

TEST_F(Zip_archive, entries_are_found_by_normalised_name)
{
    Zip_bytes zip(
        { { "Layers/Conf.XML", "<a></a>" }, { "Layers/_alllayers/L00/x.bundle", "bundle" }, { "top.txt", "t" } });
    auto reader = Uncompressed_zip_reader::create();
    ASSERT_TRUE(reader->open(written(zip.bytes)));
    // An empty file is no archive, so success here means the call left the reader on its first
    // archive, whose entries the next lines still find.
    EXPECT_TRUE(reader->open(written("", "other.zip"))); // already open
    EXPECT_TRUE(reader->contains("layers\\conf.xml"));
    EXPECT_TRUE(reader->contains("LAYERS/CONF.xml"));
    // A lookup needs the whole path; a bare file name is matched by find_folder only.
    EXPECT_FALSE(reader->contains("conf.xml"));
    std::string folder_name;
    EXPECT_TRUE(reader->find_folder("conf.xml", folder_name));
    EXPECT_EQ(folder_name, "layers");
    // The entry exists but lies at the root, so there is no folder to report, and the result of
    // the earlier call is cleared.
    EXPECT_FALSE(reader->find_folder("top.txt", folder_name));
    EXPECT_TRUE(folder_name.empty());
    // A file name has to match whole: "bundle" is just the end of "x.bundle".
    EXPECT_FALSE(reader->find_folder("bundle", folder_name));
    const auto stream = reader->open_entry("layers/_alllayers/l00/X.bundle");
    ASSERT_NE(stream, nullptr);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(read_whole_stream(*stream, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "bundle");
    EXPECT_EQ(reader->open_entry("missing"), nullptr);
    reader->close();
    EXPECT_FALSE(reader->contains("layers\\conf.xml"));
    EXPECT_EQ(reader->open_entry("top.txt"), nullptr);
}

TEST_F(Zip_archive, names_that_climb_out_of_the_tree_are_neither_found_nor_opened)
{
    Zip_bytes zip({ { "../outside.txt", "o" }, { "/abs/conf.xml", "a" }, { "C:/drive.txt", "d" },
        { "Layers/../../up.txt", "u" }, { "Layers/conf.xml", "<a></a>" }, { "Layers/..name.txt", "fine" } });
    auto reader = Uncompressed_zip_reader::create();
    ASSERT_TRUE(reader->open(written(zip.bytes)));
    // Four of the six names are left out while the archive itself still opens. Two dots count as a
    // step up only when they are the whole path part, so "..name.txt" stays.
    EXPECT_EQ(reader->entry_count(), 2u);
    for (const char* name : { "../outside.txt", "\\abs\\conf.xml", "c:/drive.txt", "layers/../../up.txt" }) {
        EXPECT_FALSE(reader->contains(name)) << name;
        EXPECT_EQ(reader->open_entry(name), nullptr) << name;
    }
    EXPECT_TRUE(reader->contains("layers/..name.txt"));
    std::string folder_name;
    // "/abs/conf.xml" comes earlier in the archive, yet the search passes over it because it was
    // left out.
    ASSERT_TRUE(reader->find_folder("conf.xml", folder_name));
    EXPECT_EQ(folder_name, "layers");

    const Zip_bytes climbing({ { "../evil/conf.xml", "<a></a>" }, { "top.txt", "t" } });
    auto second = Uncompressed_zip_reader::create();
    ASSERT_TRUE(second->open(written(climbing.bytes, "climbing.zip")));
    EXPECT_FALSE(second->find_folder("conf.xml", folder_name));
}

TEST_F(Zip_archive, hostile_directories_are_refused)
{
    const Zip_bytes base({ { "a.txt", "alpha" }, { "b/b.txt", "bravo" } });
    struct Case
    {
        const char* name;
        std::function<void(Zip_bytes&)> damage;
    };
    const std::vector<Case> cases = {
        { "directory size beyond the file", [](Zip_bytes& z) { z.put32(z.end_offset + 12, 0x7fffffff); } },
        { "directory offset beyond the file", [](Zip_bytes& z) { z.put32(z.end_offset + 16, 0x7ffffff0); } },
        { "entry count beyond the directory",
            [](Zip_bytes& z) {
                // Both counts, for this disk and in total, are raised together so that a mismatch
                // between them can't be what causes the refusal.
                z.put16(z.end_offset + 8, 0xffff);
                z.put16(z.end_offset + 10, 0xffff);
            } },
        { "name length past the end", [](Zip_bytes& z) { z.put16(z.central_offsets[1] + 28, 0xffff); } },
        { "extra length past the end", [](Zip_bytes& z) { z.put16(z.central_offsets[0] + 30, 0x4000); } },
        { "entry size beyond the archive",
            [](Zip_bytes& z) {
                // Packed and unpacked size get the same value, which keeps this case apart from
                // the one where stored sizes differ.
                z.put32(z.central_offsets[0] + 20, 0x10000000);
                z.put32(z.central_offsets[0] + 24, 0x10000000);
            } },
        { "local header offset beyond the archive",
            [](Zip_bytes& z) { z.put32(z.central_offsets[1] + 42, 0x7000000); } },
        { "stored sizes that differ", [](Zip_bytes& z) { z.put32(z.central_offsets[0] + 24, 3); } },
        { "unknown method", [](Zip_bytes& z) { z.put16(z.central_offsets[0] + 10, 12); } },
        { "encrypted entry", [](Zip_bytes& z) { z.put16(z.central_offsets[0] + 8, 1); } },
        { "a deflated entry", [](Zip_bytes& z) { z.put16(z.central_offsets[1] + 10, 8); } },
        { "bad central signature", [](Zip_bytes& z) { z.put32(z.central_offsets[1], 0x12345678); } },
        { "an archive comment",
            [](Zip_bytes& z) {
                // The comment is well formed, its length field matching the four bytes added, and
                // the archive is refused all the same.
                z.put16(z.end_offset + 20, 4);
                z.bytes += "note";
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages its own copy, so the changes don't add up.
        Zip_bytes zip = base;
        c.damage(zip);
        auto reader = Uncompressed_zip_reader::create();
        EXPECT_FALSE(reader->open(written(zip.bytes)));
        // After a refused open no entry may be left over, even one whose record was read before
        // the damaged one.
        EXPECT_FALSE(reader->contains("a.txt"));
    }
}

TEST_F(Zip_archive, truncated_archives_are_refused_at_every_length)
{
    const Zip_bytes zip({ { "a/conf.xml", "<a></a>" }, { "b.txt", std::string(300, 'b') } });
    // Stops one byte short of the full size, since the whole archive is valid; length 0 covers the
    // empty file.
    for (std::size_t length = 0; length < zip.bytes.size(); ++length) {
        auto reader = Uncompressed_zip_reader::create();
        EXPECT_FALSE(reader->open(written(zip.bytes.substr(0, length)))) << length;
    }
}

TEST_F(Zip_archive, damaged_entries_fail_alone)
{
    Zip_bytes zip({ { "a.txt", "alpha" }, { "b.txt", "bravo" }, { "c.txt", "charlie" } });
    zip.put32(zip.local_offsets[1], 0); // no local header signature
    // c.txt is now led to the local header of a.txt, and so shares the damage done to it on the
    // next line.
    zip.put32(zip.central_offsets[2] + 42, static_cast<std::uint32_t>(zip.local_offsets[0])); // overlaps a.txt
    zip.put16(zip.local_offsets[0] + 28, 0x7000); // its extra field runs past the directory
    auto reader = Uncompressed_zip_reader::create();
    const std::string path = written(zip.bytes);
    // The directory itself still holds together, so open succeeds and the faults appear entry by
    // entry.
    ASSERT_TRUE(reader->open(path));
    EXPECT_EQ(reader->open_entry("a.txt"), nullptr);
    EXPECT_EQ(reader->open_entry("b.txt"), nullptr);
    EXPECT_EQ(reader->open_entry("c.txt"), nullptr);
    EXPECT_FALSE(read_every_entry(*reader, zip.bytes.size()));

    Zip_bytes overlapping({ { "a.txt", "alpha" }, { "b.txt", "bravo" } });
    // Offset 0 is the local header of a.txt. Both contents are five bytes long, so the sizes still
    // agree.
    overlapping.put32(overlapping.central_offsets[1] + 42, 0);
    overlapping.put32(overlapping.central_offsets[1] + 20, 5);
    auto second = Uncompressed_zip_reader::create();
    ASSERT_TRUE(second->open(written(overlapping.bytes, "overlapping.zip")));
    std::vector<std::uint8_t> bytes;
    // The data comes from where the directory points: b.txt reads "alpha", and the other name in
    // that local header is no reason to refuse it.
    ASSERT_TRUE(read_whole_stream(*second->open_entry("b.txt"), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "alpha");
}

TEST_F(Zip_archive, the_largest_plain_directory_opens)
{
    std::vector<std::pair<std::string, std::string>> entries;
    // 65535 is the most a 16-bit entry count can hold and also the value zip64 uses as its marker,
    // so the reader has to accept it as a plain count.
    for (int i = 0; i < 65535; ++i)
        entries.emplace_back("e/" + std::to_string(i), std::to_string(i % 10));
    const Zip_bytes zip(entries);
    auto reader = Uncompressed_zip_reader::create();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(reader->open(written(zip.bytes)));
    EXPECT_EQ(reader->entry_count(), 65535u);
    EXPECT_TRUE(read_every_entry(*reader, zip.bytes.size()));
    // The limit covers writing, opening and reading all entries; work that grows with the square
    // of the count would be likely to exceed it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    std::vector<std::uint8_t> bytes;
    // The capital E is folded as in other lookups, and the content is 65534 % 10 = 4.
    ASSERT_TRUE(read_whole_stream(*reader->open_entry("E/65534"), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "4");
}

TEST_F(Zip_archive, zip64_archives_open_and_deflated_ones_are_refused)
{
    write_file(folder / "tree" / "Layers" / "conf.xml", std::string(5000, 'c'));
    write_file(folder / "tree" / "Layers" / "small.txt", "small");
    // Changing into the tree first makes the entry names start at "Layers/"; -0 stores without
    // compression and -fz forces zip64 records even for small files.
    ASSERT_TRUE(run("cd '" + (folder / "tree").string() + "' && zip -0 -q -r -fz ../z64.zip Layers"));
    // Makes sure the tool really wrote zip64 records, as the test would otherwise pass on a plain
    // archive.
    ASSERT_TRUE(run("unzip -Zv '" + (folder / "z64.zip").string() + "' | grep -qi 'zip64\\|64-bit'"));
    auto reader = Uncompressed_zip_reader::create();
    ASSERT_TRUE(reader->open((folder / "z64.zip").string()));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(read_whole_stream(*reader->open_entry("Layers/conf.xml"), bytes));
    EXPECT_EQ(bytes, read_file(folder / "tree" / "Layers" / "conf.xml"));

    ASSERT_TRUE(run("cd '" + (folder / "tree").string() + "' && zip -q -9 ../packed.zip Layers/small.txt Layers/conf.xml"));
    // Confirms that the 5000 equal bytes were deflated; one such entry is enough for open to
    // refuse the archive.
    ASSERT_TRUE(run("unzip -v '" + (folder / "packed.zip").string() + "' | grep conf.xml | grep -q Defl"));
    EXPECT_FALSE(Uncompressed_zip_reader::create()->open((folder / "packed.zip").string()));
}

TEST_F(Zip_archive, a_local_header_of_size_0_reads_as_empty)
{
    // As a writer that streams leaves it, the sizes following the data.
    Zip_bytes zip({ { "a.txt", "alpha" }, { "b.txt", "bravo" } });
    // Only the local header changes, while the directory still says five bytes. The stream size of
    // 0 below shows that the local sizes decide.
    zip.put32(zip.local_offsets[0] + 18, 0);
    zip.put32(zip.local_offsets[0] + 22, 0);
    auto reader = Uncompressed_zip_reader::create();
    ASSERT_TRUE(reader->open(written(zip.bytes)));
    const auto stream = reader->open_entry("a.txt");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->size(), 0);
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(read_whole_stream(*stream, bytes));
    EXPECT_TRUE(bytes.empty());
    // The emptied entry doesn't affect its neighbour, which is found through its own directory
    // offset.
    ASSERT_TRUE(read_whole_stream(*reader->open_entry("b.txt"), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "bravo");
    // Local sizes that disagree with each other give no entry.
    zip.put32(zip.local_offsets[1] + 18, 4);
    // b.txt now has 4 packed and 5 unpacked bytes in its local header. The directory is untouched,
    // so open succeeds and only the entry fails.
    auto second = Uncompressed_zip_reader::create();
    ASSERT_TRUE(second->open(written(zip.bytes, "second.zip")));
    EXPECT_EQ(second->open_entry("b.txt"), nullptr);
}

} // namespace Uncompressed_zip_reader_test
