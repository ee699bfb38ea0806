/*
 * Checks the text form of the dump tables in both directions, mostly by reading a line into an
 * entry, writing the entry out and comparing the text byte for byte. One helper splits a line and
 * passes the fields to a reader along with a cleared entry and error record; the other runs a
 * writer on a temporary stream and returns what it wrote. Reader and writer are parameters, so
 * rows, code changes, synonyms and deprecation marks go through the same two paths. The remaining
 * tests cover the layers below: the table of kinds, the joining of continued lines, and the limits
 * on line length and field count.
 */
#include "projection/core/pe_errors.h"
#include "projection/core/pe_text_split.h"
#include "projection/database/pe_dump.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace {

struct Entry_deleter
{
    void operator()(pe_dump_entry* entry) const { delete entry; }
};
using Entry = std::unique_ptr<pe_dump_entry, Entry_deleter>;

// Value-initialising zeroes the plain members, and the engine's own clear call then gives the row
// the state a reader is meant to start from. Tests that build an entry by hand start here too, so
// both kinds of entry begin alike.
Entry fresh_entry()
{
    Entry entry(new pe_dump_entry {});
    pe_factory_record_clear(&entry->row);
    return entry;
}

using Reader = int (*)(pe_dump_entry*, int, const pe_text_fields*, const char*, pe_err*);
using Writer = void (*)(std::FILE*, const pe_dump_entry*, int, int);

// Reads one line of a table of the kind; the result, the entry and the
// error record.
struct Outcome
{
    // The tests expect 0 for a row that is kept and -1 for one that is refused. A result of 0 does
    // not mean an empty error record: a row kept with a warning leaves its code in err.
    int result;
    Entry entry;
    pe_err err;
};

// The split fields are freed on return while the entry lives on in the outcome, so nothing in an
// entry may point into them.
Outcome read_line(int kind, const std::string& text, Reader reader = pe_dump_read_row)
{
    auto fields = std::make_unique<pe_text_fields>();
    pe_text_split(fields.get(), text.c_str(), ",");
    Outcome outcome { 0, fresh_entry(), {} };
    pe_err_clear(&outcome.err);
    // The text before the record is the place of the line. Readers hand it back in err.function,
    // which is what Dump_checks compares.
    outcome.result = reader(outcome.entry.get(), kind, fields.get(), "gcs.txt: 7", &outcome.err);
    return outcome;
}

// The stream position after the writer has finished is the length of the text. The rewind is also
// what C requires between writing and reading one update stream. A writer that puts out nothing
// gives an empty string.
std::string written(const pe_dump_entry* entry, int kind, int options, Writer writer = pe_dump_write_row)
{
    std::FILE* file = std::tmpfile();
    writer(file, entry, kind, options);
    std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    const std::size_t got = std::fread(&text[0], 1, text.size(), file);
    text.resize(got);
    std::fclose(file);
    return text;
}

} // namespace

// Each pair is a kind and its row size in bytes, and the position in the list counts as well. A
// size of 0 marks a kind that is listed but has no text form.
TEST(Dump_kinds, keep_the_order_and_row_sizes_of_the_kind_rows)
{
    const int expected[][2] = { { 0x1, 16 }, { 0x2, 272 }, { 0x8, 272 }, { 0x4, 12 }, { 0x10, 12 }, { 0x20, 8 },
        { 0x40, 4 }, { 0x80, 352 }, { 0x80000, 360 }, { 0x200, 368 }, { 0x100, 376 }, { 0x4000000, 376 }, { 0x400, 16 },
        { 0x800, 24 }, { 0x1000000, 72 }, { 0x200000, 680 }, { 0x1000, 0 }, { 0x2000, 0 }, { 0x100000, 0 },
        { 0x4000, 0 }, { 0x8000, 0 } };
    const pe_dump_kind* kinds = pe_dump_kinds();
    int i = 0;
    // The table has no count; a row with kind 0 ends it. The bound inside the loop stops a longer
    // table before expected is read past its end, and the check after the loop catches a shorter
    // one.
    for (; kinds[i].kind != 0; ++i) {
        ASSERT_LT(i, 21);
        EXPECT_EQ(kinds[i].kind, expected[i][0]) << i;
        EXPECT_EQ(kinds[i].row_size, expected[i][1]) << i;
        EXPECT_EQ(kinds[i].has_text_form, expected[i][1] != 0) << i;
    }
    EXPECT_EQ(i, 21);
    // A kind without a row answers -1, which no listed row size can be mistaken for.
    EXPECT_EQ(pe_dump_row_size(PE_TYPE_AUTHORITY), -1);
}

