/*
 * Keeps one map per thread from a normalised file path to the database open on it, so a repeated
 * request on the same thread can find the first one's object. The free functions turn a path into
 * its key before they touch the map, so finding, adding and removing agree on one spelling of a
 * file.
 */
#include "geodatabase/database/Database_registry.h"

#include "geodatabase/database/Database.h"

#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

namespace Vexa_runtimecore::Geodatabase {

namespace {

struct Registry
{
    std::mutex mutex;
    std::map<std::thread::id, std::unique_ptr<Open_database_table>> tables;
};

Registry& registry()
{
    // Worker threads may still close databases while the process exits.
    static Registry& instance = *new Registry;
    return instance;
}

} // namespace

std::shared_ptr<Database> Open_database_table::find(const std::string& path)
{
    const auto found = entries_.find(path);
    if (found == entries_.end())
        return {};
    // Locking first and testing the result gives the caller a strong reference, so the database
    // cannot die between the check and the return.
    std::shared_ptr<Database> database = found->second.lock();
    if (!database)
        entries_.erase(found);
    return database;
}

void Open_database_table::add(const std::string& path, const std::shared_ptr<Database>& database)
{
    const auto found = entries_.find(path);
    if (found == entries_.end())
        entries_.emplace(path, database);
    else if (found->second.expired())
        found->second = database;
}

void Open_database_table::remove(const std::string& path)
{
    entries_.erase(path);
}

std::string database_path_key(const std::string& file_name)
{
    namespace fs = std::filesystem;
    // With the working folder /data, "x/../b.gdb" becomes "/data/x/../b.gdb" and then
    // "/data/b.gdb", provided x is no symbolic link. If the working folder cannot be read, the
    // path stays relative.
    fs::path path(file_name);
    std::error_code error;
    if (!path.has_root_directory()) {
        const fs::path folder = fs::current_path(error);
        if (!error)
            path = folder / path;
    }
    // Works for a file that does not exist yet, as before a create. On an error the purely textual
    // normal form serves as the key instead of an exception.
    const fs::path canonical = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal().string() : canonical.string();
}

Open_database_table& current_thread_databases()
{
    Registry& shared = registry();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    auto& table = shared.tables[std::this_thread::get_id()];
    if (!table)
        table = std::make_unique<Open_database_table>();
    // The reference stays valid after the lock is gone, because other threads' insertions and
    // erasures do not move this table. It dangles once release_current_thread_databases_if_empty
    // erases the table, so fetch it again after that call.
    return *table;
}

void release_current_thread_databases_if_empty()
{
    Registry& shared = registry();
    const std::lock_guard<std::mutex> lock(shared.mutex);
    // Uses find, since the index operator would insert an entry for a thread that has none.
    const auto found = shared.tables.find(std::this_thread::get_id());
    if (found != shared.tables.end() && found->second->empty())
        shared.tables.erase(found);
}

std::shared_ptr<Database> find_open_database(Open_database_table& table, const std::string& path)
{
    return table.find(database_path_key(path));
}

void add_open_database(Open_database_table& table, const std::shared_ptr<Database>& database)
{
    table.add(database_path_key(database->connection().get_path()), database);
}

void remove_open_database(Open_database_table& table, Database& database)
{
    table.remove(database_path_key(database.connection().get_path()));
}

} // namespace Vexa_runtimecore::Geodatabase
