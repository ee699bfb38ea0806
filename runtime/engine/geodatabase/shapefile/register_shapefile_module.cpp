/*
 * Presents a shapefile to SQLite as a read-only virtual table, registered once per connection.
 * Creating a table opens a reader and notes which columns lead an index. The planner callback
 * picks the cheapest such column and sends its ordinal, with an operator string for FID, to the
 * filter, which turns them into a list of record numbers; without arguments the filter scans all
 * records. The cursor then steps over deleted records, and column reads fetch the shape or the
 * attributes on first use. Planner and filter must agree on the order of arguments and operators,
 * as nothing else links the two.
 */
#include "geodatabase/shapefile/register_shapefile_module.h"

#include "geodatabase/names/hex_text.h"
#include "geodatabase/shapefile/Shapefile_cursor.h"
#include "geodatabase/shapefile/Shapefile_table.h"
#include "geodatabase/shapefile/shapefile_constraints.h"
#include "geodatabase/shapefile/shapefile_declaration.h"
#include "geodatabase/shapefile/shapefile_match.h"

#include "common/errors/Exception.h"
#include "geometry/formats/shape/Operator_export_to_vexa_shape.h"
#include "geometry/operators/Byte_buffer.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The connections that have the module: SQLite 3.40 would replace a module
// registered again and answer SQLITE_OK. Never destroyed, as connections may
// close while the process exits.
struct Registered_connections
{
    std::mutex mutex;
    std::set<sqlite3*> connections;
};

Registered_connections& registered()
{
    static Registered_connections& connections = *new Registered_connections;
    return connections;
}

// The module's destructor: SQLite calls it when the connection closes.
void forget_connection(void* db)
{
    // The pointer serves only as a key and is not followed. Erasing it lets a later connection
    // that gets the same address register the module.
    auto& list = registered();
    std::lock_guard<std::mutex> lock(list.mutex);
    list.connections.erase(static_cast<sqlite3*>(db));
}

std::string exception_text(const Common::Exception& error)
{
    return error.message().empty() ? std::string(error.what()) : error.message();
}

// The message is allocated by SQLite's own allocator because SQLite frees it. Passing the text
// through "%s" keeps a percent sign in a path from being read as a format.
int fail(char** error_message, const std::string& text)
{
    *error_message = sqlite3_mprintf("%s", text.c_str());
    return SQLITE_ERROR;
}

// A reader or engine failure inside a module method, as the table's error
// message and an SQLite code.
template <typename Body>
int guarded(sqlite3_vtab* table, Body body)
{
    // SQLite calls these methods from C code, so no exception may leave them. bad_alloc has to be
    // caught before std::exception, its base, to be told apart as SQLITE_NOMEM.
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return SQLITE_NOMEM;
    } catch (const Common::Exception& error) {
        // The table owns one message at a time, so an earlier one is freed before it is replaced.
        sqlite3_free(table->zErrMsg);
        table->zErrMsg = sqlite3_mprintf("%s", exception_text(error).c_str());
    } catch (const std::exception& error) {
        sqlite3_free(table->zErrMsg);
        table->zErrMsg = sqlite3_mprintf("%s", error.what());
    }
    return SQLITE_ERROR;
}

