// Caches made, filled and opened again on real files, with the sqlite3 tool
// reading each file in a process of its own and the geodatabase's own
// Database::open reading the same tables back.

#include "Cache_fixture.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/relationships/table_operations.h"
#include "geodatabase/sqlite/Sqlite_database.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/tables/table_lookup.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <fstream>
#include <iterator>
#include <unistd.h>

namespace Feature_cache_test {

using namespace feature_cache_test;
// Tells the cache's own refusals, such as a bad index or bad layer JSON, from those that come up
// from the geodatabase under it, such as a file that already exists.
constexpr int map_rendering = Vexa_runtimecore::Common::facility_map_rendering;
constexpr int geodatabase = Vexa_runtimecore::Common::facility_geodatabase;

// Reads the whole file unchanged, to show that a refused call did not touch it. A file that cannot
// be opened reads as an empty string.
std::string file_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Follows one file through its life: made and filled, read back as a plain geodatabase, refused by
// a create without replace, then replaced. The inner block drops the cache before the file is
// opened again.
TEST(Feature_cache, a_new_file_is_wal_with_4096_byte_pages_and_remembers_each_layer)
{
    const auto path = geodatabase_test::scratch_path("new.geodatabase");
    {
        auto cache = Cache::create(path.string(), false);
        auto source = cache->add_feature_source(parsed(point_layer_json("Points")), 0);
        source->add_row(point_row(1, 2, "a"), true);
        source->add_row(point_row(3, 4, "b"), true);
        // This is what "Query,Editing" gives; a layer without the capabilities key gives 14, as
        // checked further down.
        EXPECT_EQ(source->capabilities(), 15);
        EXPECT_EQ(source->geometry_type(), 513);
        EXPECT_EQ(source->oid_field(), "OBJECTID");
        // The layer JSON lists no geometry field, so the name SHAPE comes from the cache. The rows
        // made by point_row rely on it.
        EXPECT_EQ(source->geometry_field(), "SHAPE");
        ASSERT_TRUE(source->spatial_reference());
        EXPECT_EQ(source->spatial_reference()->get_wkid(), 4326);
        // Read while the cache is open: the geodatabase leaves WAL mode when
        // it closes the file, so that a copy needs no companions.
        EXPECT_EQ(sqlite(path, "PRAGMA journal_mode;"), "wal\n");
        EXPECT_EQ(sqlite(path, "PRAGMA page_size;"), "4096\n");
        // The row holds the item type, the layer's own "id" from the JSON and the name of its
        // table.
        EXPECT_EQ(sqlite(path, "select ItemType, ItemId, DatasetName from GDB_ServiceItems;"), "1|0|Points\n");
        EXPECT_EQ(sqlite(path, "select json_extract(ItemInfo, '$.geometryType') from GDB_ServiceItems;"),
            "vexaGeometryPoint\n");
        EXPECT_EQ(sqlite(path, "select OBJECTID, NAME from Points order by OBJECTID;"), "1|a\n2|b\n");
        EXPECT_EQ(sqlite(path, "PRAGMA integrity_check;"), "ok\n");
    }

    // The geodatabase reads the same table back.
    auto database = Gdb::Database::open(path.string());
    EXPECT_EQ(Gdb::Table::open(database, "Points")->row_count(), 2);
    database->close();

    // Taken after the database is closed, so that only the refused create lies between the two
    // reads.
    const std::string before = file_bytes(path);
    // The message of this failure is the path itself.
    expect_failure([&] { Cache::create(path.string(), false); }, 3004, geodatabase, path.string());
    EXPECT_EQ(file_bytes(path), before);

    auto replaced = Cache::create(path.string(), true);
    EXPECT_TRUE(replaced->feature_sources().empty());
    // The replacing create starts over: no layer is remembered, and the new file is in WAL mode
    // like the first.
    EXPECT_EQ(sqlite(path, "select count(*) from GDB_ServiceItems; PRAGMA journal_mode;"), "0\nwal\n");
    replaced.reset();
    // The feature table is gone as well, not just its row in GDB_ServiceItems.
    EXPECT_EQ(sqlite(path, "select count(*) from sqlite_master where name = 'Points';"), "0\n");
}

// What a failed create leaves on disk is not a cache; create without
// replace refuses it untouched, create with replace makes a cache over it.
TEST(Feature_cache, replace_makes_a_cache_over_what_a_failed_create_left)
{
    const auto path = geodatabase_test::scratch_path("left.geodatabase");
    // These are 15 bytes, one short of SQLite's 16-byte header string, which ends in a zero byte.
    // The temporary stream closes the file at the end of the statement, before create looks at it.
    std::ofstream(path, std::ios::binary) << "SQLite format 3";
    expect_failure([&] { Cache::create(path.string(), false); }, 3004, geodatabase, path.string());
    EXPECT_EQ(file_bytes(path), "SQLite format 3");
    auto cache = Cache::create(path.string(), true);
    // Adding a layer shows that the file made over the remains is a working cache, not merely one
    // that opens.
    cache->add_feature_source(parsed(point_layer_json("Points")), 0);
    EXPECT_EQ(sqlite(path, "select DatasetName from GDB_ServiceItems; PRAGMA integrity_check;"), "Points\nok\n");
}

// A file that cannot be written keeps the journal mode it has.
// Makes a file unwritable for the test's user while it lives: by its mode,
// or, for a user that writes anyway (root), by the immutable attribute where
// the file system and the user's capabilities allow it.
class Unwritable_file
{
public:
    // Takes the write permission away first and then asks whether that was enough. The attribute
    // is tried only for a user who can still write, and its failure is no error here: holds()
    // tells the test how it ended.
    explicit Unwritable_file(const std::filesystem::path& path)
        : path_(path)
    {
        // Replaces the whole mode, so the owner's read permission is all that is left.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_read);
        if (access(path_.c_str(), W_OK) == 0) {
            int status = 0;
            // The error text is dropped because the command may well be refused; the exit status
            // alone decides whether the destructor has an attribute to take back.
            geodatabase_test::run_tool("chattr +i '" + path_.string() + "' 2>/dev/null", status);
            immutable_ = status == 0;
        }
    }
    // The attribute has to go first: the mode of an immutable file cannot be changed, and an
    // exception from permissions() in a destructor would end the process.
    ~Unwritable_file()
    {
        if (immutable_) {
            int status = 0;
            geodatabase_test::run_tool("chattr -i '" + path_.string() + "'", status);
        }
        std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    // A copy would undo the attribute and the mode a second time, or while the first object still
    // needs them.
    Unwritable_file(const Unwritable_file&) = delete;
    Unwritable_file& operator=(const Unwritable_file&) = delete;

    // Asks the system again instead of relying on what the constructor tried. It is false when
    // neither the mode nor the attribute keeps this user from writing.
    bool holds() const { return access(path_.c_str(), W_OK) != 0; }

private:
    std::filesystem::path path_;
    bool immutable_ = false;
};

TEST(Feature_cache, a_read_only_file_opens_in_its_own_journal_mode)
{
    const auto path = geodatabase_test::scratch_path("read_only.geodatabase");
    {
        auto cache = Cache::create(path.string(), false);
        cache->add_feature_source(parsed(point_layer_json("Points")), 0);
        // Closing takes the file out of WAL mode, which the check below depends on.
        cache->database()->close();
    }
    // Without this precondition the end of the test would say nothing: the mode to be kept has to
    // differ from the WAL mode that the cache gives a writable file.
    ASSERT_EQ(sqlite(path, "PRAGMA journal_mode;"), "delete\n");
    // Declared before the cache, so it is destroyed after it. Its destructor also runs when the
    // test is skipped, and the file does not stay immutable.
    const Unwritable_file unwritable(path);
    if (!unwritable.holds())
        GTEST_SKIP() << "this user writes read-only files and cannot make them immutable";
    auto cache = Cache::open(path.string(), false);
    EXPECT_EQ(cache->feature_sources().size(), 1u);
    // Asked over the cache's own connection, to see the mode that the open cache works in.
    auto mode = cache->database()->prepare_sql("PRAGMA journal_mode;");
    ASSERT_TRUE(mode->next_row());
    EXPECT_EQ(mode->get_string(0), "delete");
    // The statement goes before the database is closed, since SQLite does not close a connection
    // while a statement on it is unfinished.
    mode.reset();
    cache->database()->close();
}

TEST(Feature_cache, inserts_sources_at_their_index_and_a_failed_add_leaves_nothing)
{
    const auto path = geodatabase_test::scratch_path("order.geodatabase");
    auto cache = Cache::create(path.string(), false);
    cache->add_feature_source(parsed(point_layer_json("A", {}, {}, 1)), 0);
    cache->add_feature_source(parsed(point_layer_json("B", {}, {}, 2)), 1);
    // Index 0 puts C in front and moves the others back: A, B becomes C, A, B.
    cache->add_feature_source(parsed(point_layer_json("C", {}, {}, 3)), 0);
    ASSERT_EQ(cache->feature_sources().size(), 3u);
    EXPECT_EQ(cache->feature_sources()[0]->table_name(), "C");
    EXPECT_EQ(cache->feature_sources()[1]->table_name(), "A");
    // With three sources the indexes 0 to 3 are valid, 3 meaning the end; 4 is the first one
    // refused.
    expect_failure([&] { cache->add_feature_source(parsed(point_layer_json("D")), 4); }, 3, map_rendering,
        "Invalid feature source index.");
    // The index is fine here. The name of the table is what clashes, although this layer has
    // another id than the first A.
    expect_failure([&] { cache->add_feature_source(parsed(point_layer_json("A")), 0); }, 9, map_rendering,
        "Table \"A\" already exist.");
    // A template naming a field the layer lacks fails after the fields
    // were read: no table, no domain, no items row, no source.
    const std::string domain = ",\"domain\":{\"type\":\"codedValue\",\"name\":\"Kinds\",\"codedValues\":"
                               "[{\"code\":1,\"name\":\"one\"}]}";
    // The layer brings a new domain and a valid index, so the template is its only defect. What
    // the failure leaves is checked in the open cache first and in the file after it.
    expect_failure(
        [&] {
            cache->add_feature_source(
                parsed(point_layer_json("E", ",\"templates\":[{\"prototype\":{\"attributes\":{\"MISSING\":1}}}]",
                    { field_json("KIND", "vexaFieldTypeInteger", domain) })),
                3);
        },
        3017, geodatabase, "");
    EXPECT_EQ(cache->feature_sources().size(), 3u);
    EXPECT_FALSE(Gdb::table_exists_by_name(*cache->database(), "E"));
    cache.reset();
    // The rows stand in the order of adding, not in the C, A, B order of the open cache.
    EXPECT_EQ(sqlite(path, "select group_concat(DatasetName) from GDB_ServiceItems;"), "A,B,C\n");
    EXPECT_EQ(sqlite(path, "select count(*) from GDB_Items where Name = 'Kinds';"), "0\n");

    auto opened = Cache::open(path.string(), false);
    ASSERT_EQ(opened->feature_sources().size(), 3u);
    // The index given to add_feature_source orders the open cache only. After opening, the order
    // of the stored rows counts, so A is first and C last.
    EXPECT_EQ(opened->feature_sources()[0]->table_name(), "A");
    EXPECT_EQ(opened->feature_sources()[0]->source_id(), 1);
    // Both strings start with a marker, so that a value written can be told from one left alone.
    // The stored row fills info with the layer JSON, and drawing keeps its marker.
    std::string info = "kept";
    std::string drawing = "kept";
    EXPECT_TRUE(opened->feature_sources()[2]->read_item_info(info, drawing));
    EXPECT_EQ(parsed(info)->get_string("name"), "C");
    EXPECT_EQ(drawing, "kept");
}

TEST(Feature_cache, layer_json_becomes_fields_domains_defaults_and_key_fields)
{
    const auto path = geodatabase_test::scratch_path("fields.geodatabase");
    auto cache = Cache::create(path.string(), false);
    const std::string range = ",\"domain\":{\"type\":\"range\",\"name\":\"Percent\",\"range\":[0,100]}";
    const std::string coded = ",\"domain\":{\"type\":\"codedValue\",\"name\":\"Kinds\",\"codedValues\":"
                              "[{\"code\":1,\"name\":\"one\"},{\"code\":2,\"name\":\"two\"}]}";
    // Holds several odd forms that must pass: "types" set to null, a template without a prototype,
    // a null in a prototype, a second geometry field, and a length given as text.
    const std::string layer = point_layer_json("Parcels",
        ",\"types\":null,\"hasAttachments\":true,"
        "\"templates\":[{\"name\":\"none\"},{\"prototype\":{\"attributes\":{\"KIND\":2,\"NAME\":null}}}],"
        "\"editFieldsInfo\":{\"creatorField\":\"MADE_BY\",\"editorField\":\"EDITED_BY\"}",
        { field_json("SHAPE_2", "vexaFieldTypeGeometry"), field_json("PERCENT", "vexaFieldTypeDouble", range),
            field_json("KIND", "vexaFieldTypeSmallInteger", coded + ",\"editable\":true"),
            field_json("MADE_BY", "vexaFieldTypeString"), field_json("EDITED_BY", "vexaFieldTypeString"),
            field_json("GID", "vexaFieldTypeGlobalID"),
            field_json("CODE", "vexaFieldTypeString", ",\"length\":\"12\"") });
    auto source = cache->add_feature_source(parsed(layer), 0);
    EXPECT_EQ(source->global_id_field(), "GID");
    const Gdb::Table_definition& definition = source->table()->definition();
    EXPECT_TRUE(definition.has_attachments());
    EXPECT_EQ(definition.field("PERCENT").domain_name(), "Percent");
    // The default comes from the prototype of the second template. The JSON number 2 is stored as
    // a 16-bit value because KIND is a small integer field.
    EXPECT_EQ(definition.field("KIND").default_value(), Gdb::Row_value(std::int16_t { 2 }));
    // A field without the "editable" key is not editable; KIND has the key and is.
    EXPECT_FALSE(definition.field("PERCENT").is_editable());
    EXPECT_TRUE(definition.field("KIND").is_editable());
    // The length arrives as the string "12" and is read as a number.
    EXPECT_EQ(definition.field("CODE").length(), 12);
    EXPECT_EQ(definition.creator_field_name(), "MADE_BY");
    EXPECT_EQ(definition.editor_field_name(), "EDITED_BY");
    EXPECT_FALSE(definition.has_field("SHAPE_2"));

    // A second layer naming the domain again keeps the stored codes.
    const std::string other_codes = ",\"domain\":{\"type\":\"codedValue\",\"name\":\"Kinds\",\"codedValues\":"
                                    "[{\"code\":7,\"name\":\"seven\"}]}";
    cache->add_feature_source(
        parsed(point_layer_json("Other", {}, { field_json("KIND", "vexaFieldTypeSmallInteger", other_codes) }, 1)), 1);
    cache.reset();
    // The first query finds a single domain named Kinds. The second gives 0 for "seven" and 1 for
    // "two", so the codes of the first layer won.
    EXPECT_EQ(sqlite(path,
                  "select count(*) from GDB_Items where Name = 'Kinds';"
                  "select instr(Definition, 'seven') > 0, instr(Definition, 'two') > 0 from GDB_Items where Name = "
                  "'Kinds';"),
        "1\n0|1\n");
    EXPECT_EQ(sqlite(path, "select count(*) from pragma_table_info('Parcels') where name like 'SHAPE%';"), "1\n");
    EXPECT_EQ(sqlite(path, "PRAGMA integrity_check;"), "ok\n");
}

TEST(Feature_cache, refuses_layer_json_it_cannot_make_a_table_of)
{
    auto cache = Cache::create(geodatabase_test::scratch_path("refused.geodatabase").string(), false);
    // Each entry is a layer with the code and message it must raise. The order of checks shows in
    // the second one: its object id field is a string, which alone would be an error, but the
    // missing spatial reference is reported first.
    const struct
    {
        std::string layer;
        int code;
        std::string message;
    } cases[] = {
        { point_layer_json("NoOid", {}, {})
                .replace(point_layer_json("NoOid").find("vexaFieldTypeOID"), 16, "vexaFieldTypeString"),
            19, "Unable to determine the OID field name." },
        { R"({"id":1,"name":"T","geometryType":"vexaGeometryPoint","objectIdField":"ID","fields":[)"
                + field_json("ID", "vexaFieldTypeString") + "]}",
            3, "A spatial reference is required." },
        { point_layer_json("Sub", ",\"types\":[{\"id\":1}]"), 3, "Subtype field name is is required for subtypes." },
        { point_layer_json("BadType", {}, { field_json("X", "vexaFieldTypeWhatever") }), 3, "Invalid JSON." },
        { point_layer_json("BadShape")
                .replace(point_layer_json("BadShape").find("vexaGeometryPoint"), 17, "vexaGeometryCurve"),
            3, "Invalid JSON." },
        { point_layer_json("Rel", ",\"relationships\":{}"), 3, "Invalid JSON." },
        { point_layer_json("Tpl", ",\"templates\":{}"), 3, "Invalid JSON." },
        { R"({"id":1,"name":"F","geometryType":"vexaGeometryPoint","fields":{},)"
          R"("extent":{"spatialReference":{"wkid":4326}}})",
            3, "Invalid JSON." },
    };
    // Index 0 is valid in every round because no refused layer leaves a source behind, as the
    // check after the loop confirms.
    for (const auto& c : cases)
        expect_failure([&] { cache->add_feature_source(parsed(c.layer), 0); }, c.code,
            Vexa_runtimecore::Common::facility_map_rendering, c.message);
    EXPECT_TRUE(cache->feature_sources().empty());
    // An integer field named by "objectIdField" becomes the object id; a
    // string field does not.
    const std::string promoted
        = R"({"id":1,"name":"Promoted","geometryType":"vexaGeometryPoint","objectIdField":"FID",)"
          R"("extent":{"spatialReference":{"wkid":3857}},"fields":[)"
        + field_json("FID", "vexaFieldTypeInteger") + "]}";
    // FID is a plain integer in the JSON and becomes the object id because "objectIdField" names
    // it. The case "NoOid" above names a string field in the same way and is refused.
    auto source = cache->add_feature_source(parsed(promoted), 0);
    EXPECT_EQ(source->oid_field(), "FID");
    // The JSON has no "capabilities" key, so this is the value a layer gets without one.
    EXPECT_EQ(source->capabilities(), 14);
}

TEST(Feature_cache, opens_plain_geodatabases_and_reads_the_service_row)
{
    const auto path = geodatabase_test::scratch_path("plain.geodatabase");
    {
        // Builds the file through the geodatabase alone, so that no row describes a service or a
        // layer when the cache opens it.
        auto database = Gdb::Database::create(path.string(), Gdb::Create_mode::fail_existing);
        Gdb::Table_definition table;
        table.set_name("Owners");
        table.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
        Gdb::create_table(database, table);
        Gdb::Table_definition layer;
        layer.set_name("Roads");
        layer.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
        // The geometry type given here has to come back unchanged from geometry_type() below.
        layer.add_field(Gdb::Field_definition::geometry("SHAPE", 25607, 4326), Gdb::Add_field_mode::fail);
        Gdb::create_table(database, layer);
        database->close();
    }
    {
        auto cache = Cache::open(path.string(), false);
        // The geometry field decides the list: Owners has none and becomes a data source, Roads
        // has one and becomes a feature source. Neither table appears in both.
        ASSERT_EQ(cache->data_sources().size(), 1u);
        ASSERT_EQ(cache->feature_sources().size(), 1u);
        EXPECT_EQ(cache->data_sources()[0]->table_name(), "Owners");
        // Without a service row there is no layer id, and the source id is -1.
        EXPECT_EQ(cache->data_sources()[0]->source_id(), -1);
        const auto& roads = cache->feature_sources()[0];
        EXPECT_EQ(roads->source_id(), -1);
        EXPECT_EQ(roads->geometry_type(), 25607);
        EXPECT_EQ(roads->name(), "Roads");
        std::string info = "kept";
        std::string drawing = "kept";
        // With no row to read the call returns false and leaves both strings as they were, so a
        // caller must not take them as filled.
        EXPECT_FALSE(roads->read_item_info(info, drawing));
        EXPECT_EQ(info, "kept");
        EXPECT_TRUE(cache->service_info_json().empty());
        // Opening as a cache puts a plain geodatabase in WAL mode too, not just a file that the
        // cache made.
        EXPECT_EQ(sqlite(path, "PRAGMA journal_mode;"), "wal\n");
        cache->database()->close();
    }
}

// The cache keeps its temporary store in memory, but never moves it under
// temporary tables that another holder of the same open file made: moving
// would drop them.
TEST(Feature_cache, opening_keeps_the_temporary_tables_of_the_shared_file)
{
    const auto path = geodatabase_test::scratch_path("shared.geodatabase");
    // Reads the setting over the given connection, because SQLite keeps temp_store per connection
    // and another process would see its own. 2 is memory, 0 the default; -1 stands for no answer.
    const auto temp_store = [](Gdb::Database& database) {
        auto mode = database.prepare_sql("PRAGMA temp_store;");
        return mode->next_row() ? mode->get_int64(0) : -1;
    };
    {
        auto made = Cache::create(path.string(), false);
        EXPECT_EQ(temp_store(*made->database()), 2);
        made->database()->close();
    }
    {
        auto cache = Cache::open(path.string(), false);
        // The setting is not stored in the file, so opening has to make it again after create did.
        EXPECT_EQ(temp_store(*cache->database()), 2);
        cache->database()->close();
    }
    // Has to be open before the cache is: the cache then joins this open database, and the
    // temporary table already exists when it decides about the store.
    auto database = Gdb::Database::open(path.string());
    database->connection().execute("create temp table kept (id integer)");
    database->connection().execute("insert into kept values (7)");
    auto cache = Cache::open(path.string(), false);
    // The same object, not a second connection. On a connection of its own the cache could not see
    // or endanger the table kept.
    ASSERT_EQ(cache->database(), database);
    // Still the default and not 2, so the cache left the setting alone.
    EXPECT_EQ(temp_store(*database), 0);
    auto kept = database->prepare_sql("select id from temp.kept");
    ASSERT_TRUE(kept->next_row());
    // The row is still there, so the table survived the opening.
    EXPECT_EQ(kept->get_int64(0), 7);
}

TEST(Feature_cache, service_rows_name_the_service_and_each_source_kind)
{
    const auto path = geodatabase_test::scratch_path("service.geodatabase");
    {
        auto cache = Cache::create(path.string(), false);
        cache->add_feature_source(parsed(point_layer_json("Points")), 0);
        cache->database()->close();
    }
    // Writes service rows with the tool while no cache has the file open. The object ids 10 and 11
    // used below have to differ from the id of the row that the cache wrote for Points.
    const auto add_row = [&](const std::string& values) {
        sqlite(path,
            "insert into GDB_ServiceItems (OBJECTID, ItemType, ItemId, DatasetName, ItemInfo) values " + values + ";");
    };
    // ItemId -1 marks the row of the service itself. Its ItemInfo becomes service_info_json(), and
    // it adds no source, so the count below stays 1.
    add_row("(10, 1, -1, '', '{\"serviceDescription\":\"all\"}')");
    {
        auto cache = Cache::open(path.string(), false);
        EXPECT_EQ(cache->feature_sources().size(), 1u);
        EXPECT_EQ(cache->service_info_json(), "{\"serviceDescription\":\"all\"}");
        cache->database()->close();
    }
    // A layer JSON saying point over the stored point table opens; a
    // polyline one does not.
    sqlite(path,
        "update GDB_ServiceItems set ItemInfo = replace(ItemInfo, 'vexaGeometryPoint', "
        "'vexaGeometryPolyline') where ItemId = 0;");
    expect_failure([&] { Cache::open(path.string(), false); }, 3, map_rendering,
        "Geometry type does not match the geometry field.");
    // The row names an existing table, so only its type can be the reason for the refusal. The row
    // with ItemId 0 is deleted next, because its altered geometry type would otherwise still be in
    // the file.
    add_row("(11, 1, 5, 'Points', '{\"type\":\"Group Layer\",\"name\":\"G\"}')");
    sqlite(path, "delete from GDB_ServiceItems where ItemId = 0;");
    expect_failure([&] { Cache::open(path.string(), false); }, 19, map_rendering, "Unknown service type.");
    // The type "Table" is a known one, so opening gets past the check that failed above and
    // reaches the lookup of the table, which is not there.
    sqlite(path,
        "update GDB_ServiceItems set ItemInfo = '{\"type\":\"Table\",\"name\":\"T\"}', DatasetName = "
        "'Missing' where ItemId = 5;");
    expect_failure([&] { Cache::open(path.string(), false); }, 8, map_rendering, "Table \"Missing\" does not exist.");
}

TEST(Feature_cache, names_from_the_service_end_as_quoted_identifiers)
{
    const auto path = geodatabase_test::scratch_path("hostile.geodatabase");
    // Set between plain quotes, this name would end at its own quote, and the rest would run as a
    // statement of its own. Doubling the quote keeps all of it one identifier.
    const std::string table = "Parcels\"; drop table GDB_Items; --";
    // Mixes brackets, a semicolon and both kinds of quotes; of these only the double quote needs
    // doubling inside a quoted identifier.
    const std::string column = "a [b] ; \"c\" 'd'";
    {
        auto cache = Cache::create(path.string(), false);
        // A 10 KB name is refused by the geodatabase and leaves no table.
        const std::string long_name(10 * 1024, 'n');
        // Only the type of the exception is checked here; what counts is that the table is not
        // left half made.
        EXPECT_THROW(cache->add_feature_source(
                         parsed(point_layer_json("Long", {}, { field_json(long_name, "vexaFieldTypeInteger") })), 0),
            Vexa_runtimecore::Common::Exception);
        EXPECT_FALSE(Gdb::table_exists_by_name(*cache->database(), "Long"));
        auto source = cache->add_feature_source(
            parsed(point_layer_json(table, {}, { field_json(column, "vexaFieldTypeString", ",\"editable\":true") })),
            0);
        Gdb::Row_values row = point_row(1, 1, "x");
        row.emplace(column, Gdb::Row_value("kept"));
        // From here the add, the update, the query and the delete each run with both odd names,
        // since each has to quote them for itself.
        const std::int64_t id = source->add_row(row, true);
        source->update_row(id, { { column, Gdb::Row_value("changed") } });
        auto cursor = source->query_by_ids({ id });
        ASSERT_TRUE(cursor->next_row());
        // The value is found under the unquoted name, so the quoting does not leak into what
        // callers use.
        EXPECT_EQ(Gdb::Row_value(cursor->bound_value(column)).get_string(), "changed");
        cursor.reset();
        source->delete_rows({ id }, false);
        EXPECT_EQ(source->row_count(), 0);
        cache->database()->close();
    }
    const std::string schema = sqlite(path, ".schema");
    // The quote after Parcels appears doubled, and the whole text up to the closing quote is the
    // name of the table.
    EXPECT_NE(schema.find("CREATE TABLE IF NOT EXISTS \"Parcels\"\"; drop table GDB_Items; --\" ("), std::string::npos)
        << schema;
    EXPECT_NE(schema.find("\"a [b] ; \"\"c\"\" 'd'\""), std::string::npos);
    // GDB_Items still exists, so the text in the table name was not run.
    EXPECT_EQ(sqlite(path, "select count(*) from sqlite_master where name = 'GDB_Items';"), "1\n");
    EXPECT_EQ(sqlite(path, "PRAGMA integrity_check;"), "ok\n");
}

// GDAL's SQLite driver opens a closed cache: the feature tables and the
// service items are layers with the rows stored. The cache keeps its
// geometries as the geodatabase's own blobs, not in GeoPackage form, so
// GDAL sees no geometry column.
TEST(Feature_cache, ogrinfo_lists_the_tables_and_their_rows)
{
    const auto path = geodatabase_test::scratch_path("ogr.geodatabase");
    {
        auto cache = Cache::create(path.string(), false);
        auto points = cache->add_feature_source(parsed(point_layer_json("Points")), 0);
        for (int i = 0; i < 7; ++i)
            points->add_row(point_row(i, i, "p"), true);
        cache->add_feature_source(parsed(point_layer_json("Empty", {}, {}, 1)), 1);
        // Closes the file before the other program reads it, which leaves it complete in itself,
        // without WAL companions.
        cache->database()->close();
    }
    // Opens read-only (-ro), takes all layers (-al) and prints only their summaries (-so). The
    // error output is joined in, so that a failed check shows it.
    const std::string listing = geodatabase_test::run_tool("ogrinfo -ro -al -so '" + path.string() + "' 2>&1");
    // GDB_ServiceItems counts 2, one row for each layer added; the empty layer is listed too, with
    // no features.
    for (const char* expected : { "Layer name: Points\nGeometry: None\nFeature Count: 7\n",
             "Layer name: Empty\nGeometry: None\nFeature Count: 0\n",
             "Layer name: GDB_ServiceItems\nGeometry: None\nFeature Count: 2\n" })
        EXPECT_NE(listing.find(expected), std::string::npos) << expected << listing;
}

} // namespace Feature_cache_test
