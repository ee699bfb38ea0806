/*
 * Compares the metadata tables of a GeoPackage schema with the definitions in
 * gpkg_expected_tables() and writes each difference found as a line of report_. run() drives the
 * work: find_tables() fills present_, the table checks then go over the tables marked there, and
 * the schema checks follow for foreign key values, integrity and table contents. find_tables() has
 * to come first, because the later steps consult present_ to decide what to query. Findings and
 * failures travel apart: a finding goes through add() and the run continues, while a nonzero
 * SQLite code ends it at once, with failed_step telling the caller where.
 */
#include "geodatabase/sql/Gpkg_metadata_check.h"

#include "geodatabase/sql/gpkg_expected_schema.h"
#include "geodatabase/sql/sql_probes.h"
#include "geodatabase/sql/text16.h"

#include "common/text/utf_text.h"

#include <sqlite3.h>

#include <vector>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// These numbers leave run() through failed_step, so they are visible to the caller and are not
// positions in the check lists; no step has the value 5.
enum Step {
    lookup_step = 1,
    columns_step = 2,
    foreign_keys_step = 3,
    unique_step = 4,
    foreign_key_values_step = 6,
    integrity_step = 7,
    references_step = 8,
    contents_step = 9,
    extensions_step = 10,
    geometry_columns_step = 11
};

// Positions in gpkg_expected_tables(), and so also in present_, which is filled in the same order.
// Reordering the expected tables means changing these with them, or a check would be gated on the
// wrong table.
constexpr std::size_t spatial_ref_sys_index = 1;
constexpr std::size_t contents_index = 2;
constexpr std::size_t extensions_index = 3;
constexpr std::size_t geometry_columns_index = 0;

// SQLite's own comparison, which folds ASCII letters only, so names match here as SQLite matches
// identifiers and without regard to the locale.
bool same_without_case(const std::string& a, const char* b)
{
    return sqlite3_stricmp(a.c_str(), b) == 0;
}

// A default as table_info shows it, without its quotes: "'x'", "\"x\"",
// "`x`" and "[x]" give x, a doubled closing character inside one.
std::string unquoted(const std::string& value)
{
    // front() below needs at least one character.
    if (value.empty())
        return value;
    // Only a bracket closes with a different character; the other three quotes close with
    // themselves.
    const char open = value.front();
    const char close = open == '[' ? ']' : open;
    // A bare default such as 0 or a function call has no quotes to remove and comes back
    // unchanged.
    if (open != '\'' && open != '"' && open != '`' && open != '[')
        return value;
    std::string text;
    for (std::size_t i = 1; i < value.size(); ++i) {
        if (value[i] != close) {
            text.push_back(value[i]);
            continue;
        }
        // A doubled closing character stands for one and does not end the text: for 'it''s' the
        // first inner quote sees the second, one quote is pushed, the extra ++i skips its twin,
        // and the result is it's.
        if (i + 1 < value.size() && value[i + 1] == close) {
            text.push_back(close);
            ++i;
            continue;
        }
        // A single closing character ends the value, and whatever follows it is dropped.
        break;
    }
    return text;
}

// The names are separated by a comma without a blank, so a and b give "a,b"; both UNIQUE lines of
// the report use this form.
std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + name;
    return text;
}

// Builds the key text for found and for required keys alike, so both kinds of report line show a
// key in the same shape.
std::string foreign_key_text(const std::string& from, const std::string& table, const std::string& to)
{
    return "FOREIGN KEY (" + from + ") REFERENCES " + table + " (" + to + ")";
}

} // namespace

std::string in_quotes(const std::string& name)
{
    return "\"" + name + "\"";
}

