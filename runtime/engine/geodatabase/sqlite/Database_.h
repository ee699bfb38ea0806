#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct sqlite3_module;

namespace Vexa_runtimecore::Geodatabase {

class Database_command;
class Database_owner;
class Field_definition;
struct Index_definition;
class Sqlite_transaction;
class Table_definition;

// The geodatabase's connection to one database file, as the catalog sees it.
// Sqlite_database is its only implementation.
class Database_
{
public:
    virtual ~Database_() = default;

    virtual std::unique_ptr<Sqlite_transaction> create_transaction(std::shared_ptr<Database_owner> database) = 0;
    virtual std::unique_ptr<Database_command> create_command(std::shared_ptr<Database_owner> database) = 0;
    // Rows changed by the most recent statement.
    virtual int get_changes() = 0;
    // The main database's file name; empty for a temporary database.
    virtual std::string get_path() = 0;
    virtual void close() = 0;
    virtual bool is_closed() const = 0;
    // One SQL text; ROW and DONE are success, other codes are raised.
    virtual void execute(const std::string& sql) = 0;

    // The schema operations, forwarded to the table creation and alteration
    // code; they use nothing of the connection object.
    virtual void create_table(const std::shared_ptr<Database_owner>& database, const Table_definition& definition) = 0;
    virtual void rename_table(
        const std::shared_ptr<Database_owner>& database, const std::string& old_name, const std::string& new_name)
        = 0;
    virtual void delete_table(const std::shared_ptr<Database_owner>& database, const std::string& table_name) = 0;
    virtual void rebuild_table(const std::shared_ptr<Database_owner>& database, const std::string& table_name,
        const std::vector<Field_definition>& fields, const std::vector<Index_definition>& indexes,
        const std::set<std::string>& names_not_copied, bool change_tracked)
        = 0;
    virtual void alter_fields(const std::shared_ptr<Database_owner>& database, const std::string& table_name,
        const std::vector<Field_definition>& added_fields, const std::vector<Index_definition>& indexes_to_create,
        const std::vector<Index_definition>& indexes_to_drop, bool change_tracked)
        = 0;

    // Transaction time, milliseconds since 1970-01-01 UTC; see Sqlite_database.
    virtual void set_fixed_transaction_time(std::int64_t milliseconds) = 0;
    virtual void clear_fixed_transaction_time() = 0;
    virtual void begin_transaction_time(std::int64_t milliseconds) = 0;
    virtual void end_transaction_time(bool committed) = 0;

    // sqlite3_create_module on the connection; SQLite's result code.
    virtual int create_module(const std::string& name, const sqlite3_module* module, void* client_data) = 0;
    virtual void create_virtual_table(
        const std::string& table_name, const std::string& module_name, const std::string& argument)
        = 0;
    virtual std::int64_t get_transaction_time() = 0;
};

} // namespace Vexa_runtimecore::Geodatabase
