#pragma once

#include "cim_rasterizer/dictionary/Database_statement.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Cim_rule_engine {

// A symbol dictionary's read-only SQLite file: one connection of the
// geodatabase's and a cache of prepared statements by SQL text. Every read
// steps a statement and resets it, so a cached statement serves the next
// request with new bindings. Failures are results (false, none, nothing
// read), never exceptions.
class Dictionary_database
{
public:
    using Row = std::vector<std::string>;

    Dictionary_database();
    // Empties the statement cache before the connection closes.
    ~Dictionary_database();
    Dictionary_database(const Dictionary_database&) = delete;
    Dictionary_database& operator=(const Dictionary_database&) = delete;

    // Opens an existing file read-only; false, and no connection, when SQLite
    // refuses it. A file that is no database opens and fails at its first read.
    bool open(const std::string& path);
    bool is_open() const;

    // None on any SQLite error, for an empty text, or without a connection.
    std::shared_ptr<Database::Statement> prepare(const std::string& sql, bool use_cache);

    // The column of the first row; out stays as it is when there is no row or
    // the value is null. False only for a column the statement does not have.
    bool read_text(std::string& out, Database::Statement& statement, int column);
    // The column of every row, nulls as empty texts.
    bool read_column(std::vector<std::string>& out, Database::Statement& statement, int column);
    // Every column of every row, nulls as empty texts.
    bool read_rows(std::vector<Row>& out, Database::Statement& statement);
    // Column 0 of a statement prepared without the cache.
    bool query_text(std::string& out, const std::string& sql);
    bool query_column(std::vector<std::string>& out, const std::string& sql);
    // The table's column names in order; the table name is quoted.
    bool get_column_names(std::vector<std::string>& out, const std::string& table);

    void close();

    // Statistics: completed reads, statements added to the cache, prepare
    // requests the cache answered.
    int reads() const { return reads_; }
    int statements_cached() const { return statements_cached_; }
    int cache_hits() const { return cache_hits_; }

private:
    std::unique_ptr<Geodatabase::Sqlite_database> connection_;
    std::map<std::string, std::shared_ptr<Database::Statement>> statement_cache_;
    int reads_ = 0;
    int statements_cached_ = 0;
    int cache_hits_ = 0;
};

} // namespace Vexa_runtimecore::Cim_rule_engine
