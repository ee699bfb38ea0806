/*
 * Checks that removal returns true only when a file was deleted: the second call on the same path
 * finds nothing and returns false instead of throwing.
 */
#include "Scratch_database.h"
#include "geodatabase/database/remove_file.h"

#include <gtest/gtest.h>

#include <fstream>

namespace remove_file_test {

using namespace geodatabase_test;

TEST(Remove_file, removes_an_existing_file_once_and_never_throws)
{
    const auto path = scratch_path("built.geodatabase");
    std::ofstream(path) << "partial";
    EXPECT_TRUE(Gdb::remove_file(path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(Gdb::remove_file(path.string()));
    EXPECT_FALSE(Gdb::remove_file(""));
}

} // namespace remove_file_test
