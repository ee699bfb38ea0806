// The error routines: the message table character for character, the
// most-severe rule and the argument selectors.

#include "projection/core/pe_errors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace pe_errors_test {

// One expected row, compared exactly, so case, spaces and punctuation count. The codes come in
// blocks with gaps between them, for instance after 134, 313 and 354, and a code in a gap has no
// row.
struct Message
{
    int code;
    const char* text;
};

// Callers and logs match on these texts.
constexpr Message english[] = {
    { 0, "No error" },
    { 1, "No memory" },
    { 101, "Code value in objedit entry is out of range" },
    { 102, "Duplicate code in objedit entry" },
    { 103, "Invalid token/keyword count for object in objedit entry" },
    { 104, "Invalid object name in objedit entry" },
    { 105, "Token/keyword count in objedit entry exceeds 64" },
    { 106, "Unbalanced quotes in objedit entry" },
    { 107, "Duplicate parameter code in objedit entry" },
    { 108, "Extra parameter for method in objedit entry" },
    { 109, "Invalid parameter count in objedit entry" },
    { 110, "Invalid parameter code for object in objedit entry" },
    { 111, "Semi-major axis in objedit entry is <= 0" },
    { 112, "Flattening inverse in objedit entry is not 0 and is < 1" },
    { 113, "Unit factor in objedit entry is <= 0" },
    { 114, "Longitude in objedit entry is < -180 or > 180" },
    { 115, "Invalid coordsys type for vtmethod" },
    { 116, "Missing value for parameter in objedit entry" },
    { 117, "Missing parameter for method in objedit entry" },
    { 118, "Missing parameter for vtmethod in objedit entry" },
    { 119, "Missing direction parameter in objedit entry" },
    { 120, "Missing vertical shift parameter in objedit entry" },
    { 121, "Missing unit token/keyword in objedit entry" },
    { 122, "Missing coordsys and vertcs in objedit entry" },
    { 123, "Missing coordsys in verttran entry" },
    { 124, "Wrong unit type in objedit entry" },
    { 125, "Empty directory name" },
    { 126, "Directory name too long" },
    { 127, "Name not a directory" },
    { 128, "Duplicate parameter code in objedit entry" },
    { 129, "Duplicate name in objedit entry" },
    { 130, "Duplicate unit in objedit entry" },
    { 131, "Code not found" },
    { 132, "Name not found" },
    { 133, "Name too long" },
    { 134, "Invalid status" },
    { 201, "Factory code is not in range for object" },
    { 202, "Invalid factory code" },
    { 203, "Invalid geographic CS factory code" },
    { 204, "Invalid projected CS factory code" },
    { 205, "Invalid vertical CS factory code" },
    { 206, "Invalid datum factory code" },
    { 207, "Invalid vertical datum factory code" },
    { 208, "Invalid datum or vertical datum factory code" },
    { 209, "Invalid geographic transformation factory code" },
    { 210, "Invalid unit factory code" },
    { 211, "Invalid angular unit factory code" },
    { 212, "Invalid linear unit factory code" },
    { 213, "Invalid prime meridian factory code" },
    { 214, "Invalid spheroid factory code" },
    { 215, "Invalid method factory code" },
    { 216, "Invalid htmethod factory code" },
    { 217, "Invalid projection factory code" },
    { 218, "Invalid parameter factory code" },
    { 219, "Invalid coordinate system factory code" },
    { 220, "Invalid vertcs1 factory code" },
    { 221, "Invalid vertcs2 factory code" },
    { 222, "Invalid vtmethod factory code" },
    { 223, "Invalid object type for code" },
    { 224, "Wrong unit type" },
    { 225, "No range matches" },
    { 226, "Multiple range matches" },
    { 227, "Macro not found" },
    { 228, "Macro wrong type" },
    { 301, "Longitude argument is < -180 or > 180" },
    { 302, "Semimajor axis argument is <= 0" },
    { 303, "Flattening argument is < 0 or > 1" },
    { 304, "Unit factor argument is <= 0" },
    { 305, "Invalid method name argument" },
    { 306, "Invalid htmethod name argument" },
    { 307, "Invalid vtmethod name argument" },
    { 308, "Invalid parameter name argument" },
    { 309, "Invalid projection name argument" },
    { 310, "Invalid num_values argument for array" },
    { 311, "Invalid authority code argument" },
    { 312, "Invalid coordsys type" },
    { 313, "Invalid areainfo code" },
    { 320, "Null or invalid authority name argument" },
    { 321, "Null or invalid vertical datum name argument" },
    { 322, "Null or invalid angular unit object argument" },
    { 323, "Null or invalid linear unit object argument" },
    { 324, "Null or invalid unit object argument" },
    { 325, "Null or invalid array object argument" },
    { 326, "Null or invalid values array argument" },
    { 327, "Null or invalid spheroid object argument" },
    { 328, "Null or invalid projection object argument" },
    { 329, "Null or invalid prime meridian object argument" },
    { 330, "Null parameters array argument" },
    { 331, "Null or invalid geographic CS object argument" },
    { 332, "Null or invalid geogcs1 object argument" },
    { 333, "Null or invalid geogcs2 object argument" },
    { 334, "Null or invalid datum object argument" },
    { 335, "Null or invalid method object argument" },
    { 336, "Null or invalid htmethod object argument" },
    { 337, "Null or invalid hvdatum object argument" },
    { 338, "Null or invalid coordsys object argument" },
    { 339, "Null or invalid coordsys and vertcs object arguments" },
    { 340, "Null forward or inverse function argument" },
    { 341, "Null or invalid vertcs1 argument" },
    { 342, "Null or invalid vertcs2 argument" },
    { 343, "Null or invalid vtmethod argument" },
    { 344, "Null or invalid areainfo name argument" },
    { 345, "Null or invalid areainfo category" },
    { 346, "Null or invalid dispname name argument" },
    { 347, "Missing parameter" },
    { 348, "Extra parameter" },
    { 349, "Invalid projection code" },
    { 350, "Invalid method code" },
    { 351, "Invalid vtmethod code" },
    { 352, "Invalid accuracy" },
    { 353, "Missing extent" },
    { 354, "Name too long" },
    { 401, "Duplicate angular unit in WKT string" },
    { 402, "Duplicate array in WKT string" },
    { 403, "Duplicate authority in WKT string" },
    { 404, "Duplicate coordsys in WKT string" },
    { 405, "Duplicate datum in WKT string" },
    { 406, "Duplicate geographic CS in WKT string" },
    { 407, "Duplicate htmethod in WKT string" },
    { 408, "Duplicate hvdatum in WKT string" },
    { 409, "Duplicate linear unit in WKT string" },
    { 410, "Duplicate method in WKT string" },
    { 411, "Duplicate parameter in WKT string" },
    { 412, "Duplicate prime meridian in WKT string" },
    { 413, "Duplicate projected CS in WKT string" },
    { 414, "Duplicate projection in WKT string" },
    { 415, "Duplicate spheroid in WKT string" },
    { 416, "Duplicate unit in WKT string" },
    { 417, "Duplicate vtmethod in WKT string" },
    { 418, "Duplicate vertical CS in WKT string" },
    { 419, "Longitude in WKT string is < -180 or > 180" },
    { 420, "Semimajor axis in WKT string is <= 0" },
    { 421, "Flattening inverse in WKT string is not 0 and is < 1" },
    { 422, "Unit factor in WKT string is <= 0" },
    { 423, "Invalid parameter name in WKT string" },
    { 424, "Parameter in WKT string is not valid for object" },
    { 425, "Num_values in WKT string is != number of values" },
    { 426, "Invalid object type" },
    { 427, "Missing angular unit in WKT string" },
    { 428, "Missing array in WKT string" },
    { 429, "Missing coordsys in WKT string" },
    { 430, "Missing both coordsys and vertcs in WKT string" },
    { 431, "Missing datum in WKT string" },
    { 432, "Missing direction parameter in WKT string" },
    { 433, "Missing geographic CS in WKT string" },
    { 434, "Missing geogcs1 in WKT string" },
    { 435, "Missing geogcs2 in WKT string" },
    { 436, "Missing htmethod in WKT string" },
    { 437, "Missing hvdatum in WKT string" },
    { 438, "Missing linear unit in WKT string" },
    { 439, "Missing method in WKT string" },
    { 440, "Missing prime meridian in WKT string" },
    { 441, "Missing projection in WKT string" },
    { 442, "Missing spheroid in WKT string" },
    { 443, "Missing vertcs1 in WKT string" },
    { 444, "Missing vertcs2 in WKT string" },
    { 445, "Missing vtmethod in WKT string" },
    { 446, "Missing unit in WKT string" },
    { 447, "Missing vertical shift parameter in WKT string" },
    { 448, "Missing num_values in WKT string" },
    { 449, "Missing longitude value in WKT string" },
    { 450, "Missing parameter value in WKT string" },
    { 451, "Missing semimajor axis in WKT string" },
    { 452, "Missing flattening value in WKT string" },
    { 453, "Missing parameter for method in WKT string" },
    { 454, "Extra parameter for method in WKT string" },
    { 455, "Missing unit conversion factor in WKT string" },
    { 456, "Null WKT string" },
    { 457, "Empty WKT string" },
    { 458, "Expecting ',' or '[' in WKT string" },
    { 459, "Insufficient tokens in WKT string" },
    { 460, "Invalid object level in WKT string" },
    { 461, "Unrecognized object keyword in WKT string" },
    { 462, "Token start in WKT string is out of range" },
    { 463, "WKT string must start with a letter" },
    { 464, "Missing closing ] character(s) in WKT string" },
    { 465, "Name not found in WKT string" },
    { 466, "Object type keyword not found in WKT string" },
    { 467, "WKT string length exceeds max characters" },
    { 468, "Token count in WKT string exceeds 256" },
    { 469, "Unbalanced quotes in WKT string" },
    { 470, "Duplicate display name" },
    { 471, "Missing extent" },
    { 472, "Duplicate metadata" },
    { 473, "Missing authority code" },
    { 474, "Missing authority name" },
    { 501, "Database error" },
    { 502, "Database is read-only" },
    { 503, "Invalid name syntax" },
    { 504, "NULL object pointer" },
    { 505, "Invalid code value" },
    { 506, "Invalid database ID" },
    { 507, "Database is disabled" },
    { 508, "Cannot find entry point" },
    { 509, "Code marked do-not-use" },
    { 510, "Cannot load library" },
    { 511, "DLL returned NULL routine vector" },
    { 512, "Database name too long" },
    { 513, "Database language too long" },
    { 514, "Table not found" },
    { 515, "Field not found" },
    { 516, "Operation not supported" },
    { 517, "Database not found" },
    { 518, "Empty database name" },
    { 519, "Invalid field count" },
    { 520, "Cannot connect" },
    { 521, "Invalid type" },
    { 601, "Null string" },
    { 602, "Invalid string" },
    { 603, "Invalid type" },
    { 604, "Invalid parameter" },
};

