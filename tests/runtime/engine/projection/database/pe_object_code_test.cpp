// Codes of objects by their names: found once and kept, only for an object
// equal to the databases' own, and the unit sort by code.

#include "projection/database/pe_object_code.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_object_reader.h"
#include "projection/objects/pe_unit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pe_object_code_test {

struct Object_free
{
    void operator()(pe_object* object) const { pe_object_free(object); }
};
using Object = std::unique_ptr<pe_object, Object_free>;

Object from_text(const char* text)
{
    pe_err err;
    Object object(pe_object_from_string_errext(text, &err));
    EXPECT_NE(object, nullptr) << text << ": " << err.message;
    return object;
}

constexpr const char* wgs84_text = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                                   "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

TEST(Object_code, found_by_name_once_for_an_equal_object)
{
    const struct
    {
        const char* text;
        int code;
        const char* authority;
    } cases[] = {
        { wgs84_text, 4326, "EPSG" },
        // The name of 4326 on another spheroid is not 4326.
        { "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,300.0]],"
          "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
            0, "" },
        { "DATUM[\"D_No_Such_Datum\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]]", 0, "" },
        { "UNIT[\"Foot_US\",0.3048006096012192]", 9003, "EPSG" },
        { "PRIMEM[\"Paris\",2.33722917]", 8903, "EPSG" },
    };
    for (const auto& c : cases) {
        Object object = from_text(c.text);
        ASSERT_NE(object, nullptr);
        ASSERT_EQ(object->code, -1) << c.text;
        EXPECT_EQ(pe_object_get_code(object.get()), c.code) << c.text;
        EXPECT_EQ(object->code, c.code) << c.text;
        EXPECT_STREQ(object->authority_name, c.authority) << c.text;
        EXPECT_EQ(object->database_id > 0, c.code > 0) << c.text;
        // Kept: a second call answers from the object.
        EXPECT_EQ(pe_object_get_code(object.get()), c.code);
    }
}

TEST(Object_code, a_known_code_is_kept_and_a_unit_takes_its_texts)
{
    pe_err err;
    Object unit(pe_linunit_new_errext("Meter_Of_Mine", nullptr, nullptr, nullptr, 1.0, &err));
    ASSERT_NE(unit, nullptr);
    pe_object_set_code_authority(unit.get(), 9001, 0, "EPSG", "");
    EXPECT_EQ(pe_object_get_code(unit.get()), 9001);
    EXPECT_STREQ(unit->name, "Meter_Of_Mine");

    Object foot = from_text("UNIT[\"Foot_US\",0.3048006096012192]");
    ASSERT_NE(foot, nullptr);
    ASSERT_EQ(pe_object_find_code(foot.get(), PE_TYPE_LINUNIT), 9003);
    const auto* texts = static_cast<const pe_unit*>(foot.get());
    EXPECT_NE(texts->first_text[0], u'\0');
    EXPECT_NE(texts->short_text[0], u'\0');

    // A kind the object does not have, or that carries no code, finds
    // nothing and leaves the object as it was.
    Object paris = from_text("PRIMEM[\"Paris\",2.33722917]");
    ASSERT_NE(paris, nullptr);
    for (int kind : { 0, -1, PE_TYPE_GEOGCS, PE_TYPE_AUTHORITY, PE_TYPE_PRIMEM | PE_TYPE_DISPNAME })
        EXPECT_EQ(pe_object_find_code(paris.get(), kind), 0) << kind;
    EXPECT_EQ(paris->code, -1);
    EXPECT_EQ(pe_object_get_code(nullptr), 0);
    EXPECT_EQ(pe_object_find_code(nullptr, PE_TYPE_PRIMEM), 0);
}

TEST(Object_code, unit_type_by_code)
{
    pe_err err;
    // Neither name nor factor is a known unit's, so the unit keeps both bits.
    Object unit(pe_unit_new_errext("Degree_Of_Mine", nullptr, nullptr, nullptr, 0.5, &err));
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(static_cast<int>(unit->kind), PE_TYPE_UNIT);
    const struct
    {
        int code;
        int type;
    } cases[]
        = { { 9102, PE_TYPE_ANGUNIT }, { 9001, PE_TYPE_LINUNIT }, { 1050, PE_TYPE_ANGUNIT }, { 109401, PE_TYPE_UNIT },
              { 4326, PE_TYPE_UNIT }, { 0, PE_TYPE_UNIT }, { 1023, PE_TYPE_UNIT }, { 210100, PE_TYPE_UNIT } };
    for (const auto& c : cases) {
        pe_object_set_code_authority(unit.get(), c.code, 0, "", "");
        EXPECT_EQ(pe_unit_type(unit.get()), c.type) << c.code;
    }
    // Not looked up yet: the name is searched once, then 0 is kept.
    pe_object_set_code_authority(unit.get(), -1, 0, "", "");
    EXPECT_EQ(pe_unit_type(unit.get()), PE_TYPE_UNIT);
    EXPECT_EQ(unit->code, 0);

    Object degree = from_text("UNIT[\"Degree\",0.0174532925199433]");
    ASSERT_NE(degree, nullptr);
    EXPECT_EQ(pe_unit_type(degree.get()), static_cast<int>(degree->kind));
    Object wgs84 = from_text(wgs84_text);
    EXPECT_EQ(pe_unit_type(wgs84.get()), PE_TYPE_GEOGCS);
    EXPECT_EQ(pe_unit_type(nullptr), 0);
}

} // namespace pe_object_code_test
