#include "geodatabase/sql/add_geometry_column.h"

#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/function_result.h"
#include "geodatabase/sql/name_arguments.h"
#include "geodatabase/sql/run_in_savepoint.h"
#include "geodatabase/sql/schema_statements.h"
#include "geodatabase/sql/sql_probes.h"
#include "geodatabase/sql/text16.h"

#include "common/text/utf_text.h"

#include <sqlite3.h>

#include <optional>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr const char* function = "AddGeometryColumn";

// The type names by base code; the codes carry the dimension in their
// thousands (1000 z, 2000 m, 3000 z and m).
struct Type_name
{
    const char* name;
    int code;
    bool supported;
};

constexpr Type_name type_names[] = {
    { "geometry", 0, true },
    { "point", 1, true },
    { "linestring", 2, true },
    { "polygon", 3, true },
    { "multipoint", 4, true },
    { "multilinestring", 5, true },
    { "multipolygon", 6, true },
    { "geomcollection", 7, false },
    { "curve", 13, false },
    { "surface", 14, false },
    { "polyhedralsurface", 15, false },
};

// Dimension codes by the thousands of a type code: xy, xyz, xym, xyzm.
constexpr int dimension_by_series[] = { 2, 3, 5, 4 };
constexpr const char* suffix_by_series[] = { "", "z", "m", "zm" };

struct Geometry_type
{
    int code = 0;
    int dimension = 2;
};

const Type_name* base_of(int base)
{
    for (const Type_name& type : type_names)
        if (type.code == base)
            return &type;
    return nullptr;
}

// A type code or name: 0 with the type, else a body failure with its
// message set.
int read_type(sqlite3_context* context, sqlite3_value* value, Geometry_type& type)
{
    std::optional<int> code;
    if (sqlite3_value_type(value) == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_value_int64(value);
        if (number >= 0 && number <= 3999)
            code = static_cast<int>(number);
    } else if (sqlite3_value_type(value) == SQLITE_TEXT) {
        std::string name(reinterpret_cast<const char*>(sqlite3_value_text(value)));
        if (name.size() >= 3 && sqlite3_strnicmp(name.c_str(), "ST_", 3) == 0)
            name.erase(0, 3);
        for (int series = 0; series < 4 && !code; ++series)
            for (const Type_name& base : type_names)
                if (sqlite3_stricmp(name.c_str(), (std::string(base.name) + suffix_by_series[series]).c_str()) == 0)
                    code = series * 1000 + base.code;
    } else {
        set_error(context, "Invalid type for argument 5 for AddGeometryColumn");
        return body_failure;
    }
    const Type_name* base = code ? base_of(*code % 1000) : nullptr;
    if (base == nullptr) {
        set_error(context, "Unrecognized geometry type for AddGeometryColumn");
        return body_failure;
    }
    if (!base->supported) {
        set_error(context, "Unsupported geometry type for AddGeometryColumn");
        return body_failure;
    }
    type.code = *code;
    type.dimension = dimension_by_series[*code / 1000];
    return body_success;
}

bool is_text(sqlite3_value* value, const char* text)
{
    return sqlite3_value_type(value) == SQLITE_TEXT
        && sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_value_text(value)), text) == 0;
}

// The sixth argument: a dimension that must match the type, or the
// not-null option. A body result.
int read_option_6(sqlite3_context* context, sqlite3_value* value, const Geometry_type& type, bool& not_null)
{
    if (is_text(value, "NOT NULL") || is_text(value, "NULL")) {
        not_null = is_text(value, "NOT NULL");
        return body_success;
    }
    int dimension = 0;
    if (sqlite3_value_type(value) == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_value_int64(value);
        dimension = number >= 2 && number <= 5 ? static_cast<int>(number) : 0;
    } else if (sqlite3_value_type(value) == SQLITE_TEXT) {
        constexpr std::pair<const char*, int> names[] = { { "xy", 2 }, { "xyz", 3 }, { "xyzm", 4 }, { "xym", 5 } };
        for (const auto& [name, code] : names)
            if (is_text(value, name))
                dimension = code;
    } else {
        set_error(context, "Invalid type for argument 6 for AddGeometryColumn");
        return body_failure;
    }
    if (dimension == 0) {
        set_error(context, "Invalid dimension for AddGeometryColumn");
        return body_failure;
    }
    if (dimension != type.dimension) {
        // worded as published; do not correct
        set_error(context, "Dimension and geometry type mismatch for AddGeometryType");
        return body_failure;
    }
    return body_success;
}