int shapefile_create(sqlite3* db, void*, int argc, const char* const* argv, sqlite3_vtab** out, char** error_message)
{
    // SQLite passes the module, database and table names first, so the path is the fourth
    // argument. Naming the module itself as a table supplies only those three and ends here.
    if (argc < 4)
        return fail(error_message, "No input file!");
    try {
        // The argument without its quotes; a lone character leaves no path.
        const std::string argument = argv[3];
        // The first and last characters are dropped whatever they are, so the path has to arrive
        // in quotes.
        const std::string path = argument.size() >= 2 ? argument.substr(1, argument.size() - 2) : std::string();
        auto reader = std::make_unique<Shapefile_reader>();
        if (path.empty() || !reader->open(path))
            return fail(error_message, "File not found: " + path);
        const Table_definition definition = reader->get_table_definition();
        const std::string declaration = table_declaration(definition);
        if (sqlite3_declare_vtab(db, declaration.c_str()) != SQLITE_OK)
            return fail(error_message, "declare_vtab: SQL error: '" + declaration + "'!");
        // Creating a table opens the path it names: never on behalf of a
        // file's own schema.
        sqlite3_vtab_config(db, SQLITE_VTAB_DIRECTONLY);
        // make_unique zero-initialises the SQLite base as well, so zErrMsg starts as null, which
        // guarded may pass to sqlite3_free.
        auto table = std::make_unique<Shapefile_table>();
        const auto& fields = definition.fields();
        const auto indexes = definition.indexes();
        for (std::size_t ordinal = 0; ordinal < indexes.size(); ++ordinal) {
            if (indexes[ordinal].field_names.empty())
                continue;
            // The position in the definition's field list is used as the SQLite column number, so
            // the declared columns must keep the same order. Only an index's first field counts,
            // since the planner looks for constraints on that column alone.
            for (std::size_t column = 0; column < fields.size(); ++column)
                if (fields[column].name() == indexes[ordinal].field_names.front()) {
                    table->index_columns[int(column)] = std::int32_t(ordinal);
                    table->index_types[std::int32_t(ordinal)] = fields[column].type();
                }
        }
        // From here the table owns the reader, and release hands the table to SQLite, which gives
        // it back through shapefile_disconnect. A failure before this point frees both.
        table->reader = std::move(reader);
        *out = table.release();
        return SQLITE_OK;
    } catch (const std::bad_alloc&) {
        return SQLITE_NOMEM;
    } catch (const Common::Exception& error) {
        return fail(error_message, exception_text(error));
    } catch (const std::exception& error) {
        return fail(error_message, error.what());
    }
}

int shapefile_disconnect(sqlite3_vtab* table)
{
    // The cast is needed for the reader and maps to be destroyed, as the SQLite base has no
    // virtual destructor.
    delete static_cast<Shapefile_table*>(table);
    return SQLITE_OK;
}

int shapefile_best_index(sqlite3_vtab* vtab, sqlite3_index_info* info)
{
    auto* table = static_cast<Shapefile_table*>(vtab);
    return guarded(vtab, [&] {
        int chosen_column = -1;
        Value_type chosen_type = Value_type::none;
        // Stays at -1 when no constraint can use an index. No argument is then requested, and the
        // filter recognises the full scan by argc being 0, not by this number.
        info->idxNum = -1;
        for (int i = 0; i < info->nConstraint; ++i) {
            const auto& constraint = info->aConstraint[i];
            const auto column = table->index_columns.find(constraint.iColumn);
            if (!constraint.usable || column == table->index_columns.end())
                continue;
            const Value_type type = table->index_types[column->second];
            if (!answers(type, constraint.op))
                continue;
            const double cost
                = table->reader->estimate_cost(column->second, constraint.op == SQLITE_INDEX_CONSTRAINT_EQ);
            // estimatedCost comes in from SQLite holding a very large value, so it serves as the
            // starting best and ends as the cost of the chosen index. On equal costs the earlier
            // constraint wins.
            if (cost < info->estimatedCost) {
                info->idxNum = column->second;
                info->estimatedCost = cost;
                chosen_column = constraint.iColumn;
                chosen_type = type;
            }
        }
        if (info->idxNum < 0)
            return SQLITE_OK;
        if (chosen_type == Value_type::geometry) {
            for (int i = 0; i < info->nConstraint; ++i) {
                const auto& constraint = info->aConstraint[i];
                if (constraint.usable && constraint.iColumn == chosen_column
                    && constraint.op == SQLITE_INDEX_CONSTRAINT_MATCH) {
                    // Only the first usable MATCH goes to the filter, as argv[0]. With omit at 0
                    // SQLite still evaluates it, and any further MATCH, on each row, which is
                    // needed because the index search compares envelopes only.
                    info->aConstraintUsage[i].argvIndex = 1;
                    info->aConstraintUsage[i].omit = 0;
                    break;
                }
            }
            return SQLITE_OK;
        }
        // Only the constraints handed to the filter are numbered. They are
        // checked again by SQLite: the filter narrows each one to whole
        // record numbers, which is exact for numbers but not for a text
        // compared with FID.
        std::string ops;
        int argument = 0;
        for (int i = 0; i < info->nConstraint; ++i) {
            const auto& constraint = info->aConstraint[i];
            if (!constraint.usable || constraint.iColumn != chosen_column || !answers(chosen_type, constraint.op))
                continue;
            // For FID > 5 AND FID <= 9 the two constraints get arguments 1 and 2, and their
            // operator texts are appended in that same order. The filter pairs values with
            // operators by position, so both must be added together.
            info->aConstraintUsage[i].argvIndex = ++argument;
            info->aConstraintUsage[i].omit = 0;
            ops += op_text(constraint.op);
        }
        info->idxStr = sqlite3_mprintf("%s", ops.c_str());
        if (info->idxStr == nullptr)
            return SQLITE_NOMEM;
        // Tells SQLite to release idxStr with sqlite3_free, which matches the sqlite3_mprintf that
        // made it.
        info->needToFreeIdxStr = 1;
        if (chosen_type == Value_type::object_id) {
            // FID selections come back in ascending order, so SQLite may skip its own sort when
            // each ORDER BY term is FID ascending. ORDER BY FID DESC, or a second column, leaves
            // the sorting to SQLite.
            bool ordered = true;
            for (int i = 0; i < info->nOrderBy; ++i)
                ordered = ordered && info->aOrderBy[i].iColumn == chosen_column && !info->aOrderBy[i].desc;
            info->orderByConsumed = ordered ? 1 : 0;
        }
        return SQLITE_OK;
    });
}

