/*
 * Reads, lists, inserts and rewrites the rows of GDB_Items, the table that holds an item's name,
 * type and XML definition. Look-ups turn the key into a catalog name and one or two type
 * identifiers, and the SQL text and the bound parameters must agree on that number. insert_item
 * and update_item serialize the definition first, then open a transaction, change rows, count the
 * change and commit last. Reading a table or a relationship class also draws on the live schema,
 * not on the stored document alone.
 */
#include "geodatabase/catalog/Catalog_dataset.h"

#include "geodatabase/catalog/catalog_names.h"
#include "geodatabase/catalog/geodatabase_system_tables.h"
#include "geodatabase/catalog/type_identifiers.h"
#include "geodatabase/definitions/Item_definition.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/schema/row_id_generators.h"
#include "geodatabase/schema/stored_schema.h"
#include "geometry/base/vertex_semantics.h"

#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// What a document holds in place of its dataset id until insert_item knows the row's ObjectID; the
// text must match the serialized form exactly, or the id is not filled in.
constexpr std::string_view unstored_dataset_id = "<DSID>-1</DSID>";

std::string item_document(const Item_definition& definition)
{
    Xml_item_writer writer;
    definition.write_xml(writer, true);
    return std::string(writer.text());
}

// Stored as text, as other readers of the format expect.
void bind_document(Database_command& command, int parameter, const std::string& text)
{
    command.bind_string(parameter, text);
}

// The stored layer extent; empty without a layer row and for the inverted
// extent of a layer without features.
Geometry::Envelope layer_extent(const Schema_access& database, const std::string& table_name)
{
    Geometry::Envelope extent;
    auto command = database.create_select(
        "select minx, maxx, miny, maxy, minz, maxz, minm, maxm from GDB_Layers where table_name = ? collate nocase");
    command->bind_string(1, table_name);
    if (!command->next_row() || command->is_null(0) || command->is_null(1) || command->is_null(2)
        || command->is_null(3))
        return extent;
    const double minx = command->get_double(0);
    const double maxx = command->get_double(1);
    if (maxx < minx)
        return extent;
    // Columns come as min, max pairs, while set_coords takes both minimums first: column 2 (miny)
    // goes in before column 1 (maxx).
    extent.set_coords(minx, command->get_double(2), maxx, command->get_double(3));
    if (!command->is_null(4) && !command->is_null(5))
        extent.set_interval(Geometry::Semantics::z, 0, command->get_double(4), command->get_double(5));
    if (!command->is_null(6) && !command->is_null(7))
        extent.set_interval(Geometry::Semantics::m, 0, command->get_double(6), command->get_double(7));
    return extent;
}

void count_item_change(const Schema_access& database)
{
    count_catalog_change(database, "GDB_Items");
}

} // namespace

std::vector<std::string> Catalog_dataset::get_item_names(const Item_key& key)
{
    auto command = access().create_select("SELECT Name FROM GDB_Items WHERE Type IN (?,?);");
    bind_type_identifiers(*command, 1, key.type, true);
    std::vector<std::string> names;
    while (command->next_row())
        names.push_back(parse_identifier_list(command->get_string(0)));
    return names;
}

std::vector<Item_key> Catalog_dataset::get_items()
{
    auto command = access().create_select("SELECT Name, Type FROM GDB_Items;");
    std::vector<Item_key> items;
    while (command->next_row()) {
        // A damaged row (no type, or not a UUID) lists nothing.
        if (command->is_null(1))
            continue;
        const std::optional<Guid> type = guid_from_string(command->get_string(1));
        const std::int32_t code = type ? item_type_of(*type) : 0;
        // A type that cannot be parsed counts as 0 and falls below the range; the workspace (1)
        // and the historical marker (9) are stored in the table but not listed.
        if (code < 2 || code > 8)
            continue;
        items.push_back({ code, parse_identifier_list(command->is_null(0) ? std::string() : command->get_string(0)) });
    }
    return items;
}

