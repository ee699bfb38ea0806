// GeoPackages opened through Database::open read through their own catalog:
// a file written by hand with the sqlite3 tool, and files GDAL writes, whose
// feature tables ogrinfo lists.

#include "Scratch_database.h"
#include "common/errors/Common_exceptions.h"
#include "geodatabase/catalog/Geopackage_catalog.h"
#include "geodatabase/definitions/Historical_marker.h"
#include "geodatabase/definitions/Sync_replica_definition.h"
#include "geodatabase/definitions/Workspace_definition.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geometry/base/Envelope_2D.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace Geopackage_catalog_test {

using namespace geodatabase_test;
namespace fs = std::filesystem;

// Fixture whose SetUp builds a fresh GeoPackage before each test by feeding an SQL script to the
// sqlite3 tool, then opens it through Database::open. The file is thus written without the code
// under test, and the tests check what the catalog makes of it. The shared pointer keeps the
// database open for the length of the test.
class Handmade_geopackage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Naming the file after the running test gives tests of this fixture separate files, so
        // the extent written by one is not seen by another.
        path = scratch_path(::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string(".gpkg"));
        const fs::path script = fs::path(CATALOG_DATA_DIR) / "handmade.gpkg.sql";
        // The single quotes keep spaces in either path from splitting the shell command, and the
        // script arrives on standard input.
        run_tool(std::string(SQLITE3_TOOL) + " -batch '" + path.string() + "' < '" + script.string() + "'");
        // Opening has to follow the script, because a file without a contents table is refused by
        // Database::open.
        database = Gdb::Database::open(path.string());
        catalog = database->catalog();
    }

    fs::path path;
    std::shared_ptr<Gdb::Database> database;
    // Borrowed from the database, so it must not be used once the database is gone.
    Gdb::Catalog_dataset_base* catalog = nullptr;
};

TEST_F(Handmade_geopackage, lists_what_exists_by_data_type)
{
    // A fatal check, since the lines below dereference the pointer.
    ASSERT_NE(catalog, nullptr);
    EXPECT_FALSE(catalog->is_geodatabase_catalog());
    EXPECT_TRUE(database->is_geopackage());
    EXPECT_EQ(query_text(*database, "select GeoDatabaseType()"), "GeoPackage");
    // The contents row of a missing table lists nothing.
    EXPECT_EQ(database->table_names(), (std::vector<std::string> { "Parcels", "Roads", "Odd" }));
    // The key is an item type code and a name; the name stays empty when listing by type. Code 2
    // stands for the feature tables here and 12 for Tiles.
    EXPECT_EQ(catalog->get_item_names({ 12, {} }), (std::vector<std::string> { "Tiles" }));
    std::vector<std::pair<int, std::string>> items;
    for (const auto& item : catalog->get_items())
        items.emplace_back(item.type, item.name);
    // The order counts as well as the content. Notes comes last with code 0, and as table_names()
    // above shows, such an item is not among the database's tables.
    EXPECT_EQ(items,
        (std::vector<std::pair<int, std::string>> {
            { 2, "Parcels" }, { 2, "Roads" }, { 2, "Odd" }, { 12, "Tiles" }, { 0, "Notes" } }));
    // The stored name is Parcels, so the lookup ignores case.
    EXPECT_TRUE(catalog->item_exists({ 2, "PARCELS" }));
    // Tiles is listed under code 12 above, yet item_exists denies it: being listed and existing
    // are separate answers for this type.
    EXPECT_FALSE(catalog->item_exists({ 12, "Tiles" }));
    EXPECT_FALSE(catalog->item_exists({ 2, "Ghost" }));
    try {
        catalog->get_item_names({ 6, {} });
        FAIL() << "a relationship class list was made";
    } catch (const Gdb::Item_not_found_exception& error) {
        // This text says "supported in", while get_item refuses the same type with "supported by",
        // so the two messages cannot be merged.
        EXPECT_EQ(error.message(), "Item type not supported in Geopackage");
    }
}