// The text carries the inverse flattening while the row stores the flattening, so 298.257223563 is
// kept as 1.0 / 298.257223563. The comparison is exact, so the reader has to do that same single
// division. The writer inverts it again and must arrive at the original digits.
TEST(Dump_spheroid, reads_with_or_without_keyword_and_writes_the_inverse_flattening)
{
    const Outcome with = read_line(PE_TYPE_SPHEROID, "SPHEROID, 7030, \"WGS 1984\", 6378137, 298.257223563");
    // Without the keyword the kind comes from the caller alone. Single quotes are accepted here
    // too, though the writer puts out double ones.
    const Outcome without = read_line(PE_TYPE_SPHEROID, "7030, 'WGS 1984', 6378137.0, 298.257223563");
    ASSERT_EQ(with.result, 0) << with.err.message;
    ASSERT_EQ(without.result, 0) << without.err.message;
    for (const Outcome* outcome : { &with, &without }) {
        EXPECT_EQ(outcome->entry->row.code, 7030);
        EXPECT_STREQ(outcome->entry->name, "WGS 1984");
        EXPECT_EQ(outcome->entry->row.body.values[0], 6378137.0);
        EXPECT_EQ(outcome->entry->row.body.values[1], 1.0 / 298.257223563);
    }
    EXPECT_EQ(
        written(with.entry.get(), PE_TYPE_SPHEROID, 0), "SPHEROID, 7030, \"WGS 1984\", 6378137.0, 298.257223563\n");
    EXPECT_EQ(
        written(with.entry.get(), PE_TYPE_SPHEROID, PE_DUMP_NONAME), "7030, \"WGS 1984\", 6378137.0, 298.257223563\n");

    // An inverse flattening of 0 means a sphere. It has to stay 0.0 in the row and in the text,
    // since inverting it either way would give infinity.
    const Outcome sphere = read_line(PE_TYPE_SPHEROID, "7035, \"Sphere\", 6371000, 0");
    ASSERT_EQ(sphere.result, 0);
    EXPECT_EQ(sphere.entry->row.body.values[1], 0.0);
    EXPECT_EQ(written(sphere.entry.get(), PE_TYPE_SPHEROID, PE_DUMP_NONAME), "7035, \"Sphere\", 6371000.0, 0.0\n");
}

// A code may stand in the text as digits or as a name; the row holds the number in both cases.
// Only the macro option makes the writer use names.
TEST(Dump_codes, read_as_decimals_or_code_names_and_write_names_under_macro)
{
    const Outcome outcome
        = read_line(PE_TYPE_GEOGCS, "GEOGCS, PE_GCS_ABIDJAN_1987, \"GCS_Abidjan_1987\", 6143, 8901, 9122");
    ASSERT_EQ(outcome.result, 0) << outcome.err.message;
    EXPECT_EQ(outcome.entry->row.code, 4143);
    EXPECT_EQ(
        written(outcome.entry.get(), PE_TYPE_GEOGCS, 0), "GEOGCS, 4143, \"GCS_Abidjan_1987\", 6143, 8901, 9122\n");
    const std::string macro = written(outcome.entry.get(), PE_TYPE_GEOGCS, PE_DUMP_MACRO);
    // rfind with position 0 is a prefix test. The names chosen for the three part codes are left
    // open here and are checked by reading the line back to 6143, 8901 and 9122.
    EXPECT_EQ(macro.rfind("GEOGCS, PE_GCS_ABIDJAN_1987, \"GCS_Abidjan_1987\", ", 0), 0u) << macro;
    // What the macro form writes reads back to the same row.
    const Outcome again = read_line(PE_TYPE_GEOGCS, macro.substr(0, macro.size() - 1));
    ASSERT_EQ(again.result, 0) << again.err.message;
    EXPECT_EQ(again.entry->row.code, 4143);
    EXPECT_EQ(again.entry->row.body.codes[0], 6143);
    EXPECT_EQ(again.entry->row.body.codes[1], 8901);
    EXPECT_EQ(again.entry->row.body.codes[2], 9122);
}

