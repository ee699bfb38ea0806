// The tokenizer's limits and levels, and reading any kind by its keyword.

#include "projection/core/pe_errors.h"
#include "projection/core/pe_tokenizer.h"
#include "projection/objects/pe_array.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_object_reader.h"
#include "projection/objects/pe_unit.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pe_tokenizer_test {

std::vector<std::pair<std::string, int>> tokens_of(const pe_token_list& list)
{
    std::vector<std::pair<std::string, int>> tokens;
    for (int i = 0; i < list.count; ++i)
        tokens.emplace_back(list.tokens[i].text, list.tokens[i].level);
    return tokens;
}

TEST(Pe_tokenize, levels_brackets_and_blanks)
{
    pe_token_list list;
    ASSERT_EQ(
        pe_tokenize(&list, "DATUM ( \"  D_WGS_1984  \" , SPHEROID[\"WGS 1984\",6378137.0,298.257223563]]x", nullptr),
        0);
    const std::vector<std::pair<std::string, int>> expected { { "DATUM", 0 }, { "D_WGS_1984", 1 }, { "SPHEROID", 1 },
        { "WGS 1984", 2 }, { "6378137.0", 2 }, { "298.257223563", 2 } };
    EXPECT_EQ(tokens_of(list), expected);
    EXPECT_EQ(list.severity, 0);
}

// Names may be quoted with apostrophes where a value begins; elsewhere an
// apostrophe is part of the name.
TEST(Pe_tokenize, apostrophe_quoted_names)
{
    pe_token_list list;
    ASSERT_EQ(
        pe_tokenize(&list, "DATUM[ ' D Saint Martin \"x\" ',SPHEROID[\"Clarke's\",1,2],O'Hare['a']]", nullptr), 0);
    const std::vector<std::pair<std::string, int>> expected { { "DATUM", 0 }, { "D Saint Martin 'x'", 1 },
        { "SPHEROID", 1 }, { "Clarke's", 2 }, { "1", 2 }, { "2", 2 }, { "O'Hare", 1 }, { "a", 2 } };
    EXPECT_EQ(tokens_of(list), expected);
    EXPECT_EQ(pe_tokenize(&list, "DATUM['open]", nullptr), -1);
    EXPECT_EQ(list.code, 469);
}

// Inside a double-quoted name a doubled quote is one quote of the name; a
// bare name keeps the quotes it holds.
TEST(Pe_tokenize, doubled_quotes_in_names)
{
    pe_token_list list;
    ASSERT_EQ(pe_tokenize(&list, "DATUM[\"a \"\"b\"\", [c]\",SPHEROID[\"\"\"\"\"\",1,2],V[x\"y\"]]", nullptr), 0);
    const std::vector<std::pair<std::string, int>> expected { { "DATUM", 0 }, { "a \"b\", [c]", 1 },
        { "SPHEROID", 1 }, { "\"\"", 2 }, { "1", 2 }, { "2", 2 }, { "V", 1 }, { "x\"y\"", 2 } };
    EXPECT_EQ(tokens_of(list), expected);
    EXPECT_EQ(pe_tokenize(&list, "DATUM[\"a\"\"]", nullptr), -1);
    EXPECT_EQ(list.code, 469);
}

