/*
 * Keeps encoded tiles in an SQLite file, one table per level. Both ways of creating a store settle
 * on a path and leave the rest to make_tables, which opens the database and makes the tables
 * before a store object exists. Reads and writes check the level, lock m_mutex and run a prepared
 * statement that level_statement keeps in the connection's cache. The lock covers the whole use of
 * a statement, because its bindings and current row are shared by all callers.
 */
#include "map_renderer/tiles/Tile_store.h"

#include "map_renderer/tiles/Database_transaction.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Keeps a level's two statements apart in one cache: level 3 inserts under key 3 and selects under
// 1073741827.
constexpr std::int32_t select_key_offset = std::int32_t(1) << 30;

// SQL can't bind a table name as a parameter, so it is built into the text; from an integer it
// needs no quoting.
std::string level_table(std::int32_t level)
{
    return "lod_" + std::to_string(level);
}

// A new empty file of a unique name in the folder; empty when none can be
// made. SQLite takes an empty file as a new database.
std::string make_store_file(const std::string& folder)
{
    std::string name = folder.empty() ? std::string(".") : folder;
    if (name.back() != '/')
        name += '/';
    name += "tile_store_XXXXXX.sqlite";
    // mkstemps writes the unique name over the X's, so it needs a writable buffer that ends in a
    // null. The suffix length tells it where the X's stop.
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    const int descriptor = mkstemps(buffer.data(), static_cast<int>(std::strlen(".sqlite")));
    if (descriptor < 0)
        return {};
    // The file stays behind and holds the name; only its path is needed from here on.
    close(descriptor);
    return buffer.data();
}

} // namespace

Tile_store::Tile_store(std::shared_ptr<Database::Connection> connection, std::int32_t level_count)
    : m_connection(std::move(connection))
    , m_level_count(level_count)
{ }

std::unique_ptr<Tile_store> Tile_store::create(const std::string& cache_folder, std::int32_t level_count)
{
    if (level_count < 0)
        return nullptr;
    const std::string path = make_store_file(cache_folder);
    if (path.empty())
        return nullptr;
    return make_tables(path, level_count);
}

std::unique_ptr<Tile_store> Tile_store::create_at(const std::string& path, std::int32_t level_count)
{
    if (path.empty() || level_count < 1)
        return nullptr;
    // The store is scratch: whatever an earlier run left at the path goes.
    std::remove(path.c_str());
    return make_tables(path, level_count);
}

std::unique_ptr<Tile_store> Tile_store::make_tables(const std::string& path, std::int32_t level_count)
{
    auto connection = Database::open(path);
    if (!connection) {
        // No connection exists to delete the file on close, so it is removed by hand.
        std::remove(path.c_str());
        return nullptr;
    }
    // Set before the first table is made, so that the early returns below also take the file with
    // them.
    connection->set_delete_on_close(true);
    // One transaction for all tables spares a separate commit for each level.
    Database::Transaction transaction(connection);
    for (std::int32_t level = 0; level < level_count; ++level) {
        if (!connection->execute("CREATE TABLE " + level_table(level) + " (rowid INTEGER PRIMARY KEY, data BLOB)"))
            return nullptr;
    }
    if (!transaction.commit())
        return nullptr;
    return std::unique_ptr<Tile_store>(new Tile_store(std::move(connection), level_count));
}

std::shared_ptr<Database::Statement> Tile_store::level_statement(std::int32_t level, bool select)
{
    // Callers hold m_mutex and have checked the level. A statement that fails to prepare is not
    // cached, so the next call tries again.
    const std::int32_t key = select ? level + select_key_offset : level;
    if (auto statement = m_connection->cached_statement(key))
        return statement;
    auto statement = m_connection->prepare(select
            ? "SELECT data FROM " + level_table(level) + " WHERE rowid == :row_id"
            : "INSERT OR REPLACE INTO " + level_table(level) + " (rowid, data) VALUES (:row_id, :data)");
    if (statement)
        m_connection->cache_statement(key, statement);
    return statement;
}

bool Tile_store::write_tile(
    std::int32_t level, std::int32_t row, std::int32_t wrapped_column, const std::vector<std::uint8_t>& bytes)
{
    if (level < 0 || level >= m_level_count)
        return false;
    std::lock_guard lock(m_mutex);
    const auto statement = level_statement(level, false);
    if (!statement)
        return false;
    int result = 0;
    const bool written = Database::bind_row_id(statement->handle(), wrapped_column, row)
        && Database::bind_data(statement->handle(), bytes.data(), bytes.size())
        && Database::step(result, statement->handle(), false);
    // Bindings outlive a step and a reset, so they are cleared, after a failure too, to keep the
    // cached statement from holding this tile's data.
    sqlite3_clear_bindings(statement->handle());
    return written;
}

bool Tile_store::read_tile(
    std::int32_t level, std::int32_t row, std::int32_t wrapped_column, std::vector<std::uint8_t>& bytes)
{
    if (level < 0 || level >= m_level_count)
        return false;
    std::lock_guard lock(m_mutex);
    const auto statement = level_statement(level, true);
    if (!statement)
        return false;
    sqlite3_stmt* handle = statement->handle();
    int result = 0;
    if (!Database::bind_row_id(handle, wrapped_column, row) || !Database::step(result, handle, true))
        return false;
    // SQLite owns this memory and the reset below ends its validity, so the bytes are copied
    // first. An empty blob leaves the caller's vector as it was.
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(handle, 0));
    const int size = sqlite3_column_bytes(handle, 0);
    if (size > 0)
        bytes.assign(data, data + size);
    sqlite3_reset(handle);
    return size > 0;
}

} // namespace Vexa_runtimecore::Map_renderer
