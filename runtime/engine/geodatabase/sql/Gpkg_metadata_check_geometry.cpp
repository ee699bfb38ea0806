// The gpkg_geometry_columns entries of a GeoPackage against the tables they
// name, and on request the geometry values of each column.

#include "geodatabase/sql/Gpkg_metadata_check.h"

#include "geodatabase/sql/text16.h"

#include "common/text/utf_text.h"

#include <sqlite3.h>

#include <cstring>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Compares the whole name without regard to case, so "Point" is accepted and "PointZ" is not. Both
// spellings of the collection type are valid.
bool is_gpkg_geometry_type_name(const std::string& name)
{
    constexpr const char* names[] = { "point", "linestring", "polygon", "multipoint", "multilinestring", "multipolygon",
        "geometrycollection", "geomcollection", "geometry" };
    for (const char* candidate : names)
        if (sqlite3_stricmp(name.c_str(), candidate) == 0)
            return true;
    return false;
}

} // namespace

// Collects the problems of each entry into one report line, so an entry with three problems still
// gives a single line. The counts over the geometry values, if requested, follow directly after
// the line of their entry.
int Gpkg_metadata_check::check_geometry_columns()
{
    Statement rows;
    if (const int rc
        = prepare_content_query(rows, "SELECT table_name,column_name,%I,z,m,srs_id FROM   %I.gpkg_geometry_columns ",
            { Common::utf8_to_utf16(geometry_type_column_), schema_ }, "gpkg_geometry_columns"))
        return rc;
    if (rows.get() == nullptr)
        return SQLITE_OK;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const std::string table = column_string(rows.get(), 0);
        const std::string column = column_string(rows.get(), 1);
        const std::string type_name = column_string(rows.get(), 2);
        // SQLite reads NULL as 0 here, so a NULL z or m code passes the range tests below.
        const std::int64_t z = sqlite3_column_int64(rows.get(), 3);
        const std::int64_t m = sqlite3_column_int64(rows.get(), 4);
        const std::int64_t srs_id = sqlite3_column_int64(rows.get(), 5);

        Statement info;
        if (const int info_rc = prepare(info, "pragma %I.table_info(%I)", { schema_, Common::utf8_to_utf16(table) }))
            return info_rc;
        bool column_found = false;
        std::string declared_type;
        int info_rc = SQLITE_OK;
        // column_found is tested before the step, so after a match no further row is read and
        // info_rc stays at SQLITE_ROW.
        while (!column_found && (info_rc = sqlite3_step(info.get())) == SQLITE_ROW) {
            if (sqlite3_stricmp(column_string(info.get(), 1).c_str(), column.c_str()) == 0) {
                column_found = true;
                declared_type = column_string(info.get(), 2);
            }
        }
        // A found column leaves SQLITE_ROW behind, which is no error; only a search that found
        // nothing has to have ended with SQLITE_DONE.
        if (!column_found && info_rc != SQLITE_DONE)
            return info_rc;
        std::vector<std::string> problems;
        if (!column_found) {
            // Tells a missing table from a missing column. If the table is missing, both problems
            // are listed, the table first.
            bool table_found = false;
            if (const int lookup = table_exists(table, table_found))
                return lookup;
            if (!table_found)
                problems.push_back("table does not exist");
            problems.push_back("column not present in table");
        }
        const bool valid_name = is_gpkg_geometry_type_name(type_name);
        // The declared type is compared only if the name is valid and the column exists. An entry
        // POINT for a column declared as "point" passes, while GEOMETRY for the same column is a
        // mismatch.
        if (!valid_name)
            problems.push_back("invalid geometry type name " + in_quotes(type_name));
        else if (column_found && sqlite3_stricmp(type_name.c_str(), declared_type.c_str()) != 0)
            problems.push_back("geometry type name " + in_quotes(type_name) + " doesn't match column declaration "
                + in_quotes(declared_type));
        if (z < 0 || z > 2)
            problems.push_back("z code should be 0, 1 or 2, but is " + std::to_string(z));
        if (m < 0 || m > 2)
            problems.push_back("m code should be 0, 1 or 2, but is " + std::to_string(m));
        if (!problems.empty()) {
            std::string line = "The gpkg_geometry_columns entry for table " + in_quotes(table) + ", column "
                + in_quotes(column) + " has the following problems: ";
            for (std::size_t i = 0; i < problems.size(); ++i)
                line += (i == 0 ? "" : ", ") + problems[i];
            add(line);
        }
        // The queries name the column and use the type name as the type to assign to, so both must
        // be good. Other problems, such as a z code of 3, do not stop the counts.
        if (test_geometries_ && column_found && valid_name)
            if (const int count_rc = check_geometry_values(table, column, type_name, srs_id))
                return count_rc;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Runs the four counts one after the other and joins those that are not zero into one line. The
// later counts take only valid shapes, so an invalid one is not counted again there, but a valid
// shape can appear in more than one of them.
int Gpkg_metadata_check::check_geometry_values(
    const std::string& table, const std::string& column, const std::string& type_name, std::int64_t srs_id)
{
    // NULL is no shape: the counts after the first read non-NULL values only.
    constexpr struct
    {
        // Each format must begin its names with "%I.%I", which the argument loop searches for. ?1
        // is always the srs_id and ?2 the type name, so a new query has to keep these numbers.
        const char* format;
        const char* problem;
    } counts[] = {
        { "SELECT COUNT(*) FROM %I.%I WHERE NOT ST_IsValid(%I)", " invalid shapes" },
        { "SELECT COUNT(*) FROM %I.%I WHERE %I IS NOT NULL AND ST_IsValid(%I) AND ST_SRID(%I) <> ?1",
            " shapes with the wrong srs_id" },
        { "SELECT COUNT(*) FROM %I.%I WHERE %I IS NOT NULL AND ST_IsValid(%I) AND "
          "GPKG_IsAssignable(?2, ST_GeometryType(%I)) = 0",
            " shapes with the wrong geometry type" },
        { "SELECT COUNT(*) FROM %I.%I WHERE %I IS NOT NULL AND ST_IsValid(%I) AND CheckGpkgGeometry(%I) IS NOT "
          "NULL AND CheckGpkgGeometry(%I) <> 'OK'",
            " shapes that violate OGC geometry assertions" },
    };
    const std::u16string table16 = Common::utf8_to_utf16(table);
    const std::u16string column16 = Common::utf8_to_utf16(column);
    std::string found;
    for (const auto& count : counts) {
        Statement statement;
        std::u16string sql;
        // The schema, the table, then the column for every further %I.
        std::vector<Statement_argument> arguments = { schema_, table16 };
        for (const char* p = std::strstr(count.format, "%I.%I") + 5; (p = std::strstr(p, "%I")) != nullptr; p += 2)
            arguments.emplace_back(column16);
        if (format_statement(sql, count.format, arguments.data(), arguments.size()) != 0)
            return SQLITE_NOMEM;
        if (const int rc = statement.prepare(db_, sql))
            return rc;
        // SQLite returns the highest parameter number, not how many are used: 0, 1, 2 and 0 for
        // the four queries. The third names only ?2, yet its count is 2, so binding ?1 there is
        // valid and has no effect.
        const int parameters = sqlite3_bind_parameter_count(statement.get());
        int rc = parameters >= 1 ? sqlite3_bind_int64(statement.get(), 1, srs_id) : SQLITE_OK;
        if (rc == SQLITE_OK && parameters >= 2)
            rc = sqlite3_bind_text(
                statement.get(), 2, type_name.c_str(), static_cast<int>(type_name.size()), SQLITE_TRANSIENT);
        if (rc == SQLITE_OK && (rc = sqlite3_step(statement.get())) != SQLITE_ROW)
            return rc == SQLITE_DONE ? SQLITE_OK : rc;
        // Catches a failed bind, for which the step above was never made.
        if (rc != SQLITE_ROW)
            return rc;
        const std::int64_t n = sqlite3_column_int64(statement.get(), 0);
        // Three invalid shapes and one with another srs_id give "3 invalid shapes, 1 shapes with
        // the wrong srs_id".
        if (n != 0)
            found += (found.empty() ? "" : ", ") + std::to_string(n) + count.problem;
    }
    if (!found.empty())
        add("The contents of the geometry column for table " + in_quotes(table) + ", column " + in_quotes(column)
            + " has the following problems: " + found);
    return SQLITE_OK;
}

} // namespace Vexa_runtimecore::Geodatabase
