// CreateGpkgTables with the engine's whole list of coordinate systems: the
// EPSG set and the full set, every row as the engine serves its code.

#include "sql_connection.h"

#include <gtest/gtest.h>

namespace create_gpkg_tables_sets_test {

using namespace sql_test;

// Rows whose srs_id is not the engine's code or whose text is no system.
constexpr const char* odd_rows
    = "select count(*) from gpkg_spatial_ref_sys where srs_id > 0 and (organization_coordsys_id <> srs_id or "
      "definition not like '%CS[%' or srs_name = '')";

TEST(Create_gpkg_tables_sets, epsg_in_any_case_holds_the_epsg_systems_and_the_undefined_rows)
{
    Sql_connection db(scratch_path("epsg.gpkg"));
    ASSERT_EQ(db.value("select CreateGpkgTables(NULL, 'EpSg')"), "10");
    EXPECT_EQ(db.value("select count(*) from gpkg_spatial_ref_sys where organization not in ('EPSG', 'NONE')"), "0");
    EXPECT_EQ(db.value("select count(*) > 1000 from gpkg_spatial_ref_sys"), "1");
    EXPECT_EQ(db.value("select count(*) from gpkg_spatial_ref_sys where srs_id in (-1, 0) and organization = 'NONE' "
                       "and definition = 'undefined'"),
        "2");
    EXPECT_EQ(db.value(odd_rows), "0");
    EXPECT_EQ(db.value("select count(*) from gpkg_spatial_ref_sys where srs_id in (4326, 3857, 32632)"), "3");
}

TEST(Create_gpkg_tables_sets, all_holds_every_system_the_engine_serves)
{
    Sql_connection db(scratch_path("all.gpkg"));
    ASSERT_EQ(db.value("select CreateGpkgTables('main', 'ALL')"), "10");
    const int all = std::stoi(db.value("select count(*) from gpkg_spatial_ref_sys"));
    EXPECT_EQ(db.value(odd_rows), "0");
    Sql_connection epsg(scratch_path("epsg_only.gpkg"));
    ASSERT_EQ(epsg.value("select CreateGpkgTables('main', 'epsg')"), "10");
    const int epsg_rows = std::stoi(epsg.value("select count(*) from gpkg_spatial_ref_sys"));
    // The EPSG rows are among all rows (the engine's built-in list holds
    // EPSG systems only, so far).
    EXPECT_GE(all, epsg_rows);
    EXPECT_EQ(db.value("select count(*) from gpkg_spatial_ref_sys where organization = 'EPSG'"),
        std::to_string(epsg_rows - 2));
    EXPECT_EQ(db.value("select count(*) from gpkg_spatial_ref_sys where organization = ''"), "0");
}

} // namespace create_gpkg_tables_sets_test
