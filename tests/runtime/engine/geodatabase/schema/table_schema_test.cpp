// Creating tables: the CREATE TABLE texts, the registry rows and flags, the
// geometry column and spatial index, one transaction for all of it, and
// the whole schema of created files against the sqlite3 tool's dump.

#include "geodatabase/schema/table_schema.h"

#include "Schema_fixture.h"
#include "common/errors/Common_exceptions.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/schema/editable_view.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace table_schema_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Common = Vexa_runtimecore::Common;
namespace Geo = Vexa_runtimecore::Geometry;
using namespace geodatabase_test;
using Gdb::Add_field_mode;
using Gdb::Field_definition;
using Gdb::Index_kind;
using Gdb::Table_definition;
using Gdb::Value_type;

// Checks how tables are made: the CREATE TABLE text, the rows written to the registry tables, the
// geometry column with its spatial index, and that a failure takes all of it back. Most tests pass
// a Table_definition to create_table and then query the file, while some look only at generated
// text. create_index and drop_index later change the same layer and geometry rows that
// create_table wrote. The final test compares a whole schema, dumped by the sqlite3 tool, with a
// stored text, which is what the two helper functions are for.
std::string read_file(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the tool in a process of its own and collects all it prints, however long. The exit status
// is checked too, so a tool that fails is reported as such and not just as a schema that differs.
std::string sqlite3_schema(const std::filesystem::path& file)
{
    std::string output;
    FILE* pipe = popen((std::string(SQLITE3_TOOL) + " " + file.string() + " .schema").c_str(), "r");
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0);
    return output;
}

using Table_schema = Schema_fixture;

TEST_F(Table_schema, create_table_texts_with_and_without_change_tracking)
{
    // Shape is missing from this text because AddGeometryColumn adds the geometry column
    // afterwards. With tracking, several versions of a row share one OBJECTID, so the primary key
    // moves to gdb_archive_oid. A new row is current until the end date 9999-12-31 is replaced.
    EXPECT_EQ(Gdb::create_table_statement(parcels(true)),
        "create table \"Parcels\" (\"OBJECTID\" integer not null, \"NAME\" text (50), \"gdb_from_date\" realdate "
        "default (gdb_transaction_time()), \"gdb_to_date\" realdate default (julianday('9999-12-31 23:59:59')), "
        "\"gdb_archive_oid\" integer primary key autoincrement)");
    // Without tracking there is one row per object, and OBJECTID can be the primary key itself.
    EXPECT_EQ(Gdb::create_table_statement(parcels(false)),
        "create table \"Parcels\" (\"OBJECTID\" integer primary key autoincrement, \"NAME\" text (50))");

    std::string clause;
    Gdb::column_definition(Field_definition("GlobalID", Value_type::global_id, 0), false, clause);
    EXPECT_EQ(clause, "\"GlobalID\" uuidtext unique not null");
    clause.clear();
    Gdb::column_definition(Field_definition("GlobalID", Value_type::global_id, 0), true, clause);
    // "unique" is dropped for a tracked table, since the versions of one row repeat its global id.
    EXPECT_EQ(clause, "\"GlobalID\" uuidtext not null");
    // Two pairs can't be told apart by letter alone later on: guid and global_id are both written
    // as uuidtext, so a reader that goes by the declared type sees one type for both.
    const std::pair<Value_type, const char*> storage[] = { { Value_type::int16, "int16" },
        { Value_type::int32, "int32" }, { Value_type::int64, "int64" }, { Value_type::guid, "uuidtext" },
        { Value_type::float32, "float32" }, { Value_type::float64, "float64" }, { Value_type::date, "realdate" },
        { Value_type::string, "text" }, { Value_type::object_id, "integer" }, { Value_type::global_id, "uuidtext" },
        { Value_type::blob, "blob" }, { Value_type::geometry, "geometryblob" }, { Value_type::raster, "rasterblob" },
        { Value_type::xml, "xmltext" } };
    for (const auto& [type, name] : storage)
        EXPECT_EQ(Gdb::storage_type_name(type), name);
    // A field without a type has nothing to be stored as, so it throws instead of yielding an
    // empty name.
    EXPECT_THROW(Gdb::storage_type_name(Value_type::none), Common::Internal_error_exception);
}

