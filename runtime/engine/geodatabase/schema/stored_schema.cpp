#include "geodatabase/schema/stored_schema.h"

#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/names/change_tracking_names.h"
#include "geodatabase/names/derived_names.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/values/Bound_row_value.h"
#include "geodatabase/values/declared_type.h"

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <locale.h>

namespace Vexa_runtimecore::Geodatabase {

namespace {

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The size inside "text(50)" or "nvarchar (255)". A size that is not a
// number, or no 32-bit one, reads as 0 (unlimited): a declared type another
// writer chose must not make the table unreadable.
std::int32_t declared_length(const std::string& declared)
{
    const auto open = declared.find('(');
    const auto close = declared.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return 0;
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
    // "nvarchar(255)" gives "255" and so 255; "text(max)" has no digits, so end stays at the start
    // and the result is 0.
    const std::string inside = declared.substr(open + 1, close - open - 1);
    char* end = nullptr;
    // strtoll_l sets errno only on failure, so an old ERANGE has to be cleared first.
    errno = 0;
    const long long value = strtoll_l(inside.c_str(), &end, 10, c_locale);
    if (end == inside.c_str() || errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return 0;
    return static_cast<std::int32_t>(value);
}

// The newest start shows the last insert or update, the newest end the last delete. The open end
// is left out, as it would otherwise exceed the real dates: with starts up to 100 and a version
// closed at 120, the answer is 120.
std::string last_write_time_query(const std::string& table)
{
    const std::string quoted = quote_identifier(table);
    return "select max(gdb_date) as last_write_time from (select max(gdb_from_date) as gdb_date from " + quoted
        + " union select max(gdb_to_date) as gdb_date from " + quoted + " where gdb_to_date < " + open_end_date + ")";
}

std::optional<Common::Date_time> last_write_time(const Schema_access& database, const std::string& table)
{
    auto command = database.create_select(last_write_time_query(table));
    if (!command->next_row())
        return std::nullopt;
    // max() gives one row even for an empty table, with a null in it, so having a row is not
    // enough.
    auto& value = command->bound_value("last_write_time");
    if (value.is_null())
        return std::nullopt;
    return command->get_date(0);
}

} // namespace

std::vector<Field_definition> read_fields(const Schema_access& database, const std::string& table_name)
{
    std::vector<Field_definition> fields;
    auto info = database.create_select("PRAGMA table_info(" + quote_identifier(table_name) + ");");
    while (info->next_row()) {
        const std::string name = column_text(*info, "name");
        const std::string declared = column_text(*info, "type");
        Value_type type = declared_type_to_value_type(declared);
        // The pk column counts from 1 within the primary key, so 1 is its first or only column. A
        // text key keeps its own type.
        if (column_integer(*info, "pk") == 1
            && (type == Value_type::int16 || type == Value_type::int32 || type == Value_type::int64))
            type = Value_type::object_id;
        Field_definition field(name, type, 0);
        if (type == Value_type::string)
            field.set_length(declared_length(declared));
        else if (database.is_geopackage() && lower(declared) == "date")
            field.set_length(10);
        if (type != Value_type::object_id && type != Value_type::global_id)
            field.set_nullable(column_integer(*info, "notnull") == 0);
        if (type == Value_type::geometry) {
            // A geometry column in a virtual table gets kind 0; read_indexes hands that on to
            // build the spatial index table's name.
            auto is_virtual
                = database.create_select("SELECT 1 FROM sqlite_master WHERE name = ? collate nocase and type = 'table' "
                                         "AND SQL LIKE 'CREATE VIRTUAL TABLE%'");
            is_virtual->bind_string(1, table_name);
            if (is_virtual->next_row())
                field.set_spatial_index_kind(0);
        }
        if (!is_archive_field_name(name))
            fields.push_back(std::move(field));
    }
    return fields;
}

std::vector<Index_definition> read_indexes(
    const Schema_access& database, const std::string& table_name, const std::vector<Field_definition>& fields)
{
    std::string geometry;
    std::uint16_t kind = 1;
    std::string object_id;
    for (const auto& f : fields) {
        if (f.type() == Value_type::geometry) {
            geometry = f.name();
            kind = f.spatial_index_kind();
        } else if (f.type() == Value_type::object_id) {
            object_id = f.name();
        }
    }
    std::vector<Index_definition> indexes;
    auto list = database.create_select("PRAGMA index_list(" + quote_identifier(table_name) + ");");
    while (list->next_row()) {
        const std::string name = column_text(*list, "name");
        // SQLite names the indexes behind UNIQUE and PRIMARY KEY constraints this way; they come
        // with the table and are not separate definitions.
        if (name.rfind("sqlite_autoindex_", 0) == 0)
            continue;
        Index_definition index;
        index.kind = column_integer(*list, "unique") != 0 ? Index_kind::unique : Index_kind::plain;
        index.name = name;
        bool has_id = false;
        bool archive_index = false;
        auto info = database.create_select("PRAGMA index_info(" + quote_identifier(name) + ");");
        while (info->next_row()) {
            const std::string column = column_text(*info, "name");
            // An archive column after the object id marks an index of change tracking, such as
            // (ObjectID, gdb_from_date), which is left out. An index on the two dates alone ends
            // with no field names and is skipped below. An index on (Code, gdb_to_date) comes back
            // as (Code).
            if (is_archive_field_name(column)) {
                if (has_id) {
                    archive_index = true;
                    break;
                }
                continue;
            }
            if (column == object_id)
                has_id = true;
            index.field_names.push_back(column);
        }
        if (archive_index || index.field_names.empty())
            continue;
        // An index on the object id alone is reported as the primary key, whether it is unique or
        // not.
        if (has_id && index.field_names.size() == 1)
            index.kind = Index_kind::primary_key;
        indexes.push_back(std::move(index));
    }
    if (geometry.empty())
        return indexes;
    const std::string spatial = spatial_index_table_name(table_name, geometry, kind);
    // A table with the index's name settles the matter; st_geometry_columns is asked only without
    // one.
    auto table
        = database.create_select("SELECT name FROM sqlite_master WHERE name = ? collate nocase AND Type = 'table';");
    table->bind_string(1, unquote_identifier(spatial));
    if (table->next_row()) {
        indexes.push_back({ Index_kind::spatial, spatial, { geometry } });
        return indexes;
    }
    // Checked first because a select from a table that does not exist fails when it is prepared.
    auto has_columns = database.create_select(
        "select 1 from sqlite_master where type = 'table' and name = 'st_geometry_columns' collate nocase");
    if (!has_columns->next_row())
        return indexes;
    auto type = database.create_select("SELECT \"spatial_index_type\" FROM \"st_geometry_columns\" where "
                                       "\"f_table_name\" = ? collate nocase");
    type->bind_string(1, table_name);
    if (type->next_row() && column_text(*type, "spatial_index_type") == "VIRTUALXY")
        indexes.push_back({ Index_kind::spatial, "VIRTUALXY", { geometry } });
    return indexes;
}

std::vector<Field_definition> read_archive_fields(const Schema_access& database, const std::string& table_name)
{
    std::vector<Field_definition> fields;
    auto info = database.create_select("PRAGMA table_info(" + quote_identifier(table_name) + ");");
    while (info->next_row()) {
        const std::string name = column_text(*info, "name");
        if (is_archive_field_name(name))
            fields.emplace_back(name, declared_type_to_value_type(column_text(*info, "type")), 0);
    }
    return fields;
}

std::vector<std::string> editable_view_tables(const Schema_access& database)
{
    std::vector<std::string> names;
    // An underscore stands for any character in LIKE, hence the escape. LIKE also ignores ASCII
    // case, so "Roads_EVW" matches too, and cutting four characters yields "Roads".
    auto views = database.create_select(
        "select name from sqlite_master where name like '%\\_evw' escape '\\' and type = 'view'");
    while (views->next_row()) {
        const std::string name = column_text(*views, "name");
        names.push_back(name.substr(0, name.size() - 4));
    }
    return names;
}

Common::Date_time table_last_write_time(const Schema_access& database, const std::string& table_name)
{
    return last_write_time(database, table_name).value_or(Common::Date_time(0));
}

Common::Date_time database_last_write_time(const Schema_access& database)
{
    std::int64_t result = 0;
    for (const auto& table : editable_view_tables(database)) {
        const auto time = last_write_time(database, table);
        if (time && time->milliseconds() > result)
            result = time->milliseconds();
    }
    return Common::Date_time(result);
}

// Examples for moment 150, with versions written as (from, to): an object with only (200, open)
// counts as inserted, one with (100, 200) and (200, open) as updated, and one with (100, 200)
// alone as deleted. An object both created and deleted after 150 appears under none of the three
// kinds.
bool archive_changes_exist(
    const Table_definition& definition, const Schema_access& database, int kind, Common::Date_time moment)
{
    if (!definition.is_change_tracked())
        return false;
    const std::string t = quote_identifier(definition.name());
    const std::string o = quote_identifier(definition.field_name_of_type(Value_type::object_id));
    const std::string f = from_date_column;
    const std::string e = to_date_column;
    const std::string x = "gdb_max_to_date";
    const std::string open = open_end_date;
    std::string sql;
    if (kind == 0) {
        // Objects that already had a closed version starting by the moment are excluded, since
        // their later open version comes from an update.
        const std::string inner = "select " + o + " from " + t + " where " + f + " <=  ? AND " + e + " < " + open;
        const std::string middle = "select " + o + " from " + t + " where " + f + " > ? " + " AND " + e + " = " + open
            + " AND " + o + " NOT IN (" + inner + ")";
        sql = "select 1 from (" + middle + ") B" + " JOIN " + t + " A " + " ON A." + o + " = " + "B." + o + " AND A."
            + e + " = " + open;
    } else if (kind == 1) {
        const std::string middle = "select " + o + " from " + t + " where " + f + " <= ? AND ? < " + e;
        sql = "select 1 from (" + middle + ") B " + " JOIN " + t + " A " + " ON A." + o + " = " + "B." + o + " AND A."
            + f + " > ? " + " AND A." + e + " = " + open;
    } else if (kind == 2) {
        // The grouping gives each object's last end and first start: it must have existed by the
        // moment and have ended after it, with no open version left.
        const std::string middle = "select " + o + ", max(" + e + ") AS " + x + ", min(" + f + ")" + " from " + t
            + " group by " + o + " having max(" + e + ") < " + open + " AND " + x + " > ? " + " AND min(" + f
            + ") <= ? ";
        sql = "select 1 FROM " + t + " A JOIN(" + middle + ") B " + " ON A." + o + " = " + "B." + o + " AND A." + e
            + " = B." + x + " AND A." + e + " < " + open;
    }
    auto command = database.create_select(sql);
    // Each question mark in the text takes the same moment, and the text for kind 1 has one more
    // than the others.
    const int parameters = kind == 1 ? 3 : 2;
    for (int i = 1; i <= parameters; ++i)
        command->bind_date(i, moment, true);
    return command->next_row();
}

} // namespace Vexa_runtimecore::Geodatabase
