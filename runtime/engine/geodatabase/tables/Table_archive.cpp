// The history of a change-tracked table: which rows were inserted, updated
// or deleted since a moment, rolling edits back, and the upkeep the
// feature-service cache and sync need. Every version of a row is kept with
// the span it was valid (gdb_from_date to gdb_to_date, Julian days); the
// current version ends at the open end.
#include "geodatabase/tables/Table.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/database/catalog_items.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/schema/stored_schema.h"
#include "geodatabase/tables/Attachment_manager_.h"
#include "geodatabase/tables/table_lookup.h"
#include "geodatabase/values/Bound_row_value.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr char from_date[] = "gdb_from_date";
constexpr char to_date[] = "gdb_to_date";
// An SQL expression, not a value: it is spliced into statements and worked out by SQLite. A
// version whose gdb_to_date equals it is the current one, so comparing with = or < tells current
// versions from ended ones.
constexpr char open_end[] = "julianday('9999-12-31 23:59:59')";

double julian_day(Common::Date_time moment)
{
    // 86400000 milliseconds make a day, and a count of zero gives 2440587.5, the Julian day of
    // 1970-01-01 00:00. 43200000 milliseconds add half a day: 2440588.0.
    return static_cast<double>(moment.milliseconds()) / 86400000.0 + 2440587.5;
}

// Every field read from the table aliased A, under its own name.
std::string aliased_column_list(
    const std::string& source_prefix, const std::string& alias_prefix, const Table_definition& definition)
{
    std::string list;
    for (const Field_definition& field : definition.fields()) {
        if (!list.empty())
            list += ", ";
        // The source prefix stays outside the quotes because it names a table alias; the alias
        // prefix goes inside, as part of the new column name. With A. and old$, field NAME is read
        // from A and comes out as old$NAME.
        list += source_prefix + quote_identifier(field.name()) + " AS " + quote_identifier(alias_prefix + field.name());
    }
    return list;
}

std::string prefixed_column_list(const std::string& prefix, const Table_definition& definition)
{
    std::string list;
    for (const Field_definition& field : definition.fields()) {
        if (!list.empty())
            list += ", ";
        list += quote_identifier(prefix + field.name());
    }
    return list;
}

// " or exists" / " and not exists": whether an attachment of the row
// changed since the moment bound to parameter n.
std::string attachment_changed_since(
    const std::string& table_name, const Attachment_manager_& attachments, std::int64_t parameter)
{
    // The predicate's date columns carry no table name, so inside this subselect they mean the
    // attachment table's; the outer row's key is qualified with its table name to reach past it.
    // The caller supplies the word exists in front.
    const std::string AT = attachments.attachment_table_name();
    return "(select 1 from " + quote_identifier(AT) + " where "
        + qualified_name(table_name, attachments.parent_key_field()) + " = "
        + qualified_name(AT, attachments.attachment_key_field()) + " and (" + changed_since_predicate(parameter) + "))";
}

} // namespace

// True for a version that began after the moment, or ended after it and is not current. At moment
// 100, versions 105 to open and 90 to 103 match, while 90 to open and 80 to 95 do not. One bind
// serves all uses of the numbered parameter. The text has a bare or at its top level, so callers
// put it in brackets.
std::string changed_since_predicate(std::int64_t parameter)
{
    const std::string n = std::to_string(parameter);
    return std::string(from_date) + " > ?" + n + " or (" + to_date + " > ?" + n + " and " + to_date + " < " + open_end
        + ")";
}

Guid_table::Guid_table(std::shared_ptr<Database> database, std::string name)
    : database_(std::move(database))
    , name_(std::move(name))
{ }

Guid_table::~Guid_table()
{
    // An exception leaving a destructor ends the program, so a failed drop is swallowed.
    try {
        database_->connection().execute("drop table if exists temp." + name_);
    } catch (...) {
        // Released while failing: the table goes with the connection.
    }
}

std::string create_guid_table(const std::shared_ptr<Database>& database, const std::vector<Guid>& global_ids)
{
    // An empty name tells the caller that there is no restriction by GlobalID.
    if (global_ids.empty())
        return {};
    // A fresh GUID in the name keeps apart the tables of cursors open at the same time on one
    // connection.
    const Guid guid = database->new_guid();
    const std::string name = "ids_" + bytes_to_hex(std::vector<std::uint8_t>(guid.begin(), guid.end()));
    database->prepare_sql("create temp table " + name + " (guid uuidtext)")->execute();
    const auto insert = database->prepare_sql("insert into " + name + " (guid) values (?)");
    for (const Guid& id : global_ids) {
        insert->bind_guid(1, id);
        insert->execute();
        insert->reset();
    }
    return name;
}

