// Names between their canonical form and the dialects' aliases.

#include "projection/core/pe_object.h"
#include "projection/core/pe_synonyms.h"

#include <gtest/gtest.h>

#include <string>

namespace pe_synonyms_test {

// Sorted by alias, then dialect.
constexpr pe_synonym_row fixture_rows[] = {
    { "Albers Equal Area", "Albers", nullptr, 0 },
    { "Albers Equal Area", "Albers", "Oracle", 0 },
    { "Albers Equal Area", "Albers", "PostGIS", 0 },
    { "Lambert", "Lambert_Conformal_Conic", "Teradata", 1 },
    { "Mercator_1SP", "Mercator", "PostGIS", 0 },
};
// The 5 is the number of rows above and has to change with them.
constexpr pe_synonym_table fixture { fixture_rows, 5 };

// A null dialect and "!" both find just the rows that name no dialect, "*" takes a row of any
// dialect, and a name finds the rows of that dialect. Mercator_1SP has a PostGIS row alone, so
// null, "!" and "Oracle" all miss it.
TEST(Pe_synonyms, dialect_rules)
{
    // The expected values are row addresses, because the three Albers rows hold the same names and
    // differ only in dialect.
    const struct
    {
        const char* name;
        const char* dialect;
        const pe_synonym_row* row;
    } cases[] = {
        { "albers-equal_area", nullptr, &fixture_rows[0] },
        { "Albers Equal Area", "oracle", &fixture_rows[1] },
        { "Albers Equal Area", "!", &fixture_rows[0] },
        { "Mercator_1SP", "*", &fixture_rows[4] },
        { "Mercator_1SP", "!", nullptr },
        { "Mercator_1SP", "Oracle", nullptr },
        { "Mercator_1SP", nullptr, nullptr },
        { "Mercator (1SP)", "POSTGIS", &fixture_rows[4] },
    };
    for (const auto& c : cases)
        EXPECT_EQ(pe_synonym_find_alias(fixture, c.name, c.dialect), c.row)
            << c.name << " " << (c.dialect ? c.dialect : "");
    EXPECT_EQ(pe_synonym_find_canonical(fixture, "albers", "PostGIS"), &fixture_rows[2]);
    EXPECT_EQ(pe_synonym_find_canonical(fixture, "Mercator", "Oracle"), nullptr);
    EXPECT_EQ(pe_synonym_find_canonical(fixture, "Mercator", "*"), &fixture_rows[4]);
}

TEST(Pe_synonyms, lookups_of_the_kinds)
{
    char out[PE_NAME_LEN];
    // Filled beforehand so that the checks on alias prove it was written.
    char alias[PE_NAME_LEN] = "old";
    EXPECT_STREQ(
        pe_synonym_to_canonical(PE_TYPE_PROJECTION, "Albers Conical Equal Area", nullptr, out, alias), "Albers");
    // alias receives the table's spelling, with underscores, not the blanks of the name passed in.
    EXPECT_STREQ(alias, "Albers_Conical_Equal_Area");
    const char* name = "Albers";
    // Without a match the very pointer passed in comes back, not a copy in out, so the result
    // lives only as long as that name. alias is emptied.
    EXPECT_EQ(pe_synonym_to_canonical(PE_TYPE_PROJECTION, name, nullptr, out, alias), name);
    EXPECT_STREQ(alias, "");
    EXPECT_STREQ(pe_synonym_to_canonical(PE_TYPE_GEOGCS, "abidjan 1987", "Oracle", out, alias), "GCS_Abidjan_1987");
    EXPECT_STREQ(pe_synonym_to_canonical(PE_TYPE_GEOGCS, "abidjan 1987", "PostGIS", out, alias), "abidjan 1987");
    // In this direction the alias is the result and the last buffer receives the canonical name.
    EXPECT_STREQ(pe_synonym_to_alias(PE_TYPE_PRIMEM, "Greenwich", "Oracle", out, alias), "Greenwich (degree)");
    EXPECT_STREQ(alias, "Greenwich");
    EXPECT_STREQ(pe_synonym_to_alias(PE_TYPE_PARAMETER, "XY_Plane_Rotation", "*", out, alias),
        "Angle from Rectified to Skew Grid");
    // The last buffer may be null when the caller does not need it.
    EXPECT_STREQ(pe_synonym_to_canonical(PE_TYPE_AREAUNIT, "ACRES", nullptr, out, nullptr), "Acre");
    EXPECT_STREQ(pe_synonym_to_canonical(PE_TYPE_METHOD, "Albers_Conical_Equal_Area", "*", out, alias),
        "Albers_Conical_Equal_Area");
    // Methods have no table, which is why the method name above came back unchanged even with "*".
    EXPECT_EQ(pe_synonym_table_of(PE_TYPE_METHOD), nullptr);
    EXPECT_STREQ(pe_synonym_to_canonical(PE_TYPE_PROJECTION, "", nullptr, out, alias), "");
}

} // namespace pe_synonyms_test