TEST_F(Table_schema, names_are_checked_before_anything_runs)
{
    Table_definition definition;
    // 128 characters is the longest name accepted; 129 below is one too many.
    definition.set_name(std::string(128, 'a'));
    EXPECT_NO_THROW(Gdb::create_table_statement(definition));
    // Each pair of bytes is one character in UTF-8, so this name has 200 bytes but only 100
    // characters. It passes, which shows that the limit counts characters, not bytes.
    std::string two_byte;
    for (int i = 0; i < 100; ++i)
        two_byte += "\xC3\xA9";
    definition.set_name(two_byte);
    EXPECT_NO_THROW(Gdb::create_table_statement(definition));
    // The second name is just seven characters long; its run of underscores gets it refused with
    // the same exception as the overlong one.
    for (const std::string& bad : { std::string(129, 'a'), std::string("a_____b") }) {
        definition.set_name(bad);
        try {
            Gdb::create_table(access(), definition);
            ADD_FAILURE() << bad;
        } catch (const Gdb::Name_longer_than_128_characters_exception& e) {
            EXPECT_EQ(e.code(), 3006);
            // The message is the refused name itself, with no text around it.
            EXPECT_EQ(e.message(), bad);
        }
    }
    // Both refused names begin with "a", so a count of zero shows that neither left a table or
    // index.
    EXPECT_EQ(query("select count(*) from sqlite_master where name like 'a%'"), "0");
}

TEST_F(Table_schema, a_point_feature_class_with_z_m_spatial_index_and_xml)
{
    Table_definition definition;
    definition.set_name("Wells");
    definition.add_field(Field_definition("OBJECTID", Value_type::object_id, 0), Add_field_mode::fail);
    auto shape = Field_definition::geometry("SHAPE", 513, 3857);
    shape.set_has_z(true);
    shape.set_has_m(true);
    definition.add_field(shape, Add_field_mode::fail);
    definition.add_field(Field_definition("Notes", Value_type::xml, 0), Add_field_mode::fail);
    definition.add_field(Field_definition("GlobalID", Value_type::global_id, 0), Add_field_mode::fail);
    definition.add_field(Field_definition("Label", Value_type::string, 0), Add_field_mode::fail);
    definition.add_index(Index_kind::spatial, "", { "SHAPE" });
    Gdb::create_table(access(), definition);

    EXPECT_EQ(query("select object_flags from GDB_TableRegistry where table_name = 'Wells'"), std::to_string(0x404007));
    // The spatial index is part of the definition, so the no-index bit 0x40000000 is not set here.
    // Dropping the index further down adds it.
    EXPECT_EQ(query("select eflags from GDB_Layers where table_name = 'Wells'"), std::to_string(0x4490083));
    // The four dimensions are x, y, z and m, as both flags were set on the field.
    EXPECT_EQ(query("select geometry_type || ' ' || coord_dimension || ' ' || srid || ' ' || spatial_index_type "
                    "from st_geometry_columns"),
        "3001 4 3857 RTREEXY");
    // The extent starts inside out, with its minimum far above its maximum, so any real box lies
    // below the one and above the other. The final 1 is the result of the comparison: the layer
    // has the same creation date as the table's registration.
    EXPECT_EQ(query("select minx || ' ' || maxx || ' ' || layer_mask || ' ' || base_layer_id || ' ' || "
                    "(cdate = (select registration_date from GDB_TableRegistry)) from GDB_Layers"),
        "9.999e+35 -9.999e+35 0 0 1");
    // Read from the file, not written as a constant, because the SHAPE row below must carry this
    // very id in object_id.
    const std::string layer = query("select layer_id from GDB_Layers");
    // Joining NULL with || makes the whole text NULL, so each column that may be empty goes
    // through ifnull. Ordering by rowid shows that the rows were written in field order.
    EXPECT_EQ(rows("select column_name || ' ' || kve_type || ' ' || ifnull(column_size, 'NULL') || ' ' || "
                   "ifnull(decimal_digits, 'NULL') || ' ' || object_flags || ' ' || ifnull(object_id, 'NULL') "
                   "from GDB_ColumnRegistry order by rowid"),
        std::vector<std::string>({ "OBJECTID 2 0 NULL 3 NULL", "SHAPE 8 NULL NULL 32772 " + layer,
            "Notes 10 NULL NULL 132 NULL", "GlobalID 12 38 NULL 256 NULL", "Label 13 0 NULL 4 NULL" }));
    EXPECT_EQ(query("select base_id || ' ' || num_ids || ' ' || last_id from GDB_RowIDGenerators"), "1 -1 1");
    EXPECT_EQ(query("select count(*) from GDB_TablesModified where time_last_modified > 0"), "3");

    // Dropping the spatial index sets the no-index bit again and drops its table.
    Gdb::drop_index(access(), "Wells", definition.indexes()[0]);
    // Only the one bit changes: 0x4490083 becomes 0x44490083, and the other flags stay as they
    // were.
    EXPECT_EQ(query("select eflags from GDB_Layers"), std::to_string(0x4490083 | 0x40000000));
    // The geometry column is still there, so its row remains and just says that it has no index.
    EXPECT_EQ(query("select spatial_index_type from st_geometry_columns"), "NONE");
    EXPECT_EQ(query("select count(*) from sqlite_master where name = 'st_spindex__Wells_SHAPE'"), "0");
}