// The pair 100001, 500000 stands before the unit 9001, so the reader must recognise the unit by
// its code and not by its position. Pairs go to the slot of their parameter: 100001 to 0, 100010
// to 2, 100003 to 5. The writer puts the unit in its fixed place and follows slot order, which is
// why 100010 comes out before 100003.
TEST(Dump_projcs, takes_the_unit_between_parameter_pairs)
{
    const Outcome outcome = read_line(
        PE_TYPE_PROJCS, "PROJCS, 202001, \"My_TM\", 4326, 43006, 100001, 500000, 9001, 100003, 0.9996, 100010, -3");
    ASSERT_EQ(outcome.result, 0) << outcome.err.message;
    const pe_factory_body& body = outcome.entry->row.body;
    EXPECT_EQ(body.codes[0], 4326);
    EXPECT_EQ(body.codes[1], 43006);
    EXPECT_EQ(body.codes[2], 9001);
    EXPECT_EQ(body.parameters[0].code, 100001);
    EXPECT_EQ(body.parameters[0].value, 500000.0);
    EXPECT_EQ(body.parameters[5].code, 100003);
    EXPECT_EQ(body.parameters[2].value, -3.0);
    EXPECT_EQ(written(outcome.entry.get(), PE_TYPE_PROJCS, 0),
        "PROJCS, 202001, \"My_TM\", 4326, 43006, 9001, 100001, 500000.0, 100010, -3.0, 100003, 0.9996\n");
}