std::string column_string(sqlite3_stmt* statement, int column)
{
    // The text must be fetched before its size: sqlite3_column_text may convert the value to
    // UTF-8, and sqlite3_column_bytes then gives the length of that converted form. Passing the
    // length also keeps text that contains a zero byte whole.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr ? std::string()
                           : std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// The connection is kept as a plain pointer and is not closed here, so it has to stay open for as
// long as this object runs checks.
Gpkg_metadata_check::Gpkg_metadata_check(
    sqlite3* db, std::u16string schema, std::string geometry_type_column, bool test_geometries, bool test_srs)
    : db_(db)
    , schema_(std::move(schema))
    , geometry_type_column_(std::move(geometry_type_column))
    , test_geometries_(test_geometries)
    , test_srs_(test_srs)
{ }

// failed_step has a meaning only when the result is nonzero. It is set before each step, even one
// that is then skipped for a missing table, so after a full run it holds geometry_columns_step.
// The report is never cleared, so a second run on the same object would append its lines to those
// of the first.
int Gpkg_metadata_check::run(int& failed_step)
{
    failed_step = lookup_step;
    if (const int rc = find_tables())
        return rc;
    // Each table check over every present table it applies to, in table
    // order, one check after the other.
    using Table_check = int (Gpkg_metadata_check::*)(const Expected_table&);
    // The applies test decides whether a check makes sense for a table. Without it,
    // check_unique_constraints would report a missing constraint on "()" for a table that requires
    // none, as it starts from "not satisfied".
    const struct
    {
        Table_check check;
        int step;
        bool (*applies)(const Expected_table&);
    } table_checks[] = {
        { &Gpkg_metadata_check::check_columns, columns_step, [](const Expected_table&) { return true; } },
        { &Gpkg_metadata_check::check_foreign_keys, foreign_keys_step,
            [](const Expected_table& table) { return table.foreign_key_count > 0; } },
        { &Gpkg_metadata_check::check_unique_constraints, unique_step,
            [](const Expected_table& table) { return table.unique_count > 0; } },
    };
    const Expected_table* tables = gpkg_expected_tables();
    // The check is the outer loop and the table the inner one, so the report has the column lines
    // of all tables first, then the foreign key lines, then the UNIQUE lines. Swapping the loops
    // would change the order of the report.
    for (const auto& table_check : table_checks) {
        failed_step = table_check.step;
        for (std::size_t i = 0; i < gpkg_expected_table_count; ++i)
            if (present_[i] && table_check.applies(tables[i]))
                if (const int rc = (this->*table_check.check)(tables[i]))
                    return rc;
    }
    // Then the checks of the schema's contents, each when its table is there.
    constexpr std::size_t always = gpkg_expected_table_count;
    using Schema_check = int (Gpkg_metadata_check::*)();
    // The value of always is one past the last table index, so it cannot be mistaken for a real
    // table in the needs field.
    const struct
    {
        Schema_check check;
        int step;
        std::size_t needs;
    } schema_checks[] = {
        { &Gpkg_metadata_check::check_foreign_key_values, foreign_key_values_step, always },
        { &Gpkg_metadata_check::check_integrity, integrity_step, always },
        { &Gpkg_metadata_check::check_spatial_references, references_step, spatial_ref_sys_index },
        { &Gpkg_metadata_check::check_contents, contents_step, contents_index },
        { &Gpkg_metadata_check::check_rtree_extensions, extensions_step, extensions_index },
        { &Gpkg_metadata_check::check_geometry_columns, geometry_columns_step, geometry_columns_index },
    };
    for (const auto& schema_check : schema_checks) {
        failed_step = schema_check.step;
        // The comparison with always has to come first, since it keeps that value from being used
        // as an index into present_.
        if (schema_check.needs == always || present_[schema_check.needs])
            if (const int rc = (this->*schema_check.check)())
                return rc;
    }
    // SQLITE_OK says that the checks could be carried out, not that the metadata is correct; the
    // caller has to look at report() for that.
    return SQLITE_OK;
}

// Each line is closed with its own line break, so the report ends in one and stays empty when
// nothing was found.
void Gpkg_metadata_check::add(std::string line)
{
    report_ += line;
    report_ += '\n';
}

int Gpkg_metadata_check::prepare(
    Statement& statement, const char* format, std::initializer_list<Statement_argument> arguments)
{
    return statement.prepare_formatted(db_, format, arguments);
}

int Gpkg_metadata_check::prepare_content_query(
    Statement& statement, const char* format, std::initializer_list<Statement_argument> arguments, const char* table)
{
    // A missing column is recognised by the start of SQLite's message, whose prefix "no such
    // column:" is 15 characters long, because SQLITE_ERROR alone also covers other faults such as
    // a missing table. The message belongs to the latest call on the connection, so it must be
    // read before another call is made.
    const int rc = prepare(statement, format, arguments);
    if (rc != SQLITE_ERROR || sqlite3_strnicmp(sqlite3_errmsg(db_), "no such column:", 15) != 0)
        return rc;
    // The missing column becomes a finding, and the zero below lets the run go on. Callers
    // therefore have to test statement.get() for null before stepping, as zero does not promise a
    // usable statement.
    add(std::string("Unable to examine contents of the ") + in_quotes(table) + " due to missing column or columns");
    return SQLITE_OK;
}

// Names read from result rows are UTF-8, while the lookup and schema_ use UTF-16, hence the
// conversion.
int Gpkg_metadata_check::table_exists(const std::string& table, bool& found)
{
    return tables_exist(db_, schema_, Common::utf8_to_utf16(table), found);
}

int Gpkg_metadata_check::find_tables()
{
    const Expected_table* tables = gpkg_expected_tables();
    // tables_exist takes up to three names, so the tables are looked up in groups of three. Ten
    // tables would take four calls with 3, 3, 3 and 1 names; the last passes two empty names with
    // null result pointers.
    for (std::size_t first = 0; first < gpkg_expected_table_count; first += 3) {
        std::u16string names[3];
        bool found[3] = {};
        const std::size_t count = std::min<std::size_t>(3, gpkg_expected_table_count - first);
        for (std::size_t i = 0; i < count; ++i)
            names[i] = Common::utf8_to_utf16(tables[first + i].name);
        const int rc = tables_exist(db_, schema_, names[0], found[0], names[1], count > 1 ? &found[1] : nullptr,
            names[2], count > 2 ? &found[2] : nullptr);
        if (rc != SQLITE_OK)
            return rc;
        // present_ has room for ten entries, so the list of expected tables cannot grow beyond
        // that without enlarging it.
        for (std::size_t i = 0; i < count; ++i)
            present_[first + i] = found[i];
    }
    // This is the only table whose absence is reported here. For the others, a false entry in
    // present_ just makes run() skip the checks that depend on them.
    if (!present_[spatial_ref_sys_index])
        add(std::string("Required GeoPackage table ") + in_quotes(tables[spatial_ref_sys_index].name) + " not found.");
    return SQLITE_OK;
}

int Gpkg_metadata_check::check_columns(const Expected_table& table)
{
    Statement info;
    const std::u16string table_name = Common::utf8_to_utf16(table.name);
    // The rows of table_info carry the name in column 1, then the declared type, the NOT NULL
    // flag, the default and the position in the primary key in columns 2 to 5.
    if (const int rc = prepare(info, "pragma %I.table_info(%I)", { schema_, table_name }))
        return rc;
    // One flag for each expected column, set when a row matches it; those still false after the
    // loop are the missing columns.
    std::vector<bool> matched(table.column_count, false);
    const std::string in_table = " encountered in GeoPackage table " + in_quotes(table.name);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        const std::string name = column_string(info.get(), 1);
        const std::string type = column_string(info.get(), 2);
        const bool not_null = sqlite3_column_int(info.get(), 3) != 0;
        // The presence of a default is taken from the value's type, because column_string gives an
        // empty text both for NULL and for a default of ''. In the second case has_default is true
        // and default_value is empty.
        const bool has_default = sqlite3_column_type(info.get(), 4) != SQLITE_NULL;
        const std::string default_value = unquoted(column_string(info.get(), 4));
        const int primary_key = sqlite3_column_int(info.get(), 5);
        std::size_t index = 0;
        // The search ends at column_count when no expected column has this name. Such a column
        // gets one line, and the continue below keeps expected from being read past the end of the
        // array.
        while (index < table.column_count && !same_without_case(name, table.columns[index].name))
            ++index;
        if (index == table.column_count) {
            add("Unexpected column " + in_quotes(name) + in_table);
            continue;
        }
        matched[index] = true;
        const Expected_column& expected = table.columns[index];
        // The quote after the table name opens each line's own text.
        const std::string prefix = "Column " + in_quotes(name) + " encountered in GeoPackage table \"" + table.name;
        // Types are compared without regard to case, but the defaults further down must match
        // exactly once their quotes are gone.
        if (!same_without_case(type, expected.type))
            add(prefix + "\" is expected to be type " + in_quotes(expected.type) + " but is defined as type "
                + in_quotes(type));
        if (not_null && !expected.not_null)
            add(prefix + "\" is expected to allow NULLS but disallows them");
        else if (!not_null && expected.not_null)
            add(prefix + "\" is expected to disallow NULLS but allows them");
        // "is expected have": spelled as published; do not correct.
        if (has_default && expected.default_value != nullptr && default_value != expected.default_value)
            add(prefix + "\" is expected have a default value of " + in_quotes(expected.default_value) + " but has one of "
                + in_quotes(default_value));
        else if (has_default && expected.default_value == nullptr)
            add(prefix + "\" is not expected to have a default value, but has one of " + in_quotes(default_value));
        else if (!has_default && expected.default_value != nullptr)
            add(prefix + "\" is expected have a default value of " + in_quotes(expected.default_value) + " but has none");
        // Positions count from 1, and 0 means that the column is not in the primary key. Equal
        // positions add no line. With 2 expected, a found 0 gives "is not a member", a found 1
        // gives "but has one of 1"; with 0 expected, a found 1 gives the line about a column that
        // should not be a member.
        const std::string expected_position = std::to_string(expected.primary_key);
        if (primary_key == 0 && expected.primary_key != 0)
            add(prefix + "\" is expected have a primary key position of " + expected_position
                + " but is not a member of the primary key");
        else if (primary_key != 0 && expected.primary_key != 0 && primary_key != expected.primary_key)
            add(prefix + "\" is expected have a primary key position of " + expected_position + " but has one of "
                + std::to_string(primary_key));
        else if (primary_key != 0 && expected.primary_key == 0)
            // "not is expected": spelled as published; do not correct.
            add(prefix + "\" not is expected to be a member of the primary key, but has a primary key position of "
                + std::to_string(primary_key));
        // Autoincrement is looked at only if the SQLite library reports that it was built with
        // column metadata; otherwise nothing is said about it, rather than something that was not
        // tested.
        if (expected.autoincrement && sqlite3_compileoption_used("ENABLE_COLUMN_METADATA")) {
            int autoincrement = 0;
            std::string schema;
            Common::utf16_to_utf8(schema_, schema);
            // Only a column that comes first in the primary key is worth asking about. For any
            // other, autoincrement stays 0 and the line is added without a query.
            if (primary_key == 1) {
                const int metadata = sqlite3_table_column_metadata(
                    db_, schema.c_str(), table.name, name.c_str(), nullptr, nullptr, nullptr, nullptr, &autoincrement);
                if (metadata != SQLITE_OK)
                    return metadata;
            }
            if (autoincrement == 0)
                add("Column " + in_quotes(name) + in_table + " is expected to be an autoincrement column, but is not");
        }
    }
    // The loop ends on anything other than a row, so a result that is not SQLITE_DONE is a real
    // error. It is returned before the search for missing columns, which would otherwise report
    // columns that were simply not reached.
    if (rc != SQLITE_DONE)
        return rc;
    for (std::size_t i = 0; i < table.column_count; ++i)
        if (!matched[i])
            add("Required column " + in_quotes(table.columns[i].name) + " not found in GeoPackage table "
                + in_quotes(table.name));
    return SQLITE_OK;
}

