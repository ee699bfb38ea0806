/*
 * Shows a shared list of row ids to SQL as a temporary read-only virtual table. The constructor
 * registers a module under the set's name, with the set itself as client data, and then creates
 * the TEMP table that uses it; SQLite hands that pointer to connect, which keeps it in the table
 * object. Each scan takes the list that is current when filter runs and walks it by position. The
 * destructor undoes the two steps in reverse, the table first and the module second.
 */
#include "geodatabase/sqlite/Selection_set.h"

#include "common/errors/Sqlite_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"

#include <sqlite3.h>

#include <stdexcept>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// SQLite knows only the address of base. Because base is the first member, the callbacks can cast
// that pointer back to the whole struct. The set is borrowed: disconnect deletes this struct and
// leaves the set alone.
struct Selection_table
{
    sqlite3_vtab base {};
    Selection_set* selection = nullptr;
};

struct Selection_cursor
{
    sqlite3_vtab_cursor base {};
    // The cursor's own share of the list: if the set is given another list during a scan, this
    // scan still finishes on the one it began with.
    std::shared_ptr<const Row_id_set> ids;
    std::size_t position = 0;
};

int connect(sqlite3* db, void* client_data, int, const char* const*, sqlite3_vtab** table, char**)
{
    const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(id INTEGER)");
    if (rc != SQLITE_OK)
        return rc;
    auto* selection_table = new (std::nothrow) Selection_table;
    if (selection_table == nullptr)
        return SQLITE_NOMEM;
    selection_table->selection = static_cast<Selection_set*>(client_data);
    *table = &selection_table->base;
    return SQLITE_OK;
}

// A module whose xCreate is its xConnect would also answer as an eponymous
// table of its own name, alive after the TEMP table is dropped.
int create(sqlite3* db, void* client_data, int argc, const char* const* argv, sqlite3_vtab** table, char** error)
{
    return connect(db, client_data, argc, argv, table, error);
}

int disconnect(sqlite3_vtab* table)
{
    delete reinterpret_cast<Selection_table*>(table);
    return SQLITE_OK;
}

// Claims no constraint, so filter gets no arguments and a scan walks the whole list, with SQLite
// comparing the ids itself.
int best_index(sqlite3_vtab*, sqlite3_index_info* info)
{
    info->estimatedCost = 1000.0;
    return SQLITE_OK;
}

int open_cursor(sqlite3_vtab*, sqlite3_vtab_cursor** cursor)
{
    auto* selection_cursor = new (std::nothrow) Selection_cursor;
    if (selection_cursor == nullptr)
        return SQLITE_NOMEM;
    *cursor = &selection_cursor->base;
    return SQLITE_OK;
}

int close_cursor(sqlite3_vtab_cursor* cursor)
{
    delete reinterpret_cast<Selection_cursor*>(cursor);
    return SQLITE_OK;
}

// Starts a scan, or restarts it on a cursor used before, as in the inner loop of a join; the list
// is fetched anew each time.
int filter(sqlite3_vtab_cursor* cursor, int, const char*, int, sqlite3_value**)
{
    auto* selection_cursor = reinterpret_cast<Selection_cursor*>(cursor);
    const Selection_set* selection = reinterpret_cast<Selection_table*>(cursor->pVtab)->selection;
    selection_cursor->ids = selection->row_ids_present() ? selection->row_ids() : nullptr;
    selection_cursor->position = 0;
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor* cursor)
{
    ++reinterpret_cast<Selection_cursor*>(cursor)->position;
    return SQLITE_OK;
}

// Without a list the scan is at its end at once, so an unassigned set reads as an empty table and
// column and rowid are not asked to use null ids.
int eof(sqlite3_vtab_cursor* cursor)
{
    const auto* selection_cursor = reinterpret_cast<Selection_cursor*>(cursor);
    return !selection_cursor->ids || selection_cursor->position >= selection_cursor->ids->size();
}

int column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int)
{
    const auto* selection_cursor = reinterpret_cast<Selection_cursor*>(cursor);
    sqlite3_result_int64(context, (*selection_cursor->ids)[selection_cursor->position]);
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* id)
{
    const auto* selection_cursor = reinterpret_cast<Selection_cursor*>(cursor);
    *id = (*selection_cursor->ids)[selection_cursor->position];
    return SQLITE_OK;
}

// Constant-initialised, version 1: the table is read-only and takes no part
// in transactions, so xUpdate and everything after it stay null.
constexpr sqlite3_module selection_module = {
    1, create, connect, best_index, disconnect, disconnect, open_cursor, close_cursor, filter, next, eof, column, rowid,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

// Codes 1 to 26, 100 and 101 go to the SQLite exception kinds. Another code, such as the extended
// 266, becomes a runtime_error whose text starts with the number.
[[noreturn]] void raise_with_message(int result_code, const char* message)
{
    before_throw();
    const bool known = (result_code >= 1 && result_code <= 26) || result_code == 100 || result_code == 101;
    if (!known)
        throw std::runtime_error(std::to_string(result_code) + message);
    Common::throw_sqlite_error(result_code, message);
}

} // namespace

Selection_set::Selection_set(sqlite3* connection, std::string name)
    : connection_(connection)
    , name_(std::move(name))
{
    int rc = sqlite3_create_module(connection_, name_.c_str(), &selection_module, this);
    if (rc != SQLITE_OK)
        raise_with_message(rc, "Create module for selection failed.");
    const std::string quoted = quote_identifier(name_);
    rc = sqlite3_exec(connection_, ("CREATE VIRTUAL TABLE TEMP." + quoted + " USING " + quoted).c_str(), nullptr,
                      nullptr, nullptr);
    // No destructor runs for an object whose constructor throws, so the module is unregistered
    // here; otherwise its client data would point at a dead set.
    if (rc != SQLITE_OK) {
        sqlite3_create_module(connection_, name_.c_str(), nullptr, nullptr);
        raise_with_message(rc, "Create virtual table for selection failed.");
    }
}

Selection_set::~Selection_set()
{
    sqlite3_exec(connection_, ("DROP TABLE TEMP." + quote_identifier(name_)).c_str(), nullptr, nullptr, nullptr);
    // The module names this object as its client data.
    sqlite3_create_module(connection_, name_.c_str(), nullptr, nullptr);
}

void Selection_set::set_row_ids(std::shared_ptr<const Row_id_set> ids)
{
    row_ids_ = std::move(ids);
    row_ids_present_ = true;
}

void Selection_set::clear_row_ids()
{
    row_ids_.reset();
    row_ids_present_ = false;
}

} // namespace Vexa_runtimecore::Geodatabase
