#pragma once

#include "geodatabase/database/Database.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Shared helpers of the geodatabase tests: files in the test process's own
// temporary folder, databases opened on them, a settable clock and the SQL
// texts a connection runs.
namespace geodatabase_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;

// A fresh path in the process's TMPDIR (the test main makes it private).
std::filesystem::path scratch_path(const std::string& name);

// A database on a new file at path (created), or on an existing one (open).
std::shared_ptr<Gdb::Database> create_database(const std::filesystem::path& path);
std::shared_ptr<Gdb::Database> open_database(const std::filesystem::path& path);

// Runs SQL on the database's connection and answers the first column of every
// row as text (NULL as "NULL").
std::vector<std::string> query_texts(Gdb::Database& database, const std::string& sql);
std::string query_text(Gdb::Database& database, const std::string& sql);

// A clock the test moves by hand, installed into a connection.
struct Manual_clock
{
    std::shared_ptr<std::int64_t> now = std::make_shared<std::int64_t>(1'600'000'000'000);
    void install(Gdb::Sqlite_database& connection) const;
};

// Collects every SQL text the connection starts, through sqlite3_trace_v2.
class Sql_trace
{
public:
    explicit Sql_trace(Gdb::Sqlite_database& connection);
    ~Sql_trace();
    Sql_trace(const Sql_trace&) = delete;
    Sql_trace& operator=(const Sql_trace&) = delete;

    const std::vector<std::string>& texts() const { return texts_; }
    void clear() { texts_.clear(); }

private:
    static int on_statement(unsigned kind, void* context, void* statement, void* text);

    Gdb::Sqlite_database& connection_;
    std::vector<std::string> texts_;
};

} // namespace geodatabase_test
