#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace Vexa_runtimecore::Geodatabase {
class Database;
class Table;
} // namespace Vexa_runtimecore::Geodatabase

namespace Vexa_runtimecore::Map_renderer {

// While the service's own rows are written the table skips its ownership
// checks and pacing, and the connection stamps the rows with the replica's
// acknowledged upload generation: to the archive they are as old as the
// last sync, so they never count as local edits or go into an upload. The
// flag and the override are restored on every way out.
class Server_write_scope
{
public:
    explicit Server_write_scope(Geodatabase::Table& table);
    ~Server_write_scope();
    Server_write_scope(const Server_write_scope&) = delete;
    Server_write_scope& operator=(const Server_write_scope&) = delete;

private:
    Geodatabase::Table& table_;
    std::shared_ptr<Geodatabase::Database> database_;
    bool was_on_;
    std::optional<std::int64_t> previous_override_;
};

} // namespace Vexa_runtimecore::Map_renderer
