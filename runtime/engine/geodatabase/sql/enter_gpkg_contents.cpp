/*
 * Registers a feature table in gpkg_contents from SQL arguments. The body checks the arguments
 * first, then looks up the table's declared name and the srs_id of its geometry columns, and last
 * writes the row with one bound insert. It runs through run_in_savepoint and reports by result
 * code: for a failure the message is already set, while out of memory is only returned and
 * reported after the rollback. The step number in an SQLite error tells which stage failed.
 */
#include "geodatabase/sql/enter_gpkg_contents.h"

#include "geodatabase/sql/format_statement.h"
#include "geodatabase/sql/function_result.h"
#include "geodatabase/sql/geometry_column_lookup.h"
#include "geodatabase/sql/name_arguments.h"
#include "geodatabase/sql/run_in_savepoint.h"
#include "geodatabase/sql/schema_statements.h"
#include "geodatabase/sql/text16.h"

#include <sqlite3.h>

#include <array>
#include <optional>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr const char* enter_gpkg_contents_function = "EnterGpkgContents";
// Counted in UTF-16 units, with 40 itself still accepted; a full YYYY-MM-DDTHH:MM:SS.SSSZ takes
// 24.
constexpr std::size_t max_last_change_units = 40;
// The status of a table whose geometry columns use several spatial
// references.
constexpr int multiple_references = -469;

