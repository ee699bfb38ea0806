/*
 * Makes throwaway databases for tests and looks into them from beside the engine's own query code.
 * scratch_path names a file, create_database or open_database puts a connection on it, and
 * query_texts and Sql_trace then work on that connection's raw SQLite handle. A failing query
 * comes back as text starting with "<error>", so it shows up as a mismatch in the caller's
 * comparison and not as an exception.
 */
#include "Scratch_database.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>

#include <unistd.h>

namespace geodatabase_test {

std::filesystem::path scratch_path(const std::string& name)
{
    // Counts within the process, so the same name asked for twice gives, say, 812_0_a.delta and
    // 812_1_a.delta.
    static std::atomic<int> counter { 0 };
    const char* folder = std::getenv("TMPDIR");
    const std::filesystem::path base = folder != nullptr && *folder != '\0' ? folder : "/tmp";
    // The process id keeps tests run side by side (ctest -j, two checkouts)
    // off each other's files.
    return base / (std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" + name);
}

std::shared_ptr<Gdb::Database> create_database(const std::filesystem::path& path)
{
    auto connection = std::make_unique<Gdb::Sqlite_database>();
    connection->create(path.string(), false);
    return Gdb::make_shared_database(std::move(connection));
}

std::shared_ptr<Gdb::Database> open_database(const std::filesystem::path& path)
{
    auto connection = std::make_unique<Gdb::Sqlite_database>();
    connection->open(path.string());
    return Gdb::make_shared_database(std::move(connection));
}

std::vector<std::string> query_texts(Gdb::Database& database, const std::string& sql)
{
    // The bare C API, so the helper does not depend on what it helps test.
    std::vector<std::string> texts;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database.connection().handle(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return { std::string("<error> ") + sqlite3_errmsg(database.connection().handle()) };
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        // SQL NULL arrives as a null pointer, which a std::string must not be built from.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        texts.emplace_back(text == nullptr ? "NULL" : text);
    }
    // Rows read before a failure stay in the answer, with the error text after them.
    if (rc != SQLITE_DONE)
        texts.push_back(std::string("<error> ") + sqlite3_errmsg(database.connection().handle()));
    sqlite3_finalize(statement);
    return texts;
}

std::string query_text(Gdb::Database& database, const std::string& sql)
{
    const std::vector<std::string> texts = query_texts(database, sql);
    return texts.empty() ? std::string("<no row>") : texts.front();
}

bool is_prefix_and_32_hex_digits(const std::string& text, const std::string& prefix)
{
    // The size check comes first, so the loop below covers exactly 32 characters. Lowercase digits
    // are refused.
    if (text.size() != prefix.size() + 32 || text.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (std::size_t i = prefix.size(); i < text.size(); ++i) {
        const char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

void Manual_clock::install(Gdb::Sqlite_database& connection) const
{
    // The lambda shares ownership of the value, so it sees later moves and stays valid after the
    // Manual_clock is gone.
    connection.set_clock([now = now] { return *now; });
}

Sql_trace::Sql_trace(Gdb::Sqlite_database& connection)
    : connection_(connection)
{
    // SQLite keeps this pointer and one trace callback per connection: a second Sql_trace on the
    // same connection replaces the first. The connection must outlive this object, because the
    // destructor uses its handle.
    sqlite3_trace_v2(connection_.handle(), SQLITE_TRACE_STMT, on_statement, this);
}

Sql_trace::~Sql_trace()
{
    sqlite3_trace_v2(connection_.handle(), 0, nullptr, nullptr);
}

int Sql_trace::on_statement(unsigned, void* context, void*, void* text)
{
    static_cast<Sql_trace*>(context)->texts_.emplace_back(static_cast<const char*>(text));
    return 0;
}

} // namespace geodatabase_test