TEST_F(Table_schema, a_plain_table_has_no_layer_and_a_polygon_without_index_has_the_bit)
{
    Table_definition table;
    table.set_name("Owners");
    table.add_field(Field_definition("OBJECTID", Value_type::object_id, 0), Add_field_mode::fail);
    table.add_field(Field_definition("Share", Value_type::float64, 0), Add_field_mode::fail);
    table.set_change_tracked(true);
    Gdb::create_table(access(), table);
    EXPECT_EQ(query("select object_flags from GDB_TableRegistry where table_name = 'Owners'"), std::to_string(0x40003));
    // A layer row belongs to a geometry column. This table has none, so no layer is made and no
    // column row points to one.
    EXPECT_EQ(query("select count(*) from GDB_Layers"), "0");
    EXPECT_EQ(query("select count(*) from GDB_ColumnRegistry where object_id is not null"), "0");
    EXPECT_EQ(query("select column_size || ' ' || decimal_digits from GDB_ColumnRegistry where column_name = 'Share'"),
        "0 0");

    Gdb::create_table(access(), parcels(false));
    // parcels(false) defines no spatial index, so the bit 0x40000000 is set from the start. Making
    // the index below clears it, and 0x44440091 becomes 0x4440091.
    EXPECT_EQ(query("select eflags from GDB_Layers where table_name = 'Parcels'"), std::to_string(0x44440091));
    Gdb::create_index(access(), "Parcels", { Index_kind::spatial, "", { "Shape" } }, false);
    EXPECT_EQ(query("select eflags from GDB_Layers where table_name = 'Parcels'"), std::to_string(0x4440091));
    // A table without a layer row changes nothing.
    Gdb::set_spatial_index_flag(access(), "Owners", true);
}

TEST_F(Table_schema, a_geometry_column_gets_the_file_srid_of_its_spatial_reference)
{
    // srid 0 (a reference from text) and one above 300000 (another file's
    // own) are registered before the column is added; 300000 is the file's
    // unknown system and a well-known id stays as it is.
    const std::string text = "PROJCS[\"Local_Grid\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\","
                             "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],"
                             "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
                             "PARAMETER[\"Central_Meridian\",15.0],UNIT[\"Meter\",1.0]]";
    // Pairs the srid set on the field's spatial reference with the one the file is expected to
    // record for that table.
    struct Case
    {
        const char* table;
        std::int32_t srid;
        std::int32_t expected;
    };
    // The order matters: FromText registers the text as 300001, and Foreign, which brings the same
    // text under 300077, is given that entry again and no 300002.
    const Case cases[] = { { "FromText", 0, 300001 }, { "Foreign", 300077, 300001 }, { "Unknown", 300000, 300000 },
        { "WellKnown", 4326, 4326 } };
    for (const Case& c : cases) {
        Table_definition definition;
        definition.set_name(c.table);
        definition.add_field(Field_definition("OBJECTID", Value_type::object_id, 0), Add_field_mode::fail);
        auto shape = Field_definition::geometry("Shape", 27656, text);
        // All cases share one text and differ only in this number, so the number alone decides
        // whether the reference is registered.
        shape.spatial_ref()->srid = c.srid;
        definition.add_field(shape, Add_field_mode::fail);
        Gdb::create_table(access(), definition);
        const std::string name = std::string("'") + c.table + "'";
        EXPECT_EQ(
            query("select srid from st_geometry_columns where f_table_name = " + name), std::to_string(c.expected))
            << c.table;
        // The layer row and the geometry row are written separately and must agree on the srid.
        EXPECT_EQ(query("select srid from GDB_Layers where table_name = " + name), std::to_string(c.expected))
            << c.table;
    }
    // The last part of each row is 1 where the stored text equals the one above. There are just
    // two rows: the unknown system with a text of its own, and the single new entry; 4326 is not
    // copied here.
    EXPECT_EQ(rows("select srid || ' ' || auth_name || ' ' || (srtext = '" + text
                  + "') from st_aux_spatial_reference_systems order by srid"),
        std::vector<std::string>({ "300000 VEXA 0", "300001 VEXA 1" }));
}