int read_option_7(sqlite3_context* context, sqlite3_value* value, bool& not_null)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT) {
        set_error(context, "Invalid type for not_null for AddGeometryColumn");
        return body_failure;
    }
    if (!is_text(value, "NOT NULL") && !is_text(value, "NULL")) {
        set_error(context, "Invalid not_null option for AddGeometryColumn");
        return body_failure;
    }
    not_null = is_text(value, "NOT NULL");
    return body_success;
}

// The table's name as its declaration spells it. A body result.
int declared_table_name(sqlite3_context* context, std::u16string_view schema, std::u16string& table)
{
    std::u16string sql;
    if (format_statement(sql, "SELECT name FROM %I.sqlite_master WHERE name = '%U' COLLATE nocase", { schema, table }))
        return body_out_of_memory;
    Statement statement;
    int rc = statement.prepare(sqlite3_context_db_handle(context), sql);
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement.get())) == SQLITE_ROW)
        table = column_text16(statement.get(), 0);
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? body_success : sqlite_failure(context, function, rc, 2);
}

// A row of a query: 0 with found, or the body result of the failed step.
int query_has_row(sqlite3_context* context, const std::u16string& sql, int step, bool& found)
{
    bool empty = true;
    if (const int rc = probe_rows(sqlite3_context_db_handle(context), sql, &empty); rc != SQLITE_OK)
        return sqlite_failure(context, function, rc, step);
    found = !empty;
    return body_success;
}

// WITHOUT ROWID tables have no rowid for the index to key on. A body result.
int refuse_without_rowid(sqlite3_context* context, std::u16string_view schema, std::u16string_view table)
{
    std::u16string sql;
    if (format_statement(
            sql, "SELECT LOWER(sql) FROM %I.sqlite_master WHERE name = '%U' COLLATE nocase", { schema, table }))
        return body_out_of_memory;
    Statement statement;
    int rc = statement.prepare(sqlite3_context_db_handle(context), sql);
    if (rc != SQLITE_OK)
        return sqlite_failure(context, function, rc, 3);
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE) {
        set_error(context, "AddGeometryColumn: table not found.");
        return body_failure;
    }
    if (rc != SQLITE_ROW)
        return sqlite_failure(context, function, rc, 4);
    const std::u16string_view text = column_text16(statement.get(), 0);
    if (text.find(u"without rowid") != std::u16string_view::npos
        || text.find(u"without  rowid") != std::u16string_view::npos) {
        set_error(context, "WITHOUT ROWID tables may not have geometry columns.");
        return body_failure;
    }
    return body_success;
}