std::string Table::object_id_field_name() const
{
    return definition_.field_name_of_type(Value_type::object_id);
}

Common::Date_time Table::resolve_moment(Moment_kind kind, std::optional<Common::Date_time> moment)
{
    if (!definition_.is_change_tracked())
        raise<Change_tracking_not_enabled_exception>();
    // Kinds 0 to 2 are handed on as the generation number, so their numeric values must match what
    // generation_for_dataset expects.
    const auto k = static_cast<std::int8_t>(kind);
    if (k >= 0 && k <= 2)
        return Common::Date_time(live_database().generation_for_dataset(k, definition_.name()));
    if (kind == Moment_kind::given) {
        const Common::Date_time given = moment.value_or(Common::Date_time());
        if (given.milliseconds() < live_database().generation_for_dataset(2, definition_.name()))
            raise<Invalid_date_exception>();
        return given;
    }
    return Common::Date_time();
}

// Brings back, for each row, the version valid at the moment. At moment 100, a row with versions
// 90 to 105 and 105 to open loses the second and has the first reopened; a row inserted at 103
// disappears; one that ended at 104 becomes current again. The moment is resolved before a
// transaction starts, so a refused one changes nothing.
void Table::discard_edits_since(Moment_kind kind, std::optional<Common::Date_time> moment)
{
    const Common::Date_time at = resolve_moment(kind, moment);
    Database& database = live_database();
    // Begun only when the caller has none; both statements belong in one transaction, as the
    // delete alone would leave rows without a current version.
    std::unique_ptr<Sqlite_transaction> own;
    if (!database.inside_transaction()) {
        own = database.begin_transaction();
        own->begin();
    }
    const std::string T = quote_identifier(definition_.name());
    // On the table itself, not its view: no trigger may write a version.
    auto remove = database.prepare_sql("DELETE FROM " + T + " WHERE " + from_date + " >  ? ");
    remove->bind_date(1, at, true);
    remove->execute();
    // With later versions gone, what still ends after the moment was valid at it. The upper bound
    // passes over versions that are already open.
    auto reopen = database.prepare_sql("UPDATE " + T + " SET " + to_date + " = " + open_end + " where " + to_date
        + " > ?" + " AND " + to_date + " < " + open_end);
    reopen->bind_date(1, at, true);
    reopen->execute();
    if (own)
        own->commit();
}

// True only when base ids are asked for, the table has a base table and no REL_OBJECTID field of
// its own. The base's object-id name is looked up on the first such call and kept in the
// definition.
bool Table::base_mode(bool with_base_id)
{
    if (!with_base_id || definition_.base_table_name().empty() || definition_.has_field("REL_OBJECTID"))
        return false;
    if (definition_.base_object_id_field_name().empty()) {
        const Table_definition base = get_table_definition_by_name(live_database(), definition_.base_table_name());
        definition_.set_base_object_id_field_name(base.field_name_of_type(Value_type::object_id));
    }
    return true;
}

namespace {

// The select item and join that add the parent's object id to a change query. Both stay empty when
// base ids are off, so the queries append them without a test.
struct Base_parts
{
    std::string select_item;
    std::string join;
};

Base_parts base_parts(const Table_definition& definition, bool on, bool blank_after_dot)
{
    if (!on)
        return {};
    // Only the parent's current version is joined, so a parent with many versions does not
    // multiply the rows. blank_after_dot alters nothing but white space.
    return { ", " + qualified_name("Base", definition.base_object_id_field_name()) + " AS REL_OBJECTID",
        "JOIN " + quote_identifier(definition.base_table_name()) + " Base"
            + (blank_after_dot ? " ON A.REL_GLOBALID = Base. " : " ON A.REL_GLOBALID = Base.")
            + quote_identifier(definition.base_key_field_name()) + " AND Base." + to_date + " = " + open_end };
}

} // namespace

// A row counts as added when its current version began after the moment and no version begun by
// then has ended. At moment 100, id 7 with 105 to open is returned; id 8 with 90 to 105 and 105 to
// open is not, because the older version makes it an update.
Change_cursor Table::query_added_since(Moment_kind kind, std::optional<Common::Date_time> moment, bool with_base_id)
{
    const Common::Date_time at = resolve_moment(kind, moment);
    const Base_parts base = base_parts(definition_, base_mode(with_base_id), false);
    const std::string T = quote_identifier(definition_.name());
    const std::string K = quote_identifier(object_id_field_name());
    const std::string sql = "select " + aliased_column_list("A.", "", definition_) + base.select_item + " from (select "
        + K + " from " + T + " where " + from_date + " > ? AND " + to_date + " = " + open_end + " AND " + K
        + " NOT IN (select " + K + " from " + T + " where " + from_date + " <=  ? " + " AND " + to_date + " < "
        + open_end + ")) B JOIN " + T + " A on A." + K + " = " + "B." + K + " AND A." + to_date + " = " + open_end
        + base.join;
    return open_change_cursor(sql, { at, at }, Change_kind::inserted, at);
}