// Every check of the row readers with the argument its report carries.
TEST(Dump_checks, report_their_code_and_argument)
{
    struct Case
    {
        int kind;
        const char* line;
        int code;
        const char* argument; // the text after "message: "; null for none
    };
    // Many lines are good ones with a single code replaced, so the number tells which place was
    // refused and why. In a geographic system 7030 as the datum gives 206 but as the unit 211,
    // while 9001, a unit of the wrong kind, gives 124. The same mistake can have a different
    // number in another kind: a parameter given twice is 107 for a projected system and 128 for a
    // transformation.
    const Case cases[] = {
        { PE_TYPE_GEOGCS, "GEOGCS, 4326, \"x\", 6326, 8901", 103, "5" },
        { PE_TYPE_GEOGCS, "4326, \"x\", 6326, 8901", 103, "3" },
        { PE_TYPE_GEOGCS, "GEOGCS, 32631, \"x\", 6326, 8901, 9122", 101, "32631" },
        { PE_TYPE_PROJCS, "PROJCS, 9001, \"x\", 4326, 43006, 9001", 101, "9001" },
        { PE_TYPE_GEOGCS, "4326, \"x\", 7030, 8901, 9122", 206, "7030" },
        { PE_TYPE_GEOGCS, "4326, \"x\", 6326, 9122, 9122", 213, "9122" },
        { PE_TYPE_GEOGCS, "4326, \"x\", 6326, 8901, 9001", 124, "9001" },
        { PE_TYPE_GEOGCS, "4326, \"x\", 6326, 8901, 7030", 211, "7030" },
        { PE_TYPE_PROJCS, "202001, \"x\", 9001, 43006, 9001", 203, "9001" },
        { PE_TYPE_PROJCS, "202001, \"x\", 4326, 12345, 9001", 217, "12345" },
        { PE_TYPE_PROJCS, "202001, \"x\", 4326, 43006, 9001, 100999, 1", 218, "100999" },
        { PE_TYPE_PROJCS, "202001, \"x\", 4326, 43006, 9001, 100040, 1", 110, "100040" },
        { PE_TYPE_PROJCS, "202001, \"x\", 4326, 43006, 9001, 100001, 1, 100001, 2", 107, "100001" },
        { PE_TYPE_PROJCS, "202001, \"x\", 4326, 43006, 9001, 100001", 116, "100001" },
        { PE_TYPE_PROJCS, "202001, \"x\", 4326, 43006, 9102, 100001, 1", 124, "9102" },
        { PE_TYPE_PROJCS, "202001, \"x\", 4326, 43006, 9001, 9002", 130, "9002" },
        { PE_TYPE_PROJCS, "202001, \"x\", 4326, 43006, 100001, 1", 121, nullptr },
        { PE_TYPE_GEOGTRAN, "GEOGTRAN, 208001, \"x\", 4267, 4326, 9603, 100040", 109, "0" },
        { PE_TYPE_GEOGTRAN, "208001, \"x\", 4267, 4326, 9603, 100040, 1, 100040, 2", 128, "100040" },
        { PE_TYPE_GEOGTRAN, "208001, \"x\", 4267, 4326, 1, 100040, 1", 215, "1" },
        { PE_TYPE_GEOGTRAN, "208001, \"x\", 4267, 4326, 9603, 100001, 1", 110, "100001" },
        { PE_TYPE_VERTCS, "5703, \"x\", 7030, 9001, 100006, 0, 100007, 1", 208, "7030" },
        { PE_TYPE_VERTCS, "5703, \"x\", 5103, 9001, 100001, 0", 110, "100001" },
        { PE_TYPE_HVCOORDSYS, "HVCOORDSYS, 207401, \"x\", 0, 0", 122, nullptr },
        { PE_TYPE_HVCOORDSYS, "207401, \"x\", 9001, 0", 219, "9001" },
        { PE_TYPE_HVCOORDSYS, "207401, \"x\", 4326, 9001", 205, "9001" },
        { PE_TYPE_DATUM, "6326, \"x\", 6326", 214, "6326" },
        { PE_TYPE_LINUNIT, "9001, \"x\", 0", 113, "0" },
        { PE_TYPE_LINUNIT, "9001, \"x\", 1, \"metre\", \"metres\", \"m\", 9001", 124, "9001" },
        { PE_TYPE_ANGUNIT, "9102, \"x\", 1, \"degree\"", 103, "3" },
        { PE_TYPE_PRIMEM, "8901, \"x\", 180.5", 114, "180.5" },
        { PE_TYPE_SPHEROID, "7030, \"x\", 0, 298", 111, "0" },
        { PE_TYPE_SPHEROID, "7030, \"x\", 6378137, 0.5", 112, "0.5" },
        { PE_TYPE_METADATA, "4326, nosuchkind, \"x\", -180, -90, 180, 90, 0, 0.0174532925199433, 999, 1262", 104,
            "nosuchkind" },
        { PE_TYPE_AREAINFO, "4978, \"geoxyzcs\", \"x\", \"World\"", 115, "geoxyzcs" },
    };
    for (const Case& c : cases) {
        const Outcome outcome = read_line(c.kind, c.line);
        EXPECT_EQ(outcome.result, -1) << c.line;
        EXPECT_EQ(outcome.err.code, c.code) << c.line << ": " << outcome.err.message;
        EXPECT_EQ(outcome.err.severity, PE_ERR_SEVERITY_ERROR) << c.line;
        EXPECT_EQ(outcome.err.category, PE_ERR_CATEGORY_OBJEDIT) << c.line;
        EXPECT_STREQ(outcome.err.function, "gcs.txt: 7") << c.line;
        const std::string message = outcome.err.message;
        // The argument is what follows the last colon and blank of the message. If there is none,
        // the whole message is compared, because npos + 2 would wrap round to 1 and cut off the
        // first character.
        if (c.argument != nullptr)
            EXPECT_EQ(
                message.substr(message.rfind(": ") == std::string::npos ? 0 : message.rfind(": ") + 2), c.argument)
                << c.line << ": " << message;
        else
            EXPECT_EQ(message.find(": "), std::string::npos) << c.line << ": " << message;
    }
}

