#pragma once

#include "cim_rasterizer/dictionary/Dictionary_database.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Cim_rule_engine {

// The questions a rule engine and its symbol dictionary ask of a dictionary
// file: items by name or by any column, label rules by id, and the texts of
// free queries.
//
// Values are always bound as statement parameters. Table and column names
// given by callers are checked against the table's own column list and
// written as quoted identifiers (a quoted name that matches no column would
// read as a string literal). get_names_where, get_distinct_values and
// query_rows run caller text as SQL by design: they take whole clauses and
// queries from the symbology's rules, never from feature attributes. The
// connection is read-only, so no such text can change the file.
class Dictionary_data_provider
{
public:
    using Row = Dictionary_database::Row;

    // The version until the file's own has been read.
    static constexpr const char* unknown_version = "0000000000";

    Dictionary_data_provider();
    virtual ~Dictionary_data_provider();
    Dictionary_data_provider(const Dictionary_data_provider&) = delete;
    Dictionary_data_provider& operator=(const Dictionary_data_provider&) = delete;

    // Opens the file read-only and reads its version. Writes one line to
    // standard error when the file cannot be opened (false) or has no version
    // (still open, version "0000000000").
    bool open(const std::string& path);

    // Column of the ITEMS row whose NAME is value; empty for an empty column
    // or value, an unknown column or no row.
    std::string lookup_value(const std::string& value, const std::string& column);
    // Symbol, Expression and Placement of the one LabelRules row of the id;
    // empty unless exactly one row matches.
    std::vector<std::string> get_label_rule(const std::string& label_id);
    // Column of the first row of table whose filter column equals the value.
    std::string lookup_filtered_value(const std::string& column, const std::string& table,
        const std::string& filter_column, const std::string& filter_value);
    // Every row of a query, prepared once through the cache.
    std::vector<Row> query_rows(const std::string& sql);

    // ITEMS's column names.
    virtual void get_field_names(std::vector<std::string>& out);
    // NAME of the ITEMS rows selected by the clause that follows
    // "SELECT NAME FROM ITEMS " ("WHERE ..."); out is replaced.
    virtual void get_names_where(const std::string& where_clause, std::vector<std::string>& out);
    // Distinct values of an ITEMS column, or of a whole query ("SELECT ...")
    // made DISTINCT when it is not; appended to out.
    virtual void get_distinct_values(const std::string& column_or_query, std::vector<std::string>& out);

    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    const std::string& version() const { return version_; }
    bool is_open() const { return open_; }
    Dictionary_database& database() { return *database_; }

private:
    // Column of the first row of table whose filter column equals the value,
    // bound to the named parameter.
    std::string lookup(const std::string& table, const std::string& column, const std::string& filter_column,
        const char* parameter, const std::string& value);
    // The name of one of table's columns, quoted; empty when it is none.
    std::string checked_column(const std::string& table, const std::string& column);

    std::string path_;
    std::string name_;
    std::string version_;
    std::shared_ptr<Dictionary_database> database_;
    bool open_ = false;
    // Column names by table, read at first use.
    std::map<std::string, std::vector<std::string>> columns_;
};

} // namespace Vexa_runtimecore::Cim_rule_engine
