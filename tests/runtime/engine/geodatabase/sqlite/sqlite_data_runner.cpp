// Runs one SQL script of tests/data/geodatabase/sqlite: the sqlite3 tool makes
// a database file from it, and every table is then read through the engine's
// commands and compared, cell by cell, with what the tool prints for the same
// file. The same file is also read after the engine closed it (which leaves it
// in rollback-journal mode), as a read-only copy, and truncated (which must
// fail as a corrupt file or not a database, never crash or read short).

#include "Scratch_database.h"
#include "common/errors/Common_exceptions.h"
#include "common/errors/Sqlite_exception.h"
#include "geodatabase/names/hex_text.h"
#include "geodatabase/names/identifiers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace fs = std::filesystem;
using namespace geodatabase_test;

namespace {

// Raised by fail() and read at the end of main, where any value above zero turns the exit code
// into 1.
int failures = 0;

// Records a failure without throwing, so the checks after it still run and one run reports every
// mismatch it meets.
void fail(const std::string& text)
{
    std::cerr << "FAIL: " << text << "\n";
    ++failures;
}

// Makes one shell word of the text. A single quote can't be escaped inside single quotes, so the
// quoting is closed, an escaped quote added and the quoting reopened: it's becomes 'it'\''s'.
std::string shell_quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Hands the arguments to the shell as they stand, so callers quote paths and SQL themselves and
// can use redirection, as main does with "<". The result is the tool's standard output. A failure
// is marked inside that text, which makes a comparison with the engine's output fail too.
std::string run_tool(const std::string& arguments)
{
    const std::string command = std::string(SQLITE3_TOOL) + " -batch -noheader -separator '|' " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "<popen failed>";
    std::string output;
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, read);
    // A non-zero status marks the output even when some rows were printed before the error.
    if (pclose(pipe) != 0)
        output += "<tool failed>";
    return output;
}

// The tool's ieee754() form: an odd mantissa (or 0) and a binary exponent.
std::string ieee754(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    bits &= ~(std::uint64_t(1) << 63);
    std::int64_t exponent = 0;
    std::int64_t mantissa = 0;
    if (bits != 0) {
        exponent = static_cast<std::int64_t>(bits >> 52);
        mantissa = static_cast<std::int64_t>(bits & ((std::uint64_t(1) << 52) - 1));
        // A subnormal has no implicit leading bit. Its mantissa is doubled instead, because the
        // stored exponent 0 stands for the same scale as 1.
        if (exponent == 0)
            mantissa <<= 1;
        else
            mantissa |= std::int64_t(1) << 52;
        // Halves an even mantissa only while the exponent is below 1075, so whole numbers keep
        // exponent 0: 0.5 gives ieee754(1,-1), 1.0 gives ieee754(1,0) and 2.0 gives ieee754(2,0).
        while (exponent < 1075 && mantissa > 0 && (mantissa & 1) == 0) {
            mantissa >>= 1;
            ++exponent;
        }
        if (negative)
            mantissa = -mantissa;
    }
    // The mantissa counts units of its lowest bit, hence 1075, the bias 1023 plus 52 fraction
    // bits. Zero skips the block above and gives ieee754(0,-1075), and so does negative zero,
    // whose sign is dropped.
    return "ieee754(" + std::to_string(mantissa) + "," + std::to_string(exponent - 1075) + ")";
}

// One cell as the engine reads it: its storage class told by the typed
// getters, which refuse every other class.
std::string engine_cell(Gdb::Database_command& command, int column)
{
    // Null is asked for first, before any typed getter is tried.
    if (command.is_null(column))
        return "null:";
    try {
        return "integer:" + std::to_string(command.get_int64(column));
    } catch (const Common::Sqlite_mismatch_exception&) {
    }
    try {
        return "real:" + ieee754(command.get_double(column));
    } catch (const Common::Sqlite_mismatch_exception&) {
    }
    try {
        const std::string text = command.get_string(column);
        return "text:" + Gdb::bytes_to_hex(std::vector<std::uint8_t>(text.begin(), text.end()));
    } catch (const Common::Sqlite_mismatch_exception&) {
    }
    // The last class left, so a mismatch here is not caught and ends the run as an unexpected
    // exception.
    return "blob:" + Gdb::bytes_to_hex(command.get_bytes(column));
}

std::vector<std::string> table_names(Gdb::Database& database)
{
    // The underscore is a LIKE wildcard, so it is escaped to leave out only names that begin with
    // "sqlite_".
    std::vector<std::string> names;
    const auto command = database.prepare_sql(
        "select name from sqlite_master where type = 'table' and name not like 'sqlite\\_%' escape '\\' order by name");
    while (command->next_row())
        names.push_back(command->get_string(0));
    return names;
}

std::vector<std::string> column_names(Gdb::Database& database, const std::string& table)
{
    std::vector<std::string> names;
    const auto command = database.prepare_sql("select name from pragma_table_info(?) order by cid");
    command->bind_string(1, table);
    while (command->next_row())
        names.push_back(command->get_string(0));
    return names;
}

