/*
 * Checks reading, seeking, writing and limits of file, memory and window streams, and how folder
 * and file names are joined. Test data is a counting pattern, so the value of a byte tells the
 * offset it was read from. The streams share one seek convention: origin 0 counts from the start,
 * 1 from the current position, and 2 backwards from the end. They differ in how they treat targets
 * out of range, and a window stream has no position apart from its parent's.
 */
#include "common/streams/File_stream.h"
#include "common/streams/Memory_stream.h"
#include "common/streams/Sub_stream.h"
#include "common/streams/file_path.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

namespace Common = Vexa_runtimecore::Common;

namespace {

// Bytes 0, 1, 2, … (mod 256) in a file of the private TMPDIR.
std::string make_file(const std::string& name, std::size_t size)
{
    // TMPDIR must be set, because a std::string cannot be built from the null pointer getenv would
    // return.
    const std::string path = std::string(std::getenv("TMPDIR")) + "/" + name;
    // Binary mode keeps byte 10 from being translated as a line end on some platforms. Opening
    // truncates an existing file, so tests can reuse a name with another size. The file is closed
    // on return, before the caller opens it.
    std::ofstream out(path, std::ios::binary);
    for (std::size_t i = 0; i < size; ++i)
        out.put(static_cast<char>(i & 0xff));
    return path;
}

std::vector<std::uint8_t> counting_bytes(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i & 0xff);
    return bytes;
}

} // namespace

TEST(File_stream, reads_seeks_and_never_writes)
{
    Common::File_stream stream(make_file("hundred.bin", 100));
    ASSERT_TRUE(stream.is_open());
    EXPECT_FALSE(stream.is_writable());
    EXPECT_EQ(stream.size(), 100);
    EXPECT_EQ(stream.position(), 0);

    // From the end a positive offset goes backwards: 100 - 10 = 90.
    EXPECT_EQ(stream.seek(10, 2), 90);
    std::array<std::uint8_t, 20> buffer {};
    EXPECT_EQ(stream.read(buffer.data(), 20), 10); // only 10 bytes remain
    EXPECT_EQ(buffer[0], 90);
    EXPECT_EQ(buffer[9], 99);
    EXPECT_EQ(stream.position(), 100);
    EXPECT_EQ(stream.read(buffer.data(), 20), 0);

    EXPECT_EQ(stream.seek(0, 2), 100);
    EXPECT_EQ(stream.seek(-30, 1), 70);
    // The result -1 alone does not tell whether the position was lost: this seek keeps 70, while
    // the seek to -5 further down makes reads return nothing until a valid seek.
    EXPECT_EQ(stream.seek(-1, 0), -1);
    EXPECT_EQ(stream.position(), 70) << "an offset of -1 leaves the position";
    EXPECT_EQ(stream.seek(5, 7), 70) << "an unknown origin stays";
    EXPECT_EQ(stream.read(buffer.data(), 0), 0);
    EXPECT_FALSE(stream.write(buffer.data(), 1));
    EXPECT_EQ(stream.size(), 100);

    // A target before the start fails and leaves -1 until a good seek.
    EXPECT_EQ(stream.seek(-5, 0), -1);
    EXPECT_EQ(stream.read(buffer.data(), 4), 0);
    EXPECT_EQ(stream.seek(3, 0), 3);
    EXPECT_EQ(stream.read(buffer.data(), 2), 2);
    EXPECT_EQ(buffer[0], 3);
}

TEST(File_stream, empty_missing_and_utf8_named_files)
{
    Common::File_stream empty(make_file("empty.bin", 0));
    ASSERT_TRUE(empty.is_open());
    EXPECT_EQ(empty.size(), 0);
    EXPECT_EQ(empty.seek(0, 2), 0);
    std::uint8_t byte = 0;
    EXPECT_EQ(empty.read(&byte, 1), 0);

    Common::File_stream missing(std::string(std::getenv("TMPDIR")) + "/missing.bin");
    EXPECT_FALSE(missing.is_open());
    // A file that did not open reports -1 for position and size, which tells it from an empty file
    // with size 0.
    EXPECT_EQ(missing.position(), -1);
    EXPECT_EQ(missing.size(), -1);
    EXPECT_EQ(missing.seek(0, 0), -1);
    EXPECT_EQ(missing.read(&byte, 1), 0);

    Common::File_stream named(make_file("\xc3\xa4.bin", 3)); // "ä.bin"
    ASSERT_TRUE(named.is_open());
    EXPECT_EQ(named.size(), 3);
}