void enter_record(Shapefile_cursor& cursor)
{
    // One slot for the FID, one for the shape and one per dBASE field. Slots from 1 on may still
    // hold the previous record's values, and clearing the two flags is what makes column_value
    // refresh them before use.
    cursor.row.resize(2 + cursor.table->reader->dbf().field_descriptors().size());
    cursor.row[0] = cursor.current;
    cursor.shape_read = cursor.attributes_read = false;
}

// Moves the cursor onto a live record at or after where it stands: a record
// whose dBASE row is marked deleted is no row.
void settle(Shapefile_cursor& cursor)
{
    Shapefile_reader& reader = *cursor.table->reader;
    if (cursor.scan) {
        // When no live record is left, current stops at end, or position at the size of the list,
        // which are the conditions shapefile_eof tests.
        while (cursor.current < cursor.end && reader.is_deleted(cursor.current))
            ++cursor.current;
        if (cursor.current < cursor.end)
            enter_record(cursor);
        return;
    }
    while (cursor.position < cursor.records.size() && reader.is_deleted(cursor.records[cursor.position]))
        ++cursor.position;
    if (cursor.position < cursor.records.size()) {
        cursor.current = cursor.records[cursor.position];
        enter_record(cursor);
    }
}

// The value of a column of the current record, its part read first.
const Row_value& column_value(Shapefile_cursor& cursor, std::size_t column)
{
    Shapefile_reader& reader = *cursor.table->reader;
    // A query that never asks for the shape does not read it, and one that asks only for FID reads
    // neither part. The flag is set after the read, so a read that throws is tried again on the
    // next request.
    if (column == 1 && !cursor.shape_read) {
        reader.read_shape(cursor.current, cursor.row[1]);
        cursor.shape_read = true;
    } else if (column >= 2 && !cursor.attributes_read) {
        reader.read_attributes(cursor.current, cursor.row, 2);
        cursor.attributes_read = true;
    }
    return cursor.row[column];
}

