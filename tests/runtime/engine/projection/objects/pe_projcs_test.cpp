// Projected coordinate systems: reading, writing, equality and the
// national-grid repair.

#include "projection/core/pe_errors.h"
#include "projection/lists/pe_lists.h"
#include "projection/math/pe_closeness.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_object_reader.h"
#include "projection/objects/pe_projcs.h"
#include "projection/objects/pe_text_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

namespace pe_projcs_test {

// Holding pe_projcs rather than pe_object lets the tests reach the slots and parts directly,
// without a cast.
struct Free_projcs
{
    void operator()(pe_projcs* projcs) const { pe_projcs_free(projcs); }
};
using Projcs = std::unique_ptr<pe_projcs, Free_projcs>;

const std::string wgs84 = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                          "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
const std::string osgb = "GEOGCS[\"GCS_OSGB_1936\",DATUM[\"D_OSGB_1936\",SPHEROID[\"Airy_1830\",6377563.396,"
                         "299.3249646]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

// The body is pasted straight in front of UNIT, so it must be empty or end with a comma. The
// geogcs argument is pasted in as it stands too, which lets a test pass two of them joined by a
// comma.
std::string projcs_text(const std::string& name, const std::string& body, const std::string& geogcs = wgs84,
    const std::string& projection = "Transverse_Mercator")
{
    return "PROJCS[\"" + name + "\"," + geogcs + ",PROJECTION[\"" + projection + "\"]," + body + "UNIT[\"Meter\",1.0]]";
}

// std::to_string writes six decimals, so 3.0 goes into the text as 3.000000; the writer gives it
// back as 3.0.
std::string utm_body(double central_meridian)
{
    return "PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\","
        + std::to_string(central_meridian)
        + "],PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\","
          "0.0],";
}

// The meridian of -2.0 is spelled -2.000000 here, and the repair test searches for exactly that
// spelling when it changes the text.
std::string national_grid(double central_meridian)
{
    return projcs_text("British_National_Grid",
        "PARAMETER[\"False_Easting\",400000.0],PARAMETER[\"False_Northing\",-100000.0],PARAMETER[\"Central_Meridian\","
            + std::to_string(central_meridian)
            + "],PARAMETER[\"Scale_Factor\",0.999601272],PARAMETER[\"Latitude_Of_Origin\",49.0],",
        osgb);
}

Projcs read(const std::string& text, pe_err* err = nullptr)
{
    return Projcs(pe_projcs_from_string_errext(text.c_str(), nullptr, err));
}

// The buffer has its full length whatever size is passed on, so a test can claim a small buffer
// without risking an overrun. A nonzero result is returned in angle brackets, which cannot be
// mistaken for a written object.
std::string written(const pe_projcs* projcs, int options = 0, int size = PE_BUFFER_MAX)
{
    std::string buffer(static_cast<std::size_t>(PE_BUFFER_MAX), '\0');
    const int result = pe_projcs_to_string(projcs, nullptr, options, size, buffer.data());
    return result == 0 ? std::string(buffer.c_str()) : "<" + std::to_string(result) + ">";
}

TEST(Pe_projcs, reads_into_its_slots_and_writes_back)
{
    const std::string text = projcs_text("WGS_1984_UTM_Zone_31N", utm_body(3.0));
    pe_err err {};
    Projcs utm = read(text, &err);
    ASSERT_NE(utm, nullptr) << err.message;
    EXPECT_EQ(utm->status, PE_STATUS_STRING);
    EXPECT_EQ(utm->projection->code, 43006);
    EXPECT_EQ(utm->parameters[0]->value, 500000.0);
    EXPECT_EQ(utm->parameters[2]->value, 3.0);
    EXPECT_EQ(utm->parameters[5]->value, 0.9996);
    EXPECT_EQ(utm->parameters[6]->value, 0.0);
    // This text gives no standard parallel, so slot 3 stays null. Readers of the slots must expect
    // null for a missing parameter, as no default is filled in.
    EXPECT_EQ(utm->parameters[3], nullptr);
    // Reading builds the object but does not run the projection's setup.
    EXPECT_EQ(utm->setup_state.load(), PE_SETUP_NOT_RUN);
    // The accessors hand out the pointers the object holds, not copies, so a caller must not free
    // them or keep them longer than the projcs.
    EXPECT_EQ(pe_projcs_geogcs(utm.get()), utm->geogcs);
    EXPECT_EQ(pe_projcs_linunit(utm.get()), utm->linunit);
    EXPECT_EQ(pe_projcs_projection(nullptr), nullptr);
    EXPECT_EQ(pe_is_projcs(utm.get()), 1);
    EXPECT_EQ(pe_is_projcs(utm->geogcs), 0);

    const std::string expected = "PROJCS[\"WGS_1984_UTM_Zone_31N\"," + wgs84
        + ",PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],"
          "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",3.0],PARAMETER[\"Scale_Factor\",0.9996],"
          "PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]";
    EXPECT_EQ(written(utm.get()), expected);
    // Too small a buffer is emptied and told the length needed.
    EXPECT_EQ(written(utm.get(), 0, 20), "<" + std::to_string(expected.size()) + ">");
    // Parameters are written in slot order, whatever their order in the text.
    Projcs shuffled = read(projcs_text("WGS_1984_UTM_Zone_31N",
        "PARAMETER[\"Latitude_Of_Origin\",0.0],PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Central_Meridian\",3.0],"
        "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"False_Easting\",500000.0],"));
    EXPECT_EQ(written(shuffled.get()), expected);
    // The generic reader and the kind table know the kind.
    std::unique_ptr<pe_object, decltype(&pe_object_free)> generic(
        pe_object_from_string_errext(text.c_str(), nullptr), pe_object_free);
    ASSERT_NE(generic, nullptr);
    // The object made by the generic reader has to equal the one from the projcs reader, which
    // ties both entries to the same result.
    EXPECT_EQ(pe_object_equal(generic.get(), utm.get()), 1);
    // The authority when asked for, at the top only or throughout.
    Projcs coded = read(
        projcs_text("WGS_1984_UTM_Zone_31N", utm_body(3.0))
            .insert(projcs_text("WGS_1984_UTM_Zone_31N", utm_body(3.0)).size() - 1, ",AUTHORITY[\"EPSG\",32631]"));
    ASSERT_NE(coded, nullptr);
    const std::string top = written(coded.get(), PE_STR_AUTH_TOP);
    // The authority was inserted one character before the end of the text, inside the closing
    // bracket, so it belongs to the PROJCS and is written back as its last part, after the unit.
    EXPECT_NE(top.find(",AUTHORITY[\"EPSG\",32631]]"), std::string::npos) << top;
    EXPECT_EQ(top.find("AUTHORITY[\"EPSG\",32631]"), top.rfind("AUTHORITY["));
    EXPECT_EQ(written(coded.get()), expected);

    // Unknown sub-objects are passed over.
    Projcs extra = read(projcs_text("WGS_1984_UTM_Zone_31N", utm_body(3.0) + "TOWGS84[1,2,3],"));
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pe_projcs_equal(extra.get(), utm.get()), 1);
}

