/*
 * Wraps one SQLite connection and turns its exceptions into false or null results. Queries go
 * through prepare, which may serve them from a cache keyed by the exact SQL text, and then through
 * a read function that steps the statement, copies the values out and resets it. The cache lives
 * only as long as the connection: close empties it first, and both open and the destructor go
 * through close.
 */
#include "cim_rasterizer/dictionary/Dictionary_database.h"

#include "common/errors/Exception.h"
#include "geodatabase/names/identifiers.h"

#include <sqlite3.h>

namespace Vexa_runtimecore::Cim_rule_engine {

namespace {

std::string column_text(sqlite3_stmt* statement, int column)
{
    // The text must be fetched before its length: sqlite3_column_text may convert the value, and
    // sqlite3_column_bytes then reports the size of the converted UTF-8. A null pointer stands for
    // an SQL null.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr)
        return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

bool has_column(sqlite3_stmt* statement, int column)
{
    // SQLite leaves the result undefined for a column index out of range, so readers check it
    // before stepping.
    return column >= 0 && column < sqlite3_column_count(statement);
}

} // namespace

Dictionary_database::Dictionary_database() = default;

Dictionary_database::~Dictionary_database()
{
    close();
}

bool Dictionary_database::open(const std::string& path)
{
    // The old connection goes first, so a failed open leaves none, even if one was open before.
    close();
    auto connection = std::make_unique<Geodatabase::Sqlite_database>();
    try {
        connection->open_read_only(path);
    } catch (const Common::Exception&) {
        return false;
    }
    // Stored only after opening succeeded, which lets is_open test the pointer alone.
    connection_ = std::move(connection);
    return true;
}

bool Dictionary_database::is_open() const
{
    return connection_ != nullptr;
}

std::shared_ptr<Database::Statement> Dictionary_database::prepare(const std::string& sql, bool use_cache)
{
    if (use_cache) {
        // A hit needs no connection check, because close empties the cache. The statement returned
        // is shared, so one read must be finished and reset before the next binding.
        const auto cached = statement_cache_.find(sql);
        if (cached != statement_cache_.end()) {
            ++cache_hits_;
            return cached->second;
        }
    }
    if (!connection_)
        return nullptr;
    std::shared_ptr<Database::Statement> statement;
    try {
        // A text that fails to prepare is not cached; the next request for it tries again.
        statement = std::make_shared<Database::Statement>(connection_->prepare(sql));
    } catch (const Common::Exception&) {
        return nullptr;
    }
    if (use_cache) {
        statement_cache_.emplace(sql, statement);
        ++statements_cached_;
    }
    return statement;
}

bool Dictionary_database::read_text(std::string& out, Database::Statement& statement, int column)
{
    sqlite3_stmt* handle = statement.handle();
    if (!has_column(handle, column))
        return false;
    // Only the first row is stepped to. Callers that must tell "no value" from an old one pass in
    // an empty string.
    if (sqlite3_step(handle) == SQLITE_ROW && sqlite3_column_type(handle, column) != SQLITE_NULL)
        out = column_text(handle, column);
    ++reads_;
    // Without the reset, binding a new value to this statement would fail with SQLITE_MISUSE. The
    // reset keeps the old bindings.
    sqlite3_reset(handle);
    return true;
}

bool Dictionary_database::read_column(std::vector<std::string>& out, Database::Statement& statement, int column)
{
    sqlite3_stmt* handle = statement.handle();
    if (!has_column(handle, column))
        return false;
    // Rows are appended to what out already holds. An error ends the loop just as the last row
    // does, and the rows read so far remain.
    while (sqlite3_step(handle) == SQLITE_ROW)
        out.push_back(column_text(handle, column));
    ++reads_;
    sqlite3_reset(handle);
    return true;
}

bool Dictionary_database::read_rows(std::vector<Row>& out, Database::Statement& statement)
{
    sqlite3_stmt* handle = statement.handle();
    const int count = sqlite3_column_count(handle);
    while (sqlite3_step(handle) == SQLITE_ROW) {
        Row row;
        row.reserve(static_cast<std::size_t>(count));
        for (int column = 0; column < count; ++column)
            row.push_back(column_text(handle, column));
        out.push_back(std::move(row));
    }
    ++reads_;
    sqlite3_reset(handle);
    return true;
}

bool Dictionary_database::query_text(std::string& out, const std::string& sql)
{
    const auto statement = prepare(sql, false);
    return statement && read_text(out, *statement, 0);
}

bool Dictionary_database::query_column(std::vector<std::string>& out, const std::string& sql)
{
    const auto statement = prepare(sql, false);
    return statement && read_column(out, *statement, 0);
}

bool Dictionary_database::get_column_names(std::vector<std::string>& out, const std::string& table)
{
    // The statement is prepared but never stepped: the names come from the compiled query, so a
    // table without rows still yields them. A missing table already fails in prepare.
    const auto statement = prepare("SELECT * from " + Geodatabase::quote_identifier(table), false);
    if (!statement)
        return false;
    const int count = sqlite3_column_count(statement->handle());
    if (count == 0)
        return false;
    for (int column = 0; column < count; ++column) {
        const char* name = sqlite3_column_name(statement->handle(), column);
        out.emplace_back(name != nullptr ? name : "");
    }
    return true;
}

void Dictionary_database::close()
{
    // Statements are finalised before their connection closes.
    statement_cache_.clear();
    // A second close, or one without a successful open, ends here.
    if (!connection_)
        return;
    try {
        connection_->close();
    } catch (const Common::Exception&) {
        // A read-only connection removes no file; nothing is left to report.
    }
    // Reached even when closing threw, so the object ends up without a connection either way.
    connection_.reset();
}

} // namespace Vexa_runtimecore::Cim_rule_engine