bool Catalog_dataset::item_exists(const Item_key& key)
{
    auto command
        = access().create_select("SELECT UUID FROM GDB_Items WHERE Name = ? collate nocase AND Type IN (?,?);");
    command->bind_string(1, catalog_name(key.type, key.name));
    bind_type_identifiers(*command, 2, key.type, true);
    return command->next_row();
}

// Looks the item up by catalog name, then by the name as given, then, for a table (type 2), by its
// columns in SQLite. Tables and relationship classes (type 6) come back with fields and indexes
// read from the schema; other items carry only the document, the ObjectID and the type stored in
// the row.
Catalog_table_info Catalog_dataset::get_item(const Item_key& key)
{
    const Schema_access database = access();
    auto command = database.create_select(
        "SELECT ObjectID, Definition, Type FROM GDB_Items WHERE Name = ? collate nocase AND " + type_filter(key.type));
    command->bind_string(1, catalog_name(key.type, key.name));
    bind_type_identifiers(*command, 2, key.type);
    bool found = command->next_row();
    if (!found) {
        // Only the name is bound again; the type identifiers from parameter 2 on stay bound across
        // the rewind.
        command->rewind();
        command->bind_string(1, key.name);
        found = command->next_row();
    }
    if (!found) {
        if (key.type == 2) {
            // No fields means no such table, so an empty list leads on to the exception.
            std::vector<Field_definition> fields = read_fields(database, key.name);
            if (!fields.empty()) {
                std::vector<Index_definition> indexes = read_indexes(database, key.name, fields);
                return { 2, std::move(indexes), std::move(fields), Geometry::Envelope() };
            }
        }
        raise<Item_not_found_exception>(key.name);
    }
    const std::int64_t object_id = command->get_int64(0);
    std::vector<std::uint8_t> definition = stored_item_document(*command, 1);
    // A row whose type is missing or not a UUID is as good as no row.
    const std::optional<Guid> type = command->is_null(2) ? std::nullopt : guid_from_string(command->get_string(2));
    if (!type)
        raise<Item_not_found_exception>(key.name);
    // The values needed are already copied out, so the select is closed before the schema is read.
    command.reset();
    if (key.type == 2 || key.type == 6) {
        std::vector<Field_definition> fields = read_fields(database, key.name);
        std::vector<Index_definition> indexes = read_indexes(database, key.name, fields);
        const Geometry::Envelope extent = key.type == 2 ? layer_extent(database, key.name) : Geometry::Envelope();
        return { key.type, std::move(definition), std::move(indexes), std::move(fields), extent, object_id };
    }
    return { item_type_of(*type), std::move(definition), object_id };
}