// The three code tables have readers and writers of their own. The kind is passed in by the
// caller, so a line may leave out its keyword and still be written with it.
TEST(Dump_code_tables, read_and_write_their_forms)
{
    const Outcome change = read_line(PE_TYPE_GEOGCS, "GEOGCS, 4143, 4326", pe_dump_read_change);
    ASSERT_EQ(change.result, 0) << change.err.message;
    // The old code is set right in six columns, so 4143 gets two extra blanks in front of it.
    EXPECT_EQ(written(change.entry.get(), PE_TYPE_GEOGCS, 0, pe_dump_write_change), "GEOGCS,   4143, 4326\n");
    EXPECT_EQ(written(change.entry.get(), PE_TYPE_GEOGCS, PE_DUMP_NONAME, pe_dump_write_change), "  4143, 4326\n");
    // Macro names replace the new code only. The old one stays a number even though 4143 has a
    // name.
    EXPECT_EQ(written(change.entry.get(), PE_TYPE_GEOGCS, PE_DUMP_MACRO, pe_dump_write_change),
        "GEOGCS,   4143, PE_GCS_WGS_1984\n");
    // The new code must fit the kind as well: 32631 is a projected system's code and is refused
    // for a geographic one.
    EXPECT_EQ(read_line(PE_TYPE_GEOGCS, "4143, 32631", pe_dump_read_change).err.code, 101);

    const Outcome synonym
        = read_line(PE_TYPE_GEOGCS, "\"WGS84\", \"GCS_WGS_1984\", true, \"PostGIS\"", pe_dump_read_synonym);
    ASSERT_EQ(synonym.result, 0) << synonym.err.message;
    EXPECT_EQ(synonym.entry->row.body.flag, 1);
    EXPECT_EQ(written(synonym.entry.get(), PE_TYPE_GEOGCS, 0, pe_dump_write_synonym),
        "GEOGCS, \"WGS84\", \"GCS_WGS_1984\", TRUE, \"PostGIS\"\n");
    // The dialect holds at most 15 characters. These 16 give error 133, and the same letters
    // without the last one are accepted below.
    const Outcome long_dialect
        = read_line(PE_TYPE_GEOGCS, "\"WGS84\", \"GCS_WGS_1984\", F, \"ABCDEFGHIJKLMNOP\"", pe_dump_read_synonym);
    EXPECT_EQ(long_dialect.result, -1);
    EXPECT_EQ(long_dialect.err.code, 133);
    EXPECT_EQ(read_line(PE_TYPE_GEOGCS, "\"a\", \"b\", F, \"ABCDEFGHIJKLMNO\"", pe_dump_read_synonym).result, 0);
}

// A do-not-use mark has no 7-bit word: it is written as its own word and
// reads back as the same status, so a save keeps it.
TEST(Dump_code_tables, deprecated_statuses_survive_a_write_and_read)
{
    // The third status combines two bits, for which there is no single word, so it is written as
    // the number 80 and must come back as both bits.
    const int statuses[] = { PE_STATUS_DONOTUSE, PE_STATUS_DEAD, PE_STATUS_DEAD | PE_STATUS_CODECHANGE };
    const char* expected[] = { "GEOGCS, 4143, do_not_use\n", "GEOGCS, 4143, dead\n", "GEOGCS, 4143, 80\n" };
    for (int i = 0; i < 3; ++i) {
        Entry entry = fresh_entry();
        entry->row.code = 4143;
        // For this table the status travels in the first code of the body, not in the row's own
        // status.
        entry->row.body.codes[0] = statuses[i];
        const std::string text = written(entry.get(), PE_TYPE_GEOGCS, 0, pe_dump_write_deprecated);
        EXPECT_EQ(text, expected[i]);
        const Outcome back = read_line(PE_TYPE_GEOGCS, text.substr(0, text.size() - 1), pe_dump_read_deprecated);
        ASSERT_EQ(back.result, 0) << back.err.message;
        EXPECT_EQ(back.entry->row.body.codes[0], statuses[i]);
    }
    EXPECT_EQ(read_line(PE_TYPE_GEOGCS, "4143, none", pe_dump_read_deprecated).err.code, 134);
}