int Gpkg_metadata_check::check_foreign_keys(const Expected_table& table)
{
    Statement keys;
    if (const int rc = prepare(keys, "pragma %I.foreign_key_list(%I)", { schema_, Common::utf8_to_utf16(table.name) }))
        return rc;
    std::vector<bool> found(table.foreign_key_count, false);
    const std::string in_table = " encountered in GeoPackage table " + in_quotes(table.name);
    int rc = SQLITE_OK;
    // foreign_key_list gives one row for each column of a key, so a key over two columns is
    // compared as two separate pairs. The parent table, the child column and the parent column are
    // in columns 2 to 4, the update and delete actions in 5 and 6.
    while ((rc = sqlite3_step(keys.get())) == SQLITE_ROW) {
        const std::string parent = column_string(keys.get(), 2);
        const std::string from = column_string(keys.get(), 3);
        const std::string to = column_string(keys.get(), 4);
        const std::string key = foreign_key_text(from, parent, to);
        bool expected = false;
        for (std::size_t i = 0; i < table.foreign_key_count; ++i) {
            const Expected_foreign_key& candidate = table.foreign_keys[i];
            if (same_without_case(from, candidate.from) && same_without_case(parent, candidate.table)
                && same_without_case(to, candidate.to)) {
                // An expected key stays available after a match, so a second declaration of the
                // same key is not reported as unexpected.
                found[i] = expected = true;
                break;
            }
        }
        if (!expected) {
            add("Unexpected foreign key " + in_quotes(key) + in_table);
            continue;
        }
        // SQLite reports NO ACTION for a key declared without an ON UPDATE or ON DELETE clause, so
        // a plain declaration passes both tests.
        if (!same_without_case(column_string(keys.get(), 5), "NO ACTION"))
            add("Foreign key " + in_quotes(key) + in_table + " has an unexpected ON UPDATE action");
        if (!same_without_case(column_string(keys.get(), 6), "NO ACTION"))
            add("Foreign key " + in_quotes(key) + in_table + " has an unexpected ON DELETE action");
    }
    if (rc != SQLITE_DONE)
        return rc;
    for (std::size_t i = 0; i < table.foreign_key_count; ++i)
        if (!found[i]) {
            const Expected_foreign_key& key = table.foreign_keys[i];
            add("Required foreign key " + in_quotes(foreign_key_text(key.from, key.table, key.to))
                + " not found in GeoPackage table " + in_quotes(table.name));
        }
    return SQLITE_OK;
}

