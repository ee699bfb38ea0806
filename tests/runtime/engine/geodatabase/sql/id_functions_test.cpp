// Next_GlobalID and GeoDatabaseType on plain connections.

#include "sql_connection.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace id_functions_test {

using sql_test::scratch_path;
using sql_test::Sql_connection;

TEST(Next_GlobalID, gives_distinct_braced_version_4_uuids)
{
    Sql_connection db(scratch_path("ids.sqlite"));
    // Braces and upper-case digits are required. The 4 opening the third group is the UUID
    // version, and 8, 9, A or B opening the fourth is the variant.
    const std::regex form(R"(^\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\}$)");
    std::set<std::string> seen;
    for (int i = 0; i < 10000; ++i) {
        const std::string id = db.value("select Next_GlobalID()");
        ASSERT_TRUE(std::regex_match(id, form)) << id;
        seen.insert(id);
    }
    // A repeated id would leave the set smaller than the number of calls.
    EXPECT_EQ(seen.size(), 10000u);
    // Finding "error: " at position 0 means the text begins with it; the rest of the message is
    // left open.
    EXPECT_EQ(db.value("select Next_GlobalID(1)").rfind("error: ", 0), 0u);
}

// Marker tables are only added, never dropped, so each new answer also shows that its marker
// outranks those before it. The answers change on one open connection, so the kind is looked up
// anew at each call.
TEST(GeoDatabaseType, names_the_kind_by_its_marker_tables_in_order)
{
    Sql_connection db(scratch_path("kinds.sqlite"));
    EXPECT_EQ(db.value("select GeoDatabaseType()"), "None");
    EXPECT_EQ(db.execute("create table gpkg_contents (table_name text)"), "");
    EXPECT_EQ(db.value("select GeoDatabaseType()"), "GeoPackage");
    EXPECT_EQ(db.execute("create table st_vtspindex_interface (x)"), "");
    EXPECT_EQ(db.value("select GeoDatabaseType()"), "VexaSpatialType");
    // A marker in another letter case counts; the geodatabase wins over the
    // GeoPackage tables beside it.
    EXPECT_EQ(db.execute("create table GDB_TABLEREGISTRY (x)"), "");
    EXPECT_EQ(db.value("select GeoDatabaseType(NULL)"), "VexaGeoDatabase");
    EXPECT_EQ(db.value("select GeoDatabaseType('main')"), "VexaGeoDatabase");
    EXPECT_EQ(db.execute("create table spatialite_history (x)"), "");
    EXPECT_EQ(db.value("select GeoDatabaseType()"), "SpatiaLite");

    EXPECT_EQ(db.execute("attach ':memory:' as other"), "");
    // The attached database has no marker tables, so main's must not count for it.
    EXPECT_EQ(db.value("select GeoDatabaseType('other')"), "None");
    EXPECT_EQ(db.value("select GeoDatabaseType(1)"), "error: Invalid argument type for GeoDatabaseType");
    EXPECT_EQ(db.value("select GeoDatabaseType('main', 'x')"), "error: Too many arguments for GeoDatabaseType");
}

} // namespace id_functions_test
