// Tables opened by name, counted, measured and searched; their service
// information.

#include "Tables_fixture.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/tables/table_lookup.h"
#include "geodatabase/values/Bound_row_value.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <tuple>

namespace Table_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Common = Vexa_runtimecore::Common;
using namespace geodatabase_test;

using Tables = Tables_fixture;

TEST_F(Tables, one_live_object_per_name)
{
    create(parcels(false));
    auto table = open("Parcels");
    // These compare pointers, not contents: quotes around the name and a different case must lead
    // to the very same object.
    EXPECT_EQ(open("\"PARCELS\""), table);
    EXPECT_EQ(open("parcels"), table);
    EXPECT_EQ(Gdb::open_table_by_name(*database, "PARCELS"), table);

    // The weak pointer shows that the cache does not keep a table alive; the object goes as soon
    // as its last user lets go.
    std::weak_ptr<Gdb::Table> released = table;
    table.reset();
    EXPECT_TRUE(released.expired());
    auto again = open("Parcels");
    EXPECT_NE(again, nullptr);
    // Opening the name again reuses its place in the cache, so the released table leaves no second
    // entry behind.
    EXPECT_EQ(database->table_cache().size(), 1u);

    // A dropped table's object is stale: the next open makes a new one.
    again->detach_from_database();
    // The variable still holds the detached object, so a cache that looked only at whether the
    // object is alive would hand it out again.
    EXPECT_NE(open("Parcels"), again);

    EXPECT_THROW(open("Nowhere"), Gdb::Item_not_found_exception);
    EXPECT_TRUE(Gdb::table_exists_by_name(*database, "PARCELS"));
    EXPECT_FALSE(Gdb::table_exists_by_name(*database, "Nowhere"));
}

TEST_F(Tables, a_table_without_catalog_item_is_read_from_the_file)
{
    // The schema is made directly on the database instead of through create(), so no catalog item
    // describes it and the definition has to be worked out from the file itself.
    database->create_table_schema(parcels(false, true));
    Gdb::install_change_tracking(database->schema_access(), parcels(false, true));
    const Gdb::Table_definition definition = Gdb::read_table_definition(*database, "parcels");
    // The table was asked for as "parcels", but the definition carries the name as it was created.
    EXPECT_EQ(definition.name(), "Parcels");
    EXPECT_TRUE(definition.is_change_tracked());
    EXPECT_EQ(definition.field_name_of_type(Gdb::Value_type::object_id), "OBJECTID");
    EXPECT_EQ(definition.field_name_of_type(Gdb::Value_type::global_id), "GlobalID");
    const Gdb::Field_definition shape_field = definition.field("Shape");
    EXPECT_EQ(shape_field.geometry_type(), 27656);
    ASSERT_NE(shape_field.spatial_ref(), nullptr);
    EXPECT_EQ(shape_field.spatial_ref()->srid, 4326);
    EXPECT_FALSE(definition.has_field("gdb_from_date"));
}

TEST_F(Tables, row_count_and_an_extent_that_grows_from_empty)
{
    create(parcels(false));
    auto table = open("Parcels");
    EXPECT_EQ(table->row_count(), 0);
    const auto empty = table->calculate_extent();
    EXPECT_TRUE(empty->is_empty());
    // An empty extent has NaN for its bounds. NaN equals nothing, not even itself, so EXPECT_EQ
    // could not test it.
    EXPECT_TRUE(std::isnan(box(*empty).xmin));

    table->insert_row({ { "Shape", Gdb::Row_value(shape("POLYGON ((1 2,1 4,3 4,3 2,1 2))")) } });
    table->insert_row({ { "Shape", Gdb::Row_value(shape("POLYGON ((-5 -6,-5 0,0 0,0 -6,-5 -6))")) } });
    // A row without a shape adds to the count and leaves the extent alone.
    table->insert_row({ { "NAME", Gdb::Row_value("no shape") } });
    EXPECT_EQ(table->row_count(), 3);
    const auto extent = table->calculate_extent();
    // The first shape covers 1 to 3 by 2 to 4 and the second -5 to 0 by -6 to 0. Together they
    // span -5 to 3 and -6 to 4, so each shape supplies two of the four bounds.
    EXPECT_EQ(box(*extent).xmin, -5);
    EXPECT_EQ(box(*extent).ymax, 4);
    EXPECT_EQ(query("select minx || ' ' || miny || ' ' || maxx || ' ' || maxy from GDB_Layers where table_name not "
                    "like 'GDB_%'"),
        "-5.0 -6.0 3.0 4.0");

    // A table opened again reads the stored extent.
    table.reset();
    // Dropping the table object and the catalog's definitions leaves the file as the place the
    // extent has to come from.
    catalog->definitions.clear();
    EXPECT_EQ(box(*open("Parcels")->calculate_extent()).xmax, 3);
}