// Pairs the version valid at the moment with the current one, if that began later. At moment 100,
// versions 90 to 105, 105 to 110 and 110 to open give one result: old values from the first,
// current values from the third. A row deleted since has no current version and drops out.
Change_cursor Table::query_updated_since(Moment_kind kind, std::optional<Common::Date_time> moment, bool with_base_id)
{
    const Common::Date_time at = resolve_moment(kind, moment);
    const Base_parts base = base_parts(definition_, base_mode(with_base_id), true);
    const std::string T = quote_identifier(definition_.name());
    const std::string K = quote_identifier(object_id_field_name());
    // The inner where uses the old$ names defined in its own select list, which SQLite allows.
    const std::string sql = "select " + aliased_column_list("A.", "", definition_) + ", "
        + prefixed_column_list("old$", definition_) + base.select_item + " from (select "
        + aliased_column_list("", "old$", definition_) + ", " + to_date + " AS " + "old$" + to_date + ", " + from_date
        + " AS " + "old$" + from_date + " from " + T + " where " + "old$" + from_date + " <=  ?  AND ? < " + "old$"
        + to_date + ") B JOIN " + T + " A on " + "A." + K + " = " + quote_identifier("old$" + object_id_field_name())
        + " AND A." + from_date + " > ? " + " AND A." + to_date + " = " + open_end + base.join;
    return open_change_cursor(sql, { at, at, at }, Change_kind::updated, at);
}

// Groups a row's versions: the latest end must be after the moment and short of the open end, the
// earliest start not after the moment. At moment 100, versions 90 to 105 and 105 to 108 yield the
// last one; a row living only from 103 to 108 is left out.
Change_cursor Table::query_deleted_since(Moment_kind kind, std::optional<Common::Date_time> moment, bool with_base_id)
{
    const Common::Date_time at = resolve_moment(kind, moment);
    const Base_parts base = base_parts(definition_, base_mode(with_base_id), true);
    const std::string T = quote_identifier(definition_.name());
    const std::string K = quote_identifier(object_id_field_name());
    const std::string sql = "select " + aliased_column_list("A.", "", definition_) + base.select_item + " from " + T
        + " A JOIN(SELECT " + K + ", MAX(" + to_date + ") AS " + "gdb_max_to_date" + ", MIN(" + from_date + ") FROM "
        + T + " GROUP BY " + K + " HAVING " + "MAX(" + to_date + ") < " + open_end + " AND MAX(" + to_date
        + ") > ? AND MIN(" + from_date + ") <= ? " + ") B ON A." + K + " = " + "B." + K + " AND A." + to_date + " = B."
        + "gdb_max_to_date" + " AND A." + to_date + " < " + open_end + base.join;
    return open_change_cursor(sql, { at, at }, Change_kind::deleted, at);
}

// Uses the conditions of query_deleted_since, so a change to one belongs in the other too. The
// parameter is named, so its two uses share the one bind at position 1.
std::int64_t Table::count_deleted_since(Moment_kind kind, std::optional<Common::Date_time> moment)
{
    const Common::Date_time at = resolve_moment(kind, moment);
    const std::string T = quote_identifier(definition_.name());
    const std::string K = quote_identifier(object_id_field_name());
    auto command = live_database().new_command();
    command->set_sql("select count(*) from " + T + " A JOIN " + "(SELECT " + K + ", MAX(" + to_date + ") AS "
        + "gdb_max_to_date" + ", MIN(" + from_date + ")" + " FROM " + T + " GROUP BY " + K + " HAVING MAX(" + to_date
        + ") < " + open_end + " AND MAX(" + to_date + ") > :moment AND MIN(" + from_date + ") <= :moment) " + " B "
        + "ON A." + K + " = B." + K + " AND A." + to_date + " = B." + "gdb_max_to_date" + " AND A." + to_date + " < "
        + open_end);
    command->prepare(Statement_kind::select);
    command->bind_date(1, at, true);
    command->next_row();
    return command->bound_value("count(*)").get_int64();
}

