// Units: the known-unit tables, snapping, reading, writing and the kinds.

#include "projection/core/pe_errors.h"
#include "projection/core/pe_unit_tables.h"
#include "projection/objects/pe_unit.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace pe_unit_test {

// Both table functions return the first row and write the row count through the pointer. The one
// count variable is reused, so each count has to be checked before the next call overwrites it.
TEST(Pe_unit_tables, the_known_units_in_order)
{
    int count = 0;
    const pe_known_unit* angular = pe_angunit_table(&count);
    // A fatal assertion, because the rows below are reached by fixed index. Index 10 is the last
    // of 11 angular rows, just as 64 is the last of 65 linear ones, so a shorter table must stop
    // the test before it is read out of bounds.
    ASSERT_EQ(count, 11);
    EXPECT_STREQ(angular[2].name, "Degree");
    // Factors are compared exactly, not within a tolerance, because snapping hands these very
    // doubles back to callers.
    EXPECT_EQ(angular[2].factor, 0.017453292519943295);
    EXPECT_EQ(angular[10].code, 9113);
    const pe_known_unit* linear = pe_linunit_table(&count);
    ASSERT_EQ(count, 65);
    EXPECT_STREQ(linear[0].name, "150_Kilometers");
    EXPECT_EQ(linear[36].code, 9001);
    EXPECT_EQ(linear[25].factor, 0.30480060960121924);
    EXPECT_STREQ(linear[64].name, "Millimeter");
    EXPECT_EQ(linear[64].code, 109007);
    EXPECT_EQ(linear[59].code, 109002);
}

// A snap swaps a nearly equal factor for the table's own double, and returns the input unchanged
// when no row fits.
TEST(Pe_unit_tables, snapping_needs_a_matching_name)
{
    int kind = 0;
    // 1.0000000000000002 is the next double above 1.0. "Meter" is a table name, so the factor
    // becomes exactly 1.0. "Metre" matches no row, so the same factor comes back untouched on the
    // next line.
    EXPECT_EQ(pe_linunit_snap("Meter", 1.0000000000000002), 1.0);
    EXPECT_EQ(pe_linunit_snap("Metre", 1.0000000000000002), 1.0000000000000002);
    // With a null name the factor alone picks the row.
    EXPECT_EQ(pe_angunit_snap(nullptr, 0.0174532925199433), 0.017453292519943295);
    // Gon and Grad share a factor: a factor of one with the other's name walks on.
    EXPECT_EQ(pe_angunit_snap("Grad", 0.01570796326794897), 0.015707963267948967);
    // The kind is an output that each call overwrites. Degree is found among the angular units and
    // Foot among the linear ones. Furlong is in neither table, so it keeps its factor and gets the
    // generic kind.
    EXPECT_EQ(pe_unit_kind_snap("Degree", 0.0174532925199433, &kind), 0.017453292519943295);
    EXPECT_EQ(kind, PE_TYPE_ANGUNIT);
    EXPECT_EQ(pe_unit_kind_snap("Foot", 0.3048, &kind), 0.3048);
    EXPECT_EQ(kind, PE_TYPE_LINUNIT);
    EXPECT_EQ(pe_unit_kind_snap("Furlong", 201.168, &kind), 201.168);
    EXPECT_EQ(kind, PE_TYPE_UNIT);
}

// The UNIT keyword does not say what is measured, so the reader settles the kind from the name and
// factor. An unknown unit is still read successfully, as a generic one.
TEST(Pe_unit, reading_generic_units_decides_their_kind)
{
    pe_err err;
    pe_unit* degree = pe_unit_from_string_errext("UNIT[\"Degree\",0.0174532925199433]", &err);
    ASSERT_NE(degree, nullptr);
    EXPECT_EQ(degree->kind, static_cast<std::uint32_t>(PE_TYPE_ANGUNIT));
    // The 15 digits in the text parse to a slightly different double, so this equality holds only
    // if the reader snapped the factor.
    EXPECT_EQ(degree->factor, 0.017453292519943295);
    pe_unit* foot = pe_unit_from_string_errext("UNIT[\"Foot\",0.3048]", &err);
    EXPECT_EQ(foot->kind, static_cast<std::uint32_t>(PE_TYPE_LINUNIT));
    pe_unit* furlong = pe_unit_from_string_errext("UNIT['Furlong',201.168]", &err);
    ASSERT_NE(furlong, nullptr);
    EXPECT_EQ(furlong->kind, static_cast<std::uint32_t>(PE_TYPE_UNIT));
    // A generic unit answers both factor getters with its own factor. A unit of the wrong kind
    // does not: the angular getter gives 1.0 for the foot, not 0.3048.
    EXPECT_EQ(pe_linunit_factor(furlong), 201.168);
    EXPECT_EQ(pe_angunit_factor(furlong), 201.168);
    EXPECT_EQ(pe_angunit_factor(foot), 1.0);
    pe_unit_free(degree);
    pe_unit_free(foot);
    pe_unit_free(furlong);
}

