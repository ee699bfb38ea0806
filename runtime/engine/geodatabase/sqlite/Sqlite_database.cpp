#include "geodatabase/sqlite/Sqlite_database.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/report_internal_error.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/sql/Index_entry_statements.h"
#include "geodatabase/sql/Next_RowID.h"
#include "geodatabase/sql/Next_RowID_statements.h"
#include "geodatabase/sql/Selection_set.h"
#include "geodatabase/sql/index_entry_functions.h"
#include "geodatabase/sqlite/Sqlite_command.h"
#include "geodatabase/sqlite/Sqlite_transaction.h"
#include "geodatabase/sqlite/date_literals.h"
#include "geodatabase/sqlite/initialize_geodatabase.h"
#include "geodatabase/sqlite/julian_day.h"
#include "geodatabase/sqlite/read_ahead_vfs.h"

#include <sqlite3.h>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The text by which a statement failing inside gdb_transaction_time() is told
// apart from other SQL errors.
constexpr char future_write_message[] = "Last write time is later than the transaction time";

std::int64_t system_now()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void gdb_transaction_time(sqlite3_context* context, int, sqlite3_value**)
{
    auto* database = static_cast<Sqlite_database*>(sqlite3_user_data(context));
    try {
        sqlite3_result_double(context, milliseconds_to_julian_day(database->get_transaction_time()));
    } catch (const Geodatabase_exception&) {
        sqlite3_result_error(context, future_write_message, -1);
    } catch (const std::exception& failure) {
        // Nothing may unwind through SQLite's frames.
        sqlite3_result_error(context, failure.what(), -1);
    } catch (...) {
        sqlite3_result_error(context, "gdb_transaction_time failed", -1);
    }
}

// A step result of a statement that only reads.
void check_step(int rc)
{
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        raise_result_code(rc);
}

} // namespace

void Statement_finalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

Sqlite_database::Sqlite_database()
    : clock_(system_now)
{ }

Sqlite_database::~Sqlite_database()
{
    try {
        close();
    } catch (const std::exception& failure) {
        Common::report_internal_error(std::string("Closing a geodatabase connection failed: ") + failure.what());
    }
}

void Sqlite_database::open_with_flags(const std::string& path, int flags)
{
    initialize_geodatabase();
    const char* vfs = read_ahead_vfs();
    int rc = sqlite3_open_v2(path.c_str(), &connection_, flags, vfs);
    if (rc == SQLITE_CANTOPEN && flags == SQLITE_OPEN_READWRITE) {
        sqlite3_close(connection_);
        connection_ = nullptr;
        rc = sqlite3_open_v2(path.c_str(), &connection_, SQLITE_OPEN_READONLY, vfs);
    }
    if (rc != SQLITE_OK) {
        sqlite3_close(connection_);
        connection_ = nullptr;
        raise_result_code(rc);
    }
    finish_open();
}

void Sqlite_database::finish_open()
{
    open_ = true;
    // Editable views' triggers read it; it has no side effects.
    int rc = sqlite3_create_function_v2(connection_, "gdb_transaction_time", 0, SQLITE_ANY | SQLITE_INNOCUOUS, this,
        gdb_transaction_time, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        // Every connection has Next_RowID from the automatic extension; the
        // engine's own keep its statements prepared.
        next_rowid_statements_ = std::make_unique<Next_RowID_statements>();
        rc = register_next_rowid(connection_, next_rowid_statements_.get());
    }
    if (rc != SQLITE_OK) {
        next_rowid_statements_.reset();
        sqlite3_close(connection_);
        connection_ = nullptr;
        open_ = false;
        raise_result_code(rc);
    }
    // Rollbacks SQLite itself ends a transaction with (a failed commit, a
    // full disk) reach no Sqlite_transaction.
    sqlite3_rollback_hook(
        connection_, [](void* self) { static_cast<Sqlite_database*>(self)->note_rollback(); }, this);
    // An editable view's update that replaces a row version of the same
    // transaction time deletes that version by REPLACE, and SQLite fires the
    // delete triggers (which drop its spatial-index entry) on such deletions
    // only with recursive triggers on. No trigger of a geodatabase writes
    // its own table, so nothing recurses. Files keep their trigger texts.
    sqlite3_exec(connection_, "PRAGMA recursive_triggers = ON", nullptr, nullptr, nullptr);
    // The spatial-index triggers run one insert per row: kept prepared too.
    index_entry_statements_ = std::make_unique<Index_entry_statements>();
    keep_index_entry_statements(connection_, index_entry_statements_.get());
}

