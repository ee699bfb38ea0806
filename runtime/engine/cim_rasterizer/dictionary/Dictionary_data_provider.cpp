/*
 * Answers look-ups in a dictionary file by building SQL text, preparing it through
 * Dictionary_database and collecting the results as strings. The item and filtered look-ups meet
 * in lookup, which has checked_column confirm both column names before they enter the SQL, while
 * the value is bound. open must succeed before a query can find anything, and it drops the column
 * names remembered from an earlier file. Failed queries and queries without a match look alike to
 * the caller: no text or no rows.
 */
#include "cim_rasterizer/dictionary/Dictionary_data_provider.h"

#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"

#include <algorithm>
#include <cstdio>

namespace Vexa_runtimecore::Cim_rule_engine {

namespace {

// The file name without folders and without its last extension; both
// separators count, wherever the file was made.
std::string name_of(const std::string& path)
{
    // The folders are cut off first, so that a dot in a folder name cannot shorten the result:
    // "v1.2/items" gives "items", and "sets\a.b.dat" gives "a.b".
    const std::size_t separator = path.find_last_of("/\\");
    std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

// The database object exists from construction on, so database() can be used before open; prepare
// then returns none.
Dictionary_data_provider::Dictionary_data_provider()
    : version_(unknown_version)
    , database_(std::make_shared<Dictionary_database>())
{ }

Dictionary_data_provider::~Dictionary_data_provider() = default;

bool Dictionary_data_provider::open(const std::string& path)
{
    path_ = path;
    name_ = name_of(path);
    // Column names belong to one file; names kept from the previous one would let checked_column
    // accept columns the new file lacks.
    columns_.clear();
    open_ = database_->open(path);
    if (!open_) {
        std::fprintf(stderr, "Could not find or open Sqlite database %s\n", path.c_str());
        return false;
    }
    std::string version;
    // The result is not tested because a failed prepare, a missing row and a null all leave the
    // text empty, which is checked next.
    database_->query_text(version, "SELECT Version FROM DatabaseVersion");
    if (version.empty())
        std::fputs("Database is possibly corrupt. Could not determine version string\n", stderr);
    else
        version_ = version;
    return true;
}

std::string Dictionary_data_provider::checked_column(const std::string& table, const std::string& column)
{
    // The column list is read once per table and kept, even when it is empty, until the next open.
    auto known = columns_.find(table);
    if (known == columns_.end()) {
        std::vector<std::string> names;
        database_->get_column_names(names, table);
        known = columns_.emplace(table, std::move(names)).first;
    }
    // A caller may pass the name already quoted; the table's list holds bare names, so the quotes
    // go before comparing.
    const std::string bare
        = Geodatabase::is_quoted_identifier(column) ? Geodatabase::unquote_identifier(column) : column;
    const auto& names = known->second;
    const auto found = std::find_if(
        names.begin(), names.end(), [&](const std::string& name) { return Geodatabase::equal_nocase(name, bare); });
    // The table's own spelling is returned, not the caller's. "key" and "KEY" therefore produce
    // the same SQL and share one cached statement.
    return found == names.end() ? std::string() : Geodatabase::quote_identifier(*found);
}

std::string Dictionary_data_provider::lookup_value(const std::string& value, const std::string& column)
{
    if (column.empty() || value.empty())
        return {};
    return lookup("ITEMS", column, "NAME", ":value", value);
}

std::vector<std::string> Dictionary_data_provider::get_label_rule(const std::string& label_id)
{
    const auto statement
        = database_->prepare("SELECT Symbol, Expression, Placement FROM LabelRules WHERE ID = :label_id", true);
    std::vector<Row> rows;
    // Two rows with the same ID count as no rule, since nothing tells which one is meant. The row
    // keeps the SELECT's order, and Symbol_dictionary reads it by position: 0 Symbol, 1
    // Expression, 2 Placement.
    if (!statement || !statement->bind_text(":label_id", label_id) || !database_->read_rows(rows, *statement)
        || rows.size() != 1)
        return {};
    return std::move(rows.front());
}

std::string Dictionary_data_provider::lookup_filtered_value(const std::string& column, const std::string& table,
    const std::string& filter_column, const std::string& filter_value)
{
    if (column.empty() || table.empty())
        return {};
    return lookup(table, column, filter_column, ":filter_value", filter_value);
}

std::string Dictionary_data_provider::lookup(const std::string& table, const std::string& column,
    const std::string& filter_column, const char* parameter, const std::string& value)
{
    const std::string selected = checked_column(table, column);
    const std::string filter = checked_column(table, filter_column);
    if (selected.empty() || filter.empty())
        return {};
    // Only the value varies between calls with the same names, so they reuse one cached statement.
    // Looking up "Key" by name gives SELECT Key FROM ITEMS WHERE NAME = :value, with the names
    // quoted.
    const auto statement = database_->prepare(
        "SELECT " + selected + " FROM " + Geodatabase::quote_identifier(table) + " WHERE " + filter + " = " + parameter,
        true);
    std::string result;
    if (statement && statement->bind_text(parameter, value))
        database_->read_text(result, *statement, 0);
    return result;
}

std::vector<Dictionary_data_provider::Row> Dictionary_data_provider::query_rows(const std::string& sql)
{
    std::vector<Row> rows;
    if (const auto statement = database_->prepare(sql, true))
        database_->read_rows(rows, *statement);
    return rows;
}

void Dictionary_data_provider::get_field_names(std::vector<std::string>& out)
{
    database_->get_column_names(out, "ITEMS");
}

void Dictionary_data_provider::get_names_where(const std::string& where_clause, std::vector<std::string>& out)
{
    // Reading a column appends, so the list is emptied first; a clause that SQLite refuses then
    // leaves it empty.
    out.clear();
    database_->query_column(out, "SELECT NAME FROM ITEMS " + where_clause);
}

void Dictionary_data_provider::get_distinct_values(const std::string& column_or_query, std::vector<std::string>& out)
{
    std::string query;
    // Text without an upper-case "SELECT " is taken as a column name, and an unknown column leaves
    // out as it was.
    if (column_or_query.find("SELECT ") == std::string::npos) {
        const std::string column = checked_column("ITEMS", column_or_query);
        if (column.empty())
            return;
        query = "SELECT DISTINCT " + column + " FROM ITEMS";
    } else {
        // "SELECT NAME FROM ITEMS" becomes "SELECT DISTINCT NAME FROM ITEMS"; a query with
        // "DISTINCT " already at offset 7 is left alone.
        query = column_or_query;
        // The text holds "SELECT ", so it has at least 7 characters.
        if (query.compare(7, 9, "DISTINCT ") != 0)
            query.insert(7, "DISTINCT ");
    }
    database_->query_column(out, query);
}

} // namespace Vexa_runtimecore::Cim_rule_engine