// A comma or a bracket ends a bare token even inside a quoted part of it;
// the blanks that leaves at either end of a name go, as the quotes the name
// is written in lose them when read, so the object written reads back as
// itself.
TEST(Pe_tokenize, bare_names_cut_inside_their_quotes_lose_the_blanks_at_their_ends)
{
    const struct
    {
        const char* text;
        std::vector<std::pair<std::string, int>> tokens;
    } cases[] = {
        { "VDATUM[\xff\"North American \f,x\"]", { { "VDATUM", 0 }, { "\xff\"North American", 1 }, { "x\"", 1 } } },
        { "UNIT[x\",UNIT[ Meter\",1.0]",
            { { "UNIT", 0 }, { "x\"", 1 }, { "UNIT", 1 }, { "Meter\"", 2 }, { "1.0", 2 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        pe_token_list list;
        ASSERT_EQ(pe_tokenize(&list, c.text, nullptr), 0);
        EXPECT_EQ(tokens_of(list), c.tokens);
    }
    // A projected system whose bare value opens a quote that closes after
    // the blank before a unit's name: the unit is named ' Meter"' no more.
    const std::string projcs
        = "PROJCS[\"British_National_Grid\",GEOGCS[\"GCS_OSGB_1936\",DATUM[\"D_OSGB_1936\","
          "SPHEROID[\"Airy_1830\",6377563.396,299.3249646]],PRIMEM[\"Greenwich\",0.0],"
          "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
          "PARAMETER[\"False_Easting\",399999.0],PARAMETER[\"False_Northing\",-100000.0],"
          "PARAMETER[\"Central_Meridian\",-1.0],PARAMETER[\"Scale_Factor\",0.99960127ude_Of_Origin\","
          "49.0],UNIT[ Meter\",1.0],AUTIT[\"Meter\",1.0],AUTHORITY[\"EPSG\",27700]]";
    pe_err err;
    pe_object* read = pe_object_from_string_errext(projcs.c_str(), &err);
    ASSERT_NE(read, nullptr) << err.message;
    std::vector<char> written(PE_BUFFER_MAX);
    ASSERT_EQ(pe_object_to_string(read, written.data()), 0);
    EXPECT_NE(std::string(written.data()).find("UNIT[\"Meter\"\"\",1.0]"), std::string::npos) << written.data();
    pe_object* again = pe_object_from_string_errext(written.data(), &err);
    ASSERT_NE(again, nullptr) << err.message;
    std::vector<char> rewritten(PE_BUFFER_MAX);
    ASSERT_EQ(pe_object_to_string(again, rewritten.data()), 0);
    EXPECT_STREQ(rewritten.data(), written.data());
    pe_object_free(again);
    pe_object_free(read);
}

TEST(Pe_tokenize, a_keyword_finds_the_nested_object)
{
    pe_token_list list;
    ASSERT_EQ(
        pe_tokenize(&list,
            "GEOGCS[\"g\",DATUMS_X,DATUM[\"d\",SPHEROID[\"s\",1,2]],UNIT[\"Degree\",0.0174532925199433]]", "datum"),
        0);
    ASSERT_EQ(list.count, 6);
    EXPECT_STREQ(list.tokens[0].text, "DATUM");
    EXPECT_STREQ(list.tokens[5].text, "2");
    EXPECT_EQ(pe_tokenize(&list, "GEOGCS[\"g\"]", "datum"), -1);
    EXPECT_EQ(list.code, 466);
    EXPECT_STREQ(list.message, "Object type keyword not found in WKT string: datum");
}

TEST(Pe_tokenize, failures_and_warnings)
{
    const std::string at_limit = "A[\"" + std::string(3071 - 5, 'n') + "\"]";
    const std::string over_limit = "A[\"" + std::string(3072 - 5, 'n') + "\"]";
    std::string many_tokens = "A[";
    for (int i = 0; i < 256; ++i)
        many_tokens += i == 0 ? "1" : ",1";
    many_tokens += "]";
    const struct
    {
        std::string text;
        int result;
        int severity;
        int code;
        const char* message;
    } cases[] = {
        { "SPHEROID[\"a\"x,1,2]", -1, 4, 458, "Expecting ',' or '[' in WKT string" },
        { "A[B[1]x]", -1, 4, 458, "Expecting ',' or '[' in WKT string" },
        { at_limit, 0, 0, 0, "" },
        { over_limit, -1, 4, 467, "WKT string length exceeds max characters: 3071" },
        { many_tokens, -1, 4, 468, "Token count in WKT string exceeds 256: 256" },
        { "A[\"x]", -1, 4, 469, "Unbalanced quotes in WKT string" },
        { "  \t", -1, 2, 457, "Empty WKT string" },
        { "[A]", -1, 4, 463, "WKT string must start with a letter" },
        { "DATUM[\"x\",SPHEROID[\"y\",1,2]", 0, 2, 464, "Missing closing ] character(s) in WKT string: 1" },
    };
    for (const auto& c : cases) {
        pe_token_list list;
        EXPECT_EQ(pe_tokenize(&list, c.text.c_str(), nullptr), c.result) << c.text.substr(0, 40);
        EXPECT_EQ(list.severity, c.severity);
        EXPECT_EQ(list.code, c.code);
        EXPECT_STREQ(list.message, c.message);
    }
    std::string just_fits = "A[";
    for (int i = 0; i < 255; ++i)
        just_fits += i == 0 ? "1" : ",1";
    just_fits += "]";
    pe_token_list list;
    EXPECT_EQ(pe_tokenize(&list, just_fits.c_str(), nullptr), 0);
    EXPECT_EQ(list.count, 256);
}

TEST(Pe_object_reader, dispatch_by_keyword_and_by_kind)
{
    pe_err err;
    pe_object* unit = pe_object_from_string_errext("  LINUNIT[\"Foot\",0.3048]", &err);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->kind, static_cast<std::uint32_t>(PE_TYPE_LINUNIT));
    pe_object_free(unit);
    pe_object* array = pe_object_from_wkt_errext("ARRAY[\"c\",1,2.5]", &err);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->kind, static_cast<std::uint32_t>(PE_TYPE_ARRAY));
    pe_object_free(array);

    EXPECT_EQ(pe_object_from_wkt_errext("FOO[\"x\"]", &err), nullptr);
    EXPECT_EQ(err.code, 461);
    EXPECT_STREQ(err.message, "Unrecognized object keyword in WKT string: FOO[\"x\"");
    EXPECT_EQ(err.category, 16);
    // A vertical system's reader reports what it lacks.
    EXPECT_EQ(pe_object_from_wkt_errext("VERTCS[\"x\",VDATUM[\"g\"]]", &err), nullptr);
    EXPECT_EQ(err.code, 438);
    // A transformation of keyword and name only lacks its first system.
    EXPECT_EQ(pe_object_from_wkt_errext("GEOGTRAN[\"x\"]", &err), nullptr);
    EXPECT_EQ(err.code, 434);
    // A projected system's reader reports what its geographic system lacks.
    EXPECT_EQ(pe_object_from_wkt_errext("PROJCS[\"x\",GEOGCS[\"g\"]]", &err), nullptr);
    EXPECT_EQ(err.code, 431);
    // A kind that has its reader reports its own errors.
    EXPECT_EQ(pe_object_from_wkt_errext("GEOGCS[\"x\",DATUM[\"d\"]]", &err), nullptr);
    EXPECT_EQ(err.code, 442);
    EXPECT_EQ(pe_object_from_wkt_errext("123 ,", &err), nullptr);
    EXPECT_EQ(err.code, 0);

    EXPECT_EQ(pe_object_from_wkt_by_type_errext(5, "UNIT[\"x\",1]", &err), nullptr);
    EXPECT_EQ(err.code, 426);
    EXPECT_STREQ(err.message, "Invalid object type: 5");
    pe_object* angular = pe_object_from_wkt_by_type_errext(PE_TYPE_ANGUNIT, "UNIT[\"Degree\",1]", &err);
    ASSERT_NE(angular, nullptr);
    EXPECT_EQ(angular->kind, static_cast<std::uint32_t>(PE_TYPE_ANGUNIT));
    pe_object_free(angular);

    EXPECT_EQ(pe_object_from_string_errext("  ", &err), nullptr);
    EXPECT_EQ(err.code, 456);
    EXPECT_STREQ(err.function, "pe_object_from_string_errext");
    // Text beginning with "<" is read as XML: a unit without its factor, and
    // a document holding no unit.
    EXPECT_EQ(pe_object_from_string_errext(" <unit/>", &err), nullptr);
    EXPECT_EQ(err.code, 455);
    EXPECT_EQ(pe_object_from_string_by_type_errext(PE_TYPE_UNIT, "<x/>", &err), nullptr);
    EXPECT_EQ(err.code, 603);
}

TEST(Pe_object_reader, a_missing_bracket_warns_and_still_reads)
{
    pe_err err;
    pe_unit* unit = pe_linunit_from_wkt_errext("UNIT[\"Foot\",0.3048,AUTHORITY[\"EPSG\",9002]", &err);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(err.code, 464);
    EXPECT_EQ(err.severity, 2);
    EXPECT_STREQ(err.message, "Missing closing ] character(s) in WKT string: 1");
    EXPECT_STREQ(err.function, "pe_linunit_from_wkt_errext");
    ASSERT_NE(unit->authority, nullptr);
    pe_linunit_free(unit);
}

} // namespace pe_tokenizer_test