// Reads each name on its own into an otherwise empty grid. Several names share a slot, such as
// Central_Meridian and Longitude_Of_Origin in slot 2, so the slot must also keep the name it was
// given.
TEST(Pe_projcs, every_projected_parameter_reads_into_its_slot)
{
    struct Row
    {
        const char* name;
        int slot;
    };
    const Row slots[] = { { "False_Easting", 0 }, { "False_Northing", 1 }, { "Central_Meridian", 2 },
        { "Longitude_Of_Origin", 2 }, { "Standard_Parallel_1", 3 }, { "Latitude_Of_1st_Point", 3 },
        { "Pseudo_Standard_Parallel_1", 3 }, { "Standard_Parallel_2", 4 }, { "Latitude_Of_2nd_Point", 4 },
        { "Scale_Factor", 5 }, { "Latitude_Of_Origin", 6 }, { "Central_Parallel", 6 }, { "Azimuth", 7 },
        { "Longitude_Of_1st_Point", 8 }, { "Longitude_Of_2nd_Point", 9 }, { "Longitude_Of_Center", 10 },
        { "Latitude_Of_Center", 11 }, { "Auxiliary_Sphere_Type", 12 }, { "X_Scale", 12 }, { "Y_Scale", 13 },
        { "XY_Plane_Rotation", 14 }, { "Height", 15 }, { "Option", 15 } };
    int projected = 0;
    // The list ends at an entry with code 0. Counting its projected entries guards the table
    // above: a parameter added to the list without a row here makes the numbers differ.
    for (const pe_parameter_def* entry = pe_parmlist; entry->code != 0; ++entry)
        projected += (entry->kinds & PE_TYPE_PROJCS) != 0 ? 1 : 0;
    EXPECT_EQ(projected, static_cast<int>(std::size(slots)));
    for (const Row& row : slots) {
        pe_err err {};
        // Fuller's check requires nothing, so it takes any one of them.
        Projcs projcs
            = read(projcs_text("Grid", std::string("PARAMETER[\"") + row.name + "\",7.0],", wgs84, "Fuller"), &err);
        ASSERT_NE(projcs, nullptr) << row.name << ": " << err.message;
        ASSERT_NE(projcs->parameters[row.slot], nullptr) << row.name;
        EXPECT_STREQ(projcs->parameters[row.slot]->name, row.name);
        EXPECT_EQ(projcs->parameters[row.slot]->value, 7.0);
    }
}

