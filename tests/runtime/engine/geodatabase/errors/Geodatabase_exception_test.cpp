// The geodatabase's exception kinds: codes, fixed texts, facility, catching.

#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"

#include "common/errors/Sqlite_exception.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Geodatabase_exception_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;

// One row for each exception kind. raise_with is a plain function pointer, so a lambda stored in
// it must capture nothing; the type to throw is fixed inside the lambda instead.
struct Kind
{
    int code;
    std::string text;
    void (*raise_with)(const std::string& message);
};

// Turns one entry of the kind list into a Kind initialiser. The comma at its end lets the list
// expand into consecutive elements of the vector below.
#define VEXA_KIND_ROW(name, kind_code, text)                                                                           \
    Kind { kind_code, text, [](const std::string& message) { Gdb::raise<Gdb::name>(message); } },
// The root is written out by hand with code 3000; the list macro supplies the other 56 rows, which
// makes 57.
const std::vector<Kind> kinds = {
    Kind { 3000, "Geodatabase exception",
           [](const std::string& message) { Gdb::raise<Gdb::Geodatabase_exception>(message); } },
    VEXA_GEODATABASE_EXCEPTION_KINDS(VEXA_KIND_ROW)
};
#undef VEXA_KIND_ROW

TEST(Geodatabase_exception, every_kind_keeps_its_code_text_and_facility_whatever_the_message)
{
    // The root and its 56 kinds; the numbers belong to stored files, the gaps
    // to no kind.
    ASSERT_EQ(kinds.size(), 57u);
    std::set<int> codes;
    for (const Kind& kind : kinds) {
        // insert() reports false in second when the code is already in the set, so two kinds
        // sharing a number fail here.
        EXPECT_TRUE(codes.insert(kind.code).second) << kind.code;
        EXPECT_GE(kind.code, 3000);
        EXPECT_LE(kind.code, 3076);
        // With and without a message, what() must stay the kind's fixed text; the caller's words
        // come back through message() alone.
        for (const std::string& message : { std::string(), std::string("Parcels") }) {
            try {
                kind.raise_with(message);
                ADD_FAILURE() << kind.code << " did not throw";
            } catch (const Gdb::Geodatabase_exception& caught) {
                EXPECT_EQ(caught.code(), kind.code);
                EXPECT_EQ(caught.what(), kind.text);
                EXPECT_EQ(caught.message(), message);
                EXPECT_EQ(caught.facility(), 6);
            }
        }
    }
    // 3000 to 3076 spans 77 numbers and 57 are taken, so 20 stay free. These 14 are checked one by
    // one.
    for (int missing : { 3001, 3009, 3012, 3019, 3024, 3028, 3030, 3044, 3050, 3053, 3056, 3062, 3064, 3067 })
        EXPECT_EQ(codes.count(missing), 0u) << missing;
}

TEST(Geodatabase_exception, root_and_kinds_are_caught_as_common_exceptions_with_the_thrown_code)
{
    try {
        // Catching by reference to the common base keeps the thrown object whole, so its own code
        // 3010 is still readable there.
        Gdb::raise<Gdb::Item_not_found_exception>("Roads");
    } catch (const Common::Exception& caught) {
        EXPECT_EQ(caught.code(), 3010);
        EXPECT_STREQ(caught.what(), "Item not found in the database. (Table, domain, relationship class, etc.)");
    }
    const Gdb::Geodatabase_exception root("context");
    EXPECT_EQ(root.code(), 3000);
    EXPECT_STREQ(root.what(), "Geodatabase exception");
    EXPECT_EQ(root.facility(), 6);

    // The facility is the thrower's, the code never is.
    const Gdb::Access_control_denied denied({}, 11);
    EXPECT_EQ(denied.code(), 3075);
    EXPECT_EQ(denied.facility(), 11);

    const Gdb::Last_write_time_in_the_future_exception original("late");
    const Gdb::Last_write_time_in_the_future_exception copy = original;
    EXPECT_EQ(copy.code(), 3066);
    EXPECT_EQ(copy.message(), "late");
    EXPECT_EQ(copy.facility(), 6);
}

TEST(Geodatabase_exception, result_codes_raise_the_sqlite_kinds_or_a_runtime_error_with_the_code)
{
    // The expected code is 1000 plus the result code: 19 must arrive as 1019, with an empty
    // message.
    for (int rc = 1; rc <= 26; ++rc) {
        try {
            Gdb::raise_result_code(rc);
        } catch (const Common::Sqlite_exception& caught) {
            EXPECT_EQ(caught.code(), 1000 + rc);
            EXPECT_EQ(caught.message(), "");
            EXPECT_EQ(caught.facility(), 6);
        }
    }
    // SQLite's row and done codes lie outside 1 to 26 and have exception types of their own.
    EXPECT_THROW(Gdb::raise_result_code(100), Common::Sqlite_row_exception);
    EXPECT_THROW(Gdb::raise_result_code(101), Common::Sqlite_done_exception);
    // 266 has 10 in its low byte, yet it must not be reduced to the kind for 10. The text of the
    // runtime error is just the number, "-1" for the last one.
    for (int rc : { 0, 27, 266, 99, -1 }) {
        try {
            Gdb::raise_result_code(rc);
            ADD_FAILURE() << rc;
        } catch (const Common::Exception&) {
            ADD_FAILURE() << rc << " became an engine kind";
        } catch (const std::runtime_error& caught) {
            EXPECT_EQ(std::string(caught.what()), std::to_string(rc));
        }
    }
}

} // namespace Geodatabase_exception_test
