/*
 * Builds the system tables of a new file in two phases and offers two helpers for working with
 * them later. The registry phase runs fixed SQL texts and adds the first rows by name; the catalog
 * phase describes its tables as Table_definition objects and passes them to create_table. The
 * registry phase has to come first, because the catalog tables are recorded in it. Of the helpers,
 * one advances a change counter that the registry phase started, and the other reads a document
 * column whichever way it was stored.
 */
#include "geodatabase/catalog/geodatabase_system_tables.h"

#include "geodatabase/catalog/catalog_type_registration.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/schema/table_schema.h"

#include <iterator>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The registry tables as other readers of the format expect them in
// sqlite_master, runs of blanks included: copied byte for byte from the
// published texts.
constexpr char layers_text[] = "CREATE TABLE GDB_Layers"
                               "                         (layer_id       INTEGER PRIMARY KEY AUTOINCREMENT,"
                               "                         description     TEXT(65),"
                               "                         table_name      TEXT(128) NOT NULL,"
                               "                         spatial_column  TEXT(128) NOT NULL,"
                               "                         eflags          INT32 NOT NULL,"
                               "                         layer_mask      INT32 NOT NULL,"
                               "                         minx            FLOAT64 NOT NULL,"
                               "                         miny            FLOAT64 NOT NULL,"
                               "                         maxx            FLOAT64 NOT NULL,"
                               "                         maxy            FLOAT64 NOT NULL,"
                               "                         minz            FLOAT64,"
                               "                         minm            FLOAT64,"
                               "                         maxz            FLOAT64,"
                               "                         maxm            FLOAT64,"
                               "                         cdate           INT64 NOT NULL,"
                               "                         minimum_id      INT64,"
                               "                         srid            INTEGER NOT NULL,"
                               "                         base_layer_id   INTEGER NOT NULL,"
                               "                         CONSTRAINT layer_uk UNIQUE (table_name,spatial_column))";
// The registration_id given here is the key by which GDB_RowIDGenerators refers to a table.
// AUTOINCREMENT keeps SQLite from giving the id of a deleted registration to a later table, and
// UNIQUE allows one registration per table name.
constexpr char tableregistry_text[] = "CREATE TABLE  GDB_TableRegistry"
                                      "                         (registration_id   INTEGER PRIMARY KEY AUTOINCREMENT,"
                                      "                         table_name         TEXT(128) NOT NULL UNIQUE,"
                                      "                         rowid_column       TEXT(32),"
                                      "                         description        TEXT(65),"
                                      "                          object_flags       INT32 NOT NULL,"
                                      "                          registration_date  INT64 NOT NULL,"
                                      "                          minimum_id         INT64)";
// The primary key is the pair of table and column name, so a column name may recur in different
// tables but not within one.
constexpr char columnregistry_text[] = "CREATE TABLE GDB_ColumnRegistry"
                                       "                         (table_name        TEXT(128) NOT NULL,"
                                       "                         column_name        TEXT(32) NOT NULL,"
                                       "                         kve_type           INT32 NOT NULL,"
                                       "                         column_size        INT32,"
                                       "                         decimal_digits     INT32,"
                                       "                         description        TEXT(65),"
                                       "                         object_flags       INT32 NOT NULL,"
                                       "                         object_id          INT32,"
                                       "                         CONSTRAINT colregistry_pk PRIMARY KEY"
                                       "                          (table_name,column_name))";
// Database::raise_row_id_base finds a table's row through registration_id and raises base_id,
// which is itself part of the primary key.
constexpr char rowidgenerators_text[]
    = "CREATE TABLE GDB_RowIDGenerators"
      "                         (registration_id  int32 not null,"
      "                         base_id           int32 not null,"
      "                         num_ids           int32 not null,"
      "                         last_id           int32,"
      "                         CONSTRAINT gdb_rowid_generators_pk PRIMARY KEY (registration_id,base_id))";
constexpr char version_text[] = "CREATE TABLE GDB_Version"
                                "                         (major          int32 primary key not null,"
                                "                         minor           int32 not null,"
                                "                         bugfix          int32 not null,"
                                "                         description     text(96) not null,"
                                "                         release         int32 not null,"
                                "                         kvesvr_rel_low  int32 not null)";
// SQLite gives a column declared realdate REAL affinity, which suits the Julian day numbers that
// create_registry_tables stores in it.
constexpr char tablesmodified_text[]
    = "CREATE TABLE GDB_TablesModified (table_name text(32) not null, time_last_modified realdate)";
