/*
 * Shows lists of ids held in memory to SQL as read-only virtual tables. Constructing a set enters
 * it in its connection's registry, registering the module first if needed, and then creates the
 * temporary table, whose connect callback looks the set up by name. Opening a cursor takes over
 * the set's range, and a scan walks that range by pointer without copying the ids. A process-wide
 * map leads from a connection to its registry; SQLite destroys the registry together with the
 * module, and that also removes the map entry.
 */
#include "geodatabase/sql/Selection_set.h"

#include "common/errors/Sqlite_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"

#include <sqlite3.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr const char* module_name = "selection_set";
constexpr const char* declaration = "CREATE TABLE x(value INTEGER PRIMARY KEY)";

// The living sets of one connection: the client data of its module, freed by
// SQLite when the connection closes.
struct Selection_registry
{
    sqlite3* connection = nullptr;
    // Not owned: a set adds itself in its constructor and takes itself out in its destructor.
    std::vector<Selection_set*> sets;

    Selection_set* find(const std::string& name) const
    {
        // The comparison is exact, so names that differ only in case are different sets here,
        // although SQLite treats them as one table name.
        const auto found
            = std::find_if(sets.begin(), sets.end(), [&name](const Selection_set* set) { return set->name == name; });
        return found == sets.end() ? nullptr : *found;
    }
};

// The registry of each connection that has one.
struct Registries
{
    // Guards the map only; the registries it points to are read and changed without it.
    std::mutex mutex;
    std::unordered_map<sqlite3*, Selection_registry*> by_connection;
};

Registries& registries()
{
    // Never destroyed: connections may close while the process exits.
    static Registries& all = *new Registries;
    return all;
}

void destroy_registry(void* client_data)
{
    auto* registry = static_cast<Selection_registry*>(client_data);
    {
        // The map entry goes before the registry is freed, so a set destroyed after this point
        // finds no registry instead of a dangling pointer.
        Registries& all = registries();
        const std::lock_guard<std::mutex> lock(all.mutex);
        all.by_connection.erase(registry->connection);
    }
    delete registry;
}

struct Selection_vtab
{
    // Must stay the first member: SQLite holds a pointer to it, and the callbacks cast that
    // pointer back to the whole struct. The cursor's base follows the same rule.
    sqlite3_vtab base {};
    Selection_registry* registry = nullptr;
    // The table's name, which is its set's.
    std::string name;
};

struct Selection_cursor
{
    sqlite3_vtab_cursor base {};
    // Kept apart from position so that filter can rewind a cursor that has already advanced.
    const std::int64_t* first = nullptr;
    const std::int64_t* position = nullptr;
    const std::int64_t* end = nullptr;
    bool active = false;
};

int connect(sqlite3* db, void* client_data, int argc, const char* const* argv, sqlite3_vtab** table, char** error)
{
    if (sqlite3_declare_vtab(db, declaration) != SQLITE_OK) {
        *error = sqlite3_mprintf("declare_vtab: SQL error: '%s'!", declaration);
        return SQLITE_ERROR;
    }
    auto* registry = static_cast<Selection_registry*>(client_data);
    // Only a set's own table: any other name has no ids to show.
    if (argc < 3 || registry->find(argv[2]) == nullptr) {
        *error = sqlite3_mprintf("no selection set named %s", argc < 3 ? "" : argv[2]);
        return SQLITE_ERROR;
    }
    auto* selection_table = new (std::nothrow) Selection_vtab;
    if (selection_table == nullptr)
        return SQLITE_ERROR;
    selection_table->registry = registry;
    selection_table->name = argv[2];
    *table = &selection_table->base;
    *error = nullptr;
    return SQLITE_OK;
}

// Serves as both xDisconnect and xDestroy, since the table has no storage of its own to remove.
// The set itself belongs to its creator and is left alone.
int disconnect(sqlite3_vtab* table)
{
    delete reinterpret_cast<Selection_vtab*>(table);
    return SQLITE_OK;
}

int best_index(sqlite3_vtab*, sqlite3_index_info*)
{
    // No constraint is taken over and no cost is given, so SQLite scans from the start and tests
    // conditions itself: even value = 5 is checked id by id.
    return SQLITE_OK;
}

int open_cursor(sqlite3_vtab* table, sqlite3_vtab_cursor** cursor)
{
    auto* selection_cursor = new (std::nothrow) Selection_cursor;
    if (selection_cursor == nullptr) {
        *cursor = nullptr;
        return SQLITE_ERROR;
    }
    const auto* selection_table = reinterpret_cast<Selection_vtab*>(table);
    // When the set is no longer registered, the cursor keeps its null pointers and stays inactive,
    // so the table reads as empty instead of failing.
    if (const Selection_set* set = selection_table->registry->find(selection_table->name)) {
        selection_cursor->first = selection_cursor->position = set->ids_begin;
        selection_cursor->end = set->ids_end;
        selection_cursor->active = set->active && set->ids_begin != nullptr && set->ids_end != nullptr;
    }
    *cursor = &selection_cursor->base;
    return SQLITE_OK;
}