TEST_F(Tables, an_extent_computed_from_the_rows_is_stored)
{
    create(parcels(false));
    // The row goes in by plain SQL, past insert_row, so no table object has widened the stored
    // extent. calculate_extent must then go through the rows.
    auto insert = database->prepare_sql(
        "insert into Parcels (GlobalID, Shape) values ('{00000000-0000-0000-0000-000000000001}', ?)");
    insert->set_geometry_spatial_ref(Gdb::Spatial_ref::from_wkid(4326));
    // Geodatabase tables keep spatial-type blobs.
    insert->set_geometry_storage(Gdb::Geometry_storage::se_shape);
    insert->bind_geometry(1, shape("POLYGON ((10 20,10 40,30 40,30 20,10 20))"), false);
    insert->execute();
    const auto extent = open("Parcels")->calculate_extent();
    EXPECT_EQ(box(*extent).xmin, 10);
    // The computed bounds must also have been written back to GDB_Layers, not just returned to the
    // caller.
    EXPECT_EQ(query("select minx || ' ' || maxy from GDB_Layers where table_name not like 'GDB_%'"), "10.0 40.0");

    Gdb::Table_definition plain;
    plain.set_name("Plain");
    plain.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    create(plain);
    // A table without a shape field gives an empty extent and not an error.
    EXPECT_TRUE(open("Plain")->calculate_extent()->is_empty());
}

TEST_F(Tables, search_adds_key_columns_and_reads_rowid_without_object_id)
{
    Gdb::Table_definition plain;
    plain.set_name("Plain");
    plain.add_field(Gdb::Field_definition("NAME", Gdb::Value_type::string, 10), Gdb::Add_field_mode::fail);
    create(plain);
    auto table = open("Plain");
    // There is no object id field, so the value returned is SQLite's own rowid, 1 and then 2.
    EXPECT_EQ(table->insert_row({ { "NAME", Gdb::Row_value("a") } }), 1);
    EXPECT_EQ(table->insert_row({ { "NAME", Gdb::Row_value("b") } }), 2);
    Gdb::Query_filter filter("NAME", "NAME > 'a'", "");
    auto rows = table->search(filter);
    ASSERT_TRUE(rows->next_row());
    // NAME is still column 0: the key column that the search adds must not shift the columns the
    // caller asked for.
    EXPECT_EQ(rows->get_string(0), "b");
    // The filter lists only NAME, yet the rowid can be read, because the search added it for a
    // table without an object id.
    EXPECT_EQ(rows->bound_value("rowid").get_int64(), 2);
    EXPECT_FALSE(rows->next_row());
}

TEST_F(Tables, searches_project_the_filter_geometry_in_and_the_rows_out)
{
    // Stored in Web Mercator, asked for in longitude and latitude.
    Gdb::Table_definition wells;
    wells.set_name("Wells");
    wells.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    wells.add_field(Gdb::Field_definition::geometry("Shape", 513, 3857), Gdb::Add_field_mode::fail);
    create(wells);
    auto table = open("Wells");
    // In degrees the two points lie at longitude 10 and 20, both at latitude 50, so only the first
    // falls within the search box of 9 to 11 by 49 to 51.
    table->insert_row({ { "Shape", Gdb::Row_value(shape("POINT (1113194.9079327357 6446275.841017158)")) } });
    table->insert_row({ { "Shape", Gdb::Row_value(shape("POINT (2226389.8158654715 6446275.841017158)")) } });

    const auto wgs84 = Vexa_runtimecore::Geometry::Spatial_reference::create(4326);
    Gdb::Query_filter filter("OBJECTID, Shape", "", "OBJECTID");
    // The spatial reference tells the search that this box is in degrees. Taken as metres it would
    // lie a few metres from the origin and find neither point.
    filter.set_spatial_filter(7, shape("POLYGON ((9 49,9 51,11 51,11 49,9 49))"), wgs84);
    filter.set_output_spatial_reference(wgs84);
    auto cursor = table->search(filter);
    ASSERT_TRUE(cursor->next_row());
    EXPECT_EQ(cursor->get_object_id(), 1);
    EXPECT_EQ(cursor->result_spatial_reference(), wgs84);
    const auto point = std::static_pointer_cast<Vexa_runtimecore::Geometry::Point>(cursor->get_geometry(1));
    // Projecting there and back rounds the coordinates, so they are compared within a small
    // tolerance.
    EXPECT_NEAR(point->get_x(), 10.0, 1e-9);
    EXPECT_NEAR(point->get_y(), 50.0, 1e-9);
    // The whole-row read of a feature class gives the same projected shape.
    const Gdb::Row_value value(cursor->bound_value("Shape"));
    ASSERT_EQ(value.type(), Gdb::Value_type::geometry);
    const auto read = std::static_pointer_cast<Vexa_runtimecore::Geometry::Point>(value.get_geometry());
    ASSERT_TRUE(read);
    EXPECT_NEAR(read->get_x(), 10.0, 1e-9);
    EXPECT_NEAR(read->get_y(), 50.0, 1e-9);
    EXPECT_FALSE(cursor->next_row());
}