TEST(Memory_stream, borrowed_buffer_edge_cases)
{
    std::vector<std::uint8_t> bytes = counting_bytes(100);
    Common::Memory_stream stream(bytes.data(), 100, 100, true);
    std::array<std::uint8_t, 20> buffer {};

    EXPECT_EQ(stream.seek(10, 2), 90);
    EXPECT_EQ(stream.seek(0, 2), 100);
    // 100 - 150 is clamped to 0, whereas a negative target from the start or the current position
    // is refused with -1.
    EXPECT_EQ(stream.seek(150, 2), 0) << "from the end stops at the start";
    EXPECT_EQ(stream.position(), 0);

    EXPECT_EQ(stream.seek(95, 0), 95);
    EXPECT_EQ(stream.read(buffer.data(), 10), 5);
    EXPECT_EQ(buffer[4], 99);

    // A position past the end is accepted; only the read there returns nothing.
    EXPECT_EQ(stream.seek(150, 0), 150);
    EXPECT_EQ(stream.read(buffer.data(), 10), 0);

    // Negative targets are refused and leave the position.
    stream.seek(40, 0);
    EXPECT_EQ(stream.seek(-1, 0), -1);
    EXPECT_EQ(stream.seek(-20, 0), -1);
    EXPECT_EQ(stream.seek(-41, 1), -1);
    EXPECT_EQ(stream.position(), 40);
    EXPECT_EQ(stream.seek(-40, 1), 0);

    // Writing past a borrowed capacity fails and changes nothing.
    stream.seek(95, 0);
    const std::array<std::uint8_t, 10> ones { 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 };
    // 95 + 10 exceeds the capacity of 100, so the whole write is refused rather than cut to 5
    // bytes. The 5-byte write below ends exactly at 100 and succeeds.
    EXPECT_FALSE(stream.write(ones.data(), 10));
    EXPECT_EQ(stream.position(), 95);
    EXPECT_EQ(stream.size(), 100);
    EXPECT_EQ(bytes[95], 95);
    EXPECT_TRUE(stream.write(ones.data(), 5));
    // The stream writes into the caller's vector itself, not into a copy.
    EXPECT_EQ(bytes[99], 1);
    EXPECT_EQ(stream.capacity(), 100);
}

TEST(Memory_stream, read_only_and_unknown_size)
{
    std::vector<std::uint8_t> bytes = counting_bytes(64);
    Common::Memory_stream read_only(bytes.data(), 64, 64, false);
    EXPECT_FALSE(read_only.is_writable());
    EXPECT_FALSE(read_only.write(bytes.data(), 1));

    // Unknown size: reads stop at the capacity, seeks from the end fail.
    Common::Memory_stream unknown(bytes.data(), -1, 32, false);
    EXPECT_EQ(unknown.size(), 0);
    EXPECT_EQ(unknown.seek(0, 2), -1);
    std::array<std::uint8_t, 64> buffer {};
    // The size -1 means unknown, so the capacity of 32 limits the read.
    EXPECT_EQ(unknown.read(buffer.data(), 64), 32);
    EXPECT_EQ(buffer[31], 31);
    EXPECT_EQ(unknown.read(buffer.data(), 64), 0);

    // A size beyond the capacity reads only the capacity.
    Common::Memory_stream oversized(bytes.data(), 64, 16, false);
    EXPECT_EQ(oversized.read(buffer.data(), 64), 16);

    Common::Memory_stream null_data(nullptr, 10, 10, true);
    EXPECT_EQ(null_data.read(buffer.data(), 4), 0);
    EXPECT_FALSE(null_data.write(buffer.data(), 4));
}

TEST(Memory_stream, owned_buffer_grows_in_steps)
{
    Common::Memory_stream stream(4096);
    EXPECT_TRUE(stream.is_writable());
    EXPECT_EQ(stream.capacity(), 0);
    EXPECT_EQ(stream.size(), 0);

    const std::vector<std::uint8_t> bytes = counting_bytes(5000);
    ASSERT_TRUE(stream.write(bytes.data(), 5000));
    // Capacity grows in multiples of the constructor's 4096: 5000 bytes need two steps, 8192, and
    // the later end at 9004 needs three, 12288.
    EXPECT_EQ(stream.capacity(), 8192);
    EXPECT_EQ(stream.size(), 5000);
    EXPECT_EQ(stream.position(), 5000);

    // Writing beyond the end leaves zeros in the gap and keeps what was there.
    EXPECT_EQ(stream.seek(9000, 0), 9000);
    ASSERT_TRUE(stream.write(bytes.data(), 4));
    EXPECT_EQ(stream.capacity(), 12288);
    EXPECT_EQ(stream.size(), 9004);
    EXPECT_EQ(stream.data()[4999], bytes[4999]);
    EXPECT_EQ(stream.data()[5000], 0);
    EXPECT_EQ(stream.data()[8999], 0);

    std::array<std::uint8_t, 4> back {};
    // 9004 - 4 is 9000, where the last write began, so this reads back 0, 1, 2, 3.
    stream.seek(4, 2);
    EXPECT_EQ(stream.read(back.data(), 4), 4);
    EXPECT_EQ(back[3], 3);

    // The capacity is checked in 64 bits: nothing may pass 2^31 - 1.
    EXPECT_EQ(stream.seek(2147483647 - 2, 0), 2147483645);
    // 2147483645 + 4 passes 2^31 - 1, so the write fails and the size stays as it was, although
    // the seek to that position succeeded.
    EXPECT_FALSE(stream.write(bytes.data(), 4));
    EXPECT_EQ(stream.size(), 9004);
    EXPECT_EQ(stream.seek(2147483648LL, 0), -1);
}