int add_geometry_column_body(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc < 5 || argc > 7) {
        set_error(context, "Invalid number of arguments for AddGeometryColumn");
        return body_failure;
    }
    Name_arguments names;
    if (const int rc = read_name_arguments(context, argv, function, names))
        return rc;
    const auto& [schema, table, column] = names;
    if (sqlite3_value_type(argv[3]) != SQLITE_INTEGER) {
        set_error(context, "Invalid type for argument 4 for AddGeometryColumn");
        return body_failure;
    }
    const sqlite3_int64 given_srid = sqlite3_value_int64(argv[3]);
    const auto srid = static_cast<std::int32_t>(given_srid == -1 ? 0 : given_srid);
    Geometry_type type;
    if (const int rc = read_type(context, argv[4], type))
        return rc;
    bool not_null = false;
    if (argc >= 6)
        if (const int rc = read_option_6(context, argv[5], type, not_null))
            return rc;
    if (argc == 7)
        if (const int rc = read_option_7(context, argv[6], not_null))
            return rc;
    const int stored_dimension = type.dimension == 5 ? 3 : type.dimension;

    sqlite3* db = sqlite3_context_db_handle(context);
    bool columns_found = false;
    bool references_found = false;
    bool table_found = false;
    if (const int rc = tables_exist(db, schema, u"st_geometry_columns", columns_found, u"st_spatial_reference_systems",
            &references_found, table, &table_found))
        return sqlite_failure(context, function, rc, 1);
    if (!table_found) {
        set_error16(context, "AddGeometryColumn: Table %U.%U not found.", { schema, table });
        return body_failure;
    }
    if (!columns_found || !references_found) {
        set_error(context, "OGC metadata tables not found, run CreateOGCTables before AddGeometryColumn");
        return body_failure;
    }
    std::u16string declared = table;
    if (const int rc = declared_table_name(context, schema, declared))
        return rc;
    if (const int rc = refuse_without_rowid(context, schema, declared))
        return rc;
    std::u16string sql;
    bool found = false;
    if (not_null) {
        if (format_statement(sql, "SELECT 1 FROM %I.%I LIMIT 1", { schema, table }))
            return body_out_of_memory;
        if (const int rc = query_has_row(context, sql, 5, found))
            return rc;
        if (found) {
            set_error(context, "AddGeometryColumn: NOT NULL can only be specified for empty tables");
            return body_failure;
        }
    }
    if (format_statement(sql, "SELECT 1 FROM %I.st_geometry_columns WHERE f_table_name = '%U' COLLATE nocase LIMIT 1",
            { schema, declared }))
        return body_out_of_memory;
    if (const int rc = query_has_row(context, sql, 6, found))
        return rc;
    if (found) {
        set_error(context, "AddGeometryColumn: Only 1 geometry column is currently allowed per table");
        return body_failure;
    }
    if (format_statement(
            sql, "SELECT auth_srid,srtext FROM %I.st_spatial_reference_systems WHERE srid = %d", { schema, srid }))
        return body_out_of_memory;
    {
        Statement statement;
        int rc = statement.prepare(db, sql);
        if (rc != SQLITE_OK)
            return sqlite_failure(context, function, rc, 7);
        rc = sqlite3_step(statement.get());
        if (rc == SQLITE_DONE) {
            set_error(context, "AddGeometryColumn: srid not found.");
            return body_failure;
        }
        if (rc != SQLITE_ROW)
            return sqlite_failure(context, function, rc, 8);
    }
    const int formatted = not_null
        ? format_statement(sql,
            "ALTER TABLE %I.\"%U\" ADD %I geometryblob not null default '' check(typeof(%I) = 'blob' and "
            "length(%I) >= 18 and cast(hex(substr(%I,1,1)) as integer) = 64)",
            { schema, table, column, column, column, column })
        : format_statement(sql,
            "ALTER TABLE %I.\"%U\" ADD \"%U\" geometryblob check((typeof(\"%U\") = 'blob' and length(\"%U\") >= 18 "
            "and cast(hex(substr(\"%U\",1,1)) as integer) = 64) or typeof(\"%U\") = 'null')",
            { schema, table, column, column, column, column, column });
    if (formatted)
        return body_out_of_memory;
    if (const int rc = run_statement(db, sql); rc != SQLITE_OK) {
        if (rc == SQLITE_NOMEM)
            return body_out_of_memory;
        const std::string message = sqlite3_errmsg(db);
        set_error16(context, "AddGeometryColumn: Unable to add column %U to %U.%U:%d:'%s'",
            { column, schema, table, rc, message.c_str() });
        return body_failure;
    }
    if (format_statement(sql,
            "INSERT INTO %I.st_geometry_columns (f_table_name,f_geometry_column,geometry_type,coord_dimension,srid,"
            "spatial_index_type) values (?,?,?,?,?,?)",
            { schema }))
        return body_out_of_memory;
    Statement insert;
    int rc = insert.prepare(db, sql);
    if (rc != SQLITE_OK)
        return sqlite_failure(context, function, rc, 10);
    sqlite3_stmt* statement = insert.get();
    rc = bind_text16(statement, 1, declared);
    if (rc == SQLITE_OK)
        rc = bind_text16(statement, 2, column);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_int(statement, 3, type.code);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_int(statement, 4, stored_dimension);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_int(statement, 5, srid);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_text(statement, 6, "NONE", -1, SQLITE_STATIC);
    if (rc != SQLITE_OK)
        return sqlite_failure(context, function, rc, 11);
    if ((rc = sqlite3_step(statement)) != SQLITE_DONE)
        return sqlite_failure(context, function, rc, 12);
    sqlite3_result_int(context, static_cast<int>(sqlite3_last_insert_rowid(db)));
    return body_success;
}

} // namespace

void add_geometry_column(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    run_in_savepoint(context, argc, argv, add_geometry_column_body, function);
}

} // namespace Vexa_runtimecore::Geodatabase
