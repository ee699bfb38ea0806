// throw_sqlite_error against the result codes a real SQLite answers.

#include "common/errors/Sqlite_exception.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace sqlite_error_test {

namespace Common = Vexa_runtimecore::Common;

// Owns one SQLite handle for the length of a test. Statements prepared on it must be finalized
// first, or sqlite3_close refuses with a busy result and leaves the handle open.
class Connection
{
public:
    explicit Connection(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK); }
    ~Connection() { sqlite3_close(db_); }
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    sqlite3* get() { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// The -1 defaults match no expected code, so they mark a call that raised nothing.
struct Caught
{
    int code = -1;
    int facility = -1;
    std::string message;
    std::string what;
};

// Turns a thrown SQLite kind into plain values for comparison. Exceptions outside that base are
// not caught here and reach the test.
Caught raise(int result_code, const std::string& context)
{
    try {
        Common::throw_sqlite_error(result_code, context);
    } catch (const Common::Sqlite_exception& caught) {
        return { caught.code(), caught.facility(), caught.message(), caught.what() };
    }
    return {};
}

// A file of that name in the private temporary folder, removed first: an
// earlier run of the case in the same process leaves its table behind.
std::string fresh_path(const char* name)
{
    const std::string path = std::string(std::getenv("TMPDIR")) + "/" + name;
    // The result is ignored because the file is usually absent, which is fine.
    std::remove(path.c_str());
    return path;
}

TEST(Throw_sqlite_error, unique_violation_raises_the_constraint_kind_with_the_context)
{
    Connection db(":memory:");
    ASSERT_EQ(db.exec("CREATE TABLE t(x UNIQUE); INSERT INTO t VALUES(1);"), SQLITE_OK);
    const int result = db.exec("INSERT INTO t VALUES(1)");
    // 19 is SQLite's primary code for a constraint violation, and the kind's code is 1000 + 19 =
    // 1019.
    ASSERT_EQ(result, 19);
    const Caught caught = raise(result, "Insert failed.");
    EXPECT_EQ(caught.code, 1019);
    EXPECT_EQ(caught.facility, 6);
    EXPECT_EQ(caught.message, "Insert failed.");
    EXPECT_EQ(caught.what, "Abort due to constraint violation");

    // With extended result codes on, the same violation answers 2067: it still
    // belongs to the constraint kind, the full code appended to the context.
    sqlite3_extended_result_codes(db.get(), 1);
    const int extended = db.exec("INSERT INTO t VALUES(1)");
    // The low byte of an extended code is its primary code: 2067 = 8 * 256 + 19.
    ASSERT_EQ(extended, 2067);
    const Caught caught_extended = raise(extended, "Insert failed.");
    EXPECT_EQ(caught_extended.code, 1019);
    EXPECT_EQ(caught_extended.message, "Insert failed. (2067)");
    // The separating space is added even when the context is empty.
    EXPECT_EQ(raise(extended, "").message, " (2067)");
}

TEST(Throw_sqlite_error, second_connection_on_a_locked_file_is_busy)
{
    const std::string path = fresh_path("locked.sqlite");
    Connection writer(path);
    Connection reader(path);
    // The transaction stays open, so the exclusive lock is held while the reader tries. The COMMIT
    // at the end releases it.
    ASSERT_EQ(writer.exec("CREATE TABLE t(x); BEGIN EXCLUSIVE; INSERT INTO t VALUES(1);"), SQLITE_OK);
    const int result = reader.exec("SELECT * FROM t");
    // With no busy timeout set, the reader gets code 5 at once instead of waiting.
    ASSERT_EQ(result, 5);
    const Caught caught = raise(result, "");
    EXPECT_EQ(caught.code, 1005);
    EXPECT_EQ(caught.facility, 6);
    EXPECT_EQ(caught.message, "");
    EXPECT_EQ(writer.exec("COMMIT"), SQLITE_OK);
}

TEST(Throw_sqlite_error, step_results_row_and_done_have_their_own_codes)
{
    Connection db(":memory:");
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.get(), "SELECT 1", -1, &statement, nullptr), SQLITE_OK);
    const int row = sqlite3_step(statement);
    const int done = sqlite3_step(statement);
    // Finalized before the assertions, since a failing ASSERT leaves the function and the
    // connection must still be able to close.
    sqlite3_finalize(statement);
    ASSERT_EQ(row, 100);
    ASSERT_EQ(done, 101);
    // Row and done do not follow the 1000 + code pattern: 100 maps to 1029 and 101 to 1030.
    EXPECT_EQ(raise(row, "").code, 1029);
    EXPECT_EQ(raise(done, "step").code, 1030);
    EXPECT_EQ(raise(done, "step").message, "step");
    // Extended I/O error (SQLITE_IOERR_READ) belongs to the I/O kind.
    EXPECT_EQ(raise(266, "").code, 1010);
    // 266 = 256 + 10, so the primary code picks kind 1010 and the full code goes into the message.
    EXPECT_EQ(raise(266, "").message, " (266)");
}

// A code whose primary part has no kind raises a plain std::runtime_error. Its text is the full
// code followed directly by the context, so 283 with "ctx" gives "283ctx".
TEST(Throw_sqlite_error, codes_outside_the_table_leave_the_family)
{
    struct Case
    {
        int code;
        const char* context;
        const char* text;
    };
    const Case cases[] = {
        { 27, "", "27" }, // SQLITE_NOTICE
        { 283, "ctx", "283ctx" }, // SQLITE_NOTICE_RECOVER_WAL: primary 27
        { 0, "", "0" },
        { 256, "", "256" }, // primary 0
        { -1, " x", "-1 x" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        try {
            Common::throw_sqlite_error(c.code, c.context);
            ADD_FAILURE() << "nothing raised";
        } catch (const Common::Exception&) {
            // This handler comes first so that a kind of the family is reported as a failure even
            // if it also derives from std::runtime_error.
            ADD_FAILURE() << "raised a kind of the family";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.text);
        }
    }
}

} // namespace sqlite_error_test
