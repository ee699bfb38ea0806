#pragma once

#include "geodatabase/sql/format_statement.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Vexa_runtimecore::Geodatabase {

class Statement;
struct Expected_table;

// One run of CheckGpkgMetadata over a schema: each check appends its lines
// to the report and answers 0 or the SQLite code that ends the run (the
// step it belongs to is the caller's). Every name read from the file
// reaches SQL quoted or bound.
class Gpkg_metadata_check
{
public:
    // The geometry-type column is the connection's (Extension_context).
    Gpkg_metadata_check(
        sqlite3* db, std::u16string schema, std::string geometry_type_column, bool test_geometries, bool test_srs);

    // The steps in order; failed_step names the one that failed.
    int run(int& failed_step);

    const std::string& report() const { return report_; }

private:
    int find_tables();
    int check_columns(const Expected_table& table);
    int check_foreign_keys(const Expected_table& table);
    int check_unique_constraints(const Expected_table& table);
    int check_foreign_key_values();
    int check_integrity();
    int check_spatial_references();
    int check_required_reference(sqlite3_stmt* row);
    int check_reference_definitions();
    int check_contents();
    int check_rtree_extensions();
    int check_geometry_columns();
    int check_geometry_values(
        const std::string& table, const std::string& column, const std::string& type_name, std::int64_t srs_id);

    // Prepares a statement of the format; a failure to prepare because a
    // column is missing adds the "Unable to examine" line for the table and
    // leaves the statement empty with 0.
    int prepare_content_query(Statement& statement, const char* format,
        std::initializer_list<Statement_argument> arguments, const char* table);
    int prepare(Statement& statement, const char* format, std::initializer_list<Statement_argument> arguments);
    int table_exists(const std::string& table, bool& found);
    void add(std::string line);

    sqlite3* db_;
    std::u16string schema_;
    std::string geometry_type_column_;
    bool test_geometries_;
    bool test_srs_;
    bool present_[10] = {};
    std::string report_;
};

// A name as the report shows it, between double quotes (never doubled).
std::string in_quotes(const std::string& name);

// The text of a result column; empty for NULL.
std::string column_string(sqlite3_stmt* statement, int column);

} // namespace Vexa_runtimecore::Geodatabase
