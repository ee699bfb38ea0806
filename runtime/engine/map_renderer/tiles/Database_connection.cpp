/*
 * Wraps one SQLite database for a tile store. open() makes the connection and sets it up; SQL then
 * goes through prepare() and step(), with the outcome kept in m_last_result_code.
 * begin_transaction() and end_transaction() count nesting, and only the outermost pair sends SQL,
 * under the transaction mutex. The destructor drops the statements, closes the database and, on
 * request, deletes its files.
 */
#include "map_renderer/tiles/Database_connection.h"

#include "common/errors/Exception.h"

#include <sqlite3.h>

#include <cstdio>
#include <thread>

namespace Vexa_runtimecore::Map_renderer::Database {

namespace {

// Waits of the connection for a lock held elsewhere, before SQLite answers
// busy.
constexpr int busy_timeout_milliseconds = 2000;

} // namespace

Connection::Connection(std::string path)
    : m_path(std::move(path))
{ }

Connection::~Connection()
{
    // The connection's statements go first, as an SQLite handle with live statements cannot be
    // fully closed.
    m_begin_statement.reset();
    m_rollback_statement.reset();
    m_commit_statement.reset();
    m_statement_cache.clear();
    try {
        m_database.close();
    } catch (const Common::Exception&) { }
    if (m_delete_on_close && !m_path.empty()) {
        std::remove(m_path.c_str());
        std::remove((m_path + "-journal").c_str());
    }
}

bool Connection::open_database()
{
    try {
        m_database.create(m_path, false);
    } catch (const Common::Exception&) {
        return false;
    }
    // Extended codes carry detail in the higher bits, so the retry checks mask with 0xff:
    // SQLITE_BUSY_SNAPSHOT, 517, becomes SQLITE_BUSY, 5.
    sqlite3_extended_result_codes(handle(), 1);
    sqlite3_busy_timeout(handle(), busy_timeout_milliseconds);
    return execute("PRAGMA encoding = \"UTF-8\"") && execute("PRAGMA journal_mode = MEMORY");
}

std::shared_ptr<Statement> Connection::prepare(const std::string& sql)
{
    // With busy_retry_limit at 2 this makes at most three attempts; an error other than busy or
    // locked ends it at once.
    for (int retries = 0;; ++retries) {
        sqlite3_stmt* raw = nullptr;
        m_last_result_code = sqlite3_prepare_v2(handle(), sql.c_str(), -1, &raw, nullptr);
        if (m_last_result_code == SQLITE_OK)
            return std::make_shared<Statement>(raw);
        sqlite3_finalize(raw);
        const int primary = m_last_result_code & 0xff;
        if ((primary != SQLITE_BUSY && primary != SQLITE_LOCKED) || retries >= busy_retry_limit)
            return nullptr;
        std::this_thread::yield();
    }
}

bool Connection::execute(const std::string& sql)
{
    const auto statement = prepare(sql);
    return statement && step(m_last_result_code, statement->handle(), false);
}

bool Connection::step_transaction_statement(std::shared_ptr<Statement>& statement, const char* sql)
{
    // Prepared on first use and kept. step() resets it on completion, so the next transaction can
    // run it again.
    if (!statement)
        statement = prepare(sql);
    return statement && step(m_last_result_code, statement->handle(), false);
}

bool Connection::begin_transaction()
{
    if (m_transaction_depth < 0)
        return false;
    if (m_transaction_depth > 0) {
        ++m_transaction_depth;
        return true;
    }
    std::lock_guard lock(m_transaction_mutex);
    if (!step_transaction_statement(m_begin_statement, "BEGIN TRANSACTION"))
        return false;
    // The depth rises only after BEGIN has worked, so a failed start leaves it at 0.
    ++m_transaction_depth;
    return true;
}

bool Connection::end_transaction(bool rollback)
{
    if (m_transaction_depth <= 0)
        return false;
    // The request outlives the level that made it: at depth 2, an inner end with rollback lowers
    // the depth to 1, and the outer end then runs ROLLBACK even if it asked for a commit.
    if (rollback)
        m_rollback_requested = true;
    if (--m_transaction_depth > 0)
        return true;
    std::lock_guard lock(m_transaction_mutex);
    const bool rolling_back = m_rollback_requested;
    m_rollback_requested = false;
    const bool ended = rolling_back ? step_transaction_statement(m_rollback_statement, "ROLLBACK TRANSACTION")
                                    : step_transaction_statement(m_commit_statement, "COMMIT TRANSACTION");
    // Autocommit off means SQLite still has the transaction open, as after a COMMIT that met a
    // busy database. Some errors end it by themselves, and then nothing is left to roll back.
    if (!ended && sqlite3_get_autocommit(handle()) == 0) {
        // Keep the failure's code for the caller while the transaction is
        // rolled back: a later BEGIN would fail inside an open one.
        const int failure = m_last_result_code;
        sqlite3_exec(handle(), "ROLLBACK TRANSACTION", nullptr, nullptr, nullptr);
        m_last_result_code = failure;
    }
    return ended;
}

void Connection::cache_statement(std::int32_t key, std::shared_ptr<Statement> statement)
{
    m_statement_cache.emplace(key, std::move(statement));
}

std::shared_ptr<Statement> Connection::cached_statement(std::int32_t key) const
{
    const auto found = m_statement_cache.find(key);
    return found == m_statement_cache.end() ? nullptr : found->second;
}

std::shared_ptr<Connection> open(const std::string& path)
{
    // SQLite would take an empty name as a request for a private temporary database.
    if (path.empty())
        return nullptr;
    auto connection = std::make_shared<Connection>(path);
    if (!connection->open_database())
        return nullptr;
    return connection;
}

} // namespace Vexa_runtimecore::Map_renderer::Database