void Sqlite_database::create(const std::string& path, bool delete_on_close)
{
    open_with_flags(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    delete_on_close_ = delete_on_close;
}

void Sqlite_database::create_temporary()
{
    open_with_flags(std::string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

void Sqlite_database::open(const std::string& path)
{
    open_with_flags(path, SQLITE_OPEN_READWRITE);
}

void Sqlite_database::open_read_only(const std::string& path)
{
    open_with_flags(path, SQLITE_OPEN_READONLY);
}

Statement_handle Sqlite_database::prepare(const std::string& sql)
{
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    // The length counts the terminating zero, so a tail at it means one
    // statement and nothing after it.
    const int rc = sqlite3_prepare_v2(connection_, sql.c_str(), static_cast<int>(sql.size() + 1), &raw, &tail);
    Statement_handle statement(raw);
    if (rc == SQLITE_OK) {
        if (tail != nullptr && *tail != '\0')
            raise<Multiple_sql_statements_exception>();
        if (!statement)
            raise<No_sql_statements_exception>();
        return statement;
    }
    if (rc == SQLITE_ERROR) {
        if (const auto rewritten = rewrite_date_literals(sql))
            return prepare(*rewritten);
    }
    raise_result_code(rc);
}

std::unique_ptr<Selection_set> Sqlite_database::acquire_selection_set()
{
    while (!selection_pool_.empty()) {
        std::unique_ptr<Selection_set> selection = std::move(selection_pool_.back());
        selection_pool_.pop_back();
        const std::string probe = "select 1 from temp." + quote_identifier(selection->name);
        if (sqlite3_exec(connection_, probe.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
            return selection;
    }
    boost::uuids::random_generator generate;
    const boost::uuids::uuid uuid = generate();
    Guid guid {};
    std::copy(uuid.begin(), uuid.end(), guid.begin());
    return std::make_unique<Selection_set>(connection_, "selection_" + guid_to_string(guid, false));
}

void Sqlite_database::return_selection_set(std::unique_ptr<Selection_set> selection)
{
    // A command that outlived the close gives back a set whose temporary
    // table went with the connection.
    if (connection_ == nullptr) {
        selection->connection = nullptr;
        return;
    }
    selection->active = false;
    selection->ids_begin = selection->ids_end = nullptr;
    selection_pool_.push_back(std::move(selection));
}

std::unique_ptr<Sqlite_transaction> Sqlite_database::create_transaction(std::shared_ptr<Database_owner> database)
{
    return std::make_unique<Sqlite_transaction>(std::move(database), *this);
}

std::unique_ptr<Database_command> Sqlite_database::create_command(std::shared_ptr<Database_owner> database)
{
    return std::make_unique<Sqlite_command>(std::move(database), *this);
}

int Sqlite_database::get_changes()
{
    return sqlite3_changes(connection_);
}

std::int64_t Sqlite_database::change_serial() const
{
    return connection_ ? std::int64_t(sqlite3_total_changes64(connection_)) + rollbacks_ : -1;
}

std::string Sqlite_database::get_path()
{
    const char* path = sqlite3_db_filename(connection_, "main");
    return path == nullptr ? std::string() : std::string(path);
}

void Sqlite_database::close()
{
    if (connection_ == nullptr)
        return;
    // Each set drops its temporary table while the connection is still open.
    selection_pool_.clear();
    release_index_entry_statements();
    // A file left in WAL mode would need its -wal and -shm companions beside
    // it wherever it is copied next.
    sqlite3_exec(connection_, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    release_next_rowid_statements();
    const std::string path = delete_on_close_ ? get_path() : std::string();
    open_ = false;
    if (sqlite3_close(connection_) != SQLITE_OK)
        return; // statements still open: the handle stays for a later close
    connection_ = nullptr;
    if (!path.empty() && std::remove(path.c_str()) != 0) {
        Common::report_internal_error("Removing the scratch geodatabase " + path + " failed: " + std::strerror(errno));
        raise<Database_does_not_exist_exception>();
    }
}

void Sqlite_database::release_next_rowid_statements()
{
    if (!next_rowid_statements_)
        return;
    // Registered again without them first, so that nothing left on the
    // connection reaches them once they are gone.
    if (register_next_rowid(connection_) != SQLITE_OK) {
        // A statement still running may call Next_RowID again: the
        // statements stay with the connection, which cannot close either.
        static_cast<void>(next_rowid_statements_.release());
        return;
    }
    next_rowid_statements_->finalize();
    next_rowid_statements_.reset();
}

void Sqlite_database::release_index_entry_statements()
{
    if (!index_entry_statements_)
        return;
    keep_index_entry_statements(connection_, nullptr);
    index_entry_statements_.reset();
}

bool Sqlite_database::is_closed() const
{
    return !(open_ && connection_ != nullptr);
}

void Sqlite_database::execute(const std::string& sql)
{
    const int rc = sqlite3_exec(connection_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        raise_result_code(rc);
}

void Sqlite_database::create_table(const std::shared_ptr<Database_owner>& database, const Table_definition& definition)
{
    database->create_table_schema(definition);
}

void Sqlite_database::rename_table(
    const std::shared_ptr<Database_owner>& database, const std::string& old_name, const std::string& new_name)
{
    database->rename_table_schema(old_name, new_name);
}

void Sqlite_database::delete_table(const std::shared_ptr<Database_owner>& database, const std::string& table_name)
{
    database->delete_table_schema(table_name);
}

void Sqlite_database::rebuild_table(const std::shared_ptr<Database_owner>& database, const std::string& table_name,
    const std::vector<Field_definition>& fields, const std::vector<Index_definition>& indexes,
    const std::set<std::string>& names_not_copied, bool change_tracked)
{
    database->rebuild_table_schema(table_name, fields, indexes, names_not_copied, change_tracked);
}

void Sqlite_database::alter_fields(const std::shared_ptr<Database_owner>& database, const std::string& table_name,
    const std::vector<Field_definition>& added_fields, const std::vector<Index_definition>& indexes_to_create,
    const std::vector<Index_definition>& indexes_to_drop, bool change_tracked)
{
    database->alter_fields_schema(table_name, added_fields, indexes_to_create, indexes_to_drop, change_tracked);
}

void Sqlite_database::set_fixed_transaction_time(std::int64_t milliseconds)
{
    transaction_time_ = milliseconds;
    time_fixed_ = true;
}

void Sqlite_database::clear_fixed_transaction_time()
{
    time_fixed_ = false;
    transaction_time_ = 0;
}

void Sqlite_database::begin_transaction_time(std::int64_t milliseconds)
{
    if (time_fixed_)
        return;
    transaction_time_ = milliseconds;
    time_used_ = false;
}

void Sqlite_database::end_transaction_time(bool committed)
{
    if (time_fixed_)
        return;
    if (committed && time_used_)
        last_write_time_ = transaction_time_;
    transaction_time_ = 0;
}

int Sqlite_database::create_module(const std::string& name, const sqlite3_module* module, void* client_data)
{
    return sqlite3_create_module(connection_, name.c_str(), module, client_data);
}

void Sqlite_database::create_virtual_table(
    const std::string& table_name, const std::string& module_name, const std::string& argument)
{
    // The argument is a string literal: its quotes doubled, it cannot end
    // the literal and add SQL.
    std::string literal = "'";
    for (char c : argument) {
        if (c == '\'')
            literal += '\'';
        literal += c;
    }
    literal += '\'';
    execute("create virtual table " + quote_identifier(table_name) + " using " + quote_identifier(module_name) + "("
        + literal + ")");
}

std::int64_t Sqlite_database::read_last_write_time()
{
    std::int64_t latest = 0;
    // Only views named after a table plus "_evw" whose table carries both
    // archive columns: the underscore is escaped, since LIKE's own "_" would
    // match any character.
    const Statement_handle views
        = prepare("select name from sqlite_master where name like '%\\_evw' escape '\\' and type = 'view'");
    for (int rc = sqlite3_step(views.get()); rc != SQLITE_DONE; rc = sqlite3_step(views.get())) {
        check_step(rc);
        const std::string view(reinterpret_cast<const char*>(sqlite3_column_text(views.get(), 0)));
        const std::string table = view.substr(0, view.size() - 4);
        if (table.empty())
            continue;

        const Statement_handle columns = prepare("select count(*) from pragma_table_info(?) where lower(name) in "
                                                 "('gdb_from_date', 'gdb_to_date')");
        sqlite3_bind_text(columns.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
        check_step(sqlite3_step(columns.get()));
        if (sqlite3_column_int(columns.get(), 0) != 2)
            continue;

        const std::string quoted = quote_identifier(table);
        const Statement_handle stamps
            = prepare("select max(gdb_date) as last_write_time from (select max(gdb_from_date) as gdb_date from "
                + quoted + " union select max(gdb_to_date) as gdb_date from " + quoted
                + " where gdb_to_date < julianday('9999-12-31 23:59:59'))");
        const int step = sqlite3_step(stamps.get());
        check_step(step);
        if (step == SQLITE_ROW && sqlite3_column_type(stamps.get(), 0) != SQLITE_NULL)
            latest = std::max(latest, julian_day_to_milliseconds(sqlite3_column_double(stamps.get(), 0)));
    }
    return latest;
}

std::int64_t Sqlite_database::get_transaction_time()
{
    // A past generation: neither the newest stamp nor the future check
    // concern it.
    if (generation_override_)
        return *generation_override_;
    if (last_write_time_ == 0) {
        last_write_time_ = read_last_write_time();
        if (last_write_time_ == 0)
            last_write_time_ = transaction_time_ != 0 ? transaction_time_ : now();
    }
    if (transaction_time_ != 0) {
        if (!time_fixed_ && last_write_time_ > transaction_time_ + 1000)
            raise<Last_write_time_in_the_future_exception>();
        time_used_ = true;
        return transaction_time_;
    }
    const std::int64_t current = now();
    if (!time_fixed_ && last_write_time_ > current + 1000)
        raise<Last_write_time_in_the_future_exception>();
    last_write_time_ = current;
    return current;
}

} // namespace Vexa_runtimecore::Geodatabase