int Gpkg_metadata_check::check_unique_constraints(const Expected_table& table)
{
    Statement indexes;
    if (const int rc = prepare(indexes, "pragma %I.index_list(%I)", { schema_, Common::utf8_to_utf16(table.name) }))
        return rc;
    const auto is_primary_key_column = [&table](const std::string& name) {
        for (std::size_t i = 0; i < table.column_count; ++i)
            if (table.columns[i].primary_key != 0 && same_without_case(name, table.columns[i].name))
                return true;
        return false;
    };
    const auto is_required_column = [&table](const std::string& name) {
        for (std::size_t i = 0; i < table.unique_count; ++i)
            if (same_without_case(name, table.unique_columns[i]))
                return true;
        return false;
    };
    // A primary key can have an automatic unique index of its own, which index_list shows among
    // the others. The number of key columns is needed to recognise that index and not report it.
    std::size_t primary_key_columns = 0;
    for (std::size_t i = 0; i < table.column_count; ++i)
        primary_key_columns += table.columns[i].primary_key != 0 ? 1 : 0;
    bool satisfied = false;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(indexes.get())) == SQLITE_ROW) {
        // Column 2 of index_list is the unique flag; ordinary indexes put no constraint on the
        // data and are of no interest here.
        if (sqlite3_column_int(indexes.get(), 2) == 0)
            continue;
        Statement info;
        const std::u16string index_name = Common::utf8_to_utf16(column_string(indexes.get(), 1));
        if (const int info_rc = prepare(info, "pragma %I.index_info(%I)", { schema_, index_name }))
            return info_rc;
        std::vector<std::string> columns;
        int column_rc = SQLITE_OK;
        // Column 2 of index_info is the column name. It is NULL for an indexed expression, which
        // becomes an empty text and so matches no named column.
        while ((column_rc = sqlite3_step(info.get())) == SQLITE_ROW)
            columns.push_back(column_string(info.get(), 2));
        if (column_rc != SQLITE_DONE)
            return column_rc;
        // This is true for an empty list too, which is why both uses below compare the number of
        // columns first.
        const auto all_of = [&columns](const auto& predicate) {
            for (const std::string& column : columns)
                if (!predicate(column))
                    return false;
            return true;
        };
        // Equal size plus membership makes the order irrelevant: with a and b required, an index
        // on (b,a) satisfies the rule, while one on (a) or (a,b,c) does not. The test comes before
        // the one for the primary key, so where both have the same columns the key's index also
        // counts as the required constraint.
        if (columns.size() == table.unique_count && all_of(is_required_column)) {
            satisfied = true;
            continue;
        }
        if (columns.size() == primary_key_columns && all_of(is_primary_key_column))
            continue;
        add("Unexpected UNIQUE constraint or index on (" + joined(columns) + ") encountered in GeoPackage table "
            + in_quotes(table.name));
    }
    if (rc != SQLITE_DONE)
        return rc;
    if (!satisfied)
        add("Required UNIQUE constraint or index on ("
            + joined(std::vector<std::string>(table.unique_columns, table.unique_columns + table.unique_count))
            + ") missing from GeoPackage table " + in_quotes(table.name));
    return SQLITE_OK;
}

