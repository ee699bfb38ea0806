// Sections of index files: mapped and streamed reads alike, cut at the
// section end, bound-checked, and the mapping of a window of a file.

#include "network_analyst/index/File_section.h"
#include "network_analyst/index/Memory_mapped_file.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace File_section_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;

// A file of int32 values 0, 1, 2, ... written little-endian.
std::string counting_file(const std::string& name, int values)
{
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream file(path, std::ios::binary);
    // Value v starts at byte 4 * v, so the tests can turn a byte offset into the value expected
    // there. Writing the bytes by shifts keeps the file little-endian whatever the host's byte
    // order is.
    for (std::int32_t v = 0; v < values; ++v) {
        const std::uint8_t bytes[4]
            = { std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24) };
        file.write(reinterpret_cast<const char*>(bytes), 4);
    }
    return path;
}

// Catching the common base class lets one helper check codes 3068 and 3069 alike. ADD_FAILURE does
// not throw, so a call that returns normally is reported once, and an exception of an unrelated
// type leaves the helper and fails the test.
template <typename Kind>
void expect_failure(int code, const std::string& message, const Kind& call)
{
    try {
        call();
        ADD_FAILURE() << "no failure, expected " << message;
    } catch (const Common::Exception& caught) {
        EXPECT_EQ(caught.code(), code);
        EXPECT_EQ(caught.message(), message);
    }
}

TEST(File_section, mapped_partly_mapped_and_streamed_sections_read_the_same)
{
    // 4096 values: the section starts 400 bytes in, 8000 bytes long.
    const std::string path = counting_file("values", 4096);
    for (std::int64_t mapped : { std::int64_t(8000), std::int64_t(1000), std::int64_t(0) }) {
        SCOPED_TRACE(mapped);
        Gdb::File_section section;
        section.open(path, 400, 8000, mapped);
        EXPECT_EQ(section.mapped_length(), mapped);
        // Byte 400 of the file is value 100, so index i of the section holds 100 + i, and the last
        // index, 1999, holds 2099.
        EXPECT_EQ(section.get_value(0), 100);
        EXPECT_EQ(section.get_value(1999), 2099);
        // Offset 1200 lies behind the 1000 mapped bytes of the second round. The file byte is 400
        // + 1200 = 1600, the low byte of value 400, which is 144.
        EXPECT_EQ(section.get_byte_value(4 * 300), std::uint8_t(400 & 0xFF));
        std::vector<std::uint8_t> scratch;
        // Bytes 996 to 1003 straddle the end of a 1000-byte mapping: value 349 ends exactly at the
        // boundary and 350 starts behind it. The result must still be one contiguous run of 8
        // bytes.
        const std::uint8_t* bytes = section.get_data(4 * 249, 8, scratch);
        std::int32_t pair[2];
        std::memcpy(pair, bytes, 8);
        EXPECT_EQ(pair[0], 349);
        EXPECT_EQ(pair[1], 350);

        // The first argument limits the search to that many leading values, which are in ascending
        // order. The result is the index in the section, such as 1234 - 100 = 1134, or -1 when the
        // value is absent or the count is zero.
        EXPECT_EQ(section.find_value(0, 100), -1);
        EXPECT_EQ(section.find_value(2000, 100), 0);
        EXPECT_EQ(section.find_value(2000, 2099), 1999);
        EXPECT_EQ(section.find_value(2000, 1234), 1134);
        EXPECT_EQ(section.find_value(2000, 2100), -1);
        EXPECT_EQ(section.find_value(2000, 99), -1);
    }
}