// Writes the row with a provisional document, reads back the ObjectID the database gave it and
// stores the document again with that id. The name is bound twice because PhysicalName is its
// upper-case form.
void Catalog_dataset::insert_item(
    const Item_key& key, const Item_definition& definition, const std::vector<std::uint8_t>* documentation)
{
    std::string text = item_document(definition);
    const Guid type = single_type_identifier(key.type, definition);
    const std::string name = catalog_name(key.type, key.name);
    const Schema_access database = access();
    const auto transaction = Catalog_database::begin_operation(database);
    auto insert = database.prepare_sql(
        "INSERT INTO GDB_Items "
        "(UUID,Type,Name,PhysicalName,Path,DatasetSubtype1,DatasetSubtype2,DatasetInfo1,DatasetInfo2,Definition,"
        "Documentation,Properties)        VALUES (?, ?, ?, UPPER(?), ?, ?, ?, ?, ?, ?, ?, ?);");
    const Catalog_values values = definition.catalog_values();
    insert->bind_guid(1, database.owner->new_guid());
    insert->bind_guid(2, type);
    insert->bind_string(3, name);
    insert->bind_string(4, name);
    insert->bind_string(5, values.path);
    // Optional columns are left unbound and so stored as NULL: subtype -1 skips both subtype
    // columns, and an empty info text or null documentation skips its own.
    if (values.subtype_1 != -1) {
        insert->bind_int32(6, values.subtype_1);
        insert->bind_int32(7, values.subtype_2);
    }
    if (!values.info_1.empty())
        insert->bind_string(8, values.info_1);
    if (!values.info_2.empty())
        insert->bind_string(9, values.info_2);
    bind_document(*insert, 10, text);
    if (documentation != nullptr)
        insert->bind_bytes(11, documentation->data(), documentation->size());
    insert->bind_int32(12, values.properties);
    insert->execute();
    insert.reset();

    // The document learns its dataset id, the row's ObjectID, only now. The
    // id is 64-bit: written as a 32-bit number it would wrap past 2^31.
    const std::size_t marker = text.find(unstored_dataset_id);
    if (marker != std::string::npos) {
        auto select
            = database.create_select("SELECT ObjectID FROM GDB_Items WHERE Name = ? collate nocase AND Type = ?;");
        select->bind_string(1, name);
        select->bind_guid(2, type);
        if (!select->next_row())
            raise<Item_not_found_exception>(key.name);
        const std::int64_t object_id = select->get_int64(0);
        select.reset();
        // With ObjectID 12, the -1 between the tags becomes 12; only the first occurrence is
        // replaced.
        text.replace(marker, unstored_dataset_id.size(), "<DSID>" + std::to_string(object_id) + "</DSID>");
        auto update
            = database.prepare_sql("UPDATE GDB_Items SET Definition = ? WHERE Name = ? collate nocase AND Type = ?;");
        bind_document(*update, 1, text);
        update->bind_string(2, name);
        update->bind_guid(3, type);
        update->execute();
    }
    // Both calls run before the commit, so the counters and the row stand or fall together.
    count_item_change(database);
    increment_row_id_base(database, "GDB_Items");
    transaction->commit();
}

// Rewrites the stored document, and also the name, physical name and path when the definition
// carries another name than the key.
void Catalog_dataset::update_item(const Item_key& key, const Item_definition& definition)
{
    const std::string text = item_document(definition);
    const Schema_access database = access();
    const auto transaction = Catalog_database::begin_operation(database);
    std::unique_ptr<Database_command> update;
    int parameter = 1;
    // Quoting alone makes no rename: both names are unquoted before they are compared.
    if (unquote_identifier(definition.name()) == unquote_identifier(key.name)) {
        update = database.prepare_sql(
            "UPDATE GDB_Items SET Definition = ? WHERE Name = ? collate nocase AND" + type_filter(key.type));
        bind_document(*update, parameter++, text);
    } else {
        // ?1 is used twice but bound once, and the next plain ? is 2. A rename therefore binds the
        // new name as 1, path 2, document 3, old name 4 and the type from 5; without a rename the
        // document is 1, the name 2 and the type starts at 3.
        update = database.prepare_sql("UPDATE GDB_Items SET Name = ?1, PhysicalName = upper(?1), Path = ?, "
                                      "Definition = ? WHERE Name = ? collate nocase AND"
            + type_filter(key.type));
        update->bind_string(parameter++, catalog_name(key.type, definition.name()));
        update->bind_string(parameter++, definition.catalog_values().path);
        bind_document(*update, parameter++, text);
    }
    update->bind_string(parameter++, catalog_name(key.type, key.name));
    bind_type_identifiers(*update, parameter, key.type);
    update->execute();
    update.reset();
    count_item_change(database);
    transaction->commit();
}

// Unlike update_item, it opens no transaction and counts no change, so a caller that needs either
// must supply it. It matches on a single type identifier.
bool Catalog_dataset::update_replica_row(const Schema_access& database, const Item_definition& definition)
{
    auto update
        = database.prepare_sql("UPDATE GDB_Items SET Definition = ? WHERE Type = ? AND Name = ? collate nocase");
    bind_document(*update, 1, item_document(definition));
    update->bind_guid(2, type_identifiers(definition.item_type()).front());
    update->bind_string(3, catalog_name(definition.item_type(), definition.name()));
    update->execute();
    // The count is that of the last statement to change rows on this connection, so it must be
    // read straight after the update.
    return database.connection.get_changes() > 0;
}

} // namespace Vexa_runtimecore::Geodatabase