int Gpkg_metadata_check::check_foreign_key_values()
{
    Statement check;
    if (const int rc = prepare(check, "pragma %I.foreign_key_check", { schema_ }))
        return rc;
    int rc = SQLITE_OK;
    // The row holds the child table, the rowid and the parent table. A table without rowids has
    // NULL in the second place, which is read and shown as 0.
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW)
        add("Invalid Foreign Key value in table " + in_quotes(column_string(check.get(), 0)) + ", rowid "
            + std::to_string(sqlite3_column_int64(check.get(), 1)) + " referencing table "
            + in_quotes(column_string(check.get(), 2)));
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Gpkg_metadata_check::check_integrity()
{
    Statement check;
    if (const int rc = prepare(check, "pragma %I.integrity_check", { schema_ }))
        return rc;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        const std::string row = column_string(check.get(), 0);
        // A sound database gives the single row "ok". Anything else is a description of a problem
        // and goes into the report as it stands.
        if (row == "ok")
            break;
        add(row);
    }
    // SQLITE_ROW can only be left over from the break on "ok", so it counts as success just like
    // SQLITE_DONE.
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

int Gpkg_metadata_check::check_contents()
{
    Statement rows;
    if (const int rc = prepare_content_query(
            rows, "SELECT table_name,data_type FROM   %I.gpkg_contents ", { schema_ }, "gpkg_contents"))
        return rc;
    // An empty statement means that a column was missing; prepare_content_query has already added
    // the line for it, so the step ends without an error.
    if (rows.get() == nullptr)
        return SQLITE_OK;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const std::string table = column_string(rows.get(), 0);
        bool found = false;
        if (const int lookup = table_exists(table, found))
            return lookup;
        if (!found)
            add("Table " + in_quotes(table) + " of type " + in_quotes(column_string(rows.get(), 1))
                + " is referenced in gpkg_contents but is not found in database");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Gpkg_metadata_check::check_rtree_extensions()
{
    Statement rows;
    if (const int rc = prepare_content_query(rows,
            "SELECT table_name,column_name FROM   %I.gpkg_extensions WHERE  extension_name = 'gpkg_rtree_index'",
            { schema_ }, "gpkg_extensions"))
        return rc;
    if (rows.get() == nullptr)
        return SQLITE_OK;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const std::string table = column_string(rows.get(), 0);
        const std::string column = column_string(rows.get(), 1);
        // The index table's name is derived from the entry: table roads with column geom must have
        // a table rtree_roads_geom. Only its existence is checked, not its contents.
        const std::string index = "rtree_" + table + "_" + column;
        bool found = false;
        if (const int lookup = table_exists(index, found))
            return lookup;
        // No blank before the column's quote: as published; do not correct.
        if (!found)
            add("Table " + in_quotes(table) + " is supposed to have a spatial index table for geometry column"
                + in_quotes(column) + " but spatial index table " + in_quotes(index) + " is not found in database");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace Vexa_runtimecore::Geodatabase