// Looks up each row's code and compares the whole text, then covers what the table cannot show:
// codes without a message and a missing buffer.
TEST(Pe_errors, every_default_message_character_for_character)
{
    // The lookup is given no size, so the caller has to bring a buffer large enough for the text.
    // It returns the text, which is why the call can stand inside the comparison.
    char buffer[256];
    for (const Message& message : english)
        EXPECT_STREQ(pe_err_message_text(buffer, message.code), message.text) << message.code;
    // The loop passes just as well when a row is missing, so the count is pinned too. The blocks
    // add up as 2 + 34 + 28 + 13 + 35 + 74 + 21 + 4 = 211.
    EXPECT_EQ(sizeof english / sizeof english[0], 211u);
    // A code without a message comes back as its own decimal digits, so a caller still has
    // something to print. 999 lies beyond the last block, while 355 is the first code after the
    // block that ends at 354, where a lookup by range could slip by one.
    EXPECT_STREQ(pe_err_message_text(buffer, 999), "999");
    EXPECT_STREQ(pe_err_message_text(buffer, 355), "355");
    // Without a buffer there is nowhere to write, and the result is null even for a known code
    // such as 1.
    EXPECT_EQ(pe_err_message_text(nullptr, 1), nullptr);
}

// Sends two reports to one record and checks which survives. A second report wins only when its
// severity is strictly higher; on a tie the first stays, so the record names the first failure and
// not what followed from it.
TEST(Pe_errors, the_most_severe_report_is_kept)
{
    // The two codes of a case must differ, because the check at the end of the loop tells from
    // kept_code which report won.
    struct Case
    {
        int first_severity;
        int first_code;
        int second_severity;
        int second_code;
        int kept_code;
    };
    // The last row gives code 0 and then code 1 at the same severity. Code 0 is kept, so the rule
    // weighs severities alone and a record holding "No error" does not count as empty.
    const Case cases[] = {
        { 2, 354, 4, 327, 327 }, // a later error replaces a warning
        { 4, 327, 2, 354, 327 }, // an error survives a later warning
        { 4, 302, 4, 327, 302 }, // equal severities keep the first
        { 1, 0, 1, 1, 0 },
    };
    for (const Case& c : cases) {
        pe_err err;
        // The rule compares a new report with the severity already held, so each case has to start
        // from a cleared record.
        pe_err_clear(&err);
        // With a record to fill, the call returns the severity it was given, which lets a caller
        // report and return in one statement.
        EXPECT_EQ(pe_err_code(&err, c.first_severity, 8, c.first_code, "first"), c.first_severity);
        pe_err_code(&err, c.second_severity, 8, c.second_code, "second");
        EXPECT_EQ(err.code, c.kept_code);
        // The function name has to come from the same report as the code. A record that mixed the
        // code of one report with the name of the other would fail here.
        EXPECT_STREQ(err.function, c.kept_code == c.first_code ? "first" : "second");
    }
}