bool Table::has_changes_since(Moment_kind kind, std::optional<Common::Date_time> moment)
{
    const Common::Date_time at = resolve_moment(kind, moment);
    const Schema_access access = live_database().schema_access();
    for (int change_kind = 0; change_kind <= 2; ++change_kind)
        if (archive_changes_exist(definition_, access, change_kind, at))
            return true;
    return false;
}

bool Table::has_row_changed_since_sync(std::int64_t object_id)
{
    if (!definition_.is_change_tracked())
        return false;
    Database& database = live_database();
    const std::shared_ptr<Attachment_manager_> attachments = attachment_manager();
    if (!changed_since_command_) {
        // The bracket opened here is closed when the text is set below; it holds the or conditions
        // together, as otherwise they would match rows with other ids.
        std::string sql = "select 1 from " + quote_identifier(definition_.name()) + " where "
            + quote_identifier(object_id_field_name()) + " = ?1 and (" + changed_since_predicate(2);
        // A row whose photo was replaced has changed too.
        if (attachments)
            sql += " or exists " + attachment_changed_since(definition_.name(), *attachments, 3);
        auto command = database.new_command();
        command->set_sql(sql + ")");
        command->prepare(Statement_kind::select);
        changed_since_command_ = std::move(command);
    }
    changed_since_command_->bind_int64(1, stored_id(object_id));
    changed_since_command_->bind_date(
        2, Common::Date_time(database.generation_for_dataset(0, definition_.name())), true);
    // The attachment table has a generation of its own, so its moment can differ from the rows'.
    if (attachments)
        changed_since_command_->bind_date(
            3, Common::Date_time(database.generation_for_dataset(0, attachments->attachment_table_name())), true);
    const bool changed = changed_since_command_->next_row();
    changed_since_command_->rewind();
    return changed;
}

// With -3 replaced by 41, -3 gives 41; -4 without an entry stays -4, and ids from 0 up pass
// through unchanged.
std::int64_t Table::stored_id(std::int64_t object_id) const
{
    if (object_id >= 0)
        return object_id;
    const auto replaced = id_replacements_.find(object_id);
    return replaced != id_replacements_.end() ? replaced->second : object_id;
}

bool Table::has_row(std::int64_t object_id)
{
    if (!has_row_command_) {
        auto command = live_database().new_command();
        command->set_sql("select 1 from " + quote_identifier(row_source_name()) + " where "
            + quote_identifier(object_id_field_name()) + " = ?1");
        command->prepare(Statement_kind::select);
        has_row_command_ = std::move(command);
    }
    has_row_command_->bind_int64(1, stored_id(object_id));
    const bool found = has_row_command_->next_row();
    has_row_command_->rewind();
    return found;
}

void Table::delete_all_rows()
{
    Database& database = live_database();
    // Reached before anything is deleted: a table that cannot reach its
    // attachments deletes nothing.
    const std::shared_ptr<Attachment_manager_> attachments = attachment_manager();
    database.connection().execute("delete from " + quote_identifier(definition_.name()));
    if (attachments)
        attachments->attachment_table()->delete_all_rows();
    // Links kept in a relationship table of their own go with the rows.
    for (const Relationship_class_definition& relationship : related_relationship_classes(database, definition_.name()))
        if (relationship.has_relationship_table())
            if (auto table = open_table_by_name(database, relationship.name()))
                table->delete_all_rows();
}

// With 100 acknowledged, versions 80 to 95 and 90 to open go, while 90 to 105 and 105 to open stay
// as unacknowledged edits. ids is appended to, not cleared, and can name a row of which later
// versions remain.
void Table::purge_unedited_rows(std::vector<std::int64_t>& ids)
{
    Database& database = live_database();
    const Common::Date_time acknowledged(database.generation_for_dataset(2, definition_.name()));
    const std::shared_ptr<Attachment_manager_> attachments = attachment_manager();
    const Common::Date_time attachments_acknowledged(
        attachments ? database.generation_for_dataset(2, attachments->attachment_table_name()) : 0);
    const std::string K = quote_identifier(object_id_field_name());
    std::string where = " from " + quote_identifier(definition_.name()) + " where " + from_date + " <= ?1 and ("
        + to_date + " <= ?1 or " + to_date + " = " + open_end + ")";
    // A row whose attachments hold unacknowledged edits stays with them.
    if (attachments)
        where += " and not exists " + attachment_changed_since(definition_.name(), *attachments, 2);
    // One binding and one where text serve both statements, so the ids reported are those of the
    // rows deleted.
    const auto bind = [&](Database_command& command) {
        command.bind_date(1, acknowledged, true);
        if (attachments)
            command.bind_date(2, attachments_acknowledged, true);
    };
    auto select = database.create_command("select distinct " + K + where + " order by " + K);
    bind(*select);
    while (select->next_row())
        ids.push_back(select->bound_value(object_id_field_name()).get_int64());
    // Closed first, so no read is open on the table while its rows are deleted.
    select.reset();
    auto remove = database.prepare_sql("delete" + where);
    bind(*remove);
    remove->execute();
    // After the delete, which is what leaves attachments without a parent row.
    if (attachments)
        attachments->purge_orphaned_attachments();
}