TEST(Sub_stream, stays_inside_its_window)
{
    auto* file = new Common::File_stream(make_file("two_thousand.bin", 2000));
    ASSERT_TRUE(file->is_open());
    // The window covers parent bytes 1000 to 1049. The flag is true for this heap stream, which
    // the test does not delete itself, and false for the stack parent in the next test.
    Common::Sub_stream window(file, true, 1000, 50);
    EXPECT_FALSE(window.is_writable());
    EXPECT_EQ(window.size(), 50);
    std::array<std::uint8_t, 20> buffer {};
    EXPECT_FALSE(window.write(buffer.data(), 1));

    struct Seek_case
    {
        std::int64_t offset;
        int origin;
        std::int64_t expected;
    };
    // Keep the order: rows with origin 1 or an unknown origin start from the position the row
    // before left. From 10, 15 more gives 25, then 40 more would give 65 and is clamped to 50.
    // Targets outside the window stop at its edges instead of failing.
    const Seek_case cases[] = {
        { 70, 0, 50 },
        { -5, 0, 0 },
        { 10, 0, 10 },
        { 15, 1, 25 },
        { 40, 1, 50 },
        { -60, 1, 0 },
        { 0, 2, 50 },
        { 10, 2, 40 },
        { 80, 2, 0 },
        { -10, 2, 50 },
        { 3, 9, 50 },
    };
    for (const Seek_case& c : cases) {
        EXPECT_EQ(window.seek(c.offset, c.origin), c.expected) << c.offset << " from " << c.origin;
        EXPECT_EQ(file->position(), 1000 + c.expected);
    }

    window.seek(40, 0);
    // The file goes on well past byte 1049, so it is the window that cuts this read to 10 bytes.
    EXPECT_EQ(window.read(buffer.data(), 20), 10);
    EXPECT_EQ(buffer[0], (1040 & 0xff));
    EXPECT_EQ(buffer[9], (1049 & 0xff));
    EXPECT_EQ(window.read(buffer.data(), 20), 0);
}

TEST(Sub_stream, a_moved_parent_reads_nothing_of_a_neighbour)
{
    std::vector<std::uint8_t> bytes = counting_bytes(300);
    Common::Memory_stream parent(bytes.data(), 300, 300, false);
    Common::Sub_stream first(&parent, false, 100, 50);
    Common::Sub_stream second(&parent, false, 200, 50);

    second.seek(10, 0);
    // Both windows move the one parent position. The second window's seek put it at 200 + 10 =
    // 210, which the first reports as 210 - 100 = 110, beyond its own 50 bytes.
    EXPECT_EQ(first.position(), 110);
    std::array<std::uint8_t, 8> buffer {};
    EXPECT_EQ(first.read(buffer.data(), 8), 0) << "the parent stands in the neighbour's window";
    EXPECT_EQ(parent.position(), 210);

    parent.seek(20, 0);
    EXPECT_EQ(first.read(buffer.data(), 8), 0) << "the parent stands before the window";

    // Seeking puts the parent back at 100. With a shared parent, a window has to seek before it
    // reads if the parent was moved in between.
    first.seek(0, 0);
    EXPECT_EQ(first.read(buffer.data(), 8), 8);
    EXPECT_EQ(buffer[0], 100);
}

TEST(File_path, join_path_and_file_exists)
{
    struct Join_case
    {
        const char* folder;
        const char* name;
        const char* expected;
    };
    // A "/" is inserted only if neither side brings a separator. If both do, the folder's is kept
    // and one is dropped from the name, so "folder/" and "//name" still give two slashes. An empty
    // side adds no separator.
    const Join_case cases[] = {
        { "", "name", "name" },
        { "folder", "", "folder" },
        { "folder", "name", "folder/name" },
        { "folder/", "name", "folder/name" },
        { "folder\\", "name", "folder\\name" },
        { "folder", "/name", "folder/name" },
        { "folder", "\\name", "folder\\name" },
        { "folder/", "/name", "folder/name" },
        { "folder\\", "/name", "folder\\name" },
        { "folder/", "//name", "folder//name" },
        { "C:\\rt", "resources", "C:\\rt/resources" },
    };
    for (const Join_case& c : cases)
        EXPECT_EQ(Common::join_path(c.folder, c.name), c.expected) << c.folder << " + " << c.name;

    EXPECT_FALSE(Common::file_exists(""));
    EXPECT_TRUE(Common::file_exists(make_file("\xc3\xa4.bin", 1)));
    EXPECT_FALSE(Common::file_exists(std::string(std::getenv("TMPDIR")) + "/missing.bin"));
}