// Each refused text must yield a null unit together with a code and a message. Messages about a
// bad factor or a repeated part start with the unit's name, and the factor is printed with six
// decimals, so 0 appears as 0.000000.
TEST(Pe_unit, reader_errors)
{
    const struct
    {
        const char* text;
        int code;
        const char* message;
    } cases[] = {
        { "UNIT[\"Meter\",0]", 422, "Meter: 0.000000" },
        { "UNIT[\"Meter\",-1]", 422, "Meter: -1.000000" },
        { "UNIT[\"Meter\",nan]", 422, "Meter: nan" },
        { "UNIT[\"Meter\",inf]", 422, "Meter: inf" },
        { "UNIT[\"Meter\"]", 459, "Insufficient tokens in WKT string: UNIT" },
        { "ANGUNIT[\"Degree\",1]", 466, "Object type keyword not found in WKT string: unit" },
        { "UNIT[\"m\",1,AUTHORITY[\"EPSG\",1],AUTHORITY[\"EPSG\",2]]", 403, "Duplicate authority in WKT string: m" },
        { "UNIT[\"m\",1,DISPNAME[\"a\"],DISPNAME[\"b\"]]", 470, "Duplicate display name: m" },
        { "UNIT[\"m\",1,AUTHORITY[\"EPSG\",0]]", 311, "EPSG: 0" },
        { "", 456, "Null WKT string" },
    };
    for (const auto& c : cases) {
        pe_err err;
        EXPECT_EQ(pe_linunit_from_string_errext(c.text, &err), nullptr) << c.text;
        EXPECT_EQ(err.code, c.code) << c.text;
        EXPECT_STREQ(err.message, c.message);
    }
    // The constructors report a bad factor as 304, where the reader uses 422 for the same fault.
    // NaN needs its own case because it compares false with everything, so a plain "not positive"
    // comparison would let it through.
    pe_err err;
    EXPECT_EQ(
        pe_linunit_new_errext("m", nullptr, nullptr, nullptr, std::numeric_limits<double>::quiet_NaN(), &err), nullptr);
    EXPECT_EQ(err.code, 304);
    EXPECT_EQ(pe_areaunit_new_errext("a", nullptr, nullptr, nullptr, -2, &err), nullptr);
    EXPECT_EQ(err.code, 304);
    // The linear reader takes both the LINUNIT and the UNIT keyword, and the snapping rule holds
    // through it: Meter is pulled to 1.0, Metre keeps its factor.
    pe_unit* linear = pe_linunit_from_string_errext("LINUNIT[\"Meter\",1.0000000000000002]", &err);
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(linear->factor, 1.0);
    pe_unit* metre = pe_linunit_from_string_errext("UNIT[\"Metre\",1.0000000000000002]", &err);
    EXPECT_EQ(metre->factor, 1.0000000000000002);
    pe_linunit_free(linear);
    pe_linunit_free(metre);
}