// A vertical system without shift or direction is kept (as the same system
// read from text is), with a warning for each missing parameter.
TEST(Dump_vertcs, without_shift_or_direction_warns_and_keeps_the_row)
{
    const Outcome outcome = read_line(PE_TYPE_VERTCS, "VERTCS, 5703, \"NAVD88\", 5103, 9001, 100006, 0");
    EXPECT_EQ(outcome.result, 0);
    // The line gives 100006 but not 100007. Code 119 arrives together with result 0, so a caller
    // that looked at err.code alone would drop a row that was kept.
    EXPECT_EQ(outcome.err.code, 119);
    EXPECT_EQ(outcome.err.severity, PE_ERR_SEVERITY_WARNING);
    EXPECT_EQ(outcome.entry->row.code, 5703);
    EXPECT_EQ(outcome.entry->row.body.codes[0], 5103);
    EXPECT_EQ(outcome.entry->row.body.codes[1], 9001);
}

// For parameter 100047 the value is a file name and not a number, so it goes to body.dataset. It
// comes first in this line, but the writer places it after the numeric pairs.
TEST(Dump_geogtran, keeps_the_dataset_as_text_and_writes_it_last)
{
    const Outcome outcome = read_line(
        PE_TYPE_GEOGTRAN, "GEOGTRAN, 208001, \"My_NADCON\", 4267, 4326, 9603, 100047, conus, 100040, -8, 100041, 160");
    ASSERT_EQ(outcome.result, 0) << outcome.err.message;
    EXPECT_STREQ(outcome.entry->row.body.dataset, "conus");
    EXPECT_EQ(written(outcome.entry.get(), PE_TYPE_GEOGTRAN, 0),
        "GEOGTRAN, 208001, \"My_NADCON\", 4267, 4326, 9603, 100040, -8.0, 100041, 160.0, 100047, conus\n");
}

TEST(Dump_layout, multi_line_groups_metadata_and_continues_each_line)
{
    const Outcome outcome = read_line(PE_TYPE_METADATA,
        "METADATA, 4326, geogcs, \"GCS_WGS_1984\", -180, -90, 180, 90, 0, 0.0174532925199433, 999, 1262");
    ASSERT_EQ(outcome.result, 0) << outcome.err.message;
    // Each line but the last ends in a blank and a backslash, and each following line is indented
    // by three blanks. The two corners of the box share a line each, and an empty line closes the
    // row.
    EXPECT_EQ(written(outcome.entry.get(), PE_TYPE_METADATA, PE_DUMP_MULTILINE),
        "METADATA, 4326, \\\n"
        "   geogcs, \\\n"
        "   \"GCS_WGS_1984\", \\\n"
        "   -180.0, -90.0, \\\n"
        "   180.0, 90.0, \\\n"
        "   0.0, \\\n"
        "   0.0174532925199433, \\\n"
        "   999.0, \\\n"
        "   1262\n\n");
}

TEST(Dump_line_grammar, joins_continued_lines_and_splits_quoted_fields)
{
    std::FILE* file = std::tmpfile();
    std::fputs("  SPHEROID, 7030, \\\n   \"WGS, 1984\", \\\n 6378137, 298.257223563  \n", file);
    std::rewind(file);
    // The read call is given no size, so the caller must provide this much room: 3071 characters
    // and the terminator.
    char buffer[3072];
    // The result is the number of physical lines used, three here. Outer blanks are dropped, and
    // each backslash with the indentation after it shrinks to a single blank.
    EXPECT_EQ(pe_file_read_line(file, buffer), 3);
    std::fclose(file);
    EXPECT_STREQ(buffer, "SPHEROID, 7030, \"WGS, 1984\", 6378137, 298.257223563");
    const Outcome outcome = read_line(PE_TYPE_SPHEROID, buffer);
    ASSERT_EQ(outcome.result, 0) << outcome.err.message;
    EXPECT_STREQ(outcome.entry->name, "WGS, 1984");
}