TEST(File_section, a_request_past_the_end_is_cut_and_one_outside_the_section_is_corrupt)
{
    const std::string path = counting_file("cut", 64);
    for (std::int64_t mapped : { std::int64_t(40), std::int64_t(0) }) {
        Gdb::File_section section;
        // The section covers file bytes 8 to 47, the ten values 2 to 11.
        section.open(path, 8, 40, mapped);
        std::vector<std::uint8_t> scratch;
        // Only the last 4 bytes of the section remain after offset 36: the
        // value 11, and the file's next value (12) is not read into scratch.
        scratch.assign(16, 0xEE);
        const std::uint8_t* bytes = section.get_data(36, 16, scratch);
        std::int32_t value;
        std::memcpy(&value, bytes, 4);
        EXPECT_EQ(value, 11);
        // Scratch was filled with 0xEE beforehand, so an untouched fifth byte shows that the
        // streamed read stopped after 4 bytes. With a mapping the check is skipped, as the bytes
        // need not pass through scratch.
        if (mapped == 0) {
            EXPECT_EQ(scratch[4], 0xEE);
        }

        expect_failure(3068, "Network_index::File_section::get_data", [&] { section.get_data(41, 1, scratch); });
        expect_failure(3068, "Network_index::File_section::get_data", [&] { section.get_data(-1, 1, scratch); });
        expect_failure(3068, "Network_index::File_section::get_value", [&] { section.get_value(10); });
        expect_failure(3068, "Network_index::File_section::get_value", [&] { section.get_value(-1); });
        // Single-byte reads report under the name of get_value as well, so a message check must
        // not expect get_byte_value.
        expect_failure(3068, "Network_index::File_section::get_value", [&] { section.get_byte_value(40); });
        // A count larger than the section probes outside it.
        expect_failure(3068, "Network_index::File_section::get_value", [&] { section.find_value(1000, 900); });
    }
}

TEST(File_section, a_stream_read_past_the_file_is_a_read_failure)
{
    const std::string path = counting_file("short", 4);
    Gdb::File_section section;
    // The section claims 64 bytes of a 16-byte file. Opening it unmapped succeeds, and the
    // shortage shows up at the read, as 3069 and not as the 3068 of a request outside the section.
    section.open(path, 0, 64, 0);
    std::vector<std::uint8_t> scratch;
    expect_failure(3069, "Network_index::File_section::get_data", [&] { section.get_data(8, 16, scratch); });
    expect_failure(3069, "Network_index::File_section::get_value", [&] { section.get_value(6); });
    // Value 1 lies inside the file. It must still be readable after the two failures, so a failed
    // read may not leave the stream unusable.
    EXPECT_EQ(section.get_value(1), 1);
}

TEST(Memory_mapped_file, maps_any_byte_refuses_a_second_file_and_windows_outside_the_file)
{
    const std::int64_t page = sysconf(_SC_PAGESIZE);
    const std::string path = counting_file("window", static_cast<int>(page)); // 4 pages
    Gdb::Memory_mapped_file mapping;
    // The offset is not a multiple of the page size, which mmap itself demands, so the returned
    // pointer has to be moved to the requested byte. That byte is the second one of value page / 4
    // + 7. With 4096-byte pages this is 1031, or 0x407, so at[0] is 4 and at[3] is the low byte of
    // 1032, 8.
    const std::uint8_t* at = mapping.open(path, page + 4 * 7 + 1, 12);
    EXPECT_EQ(at[0], std::uint8_t((page / 4 + 7) >> 8));
    EXPECT_EQ(at[3], std::uint8_t(page / 4 + 8));
    try {
        // An open mapping refuses even the same path; close has to come first.
        mapping.open(path, 0, 4);
        ADD_FAILURE();
    } catch (const Common::Exists_exception& caught) {
        EXPECT_EQ(caught.code(), 9);
        EXPECT_EQ(caught.facility(), 4);
        EXPECT_EQ(caught.message(), "Memory_mapped_file::open(): is already mapped to another file");
    }
    mapping.close();
    const std::uint8_t* whole = mapping.open(path, 8, 0);
    EXPECT_EQ(whole[0], 2);
    mapping.close();

    const auto expect_file_failure = [](const std::string& message, auto call) {
        try {
            call();
            ADD_FAILURE() << message;
        } catch (const Common::File_exception& caught) {
            EXPECT_EQ(caught.code(), 14);
            EXPECT_EQ(caught.facility(), 4);
            EXPECT_EQ(caught.message(), message);
        }
    };
    expect_file_failure("Memory_mapped_file::open(): cannot open file", [&] { mapping.open(path + "-none", 0, 4); });
    // The window begins 4 bytes before the end of the file and asks for 8. mmap can accept such a
    // window and fault on access, so the length has to be compared with the file size beforehand.
    expect_file_failure(
        "Memory_mapped_file::open(): cannot map view of file", [&] { mapping.open(path, 4 * page - 4, 8); });
    EXPECT_FALSE(mapping.is_open());
}

} // namespace File_section_test
