#include "geodatabase/sqlite/geometry_column_functions.h"

#include "geodatabase/names/derived_names.h"
#include "geodatabase/names/identifiers.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// A failed step; the function's caller sees it as its statement's error.
struct Function_failure
{
    std::string message;
};

std::string text_argument(sqlite3_value* value, const char* what)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        throw Function_failure { std::string("Invalid type for ") + what + " argument" };
    return reinterpret_cast<const char*>(sqlite3_value_text(value));
}

// "" for the main database, else the quoted schema name and a dot.
std::string database_prefix(sqlite3_value* value)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return {};
    return quote_identifier(text_argument(value, "database")) + ".";
}

// Runs one statement with text parameters bound in order.
void run(sqlite3* db, const std::string& sql, const std::vector<std::string>& parameters = {})
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    for (std::size_t i = 0; rc == SQLITE_OK && i < parameters.size(); ++i)
        rc = sqlite3_bind_text(statement, static_cast<int>(i + 1), parameters[i].c_str(), -1, SQLITE_TRANSIENT);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    const std::string message = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    if (rc != SQLITE_OK)
        throw Function_failure { message };
}

template <typename Body>
void guarded(sqlite3_context* context, const char* name, Body body)
{
    // No exception may cross back into SQLite.
    try {
        body(sqlite3_context_db_handle(context));
        sqlite3_result_int(context, 1);
    } catch (const Function_failure& failure) {
        sqlite3_result_error(context, (std::string(name) + ": " + failure.message).c_str(), -1);
    } catch (const std::exception& e) {
        sqlite3_result_error(context, (std::string(name) + ": " + e.what()).c_str(), -1);
    }
}

void add_geometry_column(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    guarded(context, "AddGeometryColumn", [&](sqlite3* db) {
        const std::string prefix = database_prefix(argv[0]);
        const std::string table = text_argument(argv[1], "table");
        const std::string column = text_argument(argv[2], "column");
        const std::string srid = std::to_string(sqlite3_value_int(argv[3]));
        const std::string type = text_argument(argv[4], "geometry type");
        const std::string dimension = argc > 5 ? text_argument(argv[5], "dimension") : std::string("xy");
        run(db,
            "alter table " + prefix + quote_identifier(table) + " add column " + quote_identifier(column)
                + " geometryblob");
        run(db,
            "insert into " + prefix
                + "st_geometry_columns (f_table_name, f_geometry_column, geometry_type, coord_dimension, srid, "
                  "spatial_index_type) values (?, ?, ?, ?, ?, 'NONE')",
            { unquote_identifier(table), unquote_identifier(column), type, dimension, srid });
    });
}

void create_spatial_index(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, "CreateSpatialIndex", [&](sqlite3* db) {
        const std::string prefix = database_prefix(argv[0]);
        const std::string table = unquote_identifier(text_argument(argv[1], "table"));
        const std::string column = unquote_identifier(text_argument(argv[2], "column"));
        const std::string type = text_argument(argv[3], "index type");
        run(db,
            "create virtual table " + prefix + spatial_index_table_name(table, column, 1)
                + " using rtree(pkid, minx, maxx, miny, maxy)");
        run(db,
            "update " + prefix
                + "st_geometry_columns set spatial_index_type = ? where f_table_name = ? collate nocase and "
                  "f_geometry_column = ? collate nocase",
            { type, table, column });
    });
}

void drop_spatial_index(sqlite3_context* context, int, sqlite3_value** argv)
{
    guarded(context, "DropSpatialIndex", [&](sqlite3* db) {
        const std::string prefix = database_prefix(argv[0]);
        const std::string table = unquote_identifier(text_argument(argv[1], "table"));
        const std::string column = unquote_identifier(text_argument(argv[2], "column"));
        run(db, "drop table if exists " + prefix + spatial_index_table_name(table, column, 1));
        run(db,
            "update " + prefix
                + "st_geometry_columns set spatial_index_type = 'NONE' where f_table_name = ? collate nocase and "
                  "f_geometry_column = ? collate nocase",
            { table, column });
    });
}

} // namespace

int register_geometry_column_functions(sqlite3* connection)
{
    struct Function
    {
        const char* name;
        int arguments;
        void (*body)(sqlite3_context*, int, sqlite3_value**);
    };
    const Function functions[] = {
        { "AddGeometryColumn", 5, add_geometry_column },
        { "AddGeometryColumn", 6, add_geometry_column },
        { "CreateSpatialIndex", 4, create_spatial_index },
        { "DropSpatialIndex", 3, drop_spatial_index },
    };
    for (const auto& f : functions) {
        const int rc = sqlite3_create_function_v2(
            connection, f.name, f.arguments, SQLITE_UTF8, nullptr, f.body, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace Vexa_runtimecore::Geodatabase