TEST_F(Tables, the_spatial_index_finds_the_rows_of_a_projected_table)
{
    // Shapes are stored on the grid the index reads their boxes back with,
    // the projected system's own.
    Gdb::Table_definition wells;
    wells.set_name("Wells");
    wells.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    wells.add_field(Gdb::Field_definition::geometry("Shape", 513, 3857), Gdb::Add_field_mode::fail);
    // The index is part of the definition, so it exists before the first row and has to be filled
    // by the inserts themselves.
    wells.add_index(Gdb::Index_kind::spatial, "Shape_idx", { "Shape" });
    create(wells);
    auto table = open("Wells");
    table->insert_row({ { "Shape", Gdb::Row_value(shape("POINT (50.5 145.5)")) } });
    table->insert_row({ { "Shape", Gdb::Row_value(shape("POINT (142 127)")) } });

    Gdb::Query_filter filter("OBJECTID", "", "OBJECTID");
    filter.set_spatial_filter(Gdb::Spatial_relation::envelope_intersects,
        std::make_shared<Vexa_runtimecore::Geometry::Envelope>(Vexa_runtimecore::Geometry::Envelope_2D(40, 140, 60, 150)));
    // Only (50.5, 145.5) lies within 40 to 60 by 140 to 150. The other point misses on both axes,
    // with x 142 beyond 60 and y 127 below 140.
    auto cursor = table->search(filter);
    ASSERT_TRUE(cursor->next_row());
    EXPECT_EQ(cursor->get_object_id(), 1);
    EXPECT_FALSE(cursor->next_row());
    // The two systems start their grids at different origins. A box stored with one and read back
    // with the other would be shifted far away, and the search above would miss its row.
    EXPECT_EQ(Gdb::Field_definition::geometry("Shape", 513, 3857).spatial_ref()->x_origin, -20037700);
    EXPECT_EQ(Gdb::Field_definition::geometry("Shape", 513, 4326).spatial_ref()->x_origin, -400);
}

TEST_F(Tables, default_values_are_the_non_null_field_defaults)
{
    auto definition = parcels(false);
    std::vector<Gdb::Field_definition> fields = definition.get_fields();
    // The index relies on the field order that parcels() gives: position 3 has to be the field
    // read back as "area" below.
    fields[3].set_default_value(Gdb::Row_value(12.5));
    // The indexes are copied out first, because the next call empties the definition of both
    // fields and indexes before it is filled again.
    const auto indexes = definition.indexes();
    definition.set_fields({}, {});
    definition.set_fields(fields, indexes);
    create(definition);
    const Gdb::Row_values defaults = open("Parcels")->default_values();
    // Fields without a default are left out of the result altogether, so a single entry is
    // expected for the whole table.
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults.at("area").get_double(), 12.5);
}

class Service_information : public Tables_fixture
{
protected:
    // Writes the service document for Parcels under id 7 into either of the two table layouts,
    // whose id and document columns have different names. It adds a row on every call, so a test
    // that stores a second document has to drop the table first.
    void store(const std::string& json, const char* table = "GDB_ServiceItems")
    {
        const bool items = std::string(table) == "GDB_ServiceItems";
        database->connection().execute(std::string("create table if not exists ") + table + " ("
            + (items ? "ItemId" : "LayerId") + " integer, DatasetName text, " + (items ? "ItemInfo" : "LayerInfo")
            + " text)");
        auto insert = database->prepare_sql(std::string("insert into ") + table + " values (?, ?, ?)");
        insert->bind_int64(1, 7);
        insert->bind_string(2, "Parcels");
        insert->bind_string(3, json);
        insert->execute();
        // The row with id 8 gives relatedTableId 8 something to resolve to: the dataset name
        // Owners.
        auto related = database->prepare_sql(std::string("insert into ") + table + " values (8, 'Owners', '{}')");
        related->execute();
    }
};

