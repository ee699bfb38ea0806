#pragma once

#include "geodatabase/sqlite/Database_.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace Vexa_runtimecore::Geodatabase {

class Index_entry_statements;
class Next_RowID_statements;
class Selection_set;

// Finalises a prepared statement.
struct Statement_finalizer
{
    void operator()(sqlite3_stmt* statement) const;
};
using Statement_handle = std::unique_ptr<sqlite3_stmt, Statement_finalizer>;

// The one SQLite connection of a geodatabase. It sets no busy timeout of its
// own; the spatial SQL extension gives every connection 2000 ms, after which
// a lock held by another connection fails as busy. Besides opening, executing
// and closing it keeps the transaction time that every archived row of a
// transaction is stamped with (the SQL function gdb_transaction_time()), the
// check that refuses to write before the file's newest stamp, and a pool of
// selection sets for the commands.
class Sqlite_database : public Database_
{
public:
    // Milliseconds since 1970-01-01 UTC; the system clock unless a test
    // injects another.
    using Clock = std::function<std::int64_t()>;

    Sqlite_database();
    ~Sqlite_database() override;
    Sqlite_database(const Sqlite_database&) = delete;
    Sqlite_database& operator=(const Sqlite_database&) = delete;

    // Opens or creates path for reading and writing; with delete_on_close the
    // file is removed after close.
    void create(const std::string& path, bool delete_on_close);
    // A private temporary database that SQLite removes itself.
    void create_temporary();
    // Opens an existing file for reading and writing, or read-only when it
    // cannot be written.
    void open(const std::string& path);
    // Opens an existing file for reading only, whether or not it could be
    // written: every write fails as read-only. A missing file is not created.
    void open_read_only(const std::string& path);

    // A prepared statement for exactly one SQL statement: trailing text raises
    // Multiple_sql_statements_exception, no statement
    // No_sql_statements_exception. SQL-standard date literals outside quotes
    // (date '2000-01-01') become julianday('2000-01-01') when SQLite rejects
    // the text as written.
    Statement_handle prepare(const std::string& sql);

    // A selection set for a command: the most recently returned one whose
    // table still exists, else a new one.
    std::unique_ptr<Selection_set> acquire_selection_set();
    void return_selection_set(std::unique_ptr<Selection_set> selection);

    sqlite3* handle() const { return connection_; }
    std::int64_t now() const { return clock_(); }
    void set_clock(Clock clock) { clock_ = std::move(clock); }

    std::unique_ptr<Sqlite_transaction> create_transaction(std::shared_ptr<Database_owner> database) override;
    std::unique_ptr<Database_command> create_command(std::shared_ptr<Database_owner> database) override;
    int get_changes() override;
    // Moves on with every row this connection inserts, updates or deletes
    // (triggers included) and with every rollback, whole or to a savepoint:
    // a reader that kept rows it read is current while this stays equal.
    // -1 while closed.
    std::int64_t change_serial() const;
    void note_rollback() { ++rollbacks_; }
    std::string get_path() override;
    // Drops the pooled selection sets and leaves the file in rollback-journal
    // mode before closing. A file of create(path, true) is removed afterwards;
    // a failed removal raises Database_does_not_exist_exception.
    void close() override;
    bool is_closed() const override;
    void execute(const std::string& sql) override;

    // Forwarded to the owner, which reaches the schema code.
    void create_table(const std::shared_ptr<Database_owner>& database, const Table_definition& definition) override;
    void rename_table(const std::shared_ptr<Database_owner>& database, const std::string& old_name,
        const std::string& new_name) override;
    void delete_table(const std::shared_ptr<Database_owner>& database, const std::string& table_name) override;
    void rebuild_table(const std::shared_ptr<Database_owner>& database, const std::string& table_name,
        const std::vector<Field_definition>& fields, const std::vector<Index_definition>& indexes,
        const std::set<std::string>& names_not_copied, bool change_tracked) override;
    void alter_fields(const std::shared_ptr<Database_owner>& database, const std::string& table_name,
        const std::vector<Field_definition>& added_fields, const std::vector<Index_definition>& indexes_to_create,
        const std::vector<Index_definition>& indexes_to_drop, bool change_tracked) override;

    // Sync and the table rebuild fix the time from outside; while fixed the
    // begin and end rules and the future check are suspended.
    void set_fixed_transaction_time(std::int64_t milliseconds) override;
    void clear_fixed_transaction_time() override;
    void begin_transaction_time(std::int64_t milliseconds) override;
    void end_transaction_time(bool committed) override;
    // Rows the service sent are stamped with the replica's generation, not
    // with the transaction's time, so that they never read as local edits.
    // The override sits above the transaction time, which it leaves as it
    // is: local edits of the same transaction keep their own stamp.
    void set_generation_override(std::int64_t milliseconds) { generation_override_ = milliseconds; }
    void clear_generation_override() { generation_override_.reset(); }
    std::optional<std::int64_t> generation_override() const { return generation_override_; }

    int create_module(const std::string& name, const sqlite3_module* module, void* client_data) override;
    // The argument is written as an SQL string literal.
    void create_virtual_table(
        const std::string& table_name, const std::string& module_name, const std::string& argument) override;
    // The generation override while one is set; else the transaction's
    // time, or now outside a transaction. Raises
    // Last_write_time_in_the_future_exception when the file's newest archive
    // stamp lies more than a second after it.
    std::int64_t get_transaction_time() override;

private:
    void open_with_flags(const std::string& path, int flags);
    void finish_open();
    // Finalises Next_RowID's kept statements and stops it keeping more.
    void release_next_rowid_statements();
    // The same for the index triggers' inserts.
    void release_index_entry_statements();
    std::int64_t read_last_write_time();

    sqlite3* connection_ = nullptr;
    bool open_ = false;
    bool delete_on_close_ = false;
    bool time_fixed_ = false;
    bool time_used_ = false;
    std::int64_t transaction_time_ = 0;
    std::int64_t last_write_time_ = 0;
    std::int64_t rollbacks_ = 0;
    std::optional<std::int64_t> generation_override_;
    std::deque<std::unique_ptr<Selection_set>> selection_pool_;
    std::unique_ptr<Next_RowID_statements> next_rowid_statements_;
    std::unique_ptr<Index_entry_statements> index_entry_statements_;
    Clock clock_;
};

} // namespace Vexa_runtimecore::Geodatabase