// SQLite's reading of a timestamp, normalised: 0 with valid set when
// strftime accepts the text, else the SQLite code.
int check_timestamp(sqlite3* db, std::u16string_view text, bool& valid)
{
    valid = false;
    std::u16string sql;
    // The doubled percent signs reach SQLite as single ones, and %U stands inside single quotes so
    // that a quote in the caller's text is doubled and cannot end the literal.
    if (format_statement(sql, "select strftime ('%%Y-%%m-%%dT%%H:%%M:%%fZ','%U')", { text }))
        return SQLITE_NOMEM;
    Statement statement;
    int rc = statement.prepare(db, sql);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) {
        // strftime answers NULL for text it cannot read, which leaves valid false with SQLITE_OK.
        // Only the type of the answer matters, as the normalised text is not kept; a text value
        // without a pointer means memory ran out.
        valid = sqlite3_column_type(statement.get(), 0) == SQLITE_TEXT;
        return valid && sqlite3_column_text16(statement.get(), 0) == nullptr ? SQLITE_NOMEM : SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The srs_id of the table's registered geometry columns: 0 when it has
// none, multiple_references in status when they differ. 0 or an SQLite code.
int contents_srs_id(sqlite3* db, std::u16string_view schema, std::u16string_view table, int& srs_id, int& status)
{
    std::u16string sql;
    // An aggregate without GROUP BY gives one row even when nothing matches. Min and Max are then
    // both NULL, read as 0 and compare equal, which yields srs_id 0 and status 0.
    if (format_statement(sql,
            "SELECT Min(srs_id),Max(srs_id) FROM %I.gpkg_geometry_columns WHERE table_name = ? COLLATE nocase",
            { schema }))
        return SQLITE_NOMEM;
    Statement statement;
    int rc = statement.prepare(db, sql, table);
    if (rc != SQLITE_OK)
        return rc;
    srs_id = 0;
    status = 0;
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) {
        srs_id = sqlite3_column_int(statement.get(), 0);
        // Different extremes prove more than one reference: columns with 4326 and 3857 give Min
        // 3857 and Max 4326, so status becomes -469. The return code stays SQLITE_OK because the
        // query itself worked.
        if (sqlite3_column_int64(statement.get(), 0) != sqlite3_column_int64(statement.get(), 1))
            status = multiple_references;
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Tests the stored type without converting, so the text '12' and NULL are both refused as bounds.
bool is_number(sqlite3_value* value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// The last change argument: none for NULL, else a timestamp SQLite reads,
// stored as given. A body result.
int read_last_change(sqlite3_context* context, sqlite3_value* value, std::optional<std::u16string>& last_change)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return body_success;
    if (sqlite3_value_type(value) != SQLITE_TEXT) {
        set_error(context, "Invalid type for argument 5 for EnterGpkgContents");
        return body_failure;
    }
    std::u16string text;
    if (!value_text16(value, text))
        return body_out_of_memory;
    // Tested before the text goes into a query, so an overlong argument is never handed to
    // SQLite's date parser.
    if (text.size() > max_last_change_units) {
        set_error(context, "Last Change date too long for EnterGpkgContents");
        return body_failure;
    }
    bool valid = false;
    if (const int rc = check_timestamp(sqlite3_context_db_handle(context), text, valid))
        return sqlite_failure(context, enter_gpkg_contents_function, rc, 1);
    if (!valid) {
        // The text as the caller wrote it, not as a literal.
        set_error(context,
            std::string("EnterGpkgContents: Invalid date string '")
                + reinterpret_cast<const char*>(sqlite3_value_text(value)) + "' for last change.");
        return body_failure;
    }
    last_change = std::move(text);
    return body_success;
}

// The four bounds of the nine-argument form. A body result.
int read_envelope(sqlite3_context* context, sqlite3_value** bounds, std::array<double, 4>& envelope)
{
    constexpr const char* names[] = { "minx", "miny", "maxx", "maxy" };
    for (int i = 0; i < 4; ++i) {
        if (!is_number(bounds[i])) {
            set_error(context, std::string("EnterGpkgContents: Invalid ") + names[i] + " value");
            return body_failure;
        }
        envelope[i] = sqlite3_value_double(bounds[i]);
    }
    // Equal bounds pass, so the extent of a single point is accepted: x from 10 to 10 is valid, x
    // from 10 to 5 is not.
    if (envelope[0] > envelope[2] || envelope[3] < envelope[1]) {
        set_error(context, "EnterGpkgContents: Invalid envelope");
        return body_failure;
    }
    return body_success;
}

int enter_gpkg_contents_body(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // The four bounds come together or not at all, so 6, 7 and 8 arguments are refused.
    if (argc != 3 && argc != 4 && argc != 5 && argc != 9) {
        set_error(context, "Invalid number of arguments for EnterGpkgContents");
        return body_failure;
    }
    Name_arguments names;
    if (const int rc = read_name_arguments(context, argv, enter_gpkg_contents_function, names, false))
        return rc;
    if (sqlite3_value_type(argv[2]) != SQLITE_TEXT) {
        set_error(context, "Invalid type for argument 3 for EnterGpkgContents");
        return body_failure;
    }
    std::u16string identifier;
    if (!value_text16(argv[2], identifier))
        return body_out_of_memory;
    // An empty optional stands for a missing or NULL description and is bound as NULL, whereas an
    // empty text is kept as an empty text.
    std::optional<std::u16string> description;
    if (argc >= 4 && sqlite3_value_type(argv[3]) != SQLITE_NULL) {
        if (sqlite3_value_type(argv[3]) != SQLITE_TEXT) {
            set_error(context, "Invalid type for argument 4 for EnterGpkgContents");
            return body_failure;
        }
        if (!value_text16(argv[3], description.emplace()))
            return body_out_of_memory;
    }
    std::optional<std::u16string> last_change;
    if (argc >= 5)
        if (const int rc = read_last_change(context, argv[4], last_change))
            return rc;
    std::optional<std::array<double, 4>> envelope;
    if (argc == 9)
        if (const int rc = read_envelope(context, argv + 5, envelope.emplace()))
            return rc;

    sqlite3* db = sqlite3_context_db_handle(context);
    const std::u16string& schema = names.schema;
    // Stored as declared: GDAL and its validator compare the names of
    // gpkg_contents with the catalogue's exactly.
    std::u16string table = names.table;
    // Must come before the insert, which stores this spelling. The srs_id lookup ignores case and
    // would work with either.
    if (const int rc = declared_table_name(db, schema, table))
        return sqlite_failure(context, enter_gpkg_contents_function, rc, 3);
    int srs_id = 0;
    int status = 0;
    if (const int rc = contents_srs_id(db, schema, table, srs_id, status))
        return sqlite_failure(context, enter_gpkg_contents_function, rc, 2);
    // The lookup reports a refusal apart from an SQLite failure, so this case gets a message that
    // names the table instead of an error code.
    if (status == multiple_references) {
        set_error16(
            context, "Table %U has multiple spatial columns with different srids -- can not be added.", { table });
        return body_failure;
    }
    std::u16string sql;
    // OR REPLACE removes a row that collides on a unique key. It also makes SQLite use the column
    // default when NULL meets a NOT NULL column, which is how a NULL last_change becomes the
    // current time.
    if (format_statement(sql,
            "INSERT OR REPLACE INTO %I.gpkg_contents (table_name,data_type,identifier,description,last_change,min_x,"
            "min_y,max_x,max_y,srs_id) VALUES (?,'features',?,?,?,?,?,?,?,?)",
            { schema }))
        return body_out_of_memory;
    Statement insert;
    int rc = insert.prepare(db, sql);
    if (rc != SQLITE_OK)
        return sqlite_failure(context, enter_gpkg_contents_function, rc, 4);
    sqlite3_stmt* statement = insert.get();
    const auto bind_optional = [statement](int index, const std::optional<std::u16string>& text) {
        return text ? bind_text16(statement, index, *text) : sqlite3_bind_null(statement, index);
    };
    // Parameters count the question marks, not the columns: data_type is a literal, so the
    // identifier is parameter 2 although it is the third column. Each bind runs only while rc is
    // SQLITE_OK, so the first failure is the one reported.
    rc = bind_text16(statement, 1, table);
    if (rc == SQLITE_OK)
        rc = bind_text16(statement, 2, identifier);
    if (rc == SQLITE_OK)
        rc = bind_optional(3, description);
    if (rc == SQLITE_OK)
        rc = bind_optional(4, last_change);
    // The bounds take parameters 5 to 8 in the order min x, min y, max x, max y, or four NULLs
    // without an envelope.
    for (int i = 0; i < 4 && rc == SQLITE_OK; ++i)
        rc = envelope ? sqlite3_bind_double(statement, 5 + i, (*envelope)[i]) : sqlite3_bind_null(statement, 5 + i);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_int(statement, 9, srs_id);
    // A finished insert answers SQLITE_DONE, which is mapped to SQLITE_OK so that one test covers
    // binding and stepping.
    if (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_DONE)
        rc = SQLITE_OK;
    if (rc != SQLITE_OK)
        return sqlite_failure(context, enter_gpkg_contents_function, rc, 5);
    // Read straight after the insert, since a later insert on the connection would change it.
    sqlite3_result_int64(context, sqlite3_last_insert_rowid(db));
    return body_success;
}

} // namespace

// The function name passed here is the same constant the body puts into its SQLite error messages.
void enter_gpkg_contents(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    run_in_savepoint(context, argc, argv, enter_gpkg_contents_body, enter_gpkg_contents_function);
}

} // namespace Vexa_runtimecore::Geodatabase