// Each text breaks one rule, and the code tells which. A missing part has its own number: 441 for
// the projection, 433 for the geographic system, 438 for the unit. So has a repeated one: 409 for
// a second unit, 406 for a second geographic system.
TEST(Pe_projcs, reader_refusals)
{
    struct Case
    {
        std::string text;
        int code;
        const char* message;
    };
    // "Scale_Factor" and "scale factor" count as the same parameter, so the second is a duplicate.
    // The message quotes the name as the text spelled it, not as the list does.
    const Case cases[] = {
        { projcs_text("Grid", "PARAMETER[\"Scale_Factor\",1.0],PARAMETER[\"scale factor\",2.0],"), 411,
            "Grid: scale factor" },
        { projcs_text("Grid", "PARAMETER[\"Vertical_Shift\",1.0],"), 424, "Grid: Vertical_Shift" },
        { projcs_text("Grid", "PARAMETER[\"My_Factor\",1.0],"), 423, "Grid: My_Factor" },
        { projcs_text("Grid", "LINUNIT[\"Foot\",0.3048],"), 409, nullptr },
        { "PROJCS[\"Grid\"," + wgs84 + ",UNIT[\"Meter\",1.0]]", 441, nullptr },
        { "PROJCS[\"Grid\",PROJECTION[\"Mercator\"],UNIT[\"Meter\",1.0]]", 433, nullptr },
        { "PROJCS[\"Grid\"," + wgs84 + ",PROJECTION[\"Mercator\"]]", 438, nullptr },
        { projcs_text("Grid", "", wgs84 + "," + wgs84), 406, nullptr },
        { projcs_text("Grid", "", wgs84, "Nowhere"), 309, nullptr },
    };
    for (const Case& c : cases) {
        pe_err err {};
        EXPECT_EQ(read(c.text, &err), nullptr) << c.text;
        EXPECT_EQ(err.code, c.code) << c.text;
        // A null message marks the rows where the code alone is checked.
        if (c.message != nullptr) {
            // The parameter errors carry only the two names.
            EXPECT_STREQ(err.message, c.message);
            EXPECT_STREQ(err.function, "pe_projcs_from_tokens");
        }
        // Without an error record the object is refused all the same.
        EXPECT_EQ(read(c.text), nullptr) << c.text;
    }
    pe_err err {};
    // Blank text is refused too, with an error code of its own.
    EXPECT_EQ(read("  ", &err), nullptr);
    EXPECT_EQ(err.code, 456);
}