TEST_F(Table_schema, the_connection_forwards_create_table)
{
    database->connection().create_table(database, parcels(true));
    EXPECT_EQ(query("select count(*) from GDB_TableRegistry where table_name = 'Parcels'"), "1");
    // These objects come with change tracking, so finding them shows that the tracked definition
    // got through the connection whole.
    EXPECT_EQ(query("select count(*) from sqlite_master where name like 'GDB_CT%'"), "3");
}

TEST_F(Table_schema, a_spatial_index_made_later_holds_the_stored_shapes)
{
    Gdb::create_table(access(), parcels(false));
    auto insert = database->prepare_sql("insert into Parcels (NAME, Shape) values (?, ?)");
    insert->set_geometry_spatial_ref(Gdb::Spatial_ref::from_wkid(4326));
    // Geodatabase tables keep spatial-type blobs.
    insert->set_geometry_storage(Gdb::Geometry_storage::se_shape);
    for (const char* wkt : { "POLYGON ((1 2,1 4,3 4,3 2,1 2))", "POLYGON ((-5 -6,-5 0,0 0,0 -6,-5 -6))" }) {
        insert->bind_string(1, wkt);
        insert->bind_geometry(2, Geo::Operator_import_from_WKT::local()->execute(0, 0, wkt, nullptr), false);
        insert->execute();
        // The same prepared statement runs once for each shape, so it is reset before new values
        // are bound.
        insert->reset();
    }
    // This becomes row 3. It has no shape, so the new index must pass over it and hold boxes for
    // rows 1 and 2 only.
    database->connection().execute("insert into Parcels (NAME) values ('no shape')");
    // The table already has rows, so making the index must also fill it from them; triggers alone
    // would see only later writes.
    Gdb::create_index(access(), "Parcels", { Index_kind::spatial, "", { "Shape" } }, false);
    // The boxes of spatial-type blobs come through the grid and the R*Tree's
    // single precision: to a thousandth.
    EXPECT_EQ(rows("select pkid || ' ' || round(minx, 3) || ' ' || round(maxx, 3) || ' ' || round(miny, 3) || ' ' || "
                   "round(maxy, 3) from st_spindex__Parcels_Shape order by pkid"),
        std::vector<std::string>({ "1 1.0 3.0 2.0 4.0", "2 -5.0 0.0 -6.0 0.0" }));

    // From then on the triggers keep it in step with the rows.
    const auto index_rows = [this] {
        return rows("select pkid || ' ' || round(minx, 3) || ' ' || round(maxy, 3) from st_spindex__Parcels_Shape "
                    "order by pkid");
    };
    // Every call prepares a new statement, so the spatial reference and the blob form have to be
    // set on it each time before binding.
    const auto write = [&](const std::string& sql, const char* wkt) {
        auto command = database->prepare_sql(sql);
        command->set_geometry_spatial_ref(Gdb::Spatial_ref::from_wkid(4326));
        command->set_geometry_storage(Gdb::Geometry_storage::se_shape);
        command->bind_geometry(1, Geo::Operator_import_from_WKT::local()->execute(0, 0, wkt, nullptr), false);
        command->execute();
    };
    write("insert into Parcels (Shape) values (?)", "POLYGON ((10 10,10 12,12 12,12 10,10 10))");
    // Row 3 had no shape and so no index row; this update has to add one, not change one.
    write("update Parcels set Shape = ? where OBJECTID = 3", "POINT (7 8)");
    database->connection().execute("delete from Parcels where OBJECTID = 1");
    // Row 1 is gone with its delete, row 3 has come in, and the new polygon is row 4.
    EXPECT_EQ(index_rows(), std::vector<std::string>({ "2 -5.0 0.0", "3 7.0 8.0", "4 10.0 12.0" }));
    database->connection().execute("update Parcels set Shape = NULL where OBJECTID = 4");
    // A row id changed together with the shape moves the index row.
    database->connection().execute("update Parcels set OBJECTID = 9, Shape = Shape where OBJECTID = 3");
    // Row 4 still exists in the table but left the index when its shape became NULL. Row 3's box
    // is now found under 9, and nothing remains under the old id.
    EXPECT_EQ(index_rows(), std::vector<std::string>({ "2 -5.0 0.0", "9 7.0 8.0" }));

    // A renamed table keeps an index that follows it; a dropped index leaves
    // no trigger behind.
    database->connection().execute("select RenameGeometryTable(NULL, 'Parcels', 'Plots')");
    // OBJECTID autoincrements and its largest value so far is 9, so this row becomes 10, the pkid
    // looked up below.
    write("insert into Plots (Shape) values (?)", "POINT (20 21)");
    // Its box holds the point, a hair wider than the point's grid cell.
    EXPECT_EQ(query("select count(*) from st_spindex__Plots_Shape where pkid = 10 and minx <= 20 and minx > 19.999 "
                    "and maxy >= 21 and maxy < 21.001"),
        "1");
    // The triggers have the table's name in theirs, so the rename must replace them and not leave
    // the old ones beside the new.
    EXPECT_EQ(query("select count(*) from sqlite_master where type = 'trigger' and name like '%Parcels%'"), "0");
    database->connection().execute("select DropSpatialIndex(NULL, 'Plots', 'Shape')");
    EXPECT_EQ(query("select count(*) from sqlite_master where type = 'trigger'"), "0");
    // A trigger left over would write to the index table that has just been dropped and make this
    // insert fail.
    write("insert into Plots (Shape) values (?)", "POINT (30 31)");
}