TEST_F(Handmade_geopackage, feature_tables_describe_their_geometry_and_extent)
{
    // Returns a copy of the first geometry field. The check inside is not fatal because an ASSERT
    // returns no value, which a lambda with a result cannot do; hence the default field when none
    // is found.
    const auto geometry_of = [](const Gdb::Catalog_table_info& record) {
        const auto& fields = record.fields();
        const auto found = std::find_if(fields.begin(), fields.end(),
            [](const Gdb::Field_definition& field) { return field.type() == Gdb::Value_type::geometry; });
        EXPECT_NE(found, fields.end());
        return found == fields.end() ? Gdb::Field_definition() : *found;
    };
    const Gdb::Catalog_table_info parcels = catalog->get_item({ 2, "Parcels" });
    // A GeoPackage record carries -1 for its object id and no definition document; what is known
    // about the table sits in the fields and the extent.
    EXPECT_EQ(parcels.object_id(), -1);
    EXPECT_TRUE(parcels.definition().empty());
    // The expansion near the end of this test starts from this empty extent.
    EXPECT_TRUE(parcels.extent().is_empty());
    const Gdb::Field_definition polygon = geometry_of(parcels);
    // The same code that geometry_type_from_gpkg_name gives for both polygon and multipolygon.
    EXPECT_EQ(polygon.geometry_type(), 27656);
    EXPECT_EQ(polygon.spatial_index_kind(), 2);
    ASSERT_TRUE(polygon.spatial_ref());
    EXPECT_EQ(polygon.spatial_ref()->srid, 4326);
    EXPECT_FALSE(polygon.has_z());

    const Gdb::Catalog_table_info roads = catalog->get_item({ 2, "Roads" });
    const Gdb::Field_definition line = geometry_of(roads);
    EXPECT_EQ(line.geometry_type(), 25607);
    EXPECT_TRUE(line.has_z());
    EXPECT_FALSE(line.has_m());
    Vexa_runtimecore::Geometry::Envelope_2D bounds;
    roads.extent().query_envelope_2D(bounds);
    // One value from each of two opposite corners, so swapped minimum and maximum would be
    // noticed.
    EXPECT_EQ(bounds.xmin, 1.0);
    EXPECT_EQ(bounds.ymax, 4.0);

    const Gdb::Field_definition odd = geometry_of(catalog->get_item({ 2, "Odd" }));
    // Code 0 is what GEOMETRY maps to, a column with no particular shape type. The M flag is
    // reported all the same.
    EXPECT_EQ(odd.geometry_type(), 0);
    EXPECT_TRUE(odd.has_m());

    EXPECT_THROW(catalog->get_item({ 2, "Ghost" }), Gdb::Item_not_found_exception);

    // The first extent of a layer without one is taken whole.
    database->expand_layer_extent("parcels", Vexa_runtimecore::Geometry::Envelope(5, 6, 7, 8));
    // The record is fetched again because the one in parcels was read before the expansion. Had
    // the new box been merged with one at the origin, xmin would be min(0, 5) = 0 rather than 5.
    catalog->get_item({ 2, "Parcels" }).extent().query_envelope_2D(bounds);
    EXPECT_EQ(bounds.xmin, 5.0);
    EXPECT_EQ(bounds.ymax, 8.0);
    try {
        // Parcels exists, so it is the type code 6 that is refused and not the name.
        catalog->get_item({ 6, "Parcels" });
        FAIL() << "a relationship class was read";
    } catch (const Gdb::Item_not_found_exception& error) {
        EXPECT_EQ(error.message(), "Item type not supported by Geopackage");
    }
}

TEST_F(Handmade_geopackage, the_workspace_is_fixed_and_every_write_is_refused)
{
    Gdb::Workspace_definition workspace;
    // The workspace item answers to whatever name it is asked for, and read_definition fills the
    // object passed in.
    catalog->get_item({ 1, "anything" }).read_definition(workspace);
    EXPECT_EQ(workspace.major_version(), 0);
    EXPECT_EQ(workspace.minor_version(), 0);
    EXPECT_EQ(workspace.bugfix_version(), 0);
    EXPECT_EQ(database->owner_name(), "Vexa_Anonymous");

    // Runs one write and expects Not_implemented_exception with code 4 and exactly this text.
    // Another kind of exception passes through the handler and fails the test, while a write that
    // succeeds is recorded without stopping the remaining checks.
    const auto refused = [](const std::function<void()>& write, const std::string& text) {
        try {
            write();
            ADD_FAILURE() << "written: " << text;
        } catch (const Vexa_runtimecore::Common::Not_implemented_exception& error) {
            EXPECT_EQ(error.code(), 4);
            EXPECT_EQ(error.message(), text);
        }
    };
    Gdb::Historical_marker marker;
    marker.set_name("M");
    refused([&] { database->set_user("alice"); }, "Cannot update dataset schema in Geopackage databases");
    refused(
        [&] {
            catalog->insert_item({ 9, "M" }, marker, nullptr);
        },
        "Cannot create datasets in Geopackage databases");
    // The table is there, so the refusal cannot be mistaken for a missing item.
    refused([&] { catalog->delete_item({ 2, "Parcels" }); }, "Cannot delete datasets Geopackage databases");
    refused(
        [&] {
            catalog->add_relationship(1, { 2, "Parcels" }, { 2, "Roads" });
        },
        "Cannot create datasets in Geopackage databases");
    refused(
        [&] {
            catalog->delete_relationships({ 2, "Parcels" }, { 2, "Roads" });
        },
        "Cannot delete datasets Geopackage databases");
    refused([&] { catalog->create(database->schema_access()); }, "Cannot create Geopackage databases");
    Gdb::Sync_replica_definition replica;
    // A marker value: get_sync_replica must return false without touching its argument, and a
    // cleared or refilled replica would lose this text.
    replica.ServiceName = "untouched";
    EXPECT_FALSE(catalog->get_sync_replica(replica));
    EXPECT_EQ(replica.ServiceName, "untouched");
    refused([&] { catalog->update_sync_replica(replica); }, "Replicas not supported in Geopackage databases");
    // Asked again after the refused set_user, to show that "alice" left no trace.
    EXPECT_EQ(database->owner_name(), "Vexa_Anonymous");
    // Questions about relationships get a plain false or an empty list, unlike the writes, which
    // throw.
    EXPECT_FALSE(catalog->relationship_exists(1, { 2, "Parcels" }, { 2, "Roads" }));
    EXPECT_TRUE(catalog->get_destination_items({ 2, "Parcels" }).empty());
}

