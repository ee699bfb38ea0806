/*
 * Renames, deletes, rebuilds and alters tables while keeping the registry tables, the spatial
 * metadata and the editable view in step with SQLite's own schema. rebuild_table is the long path:
 * it creates a copy under a temporary name, fills it with one insert-select, deletes the original,
 * renames the copy and creates the indexes. alter_fields works on the table in place. Neither
 * rename_table nor delete_table leaves an editable view under the old name.
 */
#include "geodatabase/schema/table_alteration.h"

#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/schema/editable_view.h"
#include "geodatabase/schema/stored_schema.h"
#include "geodatabase/schema/table_schema.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr const char* registry_tables[] = { "GDB_TableRegistry", "GDB_ColumnRegistry", "GDB_Layers" };

// Both names must come unquoted, since they are passed as bound text and not as part of the
// statement.
void rename_geometry_table(const Schema_access& database, const std::string& from, const std::string& to)
{
    auto command = spatial_function_call(database, "RenameGeometryTable", 3);
    command->bind_string(2, from);
    command->bind_string(3, to);
    command->execute();
}

} // namespace

void rename_table(const Schema_access& database, const std::string& old_name, const std::string& new_name)
{
    const std::string p = unquote_identifier(old_name);
    const std::string q = unquote_identifier(new_name);
    if (equal_nocase(p, q)) {
        // SQLite sees one name in both spellings: a detour through a name of
        // its own.
        const std::string temporary = "t" + guid_to_string(database.owner->new_guid(), false);
        rename_geometry_table(database, p, temporary);
        rename_geometry_table(database, temporary, q);
    } else {
        rename_geometry_table(database, p, q);
    }
    auto transaction = database.begin_transaction();
    transaction->begin();
    for (const char* registry : registry_tables) {
        auto command = database.prepare_sql(
            std::string("update ") + registry + " set table_name = ? where table_name = ? collate nocase");
        command->bind_string(1, q);
        command->bind_string(2, p);
        command->execute();
        mark_table_modified(database, registry);
    }
    transaction->commit();
    // The view is built on the old name, so it and its triggers go; none is made here for the new
    // name.
    drop_editable_view(database, p);
}

void delete_table(const Schema_access& database, const std::string& table_name)
{
    const std::string p = unquote_identifier(table_name);
    auto transaction = database.begin_transaction();
    transaction->begin();
    auto geometry = database.create_select("select f_geometry_column from st_geometry_columns where f_table_name = ? "
                                           "collate nocase and spatial_index_type is not null");
    geometry->bind_string(1, p);
    // Stays empty when the table has no spatial index on record, and then neither the index nor
    // the geometry metadata is touched below.
    const std::string column = geometry->next_row() ? column_text(*geometry, "f_geometry_column") : std::string();
    geometry.reset();
    if (!column.empty()) {
        drop_index(database, p, { Index_kind::spatial, "", { column } });
        auto metadata = spatial_function_call(database, "DropGeometryMetadata", 2);
        metadata->bind_string(2, p);
        metadata->execute();
    }
    for (const char* registry : registry_tables) {
        auto command
            = database.prepare_sql(std::string("delete from ") + registry + " where table_name = ? collate nocase");
        command->bind_string(1, p);
        command->execute();
        mark_table_modified(database, registry);
    }
    database.prepare_sql("drop table " + quote_identifier(p))->execute();
    drop_editable_view(database, p);
    // Committed last, so that registry rows, table and view disappear as one change.
    transaction->commit();
}

namespace {

// A version 4 GUID made by SQLite itself, so a copy statement can give every
// row its own: 4-2-2-2-6 random bytes, the version and variant nibbles set.
constexpr const char* new_global_id_sql
    = "'{' || hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4' || substr(hex(randomblob(2)), 2) || '-'"
      " || substr('89AB', 1 + (abs(random()) % 4), 1) || substr(hex(randomblob(2)), 2) || '-'"
      " || hex(randomblob(6)) || '}'";

} // namespace