TEST_F(Table_schema, a_failure_late_in_create_table_leaves_nothing)
{
    // The index's name is refused only when the index is made: after the
    // table, its geometry column and its registry rows.
    auto definition = parcels(false);
    // One character over the limit, and on the index, not the table, so the check that runs before
    // the table is made doesn't catch it.
    definition.add_index(Index_kind::plain, std::string(129, 'x'), { "NAME" });
    EXPECT_THROW(Gdb::create_table(access(), definition), Gdb::Name_longer_than_128_characters_exception);
    // Everything create_table wrote has to be rolled back, the registry rows as well as the table
    // itself.
    EXPECT_EQ(query("select count(*) from sqlite_master where name = 'Parcels'"), "0");
    EXPECT_EQ(query("select count(*) from GDB_TableRegistry"), "0");
    EXPECT_EQ(query("select count(*) from GDB_RowIDGenerators"), "0");
    EXPECT_EQ(query("select count(*) from GDB_Layers"), "0");
    EXPECT_EQ(query("select count(*) from GDB_ColumnRegistry"), "0");
    EXPECT_EQ(query("select count(*) from st_geometry_columns"), "0");
    // The same table can be made straight away once the bad index is left out, as no remains are
    // there to clash with it.
    EXPECT_NO_THROW(Gdb::create_table(access(), parcels(false)));
}

TEST_F(Table_schema, names_are_quoted_and_values_bound)
{
    Table_definition definition;
    // The name holds a double quote, a single quote and a complete statement. Pasted into SQL
    // unquoted it would end the text early and drop GDB_Layers, which is queried further down and
    // must still exist.
    definition.set_name("Bob\"s table'); drop table GDB_Layers; --");
    definition.add_field(Field_definition("OBJECTID", Value_type::object_id, 0), Add_field_mode::fail);
    definition.add_field(Field_definition("it's \"x\"", Value_type::string, 0), Add_field_mode::fail);
    definition.add_field(Field_definition::geometry("Sh\"ape", 513, 4326), Add_field_mode::fail);
    // The index has to find its column by the plain name; quoting is applied only when the SQL
    // text is written.
    definition.add_index(Index_kind::unique, "U\"x", { "it's \"x\"" });
    Gdb::create_table(access(), definition);
    // The registry holds the name exactly as given, with no doubled quotes, because it is bound as
    // a value.
    EXPECT_EQ(query("select table_name from GDB_TableRegistry"), definition.name());
    EXPECT_EQ(query("select spatial_column from GDB_Layers"), "Sh\"ape");
    EXPECT_EQ(query("select f_geometry_column from st_geometry_columns"), "Sh\"ape");
    EXPECT_EQ(query("select count(*) from sqlite_master where name = 'U\"x'"), "1");
}