TEST(Pe_projcs, national_grid_scale_factor_repair)
{
    Projcs repaired = read(national_grid(-2.0));
    ASSERT_NE(repaired, nullptr);
    // The exact comparison is deliberate: the written and the repaired factor differ by just
    // 3e-10, so a tolerance could take one for the other.
    EXPECT_EQ(repaired->parameters[5]->value, 0.9996012717);
    // Only through the string entry ...
    Projcs as_written(pe_projcs_from_wkt_errext(national_grid(-2.0).c_str(), nullptr, nullptr));
    ASSERT_NE(as_written, nullptr);
    EXPECT_EQ(as_written->parameters[5]->value, 0.999601272);
    // ... and only when every condition holds.
    struct Change
    {
        const char* from;
        const char* to;
        bool repaired;
    };
    // Each row makes one change to a text that would be repaired. The first shows that the name is
    // matched without regard to case or underscores; each of the others breaks one condition, down
    // to a false easting that is absent instead of wrong.
    const Change changes[] = {
        { "British_National_Grid", "british national grid", true },
        { "British_National_Grid", "British_Grid", false },
        { "0.999601272", "0.99960127", false },
        { "GCS_OSGB_1936", "GCS_OSGB_1970", false },
        { "Transverse_Mercator", "Gauss_Kruger", false },
        { "UNIT[\"Meter\",1.0]", "UNIT[\"Foot\",0.3048]", false },
        { "0.0174532925199433", "0.0157079632679489", false },
        { "-2.000000", "-2.500000", false },
        { "49.0", "49.5", false },
        { "400000.0", "400001.0", false },
        { "-100000.0", "-100001.0", false },
        { "PARAMETER[\"False_Easting\",400000.0],", "", false },
    };
    for (const Change& change : changes) {
        std::string text = national_grid(-2.0);
        const std::size_t at = text.find(change.from);
        // Without this check a row whose text does not occur would make replace throw, since npos
        // lies beyond the end of the string.
        ASSERT_NE(at, std::string::npos) << change.from;
        text.replace(at, std::strlen(change.from), change.to);
        Projcs projcs = read(text);
        ASSERT_NE(projcs, nullptr) << change.to;
        // The changed texts must still read as valid objects; where a condition fails, the factor
        // simply stays as written. None of the rows removes the scale factor, so slot 5 can be
        // read in each case.
        EXPECT_EQ(projcs->parameters[5]->value == 0.9996012717, change.repaired) << change.to;
    }
}