void rebuild_table(const Schema_access& database, const std::string& table_name,
    const std::vector<Field_definition>& fields, const std::vector<Index_definition>& indexes,
    const std::set<std::string>& names_not_copied, bool change_tracked, std::int64_t copy_time)
{
    const std::string name = unquote_identifier(table_name);
    const std::string temporary = name + "__temp";
    std::vector<Field_definition> new_fields = fields;
    const std::vector<Field_definition> archive = read_archive_fields(database, name);
    bool copy_from_date = false;
    // An untracked result keeps the archive columns it finds as ordinary fields; of their values
    // only gdb_from_date is carried over.
    if (!change_tracked) {
        for (const Field_definition& field : archive) {
            new_fields.push_back(field);
            copy_from_date = copy_from_date || field.name() == "gdb_from_date";
        }
    }

    // Stays true only if the copy is tracked and none of its fields is an object id.
    bool copy_ids = change_tracked;
    for (const Field_definition& field : new_fields)
        copy_ids = copy_ids && field.type() != Value_type::object_id;
    // Versions are keyed by their object id: a change-tracked copy without
    // one gets "ObjectID" to take the old row ids.
    if (copy_ids)
        new_fields.insert(new_fields.begin(), Field_definition("ObjectID", Value_type::object_id, 0));

    // Set whole: the archive columns kept as ordinary ones are names that
    // add_field keeps for the archive.
    Table_definition copy;
    copy.set_name(temporary);
    copy.set_fields(new_fields, {});
    copy.set_change_tracked(change_tracked);
    create_table(database, copy);

    std::string sql = "insert into " + quote_identifier(temporary) + "(";
    // The target columns and the selected values are built side by side and must stay in the same
    // order.
    std::string select = " select ";
    for (const Field_definition& field : fields) {
        if (names_not_copied.count(field.name()) != 0) {
            // A new GlobalID may not be empty: each copied row gets a fresh
            // random one, in the braced upper-case form ids are stored in.
            if (field.type() == Value_type::global_id) {
                sql += quote_identifier(field.name()) + ",";
                select += std::string(new_global_id_sql) + ",";
            }
            // A field of another type without a source is left out of both lists, so the new
            // column's default or null applies.
            continue;
        }
        sql += quote_identifier(field.name()) + ",";
        select += quote_identifier(field.column_name()) + ",";
    }
    if (copy_ids) {
        sql += "ObjectID,";
        select += "rowid,";
    }
    if (copy_from_date) {
        sql += "gdb_from_date,";
        select += "gdb_from_date,";
    }
    // Both lists end in a comma: "A","B", becomes "A","B") in the first, and in the second the
    // comma turns into the space before "from".
    sql.back() = ')';
    select.back() = ' ';
    sql += select + "from " + quote_identifier(name);
    // Without tracking only the current row of an object is wanted, so closed versions are not
    // copied: of (100, 200) and (200, open) the second survives.
    if (!change_tracked && !archive.empty())
        sql += " where " + quote_identifier(name) + ".gdb_to_date = julianday('9999-12-31 23:59:59')";

    // The fixed time is cleared on both ways out, because it is set on the connection and would
    // otherwise apply to statements that follow.
    database.connection.set_fixed_transaction_time(copy_time);
    try {
        database.prepare_sql(sql)->execute();
    } catch (...) {
        database.connection.clear_fixed_transaction_time();
        throw;
    }
    database.connection.clear_fixed_transaction_time();

    // The original goes only after the copy has been filled, and has to be gone before the copy
    // can take its name.
    delete_table(database, name);
    rename_table(database, temporary, name);
    // Index names are unique in an SQLite database, so the indexes wait until the original's have
    // gone with it; they are also created on the final table name.
    for (const Index_definition& index : indexes)
        create_index(database, name, index, change_tracked);
}

void alter_fields(const Schema_access& database, const std::string& table_name,
    const std::vector<Field_definition>& fields_to_add, const std::vector<Index_definition>& indexes_to_create,
    const std::vector<Index_definition>& indexes_to_drop, bool change_tracked)
{
    // Tested before anything is changed. Dropping and creating indexes on a tracked table is still
    // allowed.
    if (!fields_to_add.empty() && change_tracked)
        raise<Cannot_update_schema_if_change_tracking_exception>();
    auto registration = prepare_column_registration(database);
    for (const Field_definition& field : fields_to_add) {
        std::string clause;
        column_definition(field, change_tracked, clause);
        database.prepare_sql("alter table " + quote_identifier(table_name) + " add column " + clause)->execute();
        register_column(*registration, unquote_identifier(table_name), field, -1);
    }
    // Dropped before the new ones are made, so one call can replace an index by another of the
    // same name.
    for (const Index_definition& index : indexes_to_drop)
        drop_index(database, table_name, index);
    for (const Index_definition& index : indexes_to_create)
        create_index(database, table_name, index, change_tracked);
}

} // namespace Vexa_runtimecore::Geodatabase