// Kept out of registry_statements because it is created only after GDB_TablesModified has its
// rows. SQLite ignores case in table names, so the statements below may write this one in lower
// case.
constexpr char tables_last_modified_text[]
    = "CREATE TABLE GDB_tables_last_modified (table_name text(32) not null, last_modified_count int64)";

// The values go in by position and must follow the column order of version_text: major, minor,
// bugfix, description, release, kvesvr_rel_low.
constexpr char version_row[] = "INSERT INTO GDB_Version VALUES (10,2,2,'10.2.2 geodatabase',103003,93001)";

// In creation order, the version row right after its table.
constexpr const char* registry_statements[] = { layers_text, tableregistry_text, columnregistry_text,
    rowidgenerators_text, version_text, version_row, tablesmodified_text };

// The first in lower case, as published.
constexpr const char* tables_modified_names[] = { "gdb_layers", "GDB_TableRegistry", "GDB_ColumnRegistry" };
// The spelling matters: count_catalog_change compares these stored names case-sensitively.
constexpr const char* change_counted_tables[]
    = { "GDB_ItemTypes", "GDB_ItemRelationshipTypes", "GDB_Items", "GDB_ItemRelationships" };

// One prepared insert of a single name per row, reset between rows.
void insert_names(const Schema_access& database, const char* sql, const char* const* begin, const char* const* end)
{
    // The statement must have exactly one parameter, the name. It is prepared once for the whole
    // range; an empty range prepares it and inserts nothing.
    const auto command = database.prepare_sql(sql);
    for (const char* const* name = begin; name != end; ++name) {
        // A statement that has run must be reset before SQLite accepts new bindings. The first row
        // needs no reset, as the command is fresh.
        if (name != begin)
            command->reset();
        command->bind_string(1, *name);
        command->execute();
    }
}

// Keeps the add mode in one place, so the tables below add all their fields in the same mode.
void add(Table_definition& definition, Field_definition field)
{
    definition.add_field(field, Add_field_mode::fail);
}

// For fields that may not be NULL. The length matters for text; identifier fields leave it at 0.
Field_definition required(const char* name, Value_type type, std::int32_t length = 0)
{
    return Field_definition::not_nullable(name, type, length);
}

// Starts the definition of each of the four catalog tables, so that all of them carry the same two
// identity fields ahead of their own.
Table_definition with_ids(const char* name)
{
    Table_definition definition;
    definition.set_name(name);
    add(definition, Field_definition("ObjectID", Value_type::object_id, 0));
    add(definition, Field_definition("UUID", Value_type::global_id, 0));
    return definition;
}

// ParentTypeID may not be NULL, so even the root type, which has no parent in catalog_item_types,
// needs a value in this column.
Table_definition item_types_table()
{
    Table_definition definition = with_ids("GDB_ItemTypes");
    add(definition, required("ParentTypeID", Value_type::guid));
    add(definition, required("Name", Value_type::string, 226));
    return definition;
}

// The two labels may be NULL, since the built-in list in catalog_type_tables.h has no labels to
// supply. IsContainment takes the 0 or 1 of that list.
Table_definition relationship_types_table()
{
    Table_definition definition = with_ids("GDB_ItemRelationshipTypes");
    add(definition, required("OrigItemTypeID", Value_type::guid));
    add(definition, required("DestItemTypeID", Value_type::guid));
    add(definition, required("Name", Value_type::string, 226));
    add(definition, Field_definition("ForwardLabel", Value_type::string, 226));
    add(definition, Field_definition("BackwardLabel", Value_type::string, 226));
    add(definition, Field_definition("IsContainment", Value_type::int16, 0));
    return definition;
}

