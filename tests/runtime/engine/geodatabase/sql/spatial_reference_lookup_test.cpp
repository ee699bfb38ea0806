// The per-connection cache of spatial reference records: one entry per srid
// and schema (names without case), misses that cache nothing, and entries
// dropped when their file changes.

#include "geodatabase/sql/Extension_context.h"
#include "geodatabase/sql/Spatial_reference_record.h"
#include "geodatabase/sql/spatial_reference_lookup.h"

#include "sql_connection.h"

#include <gtest/gtest.h>

namespace spatial_reference_lookup_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
using namespace sql_test;

// The tests call lookup_spatial_reference directly, with an open SQLite handle and an
// Extension_context that holds the cache. Two results come back: the return value is the SQLite
// code, and status tells whether the srid was found, 0 or -255. A cache hit is recognised by the
// same record address, a dropped entry by the size of srs_cache. The second test marks the context
// as a GeoPackage, whose reference table has no unit columns, and compares with
// fill_reference_units.
constexpr const char* reference_table
    = "create table %s.st_spatial_reference_systems (srid integer primary key, falsex, falsey, xyunits, falsez, "
      "zunits, falsem, munits, object_flags, srtext);"
      "insert into %s.st_spatial_reference_systems values (4326, -400, -400, 1000, 0, 1, 0, 1, 7, 'GEOGCS');";

// The schema name goes in twice and unquoted, so it must be a plain identifier.
std::string for_schema(const char* schema)
{
    char* text = sqlite3_mprintf(reference_table, schema, schema);
    std::string sql(text);
    // sqlite3_mprintf allocates with SQLite's allocator, so the text is copied and then released
    // with sqlite3_free.
    sqlite3_free(text);
    return sql;
}

TEST(Spatial_reference_lookup, cached_per_srid_and_schema)
{
    Sql_connection db(scratch_path("srs.db"));
    ASSERT_EQ(db.execute(for_schema("main")), "");
    // Both schemas get the same srid with the same values, so only the schema name can keep their
    // entries apart.
    ASSERT_EQ(db.execute("attach '" + scratch_path("other.db").string() + "' as other;" + for_schema("other")), "");
    Gdb::Extension_context context;
    const Gdb::Spatial_reference_record* first = nullptr;
    const Gdb::Spatial_reference_record* again = nullptr;
    // Starts at a value that is neither outcome, so the call must write it.
    int status = -1;
    ASSERT_EQ(Gdb::lookup_spatial_reference(db.get(), context, u"main", 4326, first, status), SQLITE_OK);
    ASSERT_EQ(status, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->false_x, -400);
    EXPECT_EQ(first->xy_units, 1000);
    EXPECT_EQ(first->object_flags, 7);
    ASSERT_EQ(Gdb::lookup_spatial_reference(db.get(), context, u"MAIN", 4326, again, status), SQLITE_OK);
    EXPECT_EQ(again, first);
    EXPECT_EQ(context.srs_cache.size(), 1u);
    ASSERT_EQ(Gdb::lookup_spatial_reference(db.get(), context, u"other", 4326, again, status), SQLITE_OK);
    EXPECT_NE(again, first);
    EXPECT_EQ(context.srs_cache.size(), 2u);

    // A missing srid caches nothing; its row added later is found.
    ASSERT_EQ(Gdb::lookup_spatial_reference(db.get(), context, u"main", 3857, again, status), SQLITE_OK);
    // A missing srid is not an SQLite error: the call returns SQLITE_OK and resets the record
    // pointer, which still pointed to other's entry.
    EXPECT_EQ(status, -255);
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(context.srs_cache.size(), 2u);
    // Without a schema the name resolves to main.
    ASSERT_EQ(db.execute("insert into st_spatial_reference_systems values (3857, 0, 0, 10, 0, 1, 0, 1, 1, 'x')"), "");
    ASSERT_EQ(Gdb::lookup_spatial_reference(db.get(), context, u"main", 3857, again, status), SQLITE_OK);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(again->xy_units, 10);

    // Edited units of main are read again; other's entry stays.
    ASSERT_EQ(db.execute("update main.st_spatial_reference_systems set xyunits = 5 where srid = 4326"), "");
    ASSERT_EQ(Gdb::lookup_spatial_reference(db.get(), context, u"main", 4326, again, status), SQLITE_OK);
    EXPECT_EQ(again->xy_units, 5);
    // Before the update there were three entries: 4326 and 3857 of main and 4326 of other. The
    // change drops both of main, and the lookup brings one back, so two remain. The pointer first
    // belongs to a dropped entry and must not be read from here on.
    EXPECT_EQ(context.srs_cache.size(), 2u);

    // A schema name that is no name of the connection is an SQLite error.
    EXPECT_NE(
        Gdb::lookup_spatial_reference(db.get(), context, u"x\"; drop table t; --", 4326, again, status), SQLITE_OK);
}

TEST(Spatial_reference_lookup, geopackage_units_from_the_geometry_library)
{
    Sql_connection db(scratch_path("srs.gpkg"));
    // The definitions are no usable text, so the units have to come from the srs_id.
    ASSERT_EQ(db.execute("create table gpkg_spatial_ref_sys (srs_name text, srs_id integer primary key, "
                         "organization text, organization_coordsys_id integer, definition text, description text);"
                         "insert into gpkg_spatial_ref_sys values ('a', 3857, 'EPSG', 3857, 'not a definition', '');"
                         "insert into gpkg_spatial_ref_sys values ('b', -1, 'NONE', -1, 'undefined', '');"),
        "");
    Gdb::Extension_context context;
    context.is_geopackage = true;
    const Gdb::Spatial_reference_record* record = nullptr;
    int status = -1;
    ASSERT_EQ(Gdb::lookup_spatial_reference(db.get(), context, u"main", 3857, record, status), SQLITE_OK);
    ASSERT_EQ(status, 0);
    Gdb::Spatial_reference_record expected;
    expected.srid = 3857;
    ASSERT_EQ(Gdb::fill_reference_units(3857, expected), 0);
    EXPECT_EQ(record->false_x, expected.false_x);
    EXPECT_EQ(record->xy_units, expected.xy_units);
    EXPECT_EQ(record->xy_tolerance, expected.xy_tolerance);
    EXPECT_EQ(record->object_flags, 0x90080);
    // Equality alone would also hold if neither record had been filled.
    EXPECT_GT(record->xy_units, 1);

    // An srs_id the library does not know still has a record.
    ASSERT_EQ(Gdb::lookup_spatial_reference(db.get(), context, u"main", -1, record, status), SQLITE_OK);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(record->xy_units, 10000000);
    Gdb::Spatial_reference_record unknown;
    unknown.srid = 999999;
    // Id 0 yields the same status that a lookup gives for a missing srid.
    EXPECT_EQ(Gdb::fill_reference_units(0, unknown), -255);
}

} // namespace spatial_reference_lookup_test