// Quoted strings after the factor fill the text slots in order, and a bracketed item with an
// unknown keyword is passed over without using up a slot. There are three slots but four strings
// here, so "c" is replaced by "d" in the last one.
TEST(Pe_unit, plain_tokens_are_the_three_texts)
{
    pe_err err;
    pe_unit* unit = pe_linunit_from_string_errext(
        "UNIT[\"Chain\",20.1168,\"a\",SKIPPED[\"x\",1],\"b\",\"c\",\"d\",AUTHORITY[\"EPSG\",9097]]", &err);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(std::u16string(unit->first_text), u"a");
    EXPECT_EQ(std::u16string(unit->second_text), u"b");
    EXPECT_EQ(std::u16string(unit->short_text), u"d");
    EXPECT_EQ(unit->status, PE_STATUS_STRING);
    char text[512];
    // With these option bits the writer emits the three texts and the authority. The overwritten
    // "c" and the SKIPPED item are gone, so the output is shorter than the text that was read.
    pe_linunit_to_string(unit, nullptr, 0x40 | 0x1, -1, text);
    EXPECT_STREQ(text, "UNIT[\"Chain\",20.1168,\"a\",\"b\",\"d\",AUTHORITY[\"EPSG\",9097]]");
    pe_unit* copy = pe_linunit_clone(unit);
    EXPECT_EQ(pe_linunit_equal(unit, copy), 1);
    EXPECT_EQ(std::u16string(copy->short_text), u"d");
    pe_linunit_free(unit);
    pe_linunit_free(copy);
}

// Overlong input is cut, not refused: the unit is still made and 354 is reported beside it. A
// non-null result therefore does not mean that the error is empty.
TEST(Pe_unit, names_texts_and_equality)
{
    pe_err err;
    const std::string name80(80, 'u');
    pe_unit* cut = pe_angunit_new_errext(name80.c_str(), nullptr, nullptr, nullptr, 2.0, &err);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(err.code, 354);
    EXPECT_EQ(std::string(cut->name), std::string(79, 'u'));
    // Two arguments are too long here, the first text with 80 characters and the short text with
    // 16. The short one keeps 15.
    pe_unit* long_text
        = pe_linunit_new_errext("m", std::string(80, 'x').c_str(), nullptr, "abcdefghijklmnop", 1.0, &err);
    ASSERT_NE(long_text, nullptr);
    EXPECT_EQ(err.code, 354);
    EXPECT_EQ(std::u16string(long_text->short_text).size(), 15u);
    pe_linunit_set_texts(long_text, 9, u"metre", nullptr, u"m");
    // The buffer sizes follow the limits above: 79 characters and 15 characters, each with a
    // terminator. Outputs that are not wanted may be null.
    char16_t first[80];
    char16_t abbreviation[16];
    EXPECT_EQ(pe_linunit_texts(long_text, first, nullptr, abbreviation), 9);
    EXPECT_EQ(std::u16string(first), u"metre");
    // Asking through the area function about a linear unit gives 0, not the stored status 9.
    EXPECT_EQ(pe_areaunit_texts(long_text, first, nullptr, nullptr), 0);
    pe_unit* us = pe_linunit_new_errext("Foot_US", nullptr, nullptr, nullptr, 0.30480060960121924, nullptr);
    // Name comparison ignores case and treats an underscore as a space, so "Foot_US" equals "foot
    // us". The null error argument is accepted too.
    pe_unit* loose = pe_linunit_new_errext("foot us", nullptr, nullptr, nullptr, 0.30480060960121924, nullptr);
    EXPECT_EQ(pe_linunit_equal(us, loose), 1);
    EXPECT_EQ(pe_linunit_equal(us, long_text), 0);
    // "Acres" is a synonym: the unit takes the name "Acre" and keeps the spelling it was read with
    // as its alias. The writer prefers the alias, so text round-trips by default, and option 0x80
    // selects the main name instead.
    pe_unit* acre = pe_areaunit_from_string_errext("AREAUNIT[\"Acres\",4046.8564224]", &err);
    ASSERT_NE(acre, nullptr);
    EXPECT_STREQ(acre->name, "Acre");
    EXPECT_STREQ(acre->alias_name, "Acres");
    char text[256];
    pe_areaunit_to_string(acre, nullptr, 0, -1, text);
    EXPECT_STREQ(text, "AREAUNIT[\"Acres\",4046.8564224]");
    pe_areaunit_to_string(acre, nullptr, 0x80, -1, text);
    EXPECT_STREQ(text, "AREAUNIT[\"Acre\",4046.8564224]");
    pe_angunit_free(cut);
    pe_linunit_free(long_text);
    pe_linunit_free(us);
    pe_linunit_free(loose);
    pe_areaunit_free(acre);
}

} // namespace pe_unit_test