int shapefile_filter(
    sqlite3_vtab_cursor* base, int index_number, const char* index_text, int argc, sqlite3_value** argv)
{
    auto& cursor = *static_cast<Shapefile_cursor*>(base);
    Shapefile_table& table = *cursor.table;
    Shapefile_reader& reader = *table.reader;
    return guarded(&table, [&] {
        // SQLite may run the filter many times on one cursor, for example on the inner side of a
        // join, so what the last run left is reset first.
        cursor.records.clear();
        cursor.position = 0;
        cursor.current = 0;
        if (argc == 0) {
            cursor.scan = true;
            // With a closed reader end is -1, so current at 0 is already past it and the result is
            // empty.
            cursor.end = reader.is_open() ? reader.record_count() : -1;
            settle(cursor);
            return SQLITE_OK;
        }
        const auto type = table.index_types.find(index_number);
        if (type == table.index_types.end())
            return SQLITE_INTERNAL;
        std::vector<Constraint_value> constraints;
        if (type->second == Value_type::object_id) {
            const auto ops = parse_constraint_ops(index_text);
            for (int i = 0; i < argc && std::size_t(i) < ops.size(); ++i) {
                Constraint_value constraint;
                // A value that gives no record bound is left out. The selection is then wider than
                // the query, which is harmless because SQLite checks these constraints again.
                if (record_constraint(argv[i], ops[std::size_t(i)], constraint))
                    constraints.push_back(std::move(constraint));
            }
            // No numeric bound: every record, for SQLite to check.
            if (constraints.empty())
                constraints.push_back({ Row_value(std::int32_t(0)), SQLITE_INDEX_CONSTRAINT_GE });
        } else if (type->second == Value_type::geometry) {
            // The text is fetched before its size, as that call may convert the value to UTF-8 and
            // the byte count must describe the converted form.
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
            const auto length = static_cast<std::size_t>(sqlite3_value_bytes(argv[0]));
            if (text != nullptr)
                for (auto& envelope : decode_filter_envelopes(std::string_view(text, length)))
                    constraints.push_back(
                        { Row_value(std::shared_ptr<Geometry::Geometry>(new Geometry::Envelope(std::move(envelope)))),
                            SQLITE_INDEX_CONSTRAINT_EQ });
        } else
            return SQLITE_INTERNAL;
        cursor.records = reader.select_records(index_number, std::move(constraints));
        cursor.scan = false;
        settle(cursor);
        return SQLITE_OK;
    });
}

int shapefile_next(sqlite3_vtab_cursor* base)
{
    auto& cursor = *static_cast<Shapefile_cursor*>(base);
    return guarded(cursor.table, [&] {
        if (cursor.scan) {
            // Steps off the current record first, then lets settle pass over deleted ones. With
            // records 4, 7 and 9 listed and 7 deleted, a step from 4 moves position to 1, and
            // settle takes it to 2, record 9.
            if (++cursor.current >= cursor.end)
                return SQLITE_OK;
        } else if (++cursor.position >= cursor.records.size())
            return SQLITE_OK;
        settle(cursor);
        return SQLITE_OK;
    });
}

int shapefile_eof(sqlite3_vtab_cursor* base)
{
    const auto& cursor = *static_cast<Shapefile_cursor*>(base);
    return cursor.scan ? cursor.current >= cursor.end : cursor.position >= cursor.records.size();
}

int shapefile_rowid(sqlite3_vtab_cursor* base, sqlite3_int64* rowid)
{
    *rowid = static_cast<Shapefile_cursor*>(base)->current;
    return SQLITE_OK;
}