TEST_F(Table_schema, registry_statements_keep_their_published_spacing)
{
    Sql_trace trace(database->connection());
    Gdb::create_table(access(), parcels(false));
    const auto& texts = trace.texts();
    // Looks for a piece inside any traced statement, so a test needs to spell out only the part
    // that matters.
    const auto ran = [&](const std::string& piece) {
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(piece) != t.npos; });
    };
    // The run of 20 spaces is part of the expected text, so tidying the statement's layout makes
    // this fail. The question marks are still in the trace because it records the statements
    // before values are filled in.
    EXPECT_TRUE(ran("srid,base_layer_id)" + std::string(20, ' ')
        + "values (?,?,?,0,9.999E+35,9.999E+35,-9.999E+35,"
          "-9.999E+35,(select registration_date from "
          "GDB_TableRegistry where table_name = ? collate "
          "nocase),1,?,0)"));
    EXPECT_TRUE(ran("object_flags,object_id)" + std::string(8, ' ') + "values (?,?,?,?,?,?,?)"));
    EXPECT_TRUE(ran("select AddGeometryColumn (?,?,?,?,?,?)"));
    EXPECT_TRUE(ran("update GDB_TablesModified set time_last_modified = julianday('now','localtime') where "
                    "table_name = ?"));
    EXPECT_EQ(Gdb::geometry_type_name(Field_definition::geometry("S", 25607, 0)), "multilinestring");
    auto zm = Field_definition::geometry("S", 27656, 0);
    zm.set_has_m(true);
    // With m but no z the type name gets the suffix "m" and the dimension is "xym", so the two
    // functions agree on what the column holds.
    EXPECT_EQ(Gdb::geometry_type_name(zm), "multipolygonm");
    EXPECT_EQ(Gdb::coordinate_dimension(zm), "xym");
    // A geometry type that has no name here throws and doesn't fall back to a general one.
    EXPECT_THROW(Gdb::geometry_type_name(Field_definition::geometry("S", 3077, 0)), Common::Internal_error_exception);
}

TEST_F(Table_schema, created_files_match_the_stored_schema_dump)
{
    Table_definition table;
    table.set_name("Owners");
    table.add_field(Field_definition("OBJECTID", Value_type::object_id, 0), Add_field_mode::fail);
    table.add_field(Field_definition("GlobalID", Value_type::global_id, 0), Add_field_mode::fail);
    table.add_field(Field_definition("Name", Value_type::string, 80), Add_field_mode::fail);
    table.add_field(Field_definition("Since", Value_type::date, 0), Add_field_mode::fail);
    // An empty name leaves it to create_table to name the index, and the stored dump then fixes
    // the name it picks.
    table.add_index(Index_kind::unique, "", { "Name" });
    Gdb::create_table(access(), table);

    auto feature_class = parcels(false);
    feature_class.set_name("Lots");
    feature_class.add_index(Index_kind::spatial, "", { "Shape" });
    feature_class.add_index(Index_kind::plain, "", { "NAME" });
    Gdb::create_table(access(), feature_class);

    auto tracked = parcels(true);
    tracked.add_index(Index_kind::unique, "UX_CODE", { "NAME" });
    // create_table alone makes the tracked table and its archive columns; the editing view comes
    // from install_change_tracking, which needs the table to exist.
    Gdb::create_table(access(), tracked);
    Gdb::install_change_tracking(access(), tracked);
    // Closed first, so that the tool, a separate process, reads a finished file that no open
    // connection holds.
    database->close();

    const auto expected = std::filesystem::path(SCHEMA_DATA_DIR) / "created_tables.schema";
    // The texts are compared whole, so any change in a name, in spacing or in the order of the
    // schema shows up here and calls for an updated stored dump.
    EXPECT_EQ(sqlite3_schema(path), read_file(expected));
}

} // namespace table_schema_test