// Goes through the ways to add a value to a message. With a selector the text is the table's
// message, a colon and a space, then the value; with a format the formatted text stands alone.
TEST(Pe_errors, argument_selectors_and_formats)
{
    pe_err err;
    // Every report in this test has severity 4, and equal severities keep the first. Without the
    // clear before each one, the record would still hold the text for 426 and the later
    // comparisons would fail.
    pe_err_clear(&err);
    // The selector says how the last argument is read, so the two have to match: an int for 'x'
    // and 'd', a double for 'f', a C string for 's'. Here 0x5a is written in hexadecimal without a
    // prefix, as 5a.
    pe_err_arg(&err, 4, 16, 426, "f", 'x', 0x5a);
    EXPECT_STREQ(err.message, "Invalid object type: 5a");
    pe_err_clear(&err);
    // The 'f' selector writes the number as short object text, 6378137.0, whereas %f in a format
    // further down gives six decimals.
    pe_err_arg(&err, 4, 16, 420, "f", 'f', 6378137.0);
    EXPECT_STREQ(err.message, "Semimajor axis in WKT string is <= 0: 6378137.0");
    pe_err_clear(&err);
    pe_err_arg(&err, 4, 16, 462, "f", 'd', -3);
    EXPECT_STREQ(err.message, "Token start in WKT string is out of range: -3");
    pe_err_clear(&err);
    pe_err_arg(&err, 4, 8, 327, "pe_datum_new_errext", 's', "D_X");
    EXPECT_STREQ(err.message, "Null or invalid spheroid object argument: D_X");
    // The category passed after the severity is stored in the record as it came, next to the
    // message.
    EXPECT_EQ(err.category, 8);
    pe_err_clear(&err);
    // An unknown selector still leaves the table's message and the separator, with nothing after
    // them, and the value 1 is not shown.
    pe_err_arg(&err, 4, 8, 302, "f", 'q', 1);
    EXPECT_STREQ(err.message, "Semimajor axis argument is <= 0: ");
    pe_err_clear(&err);
    // The formatted text replaces the table's message for 304 instead of following it.
    pe_err_fmt(&err, 4, 8, 304, "f", "%s: %f", "Meter", -1.5);
    EXPECT_STREQ(err.message, "Meter: -1.500000");
    pe_err_clear(&err);
    // A format that yields an empty text falls back to the table's message, so the record is not
    // left without an explanation.
    pe_err_fmt(&err, 4, 8, 304, "f", "%s", "");
    EXPECT_STREQ(err.message, "Unit factor argument is <= 0");
    pe_err_clear(&err);
    // A null message also falls back to the table, here to code 1. A null function name becomes an
    // empty string, so a reader of the record can use the field without a null test.
    pe_err_set(&err, 4, 8, 1, nullptr, nullptr);
    EXPECT_STREQ(err.message, "No memory");
    EXPECT_STREQ(err.function, "");
    char buffer[256];
    // The same selectors work without a record: the text goes into the caller's buffer, which is
    // also the result.
    EXPECT_STREQ(pe_err_format_arg(buffer, 467, 'd', 3071), "WKT string length exceeds max characters: 3071");
}

// Covers the limits of a report: texts longer than the record's fields, and no record at all.
TEST(Pe_errors, long_texts_are_cut_and_a_missing_record_gives_0)
{
    pe_err err;
    pe_err_clear(&err);
    const std::string long_text(400, 'n');
    // Both texts have 400 characters and both are cut to 255 plus the terminator, so neither runs
    // past its field. The given message is used in place of the table's text for 354.
    pe_err_set(&err, 4, 8, 354, long_text.c_str(), long_text.c_str());
    EXPECT_EQ(std::strlen(err.function), 255u);
    EXPECT_EQ(std::strlen(err.message), 255u);
    // Without a record the result is 0 and not the severity 4 that was passed, so a caller cannot
    // read the severity from the result in that case.
    EXPECT_EQ(pe_err_code(nullptr, 4, 8, 354, "f"), 0);
}

} // namespace pe_errors_test
