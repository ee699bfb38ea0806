#include "geocoding/common/Plain_file.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace Plain_file_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geocoding = Vexa_runtimecore::Geocoding;

std::string write_file(const std::string& name, const std::string& bytes)
{
    const char* folder = std::getenv("TMPDIR");
    const std::string path = std::string(folder ? folder : "/tmp") + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(Plain_file, a_closed_file_reads_nothing_and_tells_minus_one)
{
    auto file = Geocoding::Plain_file::open(write_file("closed.bin", "abcd"));
    file->close();
    char buffer[4] = {};
    EXPECT_FALSE(file->is_open());
    EXPECT_EQ(file->read(buffer, 4), 0);
    EXPECT_EQ(file->tell(), -1);
    EXPECT_TRUE(file->at_end());
    file->seek(0);
    EXPECT_EQ(file->read(buffer, 4), 0);
}

// A short read answers what really arrived, so a truncated file cannot pass
// for a whole one; the end shows, and seek(0) reads again.
TEST(Plain_file, a_short_read_returns_the_bytes_read_and_shows_the_end)
{
    auto file = Geocoding::Plain_file::open(write_file("short.bin", "wxyz"));
    EXPECT_EQ(file->size(), 4);
    char buffer[10] = {};
    EXPECT_FALSE(file->at_end());
    EXPECT_EQ(file->read(buffer, 10), 4);
    EXPECT_EQ(std::string(buffer, 4), "wxyz");
    EXPECT_TRUE(file->at_end());
    EXPECT_EQ(file->tell(), 4);
    EXPECT_EQ(file->read(buffer, 10), 0);
    file->seek(0);
    EXPECT_FALSE(file->at_end());
    EXPECT_EQ(file->read(buffer, 2), 2);
    EXPECT_EQ(file->tell(), 2);
    file->seek(3);
    EXPECT_EQ(file->read(buffer, 1), 1);
    EXPECT_EQ(buffer[0], 'z');
}

TEST(Plain_file, a_missing_file_is_file_not_found)
{
    try {
        Geocoding::Plain_file::open(write_file("present.bin", "") + ".missing");
        FAIL() << "opened a missing file";
    } catch (const Common::File_not_found_exception& error) {
        EXPECT_EQ(error.code(), 15);
        EXPECT_EQ(error.facility(), Common::facility_geocoding);
        EXPECT_STREQ(error.what(), "File not found");
    }
}

// The UTF-8 name reaches the system as its bytes, so the file of that name
// opens, and a name that is not UTF-8 at all opens too.
TEST(Plain_file, a_non_ascii_utf8_path_opens_that_file)
{
    for (const std::string& name : { std::string("Straße_東京_😀.lox"), std::string("raw_\xff\xfe.lox") }) {
        auto file = Geocoding::Plain_file::open(write_file(name, "data:" + name));
        std::string buffer(64, '\0');
        buffer.resize(static_cast<std::size_t>(file->read(buffer.data(), 64)));
        EXPECT_EQ(buffer, "data:" + name);
    }
}

} // namespace Plain_file_test
