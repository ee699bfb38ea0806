/*
 * Checks the exception family as a whole and then its special constructors. Macro lists of kinds
 * drive raise(), which throws each kind, catches it as the root class and records what can be seen
 * from there. The recorded values are compared with the code ranges of the JSON, SQLite and common
 * kinds. Later cases pin fixed texts, copy and move behaviour, and the messages built from a place
 * in JSON text.
 */
#include "common/errors/Common_exceptions.h"
#include "common/errors/Sqlite_exception.h"
#include "common/json/JSON_exception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <type_traits>
#include <utility>

namespace exception_test {

namespace Common = Vexa_runtimecore::Common;

// Holds what the root class shows of a thrown kind, copied out so that it outlives the handler.
// raise() fills it by position, so the field order matters.
struct Kind
{
    const char* name;
    int code;
    std::string what;
    int facility;
    bool is_json;
    bool is_sqlite;
    std::string message;
};

// Raises a kind with a message and catches it as the root class.
template <typename T>
Kind raise(const char* name)
{
    try {
        throw T("the message", Common::facility_map_rendering);
    } catch (const Common::Exception& caught) {
        // Casting pointers gives null for a kind of another base, where casting references would
        // throw.
        return { name, caught.code(), caught.what(), caught.facility(),
            dynamic_cast<const Common::JSON_exception*>(&caught) != nullptr,
            dynamic_cast<const Common::Sqlite_exception*>(&caught) != nullptr, caught.message() };
    }
}

// Expands the three kind lists into one raise() call per entry, so a kind added to a list is
// tested without further edits here, apart from the expected total.
std::vector<Kind> every_kind()
{
    std::vector<Kind> kinds;
// `#name` turns the kind into text for the failure trace, and the variadic part swallows the
// list's other arguments.
#define VEXA_RAISE_KIND(name, ...) kinds.push_back(raise<Common::name>(#name));
    VEXA_COMMON_EXCEPTION_KINDS(VEXA_RAISE_KIND)
    VEXA_JSON_EXCEPTION_KINDS(VEXA_RAISE_KIND)
    VEXA_SQLITE_EXCEPTION_KINDS(VEXA_RAISE_KIND)
#undef VEXA_RAISE_KIND
    return kinds;
}

TEST(Exception_family, every_kind_has_its_code_text_base_and_keeps_the_message_apart)
{
    const std::vector<Kind> kinds = every_kind();
    // The total is 77, and adding or removing a kind means changing it.
    EXPECT_EQ(kinds.size(), 13u + 36u + 28u);
    std::set<int> codes;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // insert() reports false in `second` when the code is already in the set.
        EXPECT_TRUE(codes.insert(kind.code).second) << "code used twice";
        EXPECT_EQ(kind.message, "the message");
        EXPECT_NE(kind.what, kind.message);
        EXPECT_EQ(kind.facility, Common::facility_map_rendering);
        // The base class must agree with the code range: 6001 to 6038 for JSON and 1001 to 1030
        // for SQLite, and what remains must lie in 1 to 20.
        const bool json_code = kind.code > 6000 && kind.code <= 6038;
        const bool sqlite_code = kind.code > 1000 && kind.code <= 1030;
        EXPECT_EQ(kind.is_json, json_code);
        EXPECT_EQ(kind.is_sqlite, sqlite_code);
        EXPECT_TRUE(json_code || sqlite_code || (kind.code > 0 && kind.code <= 20));
        if (json_code) {
            // JSON texts carry their own enclosing quotes.
            ASSERT_GE(kind.what.size(), 3u);
            EXPECT_EQ(kind.what.front(), '"');
            EXPECT_EQ(kind.what.back(), '"');
        }
    }
}

