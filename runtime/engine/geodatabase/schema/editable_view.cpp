/*
 * Builds and removes, as SQL text run on the database, the view that shows a tracked table's
 * current rows and the INSTEAD OF triggers that turn an edit of the view into row versions. A
 * version is current while its to-date is open_end_date; an edit closes it at
 * gdb_transaction_time() and an update then adds the next one. The view has to exist before its
 * triggers. gdb_transaction_time and Next_RowID are not part of SQLite, so the connection that
 * runs an edit must supply them.
 */
#include "geodatabase/schema/editable_view.h"

#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/names/change_tracking_names.h"
#include "geodatabase/names/derived_names.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/schema/schema_objects.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr std::int64_t release_with_current_update_trigger = 103003;
constexpr std::int64_t last_release_with_old_update_trigger = 103001;

void run(const Schema_access& database, const std::string& sql)
{
    database.prepare_sql(sql)->execute();
}

// Leaves a trailing comma after the last name, so the callers can append the two date columns
// directly.
std::string field_list(const Table_definition& definition)
{
    std::string list;
    for (const auto& f : definition.fields())
        list += quote_identifier(f.name()) + ",";
    return list;
}

} // namespace

void create_editable_view(const Schema_access& database, const Table_definition& definition)
{
    const std::string table = definition.name();
    std::string sql = "create view " + quote_identifier(editable_view_name(table)) + " as select ";
    for (const auto& f : definition.fields())
        if (!is_archive_field_name(f.name()))
            sql += quote_identifier(f.name()) + ",";
    // Turns the comma after the last column into the space before "from".
    sql.back() = ' ';
    sql += "from " + quote_identifier(table) + " where " + to_date_column + " = " + open_end_date;
    run(database, sql);
}

void create_insert_trigger(const Schema_access& database, const Table_definition& definition)
{
    const std::string view = editable_view_name(definition.name());
    if (schema_object_exists(database, "trigger", view + "_insert"))
        return;
    const std::string table = quote_identifier(definition.name());
    std::string sql = "create trigger " + quote_identifier(view + "_insert") + " instead of insert on "
        + quote_identifier(view) + " begin insert into " + table + " (";
    sql += field_list(definition);
    sql += std::string(from_date_column) + "," + to_date_column + ")" + " VALUES(";
    // The values follow the order of field_list, since the statement pairs them with its columns
    // by position. An object id given by the caller is kept; only a null one calls Next_RowID.
    for (const auto& f : definition.fields()) {
        const std::string name = quote_identifier(f.name());
        // Next_RowID receives the table's name as text: SQLite reads a
        // double-quoted name that names no column there as a string.
        if (f.type() == Value_type::object_id)
            sql += "IFNULL(NEW." + name + ", Next_RowID(NULL, " + table + ")),";
        else
            sql += "NEW." + name + ",";
    }
    sql += std::string("gdb_transaction_time(),") + open_end_date + ")" + "; end;";
    run(database, sql);
}

// The first statement closes the open version, the second writes the new one. Object 7 valid from
// 100 and updated at 200 becomes (100, 200) and (200, open). A second update at 200 cannot close
// (200, open), because the unique index on object id and to-date already holds (7, 200); "or
// ignore" leaves that row and "replace" then overwrites it, so one transaction time yields one
// version.
void create_update_trigger(const Schema_access& database, const Table_definition& definition)
{
    const std::string view = editable_view_name(definition.name());
    if (schema_object_exists(database, "trigger", view + "_update"))
        return;
    const std::string table = quote_identifier(definition.name());
    const std::string key = quote_identifier(definition.field_name_of_type(Value_type::object_id));
    const std::string open = open_end_date;
    std::string sql = "create trigger " + quote_identifier(view + "_update") + " instead of update on "
        + quote_identifier(view) + " begin update or ignore " + table;
    sql += std::string(" set ") + to_date_column + " = gdb_transaction_time()";
    // The dates are floating-point day numbers, so the open end is matched within a millionth of a
    // day, under a tenth of a second, instead of exactly.
    sql += " where " + key + " = OLD." + key + " and " + to_date_column + " between (" + open + " - 0.000001 ) and ("
        + open + " +  0.000001)";
    sql += "; replace into " + table + " (";
    sql += field_list(definition);
    sql += std::string(from_date_column) + "," + to_date_column + ")" + " VALUES(";
    for (const auto& f : definition.fields()) {
        // Both ids identify the object across its versions, so values an edit gives for them are
        // disregarded.
        const bool keep_old = f.type() == Value_type::object_id || f.type() == Value_type::global_id;
        sql += (keep_old ? "OLD." : "NEW.") + quote_identifier(f.name()) + ",";
    }
    // The new version starts where the latest closed one ended, which leaves no gap. This has to
    // be read after the first statement has closed the old version.
    sql += std::string("(select max(") + to_date_column + ") from " + table + " where " + key + " = OLD." + key
        + " and " + to_date_column + " < " + open;
    sql += ")," + open + ");end;";
    run(database, sql);
}