int close_cursor(sqlite3_vtab_cursor* cursor)
{
    delete reinterpret_cast<Selection_cursor*>(cursor);
    return SQLITE_OK;
}

// Every scan starts at the first id of the range the cursor opened with, so
// the inner side of a join sees all ids each time.
int filter(sqlite3_vtab_cursor* cursor, int, const char*, int, sqlite3_value**)
{
    auto* selection_cursor = reinterpret_cast<Selection_cursor*>(cursor);
    selection_cursor->position = selection_cursor->first;
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor* cursor)
{
    ++reinterpret_cast<Selection_cursor*>(cursor)->position;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor* cursor)
{
    const auto* selection_cursor = reinterpret_cast<Selection_cursor*>(cursor);
    // The flag is tested first because an inactive cursor may hold null pointers. For the ids 4,
    // 4, 9 the scan gives three rows and ends when position reaches end; an empty range ends at
    // once.
    return !selection_cursor->active || selection_cursor->position >= selection_cursor->end;
}

int column(sqlite3_vtab_cursor* cursor, sqlite3_context* context, int)
{
    // Reads without a check of its own: SQLite asks for a column only after eof has returned 0,
    // which keeps position inside the range.
    sqlite3_result_int64(context, *reinterpret_cast<Selection_cursor*>(cursor)->position);
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* id)
{
    *id = *reinterpret_cast<Selection_cursor*>(cursor)->position;
    return SQLITE_OK;
}

// Constant-initialised, version 1: the table is read-only and takes no part
// in transactions, so xUpdate and everything after it stay null.
constexpr sqlite3_module selection_module = {
    1,
    connect,
    connect,
    best_index,
    disconnect,
    disconnect,
    open_cursor,
    close_cursor,
    filter,
    next,
    eof,
    column,
    rowid,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

[[noreturn]] void raise_with_message(int result_code, const char* message)
{
    before_throw();
    // These are SQLite's primary result codes. Another value, such as the extended code 266,
    // raises a runtime_error with the number in front of the message.
    const bool known = (result_code >= 1 && result_code <= 26) || result_code == 100 || result_code == 101;
    if (!known)
        throw std::runtime_error(std::to_string(result_code) + message);
    Common::throw_sqlite_error(result_code, message);
}

Selection_registry* find_registry(sqlite3* connection)
{
    Registries& all = registries();
    const std::lock_guard<std::mutex> lock(all.mutex);
    const auto found = all.by_connection.find(connection);
    return found == all.by_connection.end() ? nullptr : found->second;
}

// The connection's registry, registering the module with it the first time:
// null with rc set when the registration fails (SQLite has then freed the
// new registry through destroy_registry).
Selection_registry* registry_of(sqlite3* connection, int& rc)
{
    if (Selection_registry* registry = find_registry(connection))
        return registry;
    auto* registry = new Selection_registry;
    // Must be set before the registration: if that fails, SQLite calls destroy_registry, which
    // uses this field as the map key.
    registry->connection = connection;
    // Runs without the mutex held, because on failure destroy_registry locks the same mutex and
    // would deadlock.
    rc = sqlite3_create_module_v2(connection, module_name, &selection_module, registry, destroy_registry);
    if (rc != SQLITE_OK)
        return nullptr;
    Registries& all = registries();
    const std::lock_guard<std::mutex> lock(all.mutex);
    all.by_connection.emplace(connection, registry);
    return registry;
}

} // namespace

Selection_set::Selection_set(sqlite3* connection_, std::string name_)
    : connection(connection_)
    , name(std::move(name_))
{
    int rc = SQLITE_OK;
    Selection_registry* registry = registry_of(connection, rc);
    if (registry == nullptr)
        raise_with_message(rc, "Create module for selection failed.");
    // The set has to be in the registry before the table is created, since connect refuses a name
    // it cannot find there.
    registry->sets.push_back(this);
    rc = sqlite3_exec(connection,
        ("CREATE VIRTUAL TABLE TEMP." + quote_identifier(name) + " USING " + module_name).c_str(), nullptr, nullptr,
        nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the pointer to this set is
        // removed here; it is the one added last.
        registry->sets.pop_back();
        raise_with_message(rc, "Create virtual table for selection failed.");
    }
}

Selection_set::~Selection_set()
{
    if (connection == nullptr)
        return;
    sqlite3_exec(connection, ("DROP TABLE TEMP." + quote_identifier(name)).c_str(), nullptr, nullptr, nullptr);
    // Looked up through the map and not remembered in the set, because the registry belongs to
    // SQLite and goes with the module.
    if (Selection_registry* registry = find_registry(connection)) {
        auto& sets = registry->sets;
        sets.erase(std::remove(sets.begin(), sets.end(), this), sets.end());
    }
}

} // namespace Vexa_runtimecore::Geodatabase