Sync_change_cursor Table::query_changes_for_sync(
    const std::vector<Guid>& global_ids, const std::vector<std::string>& field_names)
{
    const Common::Date_time at = resolve_moment(Moment_kind::last_acknowledged_upload);
    Sync_change_cursor result;
    const std::string guid_table = create_guid_table(database_, global_ids);
    // The result owns the temporary table, since the cursor reads it for as long as it is stepped.
    if (!guid_table.empty())
        result.guid_table = std::make_unique<Guid_table>(database_, guid_table);
    // The names are the caller's: quoted, so that a name cannot change the
    // statement.
    const std::string O = quote_identifier(object_id_field_name());
    // B's columns get new names, so the unqualified names in the select list and the GlobalID
    // condition refer to A.
    const std::string grouped = quote_identifier("gdb$" + object_id_field_name());
    const std::string G = quote_identifier(definition_.field_name_of_type(Value_type::global_id));
    std::string C;
    // Each name leaves a comma behind, and the last one is turned into a blank. With no names the
    // star also returns B's helper columns.
    for (const std::string& name : field_names)
        C += quote_identifier(name) + ",";
    if (C.empty())
        C = "*";
    else
        C.back() = ' ';
    const std::string T = quote_identifier(definition_.name());
    // Picks a row's last version if it began after the moment, or began earlier and ended after
    // it. At moment 100, 90 to 105 with 105 to open gives the latter; 90 to 104, a deletion, is
    // returned; 90 to open is not.
    std::string sql = "SELECT " + C + " FROM " + T + " A JOIN" + " (SELECT  " + O + " AS " + grouped + ", MAX("
        + from_date + ") AS " + "gdb_max_from_date" + ", MAX(" + to_date + ") AS " + "gdb_max_to_date" + " FROM " + T
        + " GROUP BY " + grouped + " HAVING " + "gdb_max_from_date" + " > ? " + "  OR (" + "gdb_max_from_date"
        + " <= ? AND (" + "gdb_max_to_date" + " > ? AND " + "gdb_max_to_date" + " < " + open_end + "))) B" + " ON A."
        + O + " = B." + grouped + " AND A." + from_date + " = B." + "gdb_max_from_date" + " AND A." + to_date + " = B."
        + "gdb_max_to_date";
    if (!guid_table.empty())
        sql += " and " + G + " in (select guid from " + guid_table + ")";
    result.command = open_change_cursor(sql, { at, at, at }, Change_kind::updated, at).command;
    return result;
}

// Sets up the command much as execute_query does, without the search options. The sql must hold
// one plain placeholder for each entry of moments, in the same order.
Change_cursor Table::open_change_cursor(
    const std::string& sql, const std::vector<Common::Date_time>& moments, Change_kind kind, Common::Date_time moment)
{
    auto command = live_database().new_command();
    const std::string spatial_index = definition_.spatial_index_name();
    if (!spatial_index.empty())
        command->set_spatial_index_name(spatial_index);
    command->set_sql(sql);
    for (const Field_definition& field : definition_.fields()) {
        if (field.type() == Value_type::geometry) {
            command->set_geometry_spatial_ref(field.spatial_ref());
            command->set_geometry_storage(geometry_storage());
        } else if (field.type() == Value_type::global_id) {
            command->set_global_id_field(field.name());
        } else if (field.type() == Value_type::object_id) {
            command->set_object_id_field(field.name());
        }
    }
    if (definition_.has_editor_tracking())
        command->set_editor_tracking_fields(definition_.editor_field_name(), definition_.creator_field_name());
    command->prepare(Statement_kind::select);
    int parameter = 1;
    for (const Common::Date_time& at : moments)
        command->bind_date(parameter++, at, true);
    // The cursor carries the moment as a Julian day, the unit of the date columns.
    return { std::move(command), julian_day(moment), kind, definition_.name() };
}

} // namespace Vexa_runtimecore::Geodatabase
