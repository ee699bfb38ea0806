// Where the grid methods find their files, and the lock of a grid kept on
// disk.

#include "grid_fixtures.h"

#include "projection/database/pe_data_files.h"
#include "projection/database/pe_lock.h"
#include "projection/database/pe_lock_guard.h"
#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_parameter.h"
#include "support/Fresh_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace pe_grid_files_test {

void touch(const std::string& path)
{
    std::ofstream(path) << "x";
}

// The 16 parameter objects with a Dataset_ parameter of that name.
struct Dataset
{
    pe_parameter* slots[16] = {};
    explicit Dataset(const std::string& name) { slots[15] = pe_parameter_new_errext(name.c_str(), 0.0, nullptr); }
    ~Dataset() { pe_parameter_free(slots[15]); }
};

// The data home is read once per process: this case runs in a fresh one.
TEST(Grid_files, without_a_data_home_nothing_is_found)
{
    if (run_in_fresh_process())
        return;
    unsetenv("PEDATAHOME");
    EXPECT_EQ(pe_data_file_find(nullptr, "ntv2", nullptr, "Dataset_tree", "gsb", 1), 0);
    const Dataset dataset("Dataset_tree");
    EXPECT_EQ(pe_methlist_entry_by_code(9615)->available(dataset.slots), 0);
    pe_coef_block block {};
    EXPECT_EQ(pe_methlist_entry_by_code(9615)->load(&block, "Dataset_tree", 1, nullptr), -1);
}

// A sub-path of the name is a sub-folder; the extension is added once, or
// not at all for a name that carries its own. The other cases write grids of
// the same names into the one data home of the process: this case looks in a
// fresh one.
TEST(Grid_files, names_sub_folders_and_extensions)
{
    if (run_in_fresh_process())
        return;
    touch(grid_folder("ntv2/tree") + "/TREE.GSB");
    touch(grid_folder("ntv2") + "/Flat.gsb");
    touch(grid_folder("vertical/vertcon") + "/vertconc.94");
    char path[PE_DATA_PATH_SIZE];
    ASSERT_EQ(pe_data_file_find(path, "ntv2", nullptr, "Dataset_tree/tree", "gsb", 1), 1);
    EXPECT_EQ(std::string(path), grid_data_home() + "/ntv2/tree/TREE.GSB");
    EXPECT_EQ(pe_data_file_find(nullptr, "ntv2", nullptr, "Dataset_TREE", "gsb", 1), 0); // not in ntv2 itself
    EXPECT_EQ(pe_data_file_find(nullptr, "ntv2", nullptr, "dataset-flat.GSB", "gsb", 1), 1);
    EXPECT_EQ(pe_data_file_find(nullptr, "ntv2", nullptr, "Dataset_flat", "gsb", 0), 0); // exact case
    EXPECT_EQ(pe_data_file_find(nullptr, "ntv2", nullptr, "Dataset_fl?t", "gsb", 1), 1); // a wildcard
    touch(grid_folder("ntv2") + "/.gsb");
    EXPECT_EQ(pe_data_file_find(nullptr, "ntv2", nullptr, "Dataset_", "gsb", 1), 0); // no grid name
    EXPECT_EQ(pe_data_file_find(path, "vertical", "vertcon", "Dataset_vertconc.94", "", 0), 1);
    EXPECT_EQ(std::string(path), grid_data_home() + "/vertical/vertcon/vertconc.94");
}

// Stored text may name a grid but never a file outside the data home, and a
// path that does not fit is not found rather than cut short.
TEST(Grid_files, unsafe_and_long_names_are_not_found)
{
    touch(grid_folder("ntv2") + "/../escape.gsb");
    EXPECT_EQ(pe_data_file_find(nullptr, "ntv2", nullptr, "Dataset_../escape", "gsb", 0), 0);
    EXPECT_EQ(pe_data_file_find(nullptr, "ntv2", nullptr, "/etc/passwd", "", 0), 0);
    // A name whose full path passes 255 bytes, beside the file its cut-short
    // path would name.
    const std::string folder = grid_folder("ntv2");
    const std::size_t room = PE_DATA_PATH_SIZE - 1 - folder.size() - 1;
    const std::string name(room - 4, 'n'); // with ".gsb" exactly 255 bytes
    touch(folder + "/" + name + ".gsb");
    EXPECT_EQ(pe_data_file_find(nullptr, "ntv2", nullptr, name.c_str(), "gsb", 0), 1);
    touch(folder + "/" + name + "n.gs");
    EXPECT_EQ(pe_data_file_find(nullptr, "ntv2", nullptr, (name + "n").c_str(), "gsb", 0), 0);
}

// HARN and NADCON pairs: any case and either folder order to load; a "las"
// without its "los" moves on; HARN's own folder is exact for `available`.
TEST(Grid_files, harn_and_nadcon_pairs)
{
    const Harn_fixture flat { 3, 3, 21, -100.0f, 1.0f, 40.0f, 1.0f, [](int, int) { return 1.0; },
        [](int, int) { return 2.0; } };
    write_harn_pair(grid_folder("harn"), "upper", flat, false, "LAS", "LOS");
    const Dataset upper("Dataset_upper");
    pe_coef_block block {};
    EXPECT_EQ(pe_methlist_entry_by_code(109613)->load(&block, "Dataset_upper", 1, nullptr), 1);
    pe_methlist_entry_by_code(109613)->unload(&block);
    EXPECT_EQ(block.fourth, nullptr);
    EXPECT_EQ(pe_methlist_entry_by_code(109613)->available(upper.slots), 0);
    EXPECT_EQ(pe_methlist_entry_by_code(9613)->load(&block, "Dataset_upper", 1, nullptr), 1);
    pe_methlist_entry_by_code(9613)->unload(&block);

    // A lone "las" in harn: the pair in nadcon is taken.
    touch(grid_folder("harn") + "/split.las");
    write_harn_pair(grid_folder("nadcon"), "SPLIT", flat, false);
    const Dataset split("Dataset_split");
    EXPECT_EQ(pe_methlist_entry_by_code(109613)->load(&block, "Dataset_split", 1, nullptr), 1);
    pe_methlist_entry_by_code(109613)->unload(&block);
    EXPECT_EQ(pe_methlist_entry_by_code(109613)->available(split.slots), 1); // any case in nadcon
    EXPECT_EQ(pe_methlist_entry_by_code(9613)->available(split.slots), 1);
    const Dataset missing("Dataset_missing");
    EXPECT_EQ(pe_methlist_entry_by_code(9613)->available(missing.slots), 0);
    EXPECT_EQ(pe_methlist_entry_by_code(9613)->load(&block, "Dataset_missing", 1, nullptr), -1);
}

TEST(Grid_files, a_lock_is_left_on_every_way_out)
{
    pe_lock* lock = pe_lock_new();
    ASSERT_NE(lock, nullptr);
    const auto read = [lock](bool fail) {
        Pe_lock_guard hold(lock);
        EXPECT_EQ(pe_lock_entries(lock), 1);
        return !fail;
    };
    read(true);
    read(false);
    EXPECT_EQ(pe_lock_entries(lock), 0);
    pe_lock_free(lock);
    pe_lock_free(nullptr);
}

#ifndef NDEBUG
// Freeing a lock a reader still holds is a caller's fault, reported, and
// never answered by unlocking on the reader's behalf.
TEST(Grid_files_death, freeing_a_held_lock_is_reported)
{
    EXPECT_DEATH(
        {
            pe_lock* lock = pe_lock_new();
            Pe_lock_guard hold(lock);
            pe_lock_free(lock);
        },
        "still held");
}
#endif

} // namespace pe_grid_files_test
