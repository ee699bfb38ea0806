#pragma once

#include "map_renderer/tiles/Database_statement.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Vexa_runtimecore::Map_renderer::Database {

// A tile store's SQLite connection over the geodatabase's connection: a
// statement cache for the store's own statements, nested transactions and
// the last SQLite result code. Only the transaction statements are
// serialised here; callers serialise everything else under their own lock.
class Connection
{
public:
    explicit Connection(std::string path);
    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& path() const { return m_path; }
    sqlite3* handle() const { return m_database.handle(); }
    int last_result_code() const { return m_last_result_code; }
    void set_delete_on_close(bool delete_on_close) { m_delete_on_close = delete_on_close; }

    // Null on failure; a busy or locked database is tried again at most
    // busy_retry_limit times.
    std::shared_ptr<Statement> prepare(const std::string& sql);
    bool execute(const std::string& sql);

    // Transactions nest by depth; a rollback of any of them makes the
    // outermost end roll back. A failed COMMIT or ROLLBACK rolls the SQLite
    // transaction back before answering false, so that no transaction stays
    // open with a depth of 0.
    bool begin_transaction();
    bool end_transaction(bool rollback);
    int transaction_depth() const { return m_transaction_depth; }

    // Keeps an existing entry under the key.
    void cache_statement(std::int32_t key, std::shared_ptr<Statement> statement);
    std::shared_ptr<Statement> cached_statement(std::int32_t key) const;

private:
    friend std::shared_ptr<Connection> open(const std::string& path);

    bool open_database();
    bool step_transaction_statement(std::shared_ptr<Statement>& statement, const char* sql);

    std::string m_path;
    Geodatabase::Sqlite_database m_database;
    std::map<std::int32_t, std::shared_ptr<Statement>> m_statement_cache;
    std::mutex m_transaction_mutex;
    std::shared_ptr<Statement> m_begin_statement;
    std::shared_ptr<Statement> m_rollback_statement;
    std::shared_ptr<Statement> m_commit_statement;
    std::int32_t m_transaction_depth = 0;
    int m_last_result_code = 0;
    bool m_delete_on_close = false;
    bool m_rollback_requested = false;
};

// Opens or creates the database at path (UTF-8) with UTF-8 text and an
// in-memory journal. Null for an empty path, which touches nothing, and on
// any failure.
std::shared_ptr<Connection> open(const std::string& path);

} // namespace Vexa_runtimecore::Map_renderer::Database
