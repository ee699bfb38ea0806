#pragma once

#include "map_renderer/tiles/Database_connection.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// The local tile store of one tiled service layer: an SQLite file with one
// table "lod_N" per level, rows keyed by row × 2^32 + wrapped column, the
// tile's encoded bytes as received. The file gets a fresh name of the
// engine's own in the cache folder (never one made from service or layer
// names) and is removed when the store goes.
class Tile_store
{
public:
    // Null when the folder cannot hold the file or the tables cannot be made.
    static std::unique_ptr<Tile_store> create(const std::string& cache_folder, std::int32_t level_count);
    // The store at a path its owner chose: a file already there is deleted
    // first. Null for an empty path, no levels, or when the file or its
    // tables cannot be made.
    static std::unique_ptr<Tile_store> create_at(const std::string& path, std::int32_t level_count);

    const std::string& path() const { return m_connection->path(); }
    std::int32_t level_count() const { return m_level_count; }

    // Writes or replaces the tile; false for a level outside the store.
    bool write_tile(
        std::int32_t level, std::int32_t row, std::int32_t wrapped_column, const std::vector<std::uint8_t>& bytes);
    // False when the tile is absent, empty or cannot be read.
    bool read_tile(std::int32_t level, std::int32_t row, std::int32_t wrapped_column, std::vector<std::uint8_t>& bytes);

private:
    Tile_store(std::shared_ptr<Database::Connection> connection, std::int32_t level_count);
    // The tables of the levels in a new database at path; the file goes
    // with the store, and when they cannot be made.
    static std::unique_ptr<Tile_store> make_tables(const std::string& path, std::int32_t level_count);

    // The level's insert (key: the level) or select (key: level + 2^30)
    // statement, prepared on first use.
    std::shared_ptr<Database::Statement> level_statement(std::int32_t level, bool select);

    std::mutex m_mutex;
    std::shared_ptr<Database::Connection> m_connection;
    std::int32_t m_level_count;
};

} // namespace Vexa_runtimecore::Map_renderer