TEST(Pe_projcs, equality_defaults_and_the_method_callback)
{
    // Equal when a default stands in for a missing value; Gauss_Kruger has no
    // equality callback.
    const std::string meridian = "PARAMETER[\"Central_Meridian\",3.0],";
    // A false easting of 0 and a scale factor of 1 are the defaults, so this object must equal the
    // one that leaves both out, whichever of the two comes first.
    Projcs explicit_zero = read(projcs_text(
        "Grid", "PARAMETER[\"False_Easting\",0.0],PARAMETER[\"Scale_Factor\",1]," + meridian, wgs84, "Gauss_Kruger"));
    Projcs missing = read(projcs_text("Grid", meridian, wgs84, "Gauss_Kruger"));
    Projcs renamed = read(projcs_text("Other", meridian, wgs84, "Gauss_Kruger"));
    Projcs shifted = read(projcs_text("Grid", "PARAMETER[\"False_Easting\",1.0]," + meridian, wgs84, "Gauss_Kruger"));
    const std::string mercator_body = "PARAMETER[\"Central_Meridian\",0.0],PARAMETER[\"Standard_Parallel_1\",0.0],";
    Projcs mercator = read(projcs_text("Grid", "PARAMETER[\"False_Easting\",1.0]," + mercator_body, wgs84, "Mercator"));
    Projcs mercator_missing = read(projcs_text("Grid", mercator_body, wgs84, "Mercator"));
    ASSERT_NE(explicit_zero, nullptr);
    ASSERT_NE(mercator, nullptr);
    EXPECT_EQ(pe_projcs_equal(explicit_zero.get(), missing.get()), 1);
    EXPECT_EQ(pe_projcs_equal(missing.get(), explicit_zero.get()), 1);
    EXPECT_EQ(pe_projcs_equal(renamed.get(), missing.get()), 0);
    // Equality includes the object's name and equivalence does not: "Other" and "Grid" hold the
    // same definition, so they differ in the first and agree in the second.
    EXPECT_EQ(pe_projcs_equivalent(renamed.get(), missing.get()), 1);
    // A non-default value on one side goes to the method's equality
    // callback; without one they differ, and Mercator's compares the false
    // easting too.
    EXPECT_EQ(pe_projcs_equal(shifted.get(), missing.get()), 0);
    EXPECT_EQ(pe_projcs_equal(mercator.get(), mercator_missing.get()), 0);
    EXPECT_EQ(pe_projcs_equal(mercator_missing.get(), missing.get()), 0);
}

// Leaves out one part at a time, so that each refusal has a single cause, and then checks the
// longest name that fits and the first that does not.
TEST(Pe_projcs, constructor_checks_and_names)
{
    pe_parameter* parameters[PE_PARM_MAX] = {};
    pe_err err {};
    // Fuller's check requires nothing, so it takes any parameters.
    pe_projection* projection = pe_projlist_projection_from_code(43052, nullptr);
    pe_unit* metre = pe_linunit_new_errext("Meter", nullptr, nullptr, nullptr, 1.0, nullptr);
    // The error record is not emptied between these calls. Since the four expected codes differ,
    // each check also shows that a new refusal replaces the code of the one before.
    EXPECT_EQ(pe_projcs_new_errext("Grid", nullptr, projection, parameters, metre, &err), nullptr);
    EXPECT_EQ(err.code, 331);
    pe_geogcs* geogcs = pe_geogcs_from_string_errext(wgs84.c_str(), nullptr, nullptr);
    EXPECT_EQ(pe_projcs_new_errext("Grid", geogcs, nullptr, parameters, metre, &err), nullptr);
    EXPECT_EQ(err.code, 328);
    EXPECT_EQ(pe_projcs_new_errext("Grid", geogcs, projection, nullptr, metre, &err), nullptr);
    EXPECT_EQ(err.code, 330);
    EXPECT_EQ(pe_projcs_new_errext("Grid", geogcs, projection, parameters, nullptr, &err), nullptr);
    EXPECT_EQ(err.code, 323);
    // Refused: the caller still owns everything.
    const std::string name79(79, 'n');
    // From here on the new projcs owns the geogcs, the projection and the unit and frees them with
    // itself. The parameter array stays with the caller and is passed again below.
    Projcs fits(pe_projcs_new_errext(name79.c_str(), geogcs, projection, parameters, metre, &err));
    ASSERT_NE(fits, nullptr);
    // Only the warnings for the optional parameters are left.
    EXPECT_LE(err.severity, 2);
    EXPECT_EQ(fits->name, name79);
    const std::string name80(80, 'n');
    // The parts already belong to the first projcs, so the second gets clones; sharing them would
    // have both owners free the same objects.
    Projcs cut(pe_projcs_new_errext(name80.c_str(), pe_geogcs_clone(geogcs), pe_projection_clone(projection),
        parameters, pe_linunit_clone(metre), &err));
    ASSERT_NE(cut, nullptr);
    // A name that is too long is reported but does not stop the construction: the object is
    // returned with the first 79 of the 80 characters.
    EXPECT_EQ(err.code, 354);
    EXPECT_EQ(std::strlen(cut->name), 79u);
}

} // namespace pe_projcs_test