int shapefile_column(sqlite3_vtab_cursor* base, sqlite3_context* context, int column)
{
    auto& cursor = *static_cast<Shapefile_cursor*>(base);
    return guarded(cursor.table, [&] {
        // Returning without setting a result gives SQL NULL, as it does for null values and for
        // types the switch does not handle.
        if (column < 0 || std::size_t(column) >= cursor.row.size())
            return SQLITE_OK;
        const Row_value& value = column_value(cursor, std::size_t(column));
        if (value.is_null())
            return SQLITE_OK;
        switch (value.type()) {
        case Value_type::int16:
            sqlite3_result_int(context, value.get_int16());
            break;
        case Value_type::int32:
            sqlite3_result_int(context, value.get_int32());
            break;
        case Value_type::int64:
            sqlite3_result_int64(context, value.get_int64());
            break;
        case Value_type::guid:
        case Value_type::global_id: {
            const std::string text = guid_to_string(value.get_guid(), true);
            // SQLITE_TRANSIENT makes SQLite copy the bytes at once. That is required here, as text
            // ends with this block, and for strings and blobs below, whose storage is reused for
            // the next record.
            sqlite3_result_text(context, text.data(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case Value_type::float32:
            sqlite3_result_double(context, value.get_float());
            break;
        case Value_type::float64:
            sqlite3_result_double(context, value.get_double());
            break;
        case Value_type::date:
            // Milliseconds become days and are shifted to a Julian day number, a form SQLite's
            // date functions accept: 0 gives 2440587.5 and 43200000 gives 2440588.0.
            sqlite3_result_double(context, double(value.get_date().milliseconds()) / 86400000.0 + 2440587.5);
            break;
        case Value_type::string:
        case Value_type::xml: {
            const std::string& text = value.get_string();
            sqlite3_result_text(context, text.data(), int(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case Value_type::blob: {
            const auto& bytes = value.get_blob();
            sqlite3_result_blob(context, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case Value_type::geometry: {
            const auto buffer
                = Geometry::Operator_export_to_vexa_shape::local()->execute(0, value.get_geometry(), nullptr);
            sqlite3_result_blob(context, buffer->data, buffer->size, SQLITE_TRANSIENT);
            break;
        }
        default:
            break;
        }
        return SQLITE_OK;
    });
}

int shapefile_open(sqlite3_vtab* table, sqlite3_vtab_cursor** out)
{
    // This allocation runs outside guarded, so it must not throw. SQLite owns the cursor until
    // shapefile_close deletes it as the derived type.
    auto* cursor = new (std::nothrow) Shapefile_cursor;
    if (cursor == nullptr)
        return SQLITE_ERROR;
    cursor->table = static_cast<Shapefile_table*>(table);
    *out = cursor;
    return SQLITE_OK;
}

int shapefile_close(sqlite3_vtab_cursor* cursor)
{
    delete static_cast<Shapefile_cursor*>(cursor);
    return SQLITE_OK;
}

int shapefile_find_function(
    sqlite3_vtab*, int, const char* name, void (**function)(sqlite3_context*, int, sqlite3_value**), void** user_data)
{
    // Supplies the function behind the MATCH operator for this table, whatever the column. SQLite
    // calls it when it rechecks a MATCH row by row, and its built-in match would only raise an
    // error.
    if (sqlite3_stricmp(name, "match") != 0)
        return 0;
    *function = shapefile_match;
    *user_data = nullptr;
    return 1;
}

sqlite3_module make_module()
{
    // Methods not set below stay null. Without an xUpdate SQLite refuses INSERT, UPDATE and DELETE
    // on the table.
    sqlite3_module module {};
    module.iVersion = 1;
    // Creating and connecting are the same work, because the table stores nothing in the database
    // and only reopens the file. For the same reason disconnecting and destroying share one
    // function, and dropping the table leaves the shapefile in place.
    module.xCreate = shapefile_create;
    module.xConnect = shapefile_create;
    module.xBestIndex = shapefile_best_index;
    module.xDisconnect = shapefile_disconnect;
    module.xDestroy = shapefile_disconnect;
    module.xOpen = shapefile_open;
    module.xClose = shapefile_close;
    module.xFilter = shapefile_filter;
    module.xNext = shapefile_next;
    module.xEof = shapefile_eof;
    module.xColumn = shapefile_column;
    module.xRowid = shapefile_rowid;
    module.xFindFunction = shapefile_find_function;
    return module;
}

} // namespace

int register_shapefile_module(sqlite3* db, char**, const sqlite3_api_routines*)
{
    // SQLite keeps the pointer to this structure and does not copy it, so it has to outlive each
    // connection that registers it.
    static const sqlite3_module module = make_module();
    try {
        auto& list = registered();
        // The lock ends with the try block, before sqlite3_create_module_v2 runs. A failure there
        // calls forget_connection, which takes the same non-recursive mutex and would deadlock if
        // it were still held.
        std::lock_guard<std::mutex> lock(list.mutex);
        if (!list.connections.insert(db).second)
            return SQLITE_MISUSE;
    } catch (const std::exception&) {
        return SQLITE_NOMEM;
    }
    // On failure SQLite calls the destructor, which forgets the connection.
    return sqlite3_create_module_v2(db, "SHAPEFILE", &module, db, forget_connection);
}

} // namespace Vexa_runtimecore::Geodatabase