TEST(Exception_family, fixed_texts)
{
    EXPECT_STREQ(Common::Invalid_argument_exception("Invalid JSON.").what(), "Invalid argument");
    EXPECT_EQ(Common::Invalid_argument_exception("Invalid JSON.").message(), "Invalid JSON.");
    EXPECT_STREQ(Common::Invalid_call_exception().what(), "Can not call this method in this context");
    EXPECT_STREQ(Common::Exception().what(), "Exception");
    EXPECT_EQ(Common::Exception().code(), 0);
    EXPECT_STREQ(Common::JSON_exception().what(), "JSON exception");
    EXPECT_EQ(Common::JSON_exception().code(), 6000);

    const std::string invalid_character = Common::JSON_parser_invalid_character_exception().what();
    // 17 characters of text plus the two enclosing quotes.
    EXPECT_EQ(invalid_character.size(), 19u);
    EXPECT_EQ(invalid_character, "\"invalid character\"");
    EXPECT_STREQ(Common::JSON_parser_invalid_escape_sequence_exception().what(),
        "\"invalid escape sequence - expecting \\\", \\\\, /, b, f, n, r, t, or u\"");
    EXPECT_STREQ(Common::JSON_parser_invalid_start_of_field_name_exception().what(),
        "\"invalid start of field name - expecting \\\"\"");
    const std::string field_name = Common::JSON_parser_invalid_start_of_field_name_exception().what();
    // The text ends in a backslash, the quote it escapes and the enclosing quote, so three
    // characters are compared.
    EXPECT_EQ(field_name.substr(field_name.size() - 3), "\\\"\"");
    EXPECT_STREQ(Common::Sqlite_busy_exception().what(), "The database file is locked");
    EXPECT_STREQ(Common::Sqlite_done_exception().what(), "sqlite3_step() has finished executing");
}

TEST(Exception_family, copy_keeps_and_move_clears_the_fields)
{
    const Common::Sqlite_busy_exception original("busy here", 6);
    try {
        // Throwing a named const object copies it, and catching by reference to the root class
        // keeps the copy's fields.
        throw original;
    } catch (const Common::Exception& copy) {
        EXPECT_EQ(copy.code(), 1005);
        EXPECT_EQ(copy.message(), "busy here");
        EXPECT_EQ(copy.facility(), 6);
    }

    Common::Not_found_exception source("gone", Common::facility_geometry);
    Common::Not_found_exception moved(std::move(source));
    EXPECT_EQ(moved.message(), "gone");
    EXPECT_EQ(moved.code(), 8);
    EXPECT_EQ(moved.facility(), Common::facility_geometry);
    // A moved-from exception falls back to an empty message, code 0 and facility 4. Its what()
    // text still answers, because that belongs to the kind and not to the moved fields.
    EXPECT_EQ(source.message(), "");
    EXPECT_EQ(source.code(), 0);
    EXPECT_EQ(source.facility(), 4);
    EXPECT_STREQ(source.what(), "Not found");

    Common::Not_found_exception assigned;
    // Move assignment resets its source in the same way as move construction.
    assigned = std::move(moved);
    EXPECT_EQ(assigned.code(), 8);
    EXPECT_EQ(moved.code(), 0);
    EXPECT_EQ(moved.facility(), 4);
    EXPECT_EQ(moved.message(), "");
}

TEST(Exception_family, file_not_found_always_has_facility_five_and_no_message)
{
    // Fails the build if a constructor taking a message is ever added.
    static_assert(!std::is_constructible_v<Common::File_not_found_exception, std::string>);
    const Common::File_not_found_exception missing;
    EXPECT_EQ(missing.message(), "");
    EXPECT_EQ(missing.code(), 15);
    EXPECT_EQ(missing.facility(), 5);
    EXPECT_STREQ(missing.what(), "File not found");
}

TEST(Exception_family, json_exceptions_name_a_place_in_the_text)
{
    // The message joins the character and its position with " : ", and without a third argument
    // the facility is 4.
    const Common::JSON_exception from_character('x', 12);
    EXPECT_EQ(from_character.message(), "x : 12");
    EXPECT_EQ(from_character.facility(), 4);
    EXPECT_EQ(from_character.code(), 6000);

    const Common::JSON_exception from_context("", 0, 4);
    EXPECT_EQ(from_context.message(), " : 0");

    // The third argument is the facility, so an explicit 0 must survive and not be taken for the
    // default.
    const Common::JSON_parser_expecting_null_exception kind("nul", 7, 0);
    EXPECT_EQ(kind.message(), "nul : 7");
    EXPECT_EQ(kind.facility(), 0);
    EXPECT_EQ(kind.code(), 6013);
    // This position is above the largest signed 32-bit value, 2147483647, so signed handling would
    // print it as a negative number.
    EXPECT_EQ(Common::JSON_parser_invalid_character_exception('}', 4000000000u).message(), "} : 4000000000");
}

} // namespace exception_test