// Geocentric systems have no code ranges: their lines take any code of the
// factory's span instead of failing every code with 101.
TEST(Dump_geoxyzcs, takes_any_code_of_the_span_and_writes_it_back)
{
    const Outcome outcome = read_line(PE_TYPE_GEOXYZCS, "GEOXYZCS, 204978, \"My_XYZ\", 4326, 9001");
    ASSERT_EQ(outcome.result, 0) << outcome.err.message;
    EXPECT_EQ(outcome.entry->row.code, 204978);
    EXPECT_EQ(outcome.entry->row.body.codes[0], 4326);
    EXPECT_EQ(outcome.entry->row.body.codes[1], 9001);
    EXPECT_EQ(written(outcome.entry.get(), PE_TYPE_GEOXYZCS, 0), "GEOXYZCS, 204978, \"My_XYZ\", 4326, 9001\n");

    // The span still has a lower end: 99 lies outside it and gets the same 101 as a code outside a
    // kind's ranges.
    const Outcome outside = read_line(PE_TYPE_GEOXYZCS, "GEOXYZCS, 99, \"My_XYZ\", 4326, 9001");
    EXPECT_EQ(outside.result, -1);
    EXPECT_EQ(outside.err.code, 101);
    EXPECT_EQ(read_line(PE_TYPE_GEOXYZCS, "204978, \"My_XYZ\", 4326, 9102").err.code, 124);
}

// A physical line is read in pieces of 3071 characters: what lies beyond
// is a line of its own.
TEST(Dump_line_grammar, reads_a_long_physical_line_in_pieces_of_3071_characters)
{
    // Two characters and 3069 more make exactly 3071, so the first piece ends where tail begins.
    const std::string head = "# " + std::string(3069, 'x');
    const std::string tail = "SPHEROID, 7030, \"WGS_1984\", 6378137, 298.257223563";
    std::FILE* file = std::tmpfile();
    std::fputs((head + tail + "\n").c_str(), file);
    std::rewind(file);
    char buffer[3072];
    EXPECT_EQ(pe_file_read_line(file, buffer), 1);
    EXPECT_EQ(std::string(buffer), head);
    // The rest counts as a line again and no longer starts with the mark of the head, so it reads
    // as an ordinary spheroid row.
    EXPECT_EQ(pe_file_read_line(file, buffer), 1);
    EXPECT_EQ(std::string(buffer), tail);
    EXPECT_EQ(read_line(PE_TYPE_SPHEROID, buffer).result, 0);
    EXPECT_EQ(pe_file_read_line(file, buffer), -1);
    std::fclose(file);
}

// At most 256 fields are taken: the rest of the line is not read, and the
// count the readers check and report is that of the fields taken.
TEST(Dump_line_grammar, takes_at_most_256_fields)
{
    std::string text = "a0";
    for (int i = 1; i < 300; ++i)
        text += ", a" + std::to_string(i);
    auto fields = std::make_unique<pe_text_fields>();
    EXPECT_EQ(pe_text_split(fields.get(), text.c_str(), ","), 256);
    EXPECT_STREQ(fields->fields[0], "a0");
    EXPECT_STREQ(fields->fields[255], "a255");

    std::string geogcs = "GEOGCS, 4326, \"x\", 6326, 8901, 9122";
    // The text above has six fields, so counting from 6 to 299 brings the line to 300. The report
    // still says 256.
    for (int i = 6; i < 300; ++i)
        geogcs += ", 1";
    const Outcome outcome = read_line(PE_TYPE_GEOGCS, geogcs);
    EXPECT_EQ(outcome.result, -1);
    EXPECT_EQ(outcome.err.code, 103);
    const std::string message = outcome.err.message;
    EXPECT_EQ(message.substr(message.rfind(": ") + 2), "256") << message;
}
