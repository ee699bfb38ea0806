// The names change tracking reserves, compared exactly.

#include "geodatabase/names/change_tracking_names.h"

#include <gtest/gtest.h>

namespace change_tracking_names_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;

TEST(Change_tracking_names, reserved_field_index_and_table_names)
{
    // Names starting with old$ or gdb$ are reserved whatever follows, and enclosing quotes do not
    // hide the prefix.
    for (const char* reserved :
        { "gdb_from_date", "gdb_to_date", "gdb_archive_oid", "old$NAME", "gdb$x", "\"old$NAME\"", "gdb_min_to_date" })
        EXPECT_TRUE(Gdb::is_reserved_field_name(reserved)) << reserved;
    // Letter case counts, the prefix must stand at the start, and a lone quote is handled as an
    // ordinary free name.
    for (const char* free : { "OLD$NAME", "Gdb_from_date", "xold$", "old", "\"" })
        EXPECT_FALSE(Gdb::is_reserved_field_name(free)) << free;
    EXPECT_TRUE(Gdb::is_change_tracking_index_name("GDB_CT1_17"));
    EXPECT_TRUE(Gdb::is_change_tracking_index_name("GDB_CTX"));
    EXPECT_FALSE(Gdb::is_change_tracking_index_name("gdb_ct1_17"));
    EXPECT_FALSE(Gdb::is_change_tracking_index_name("GDB_C"));
    // 124 + 4 = 128 bytes is the one length accepted here: 127 and 129 both fail. It is the length
    // editable_view_name produces when it cuts a long name.
    EXPECT_TRUE(Gdb::is_own_editable_view_name(std::string(124, 'a') + "_evw"));
    EXPECT_FALSE(Gdb::is_own_editable_view_name(std::string(123, 'a') + "_evw"));
    EXPECT_FALSE(Gdb::is_own_editable_view_name(std::string(125, 'a') + "_evw"));
}

} // namespace change_tracking_names_test