void create_delete_trigger(const Schema_access& database, const Table_definition& definition)
{
    const std::string view = editable_view_name(definition.name());
    if (schema_object_exists(database, "trigger", view + "_delete"))
        return;
    const std::string table = quote_identifier(definition.name());
    const std::string key = quote_identifier(definition.field_name_of_type(Value_type::object_id));
    const std::string open = open_end_date;
    std::string sql = "create trigger " + quote_identifier(view + "_delete") + " instead of delete on "
        + quote_identifier(view) + " begin ";
    // A version that began at this same transaction time is removed outright. This must come
    // first: with (100, 200) and (200, open) stored for one object, closing the second at 200
    // would collide with the first in the unique index on object id and to-date. After the removal
    // the update below finds no open version.
    sql += "delete from " + table + " where " + key + "= OLD." + key + " AND " + from_date_column
        + " between ( gdb_transaction_time() - 0.000001 ) and ( gdb_transaction_time() + 0.000001 );";
    sql += "update " + table + " set " + to_date_column + " = gdb_transaction_time() where " + key + " = OLD." + key
        + " and " + to_date_column + " between (" + open + " - 0.000001 ) and (" + open + " +  0.000001)";
    sql += "; end;";
    run(database, sql);
}

void drop_trigger(const Schema_access& database, const std::string& trigger_name)
{
    run(database, "drop trigger if exists " + quote_identifier(trigger_name));
}

void drop_editable_view(const Schema_access& database, const std::string& table_name)
{
    const std::string view = editable_view_name(table_name);
    run(database, "drop view if exists " + quote_identifier(view));
    auto triggers = database.create_select("select name from sqlite_master where type = 'trigger' and tbl_name = ?");
    triggers->bind_string(1, unquote_identifier(view));
    std::vector<std::string> names;
    while (triggers->next_row())
        names.push_back(column_text(*triggers, "name"));
    triggers.reset();
    for (const auto& name : names)
        if (name == view + "_delete" || name == view + "_update" || name == view + "_insert")
            drop_trigger(database, name);
}

void install_change_tracking(const Schema_access& database, const Table_definition& definition)
{
    // The old view goes first, because creating it again would fail and the trigger functions
    // return early when they find their trigger. The view then precedes the triggers, which SQLite
    // attaches to an existing view.
    drop_editable_view(database, definition.name());
    create_editable_view(database, definition);
    create_insert_trigger(database, definition);
    create_update_trigger(database, definition);
    create_delete_trigger(database, definition);
}

void upgrade_editable_view_triggers(
    const Schema_access& database, const Table_names& tables, const Definition_reader& read)
{
    for (const auto& name : tables) {
        const std::string view = editable_view_name(name);
        auto exists = database.create_select("select 1 from sqlite_master where (type = 'table' or type = 'view') "
                                             "and name = ? collate nocase");
        exists->bind_string(1, unquote_identifier(view));
        if (!exists->next_row())
            continue;
        exists.reset();
        // create_update_trigger does nothing while the trigger exists, so the old one is dropped
        // first; the insert and delete triggers stay as they are.
        drop_trigger(database, view + "_update");
        create_update_trigger(database, read(name));
    }
}

bool upgrade_update_triggers_of_old_release(
    const Schema_access& database, const Table_names& tables, const Definition_reader& read)
{
    auto version = database.create_select("select release from gdb_version");
    if (!version->next_row() || column_integer(*version, "release") > last_release_with_old_update_trigger)
        return false;
    version.reset();
    upgrade_editable_view_triggers(database, tables, read);
    // Recorded last, so an upgrade that throws leaves the old release in place and is tried again
    // on the next call.
    run(database, "update gdb_version set release = " + std::to_string(release_with_current_update_trigger));
    return true;
}

} // namespace Vexa_runtimecore::Geodatabase
