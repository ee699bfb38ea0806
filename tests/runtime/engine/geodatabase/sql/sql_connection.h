#pragma once

// A connection of the test's temporary folder, opened after the spatial SQL
// extension was installed, with helpers that run SQL and read one value.

#include "geodatabase/sqlite/initialize_geodatabase.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace sql_test {

// Counts the cases started in this process, so each case run (repetitions
// included) has a number of its own.
class Case_starts : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override { ++started_; }
    int started() const { return started_; }

private:
    int started_ = 0;
};

// A file of the running case's own folder, which is empty when the case
// first asks: a name means the same file throughout one case, and never a
// file an earlier case or repetition of the same process left.
inline std::filesystem::path scratch_path(const std::string& name)
{
    // Registered at first use, during a case; GoogleTest owns the listener.
    static const Case_starts& starts = []() -> const Case_starts& {
        auto* listener = new Case_starts;
        ::testing::UnitTest::GetInstance()->listeners().Append(listener);
        return *listener;
    }();
    static std::mutex mutex;
    static int prepared = -1;

    const char* tmpdir = std::getenv("TMPDIR");
    const std::filesystem::path base(tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp");
    const auto folder_of = [&base](int run) { return base / ("sql_case_" + std::to_string(run)); };
    const std::lock_guard<std::mutex> lock(mutex);
    const int run = starts.started();
    if (prepared != run) {
        // The earlier case is over: its files go, so long runs stay small.
        if (prepared >= 0)
            std::filesystem::remove_all(folder_of(prepared));
        std::filesystem::remove_all(folder_of(run));
        std::filesystem::create_directories(folder_of(run));
        prepared = run;
    }
    return folder_of(run) / name;
}

// The first column of the first row of sql on db as text ("NULL" for NULL,
// empty without a row), or "error: " and the message; the blob, when given,
// is parameter 1.
inline std::string first_value(sqlite3* db, const std::string& sql, const std::vector<std::uint8_t>* blob = nullptr)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return std::string("error: ") + sqlite3_errmsg(db);
    if (blob != nullptr)
        sqlite3_bind_blob(statement, 1, blob->data(), static_cast<int>(blob->size()), SQLITE_TRANSIENT);
    std::string text;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* units = sqlite3_column_text(statement, 0);
        text = units == nullptr ? "NULL" : reinterpret_cast<const char*>(units);
    } else if (rc != SQLITE_DONE) {
        text = std::string("error: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return text;
}

class Sql_connection
{
public:
    explicit Sql_connection(const std::filesystem::path& path)
    {
        Vexa_runtimecore::Geodatabase::initialize_geodatabase();
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK)
            ADD_FAILURE() << "open " << path << ": " << sqlite3_errmsg(db_);
    }
    Sql_connection(const Sql_connection&) = delete;
    Sql_connection& operator=(const Sql_connection&) = delete;
    ~Sql_connection() { sqlite3_close(db_); }

    sqlite3* get() const { return db_; }

    // Runs statements; the error text, empty on success.
    std::string execute(const std::string& sql) const
    {
        char* message = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
        std::string error = rc == SQLITE_OK ? "" : (message != nullptr ? message : "error");
        sqlite3_free(message);
        return error;
    }

    // The first column of the first row as text ("NULL" for NULL; empty
    // without a row), or "error: " and the message.
    std::string value(const std::string& sql) const { return value_of_blob(sql, nullptr); }

    // The same with a blob bound as parameter 1.
    std::string value_of_blob(const std::string& sql, const std::vector<std::uint8_t>& blob) const
    {
        return value_of_blob(sql, &blob);
    }

private:
    std::string value_of_blob(const std::string& sql, const std::vector<std::uint8_t>* blob) const
    {
        return first_value(db_, sql, blob);
    }

    sqlite3* db_ = nullptr;
};

} // namespace sql_test