// Every table, row by row, as the engine reads it and as the tool prints it.
void compare_with_tool(const fs::path& path, const std::string& stage)
{
    const auto database = open_database(path);
    const std::vector<std::string> tables = table_names(*database);
    if (tables.empty())
        fail(stage + ": no tables");
    for (const std::string& table : tables) {
        const std::vector<std::string> columns = column_names(*database, table);
        // Builds one select that prints each cell in the form engine_cell returns, such as
        // integer:5 or text:4142 for 'AB'. Hex keeps separators and line breaks inside a text from
        // being taken for cell or row ends, and ieee754() compares reals exactly instead of
        // through rounded decimals.
        std::string oracle_sql = "select ";
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::string c = Gdb::quote_identifier(columns[i]);
            oracle_sql += (i == 0 ? "" : ", ") + std::string("typeof(") + c + ") || ':' || case typeof(" + c +
                          ") when 'null' then '' when 'integer' then " + c + " when 'real' then ieee754(" + c +
                          ") else hex(" + c + ") end";
        }
        // Both sides sort by rowid, because the rows are compared as one text. The scripts' tables
        // therefore need a rowid.
        oracle_sql += " from " + Gdb::quote_identifier(table) + " order by rowid";
        const std::string expected = run_tool(shell_quoted(path.string()) + " " + shell_quoted(oracle_sql));

        std::ostringstream actual;
        const auto command = database->prepare_sql("select * from " + Gdb::quote_identifier(table) + " order by rowid");
        while (command->next_row()) {
            for (std::size_t i = 0; i < columns.size(); ++i)
                actual << (i == 0 ? "" : "|") << engine_cell(*command, static_cast<int>(i));
            actual << "\n";
        }
        if (actual.str() != expected)
            fail(stage + ": table " + table + "\n  engine:\n" + actual.str() + "  sqlite3:\n" + expected);
    }
}

// Reading every table of a damaged file fails as the file's fault.
void expect_damaged(const fs::path& path, const std::string& stage)
{
    try {
        const auto database = open_database(path);
        for (const std::string& table : table_names(*database)) {
            const auto command = database->prepare_sql("select * from " + Gdb::quote_identifier(table));
            // Steps through every row, since a missing page may only be noticed when the scan
            // reaches it.
            while (command->next_row()) {
            }
        }
        fail(stage + ": read without an error");
    } catch (const Common::Exception& caught) {
        // Other codes count as failures, and exceptions of other types pass on to main's handler.
        if (caught.code() != 1011 && caught.code() != 1026)
            fail(stage + ": code " + std::to_string(caught.code()));
    }
}

void check_rollback_journal_mode(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // Zero-filled, so a missing or short file fails the check below. Bytes 18 and 19 are the
    // header's write and read versions: 1 for a rollback journal, 2 for WAL.
    char header[20] {};
    file.read(header, sizeof header);
    if (header[18] != 1 || header[19] != 1)
        fail("the closed file is not in rollback-journal mode");
    if (fs::exists(path.string() + "-wal") || fs::exists(path.string() + "-shm"))
        fail("the closed file has -wal or -shm companions");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " <script.sql>\n";
        return 2;
    }
    const fs::path script = argv[argc - 1];
    std::string folder = (fs::temp_directory_path() / "geodatabase-data.XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and folder holds the real
    // name afterwards.
    if (mkdtemp(folder.data()) == nullptr)
        return 2;
    // Temporary files that follow TMPDIR now land in the folder and are removed with it.
    setenv("TMPDIR", folder.c_str(), 1);
    const fs::path path = fs::path(folder) / (script.stem().string() + ".geodatabase");

    const std::string made = run_tool(shell_quoted(path.string()) + " < " + shell_quoted(script.string()));
    if (made.find("<tool failed>") != std::string::npos)
        fail("sqlite3 could not run the script: " + made);

    try {
        // Must come before the close below, which changes the file's journal mode.
        compare_with_tool(path, "as made");
        open_database(path)->close();
        check_rollback_journal_mode(path);
        compare_with_tool(path, "after the engine closed it");

        const fs::path read_only = fs::path(folder) / "read_only.geodatabase";
        fs::copy_file(path, read_only);
        chmod(read_only.c_str(), 0444);
        compare_with_tool(read_only, "read-only copy");
        // Root may write despite the permission bits, so the refusal is only tested for other
        // users.
        if (geteuid() != 0) {
            try {
                open_database(read_only)->connection().execute("create table added(a)");
                fail("a read-only copy took a write");
            } catch (const Common::Sqlite_readonly_exception&) {
            }
        }

        // stoul stops at the line break after the number. Text without a leading number throws and
        // is reported below.
        const std::uintmax_t page_size = std::stoul(run_tool(shell_quoted(path.string()) + " 'PRAGMA page_size'"));
        // 50 bytes cut into the 100-byte file header. One page keeps the header and the start of
        // the schema but loses the tables' own pages.
        for (const std::uintmax_t size : { std::uintmax_t(50), page_size }) {
            const fs::path truncated = fs::path(folder) / ("truncated_" + std::to_string(size) + ".geodatabase");
            fs::copy_file(path, truncated);
            fs::resize_file(truncated, size);
            expect_damaged(truncated, "truncated to " + std::to_string(size) + " bytes");
        }
    } catch (const std::exception& caught) {
        fail(std::string("unexpected exception: ") + caught.what());
    }
    // With an error code, a failed removal neither throws nor changes the result.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    if (failures == 0)
        std::cout << script.filename().string() << ": all tables read as sqlite3 reads them\n";
    return failures == 0 ? 0 : 1;
}