// Only Type is required beyond the identity fields. Items of every kind share this table, so a
// column that means nothing for one kind can stay NULL.
Table_definition items_table()
{
    Table_definition definition = with_ids("GDB_Items");
    add(definition, required("Type", Value_type::guid));
    add(definition, Field_definition("Name", Value_type::string, 226));
    add(definition, Field_definition("PhysicalName", Value_type::string, 226));
    add(definition, Field_definition("Path", Value_type::string, 512));
    add(definition, Field_definition("DatasetSubtype1", Value_type::int32, 0));
    add(definition, Field_definition("DatasetSubtype2", Value_type::int32, 0));
    add(definition, Field_definition("DatasetInfo1", Value_type::string, 255));
    add(definition, Field_definition("DatasetInfo2", Value_type::string, 255));
    add(definition, Field_definition("Url", Value_type::string, 255));
    add(definition, Field_definition("Definition", Value_type::xml, 0));
    add(definition, Field_definition("Documentation", Value_type::xml, 0));
    add(definition, Field_definition("ItemInfo", Value_type::xml, 0));
    add(definition, Field_definition("Properties", Value_type::int32, 0));
    add(definition, Field_definition("Defaults", Value_type::blob, 0));
    add(definition, Field_definition::geometry("Shape", 27656, 4326));
    // Uniqueness is on the pair: two tables cannot share a PhysicalName, while a table and a
    // folder can, because their Type differs. SQLite treats NULLs as distinct in a unique index,
    // so items without a PhysicalName do not collide.
    definition.add_index({ Index_kind::unique, "SearchableName", { "Type", "PhysicalName" } });
    definition.add_index({ Index_kind::spatial, "", { "Shape" } });
    return definition;
}

// One row is one link, and it needs both ends and its type. The definition adds no index, so it
// does not by itself keep out a second row with the same three identifiers.
Table_definition item_relationships_table()
{
    Table_definition definition = with_ids("GDB_ItemRelationships");
    add(definition, required("OriginID", Value_type::guid));
    add(definition, required("DestID", Value_type::guid));
    add(definition, required("Type", Value_type::guid));
    add(definition, Field_definition("Attributes", Value_type::xml, 0));
    add(definition, Field_definition("Properties", Value_type::int32, 0));
    return definition;
}

} // namespace

void create_system_tables(const Schema_access& database)
{
    // Has to finish before the next call, as create_table records the catalog tables in the
    // registry.
    create_registry_tables(database);
    create_catalog_tables(database);
}

void create_registry_tables(const Schema_access& database)
{
    // The array order counts: the version row needs GDB_Version, and the inserts after the loop
    // need GDB_TablesModified, which the last statement creates.
    for (const char* statement : registry_statements)
        database.connection.execute(statement);
    // The time is the Julian day in local time, not UTC, and is evaluated anew for each row.
    insert_names(database, "insert into GDB_TablesModified values (?, julianday('now','localtime'))",
        std::begin(tables_modified_names), std::end(tables_modified_names));
    database.connection.execute(tables_last_modified_text);
    // Counters start at 1, so the first count_catalog_change on a table makes it 2. The rows are
    // plain names and can be written before the tables they name exist.
    insert_names(database, "insert into gdb_tables_last_modified values (?, 1)", std::begin(change_counted_tables),
        std::end(change_counted_tables));
    // A SELECT run for its side effect. CreateOGCTables is not built into SQLite, so it must be
    // registered on this connection beforehand.
    database.connection.execute("SELECT CreateOGCTables()");
}

// Each type table is filled right after it is created. The 34 item types take the row ids 1 to 34
// and the 18 relationship types 1 to 18, so rows added later are numbered from beyond those.
void create_catalog_tables(const Schema_access& database)
{
    create_table(database, item_types_table());
    insert_item_type_rows(database);
    create_table(database, relationship_types_table());
    insert_relationship_type_rows(database);
    // This table and the next are left empty here; their rows come with the items and links that
    // are stored later.
    create_table(database, items_table());
    create_table(database, item_relationships_table());
}

void count_catalog_change(const Schema_access& database, const char* table)
{
    // The addition happens inside SQL, so no separate read can go stale before the write. A name
    // without a row in the table changes nothing and raises no error.
    const auto command = database.prepare_sql(
        "update gdb_tables_last_modified set last_modified_count = last_modified_count + 1 where table_name = ?1");
    command->bind_string(1, table);
    command->execute();
}

std::vector<std::uint8_t> stored_item_document(Database_command& command, int column)
{
    // NULL and a document of zero length both come back as an empty vector, so a caller that must
    // tell them apart has to test the column itself.
    if (command.is_null(column))
        return {};
    // Tested before the text read, so that the bytes of a blob are returned as stored and do not
    // pass through a string.
    if (command.column_type(column) == Value_type::blob)
        return command.get_bytes(column);
    // One byte per char in the string's own encoding and without a terminator: "<a/>" gives four
    // bytes.
    const std::string text = command.get_string(column);
    return { text.begin(), text.end() };
}

} // namespace Vexa_runtimecore::Geodatabase