TEST(Geopackage_catalog, type_names_of_any_case)
{
    // Single and multi forms share a code, as linestring and MultiLineString both give 25607, but
    // POINT (513) and MULTIPOINT (8710) are kept apart. The general names give 0.
    const std::pair<const char*, int> cases[]
        = { { "POINT", 513 }, { "multipolygon", 27656 }, { "MultiLineString", 25607 }, { "linestring", 25607 },
              { "Polygon", 27656 }, { "MULTIPOINT", 8710 }, { "GEOMETRY", 0 }, { "GEOMETRYCOLLECTION", 0 }, { "", 0 } };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(Gdb::geometry_type_from_gpkg_name(name), code) << name;
}

// GDAL's files: the feature tables ogrinfo lists are the database's tables.
TEST(Geopackage_catalog, lists_the_feature_tables_gdal_writes)
{
    const fs::path geojson = scratch_path("points.geojson");
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before ogr2ogr reads it.
    std::ofstream(geojson)
        << R"({"type":"FeatureCollection","features":[)"
           R"({"type":"Feature","properties":{"n":1},"geometry":{"type":"Point","coordinates":[1,2]}}]})";
    const fs::path gpkg = scratch_path("gdal.gpkg");
    const std::string source = "'" + geojson.string() + "'";
    // This run creates the file; the two after it pass -update to add layers to it, so it must
    // come first.
    run_tool(std::string(OGR2OGR_TOOL) + " -f GPKG '" + gpkg.string() + "' " + source + " -nln Points");
    run_tool(std::string(OGR2OGR_TOOL) + " -update '" + gpkg.string() + "' " + source + " -nln MixedCase");
    // With -nlt NONE the layer has no geometry, which must keep it out of the table names.
    run_tool(std::string(OGR2OGR_TOOL) + " -update '" + gpkg.string() + "' " + source
        + " -nln plain -nlt NONE -lco SPATIAL_INDEX=NO");
    // "1: Points (Point)" for each layer; aspatial ones say "(None)".
    std::vector<std::string> listed;
    for (const std::string& line :
        output_lines(run_tool(std::string(OGRINFO_TOOL) + " -so -q '" + gpkg.string() + "'"))) {
        const auto colon = line.find(": ");
        const auto paren = line.find(" (");
        if (colon == std::string::npos || paren == std::string::npos || line.find("(None)") != std::string::npos)
            continue;
        // For "1: Points (Point)" the colon is at 1 and the bracket's space at 9, so 6 characters
        // are taken from position 3: "Points".
        listed.push_back(line.substr(colon + 2, paren - colon - 2));
    }
    const auto database = Gdb::Database::open(gpkg.string());
    auto tables = database->table_names();
    // Both lists are sorted because the tool and the catalog need not agree on an order.
    std::sort(tables.begin(), tables.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(tables, listed);
    // Guards against two empty lists comparing equal; the layers with geometry are Points and
    // MixedCase.
    EXPECT_EQ(tables.size(), 2u);
    // Found in lower case although the layer was written as MixedCase. The three fields are GDAL's
    // key column, the geometry and the property n.
    EXPECT_EQ(database->catalog()->get_item({ 2, "mixedcase" }).fields().size(), 3u);
}

} // namespace Geopackage_catalog_test