TEST_F(Service_information, settings_fields_and_relationships)
{
    create(parcels(true));
    store(R"({"relationships":[
        {"id":3,"extra":{"nested":[1,{"role":"x"}]},"relatedTableId":8,"role":"vexaRelRoleOrigin","keyField":"GlobalID"},
        {"id":4,"relatedTableId":99,"role":"vexaRelRoleDestination","keyField":"k"}],
      "fields":[{"editable":false,"name":"NAME"},{"name":"AREA"},{"name":"Notes","editable":true}],
      "enableZDefaults":true,
      "other":{"a":[{"b":1}]},
      "allowGeometryUpdates":false,
      "ownershipBasedAccessControlForFeatures":{"allowOthersToUpdate":false,"allowOthersToQuery":false,"x":[1]}})");
    // The second class also starts at Parcels but leads to Elsewhere, so picking a class by its
    // origin alone could return the wrong one.
    for (const auto& [name, destination, foreign_key] :
        { std::tuple("Parcels_Owners", "Owners", "ParcelGUID"), std::tuple("Other", "Elsewhere", "x") }) {
        Gdb::Relationship_class_definition relationship;
        relationship.set_name(name);
        relationship.set_origin_class_name("Parcels");
        relationship.set_destination_class_name(destination);
        relationship.set_origin_keys("GlobalID", foreign_key);
        catalog->classes[name] = relationship;
    }
    auto table = open("Parcels");
    const auto relationships = table->load_service_info();
    // The nested member of the first element is stepped over whole: its
    // "role" does not leak into the record.
    EXPECT_EQ(relationships, (std::map<std::int64_t, std::string> { { 3, "Parcels_Owners" } }));
    // The document says "NAME", so field names are matched without regard to case. A field is
    // read-only only when "editable" is false; AREA has no such member and stays editable.
    EXPECT_TRUE(table->is_read_only_field("name"));
    EXPECT_FALSE(table->is_read_only_field("AREA"));
    EXPECT_FALSE(table->is_read_only_field("Notes"));
    ASSERT_TRUE(table->z_default().has_value());
    // Z defaults are switched on but no zDefault is given, so the value falls back to 0.
    EXPECT_EQ(*table->z_default(), 0.0);
    EXPECT_FALSE(table->allow_geometry_updates());
    EXPECT_FALSE(table->allow_others_to_update());
    // The document does not mention deletes, and a missing permission counts as granted.
    EXPECT_TRUE(table->allow_others_to_delete());
    EXPECT_FALSE(table->allow_others_to_query());
}

TEST_F(Service_information, the_older_layer_table_and_no_table_at_all)
{
    create(parcels(true));
    {
        // No service table exists yet, which must give the permissive defaults and not an error.
        // The block lets this table go, so the later open does not meet settings that were already
        // loaded.
        auto table = open("Parcels");
        EXPECT_TRUE(table->load_service_info().empty());
        EXPECT_TRUE(table->allow_others_to_update());
        EXPECT_FALSE(table->z_default().has_value());
    }
    // The ownership member is true where an object is expected. It is passed over, unlike the
    // malformed lists in the next test, and updates by others stay allowed.
    store(R"({"zDefault":5.5,"enableZDefaults":true,"ownershipBasedAccessControlForFeatures":true})",
        "GDB_ServiceLayerInfo");
    auto table = open("Parcels");
    table->load_service_info();
    EXPECT_EQ(table->z_default(), 5.5);
    EXPECT_TRUE(table->allow_others_to_update());
}

TEST_F(Service_information, a_bad_document_is_reported_and_read_again)
{
    create(parcels(true));
    // The four documents fail in different ways: a number in place of a list, an object in place
    // of a list, text that breaks off, and text that is no JSON at all.
    for (const char* json :
        { R"({"relationships":5})", R"({"fields":{"name":"NAME"}})", R"({"relationships":[)", "not json" }) {
        // Dropping the table leaves just the current document for Parcels; otherwise the rows of
        // earlier rounds would still be there.
        database->connection().execute("drop table if exists GDB_ServiceItems");
        store(json);
        auto table = open("Parcels");
        try {
            table->load_service_info();
            ADD_FAILURE() << json;
        } catch (const Common::Internal_error_exception& caught) {
            EXPECT_EQ(caught.code(), 19);
            // Every kind of failure is reported with the same code and a message that names the
            // table, not the position in the document.
            EXPECT_EQ(caught.message(), "Bad JSON in GDB_ServiceItems");
        }
        database->connection().execute("update GDB_ServiceItems set ItemInfo = '{}'");
        // The same object is asked again after the document is repaired, so a failed load must not
        // be remembered as done.
        EXPECT_NO_THROW(table->load_service_info());
    }
}

} // namespace Table_test
