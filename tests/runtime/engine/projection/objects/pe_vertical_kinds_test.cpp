// Vertical datums, vertical and compound coordinate systems: reading,
// writing back, the reader errors, equality, clones and the dispatch of
// texts to them.

#include "projection/objects/pe_hvcoordsys.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_object_reader.h"
#include "projection/objects/pe_text_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pe_vertical_kinds_test {

// Frees through the generic function, so one owner type serves every kind in these tests. A
// unique_ptr does not call its deleter on null, so a failed read can be held in an Object as well.
struct Free_object
{
    void operator()(pe_object* object) const { pe_object_free(object); }
};
using Object = std::unique_ptr<pe_object, Free_object>;

// The cast is unchecked, so the caller must already know the object's kind. Ownership stays with
// the Object, and the result must not outlive it.
template <class Record>
Record* as(const Object& object)
{
    return static_cast<Record*>(object.get());
}

// Finds the writer by the object's kind, as the generic code does. The writer returns 0 on
// success; anything else becomes "<failed>", which then shows up as a text mismatch in the calling
// test. The object must not be null, since its kind is read first.
std::string written(const pe_object* object, int options = 0)
{
    char buffer[PE_BUFFER_MAX];
    const pe_kind_ops_row* ops = pe_kind_ops(static_cast<int>(object->kind));
    return ops->to_string(object, nullptr, options, sizeof buffer, buffer) == 0 ? buffer : "<failed>";
}

// The caller owns the result and should wrap it in an Object at once.
pe_object* cloned(const pe_object* object)
{
    return pe_kind_ops(static_cast<int>(object->kind))->clone(object);
}

const std::string wgs84 = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                          "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
// Built from wgs84, so it must stay below it: globals in one source file are initialised in the
// order of their definitions.
const std::string utm31 = "PROJCS[\"WGS_1984_UTM_Zone_31N\"," + wgs84
    + ",PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],"
      "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",3.0],PARAMETER[\"Scale_Factor\",0.9996],"
      "PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]";
// Spelled exactly as the writer prints it, including parameter order and the ".0" endings, so
// tests can compare written text with it directly.
const std::string navd88 = "VERTCS[\"NAVD_1988\",VDATUM[\"North_American_Vertical_Datum_1988\"],"
                           "PARAMETER[\"Vertical_Shift\",0.0],PARAMETER[\"Direction\",1.0],UNIT[\"Meter\",1.0]]";

// Goes through the generic reader, which picks the kind from the text. A failed read gives an
// empty Object, so callers need to check before dereferencing.
Object read(const std::string& text, pe_err* err = nullptr)
{
    return Object(pe_object_from_string_errext(text.c_str(), err));
}

// Two keywords are accepted on input but one is written, so a VERT_DATUM text does not come back
// literally.
TEST(Pe_vdatum, vert_datum_reads_and_writes_back_as_vdatum)
{
    pe_err err {};
    for (const char* text : { "VERT_DATUM[\"NGVD_1929\"]", "VDATUM[\"NGVD_1929\"]" }) {
        Object vdatum(pe_vdatum_from_wkt_errext(text, &err));
        ASSERT_NE(vdatum, nullptr) << text << ": " << err.message;
        EXPECT_EQ(vdatum->kind, static_cast<unsigned>(PE_TYPE_VDATUM));
        EXPECT_EQ(vdatum->status, PE_STATUS_STRING);
        EXPECT_EQ(written(vdatum.get()), "VDATUM[\"NGVD_1929\"]");
        // The generic reader and the datum-or-vertical-datum reader agree.
        EXPECT_EQ(written(read(text).get()), "VDATUM[\"NGVD_1929\"]");
        Object either(pe_hvdatum_from_string_errext(text, &err));
        ASSERT_NE(either, nullptr) << text << ": " << err.message;
        EXPECT_EQ(either->kind, static_cast<unsigned>(PE_TYPE_VDATUM));
    }
    // The same reader returns a geodetic datum when the keyword is DATUM, so callers have to look
    // at the kind before casting.
    Object datum(
        pe_hvdatum_from_string_errext("DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]]", &err));
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->kind, static_cast<unsigned>(PE_TYPE_DATUM));
}

TEST(Pe_vdatum, errors_equality_clone_and_authority)
{
    pe_err err {};
    EXPECT_EQ(pe_vdatum_from_wkt_errext("VDATUM[\"x\",AUTHORITY[\"EPSG\",1],AUTHORITY[\"EPSG\",2]]", &err), nullptr);
    EXPECT_EQ(err.code, 403);

    Object vdatum(pe_vdatum_from_wkt_errext("VDATUM[\"NAVD_1988\",AUTHORITY[\"EPSG\",5103]]", &err));
    ASSERT_NE(vdatum, nullptr);
    // The authority option is passed to both sides of the clone comparison below as well, so a
    // clone that lost its authority would produce a different text.
    EXPECT_EQ(written(vdatum.get(), PE_STR_AUTH_TOP), "VDATUM[\"NAVD_1988\",AUTHORITY[\"EPSG\",5103]]");
    Object copy(cloned(vdatum.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(written(copy.get(), PE_STR_AUTH_TOP), written(vdatum.get(), PE_STR_AUTH_TOP));
    EXPECT_EQ(pe_object_equal(vdatum.get(), copy.get()), 1);
    // This datum has no authority and another spelling of the name, yet it is equal: only the name
    // counts, with case and underscores ignored.
    Object other(pe_vdatum_new_errext("navd 1988", nullptr));
    EXPECT_EQ(pe_vdatum_equal(as<pe_vdatum>(vdatum), as<pe_vdatum>(other)), 1);

    // A datum never equals a vertical datum of the same name.
    Object datum(
        pe_hvdatum_from_string_errext("DATUM[\"NAVD_1988\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]]", nullptr));
    // Both argument orders are tried, because the kind check must not depend on which side comes
    // first. Two null pointers do not count as equal either.
    EXPECT_EQ(pe_hvdatum_equal(datum.get(), vdatum.get()), 0);
    EXPECT_EQ(pe_hvdatum_equal(vdatum.get(), datum.get()), 0);
    EXPECT_EQ(pe_hvdatum_equal(nullptr, nullptr), 0);
}

// The object is made and the error is filled as well. Callers must judge success by the pointer,
// or by the severity, and not by a non-zero code.
TEST(Pe_vdatum, an_empty_name_is_a_warning_beside_the_datum)
{
    pe_err err {};
    Object vdatum(pe_vdatum_new_errext("", &err));
    ASSERT_NE(vdatum, nullptr);
    EXPECT_STREQ(vdatum->name, "");
    EXPECT_EQ(err.code, 321);
    EXPECT_EQ(err.severity, PE_ERR_SEVERITY_WARNING);

    // Its text reads back, alone and inside a vertical system.
    EXPECT_EQ(written(vdatum.get()), "VDATUM[\"\"]");
    Object again(pe_vdatum_from_string_errext("VDATUM[\"\"]", &err));
    ASSERT_NE(again, nullptr) << err.code;
    EXPECT_EQ(err.code, 321);
    const std::string unnamed = "VERTCS[\"Local\",VDATUM[\"\"],PARAMETER[\"Vertical_Shift\",0.0],"
                                "PARAMETER[\"Direction\",1.0],UNIT[\"Meter\",1.0]]";
    // The inner datum's warning must not make the enclosing vertical system fail.
    Object vertcs(pe_vertcs_from_string_errext(unnamed.c_str(), &err));
    ASSERT_NE(vertcs, nullptr) << err.code;
    EXPECT_EQ(written(vertcs.get()), unnamed);
}

TEST(Pe_vertcs, reads_writes_back_and_clones)
{
    pe_err err {};
    Object vertcs(pe_vertcs_from_string_errext(navd88.c_str(), &err));
    ASSERT_NE(vertcs, nullptr) << err.message;
    // Both parameters are present in the text, so not even a warning is left behind. Leaving one
    // out would raise one.
    EXPECT_EQ(err.severity, 0);
    EXPECT_EQ(written(vertcs.get()), navd88);
    // The slots are fixed: index 0 holds the vertical shift and index 1 the direction.
    EXPECT_EQ(as<pe_vertcs>(vertcs)->parameters[0]->value, 0.0);
    EXPECT_EQ(as<pe_vertcs>(vertcs)->parameters[1]->value, 1.0);
    Object copy(cloned(vertcs.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(written(copy.get()), navd88);
    EXPECT_EQ(pe_object_equal(vertcs.get(), copy.get()), 1);

    // On a geodetic datum, with parameters in any order.
    const std::string on_datum = "VERTCS[\"WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                                 "298.257223563]],PARAMETER[\"Vertical_Shift\",0.0],PARAMETER[\"Direction\",1.0],"
                                 "UNIT[\"Meter\",1.0]]";
    Object geodetic(read(on_datum, &err));
    ASSERT_NE(geodetic, nullptr) << err.message;
    EXPECT_EQ(geodetic->kind, static_cast<unsigned>(PE_TYPE_VERTCS));
    EXPECT_EQ(written(geodetic.get()), on_datum);
    // The two systems share parameters and unit but stand on different kinds of datum and have
    // different names.
    EXPECT_EQ(pe_object_equal(vertcs.get(), geodetic.get()), 0);
}

TEST(Pe_vertcs, reader_outcomes)
{
    const std::string vdatum = "VDATUM[\"NAVD_1988\"]";
    const std::string datum = "DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]]";
    const std::string unit = "UNIT[\"Meter\",1.0]";
    // The made flag and the severity belong together: a warning comes with an object, an error
    // with null.
    struct Case
    {
        std::string text;
        bool made;
        int code;
        int severity;
    };
    // The second row lacks only the direction and gives 432. The first lacks both parameters, so
    // 447 is raised before 432 and is kept. A geodetic and a vertical datum compete for one place,
    // which is why that mix gives the same 408 as two vertical datums. A repeated parameter is
    // refused with 411 even though its value differs.
    const Case cases[] = {
        // 447 stays: the later 432 is no more severe.
        { "VERTCS[\"h\"," + vdatum + "," + unit + "]", true, 447, PE_ERR_SEVERITY_WARNING },
        { "VERTCS[\"h\"," + vdatum + ",PARAMETER[\"Vertical_Shift\",0.0]," + unit + "]", true, 432,
            PE_ERR_SEVERITY_WARNING },
        { "VERTCS[\"h\"," + datum + "," + vdatum + "," + unit + "]", false, 408, PE_ERR_SEVERITY_ERROR },
        { "VERTCS[\"h\"," + vdatum + "," + vdatum + "," + unit + "]", false, 408, PE_ERR_SEVERITY_ERROR },
        { "VERTCS[\"h\"," + unit + "]", false, 437, PE_ERR_SEVERITY_ERROR },
        { "VERTCS[\"h\"," + vdatum + "]", false, 438, PE_ERR_SEVERITY_ERROR },
        { "VERTCS[\"h\"," + vdatum + "," + unit + ",LINUNIT[\"Foot\",0.3048]]", false, 409, PE_ERR_SEVERITY_ERROR },
        { "VERTCS[\"h\"," + vdatum + ",PARAMETER[\"Scale_Factor\",1.0]," + unit + "]", false, 424,
            PE_ERR_SEVERITY_ERROR },
        { "VERTCS[\"h\"," + vdatum + ",PARAMETER[\"Direction\",1.0],PARAMETER[\"Direction\",-1.0]," + unit + "]", false,
            411, PE_ERR_SEVERITY_ERROR },
    };
    for (const Case& c : cases) {
        // Cleared for each row, since a new problem replaces the stored one only if it is more
        // severe; an old error would hide a later warning.
        pe_err err {};
        Object vertcs(pe_vertcs_from_wkt_errext(c.text.c_str(), &err));
        EXPECT_EQ(vertcs != nullptr, c.made) << c.text;
        EXPECT_EQ(err.code, c.code) << c.text << ": " << err.message;
        EXPECT_EQ(err.severity, c.severity) << c.text;
    }
}

// Two systems joined by a comma, with no enclosing keyword, are read as one compound with an empty
// name, and the writer returns to that bare form.
TEST(Pe_hvcoordsys, a_projcs_and_a_vertcs_side_by_side_are_an_unnamed_compound)
{
    const std::string pair = utm31 + "," + navd88;
    // The unary plus turns each lambda into a plain function pointer. The list needs a single
    // element type, and two lambdas never share one. The cast in the second gives both the same
    // return type.
    for (const auto& reader : { +[](const char*text, pe_err*err) { return pe_object_from_string_errext(text, err); },
             +[](const char*text, pe_err*err) {
                 return static_cast<pe_object*>(pe_hvcoordsys_from_string_errext(text, err));
             } }) {
        pe_err err {};
        Object compound(reader(pair.c_str(), &err));
        ASSERT_NE(compound, nullptr) << err.message;
        EXPECT_EQ(compound->kind, static_cast<unsigned>(PE_TYPE_HVCOORDSYS));
        EXPECT_EQ(compound->status, PE_STATUS_STRING);
        EXPECT_STREQ(compound->name, "");
        EXPECT_EQ(written(compound.get()), pair);
        // The size protocol holds for the unnamed form too.
        char small[16];
        // When the buffer is too small, the writer returns the length needed, without the
        // terminator, and leaves an empty string instead of a partial text. With enough room it
        // returns 0, which is what the written helper relies on.
        EXPECT_EQ(pe_hvcoordsys_to_string(as<pe_hvcoordsys>(compound), nullptr, 0, sizeof small, small),
            static_cast<int>(pair.size()));
        EXPECT_STREQ(small, "");
    }
    // A vertical half alone.
    Object vertical(pe_hvcoordsys_from_wkt_errext(navd88.c_str(), nullptr));
    ASSERT_NE(vertical, nullptr);
    // The missing horizontal half is null, so code that walks a compound must check each half.
    EXPECT_EQ(as<pe_hvcoordsys>(vertical)->coordsys, nullptr);
    EXPECT_EQ(written(vertical.get()), navd88);
}

// COMPD_CS is an input spelling only; the writer always uses HVCOORDSYS. A named compound keeps
// its wrapper even with a single half, unlike the unnamed one.
TEST(Pe_hvcoordsys, a_named_compd_cs_writes_back_as_hvcoordsys)
{
    pe_err err {};
    Object compound(read("COMPD_CS[\"Mine\"," + wgs84 + "]", &err));
    ASSERT_NE(compound, nullptr) << err.message;
    EXPECT_EQ(as<pe_hvcoordsys>(compound)->vertcs, nullptr);
    EXPECT_EQ(written(compound.get()), "HVCOORDSYS[\"Mine\"," + wgs84 + "]");

    Object full(read("HVCOORDSYS[\"Both\"," + utm31 + "," + navd88 + "]", &err));
    ASSERT_NE(full, nullptr) << err.message;
    EXPECT_EQ(written(full.get()), "HVCOORDSYS[\"Both\"," + utm31 + "," + navd88 + "]");

    // A clone keeps the name and is equal.
    Object copy(cloned(full.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->name, "Both");
    EXPECT_EQ(written(copy.get()), written(full.get()));
    EXPECT_EQ(pe_object_equal(full.get(), copy.get()), 1);
}

// Two horizontal halves give 404 whether or not they are of the same kind, and two vertical ones
// give 418. Code 430 means that no half was found at all, be the compound empty, holding just an
// authority, or an unrelated object.
TEST(Pe_hvcoordsys, reader_errors)
{
    const struct
    {
        std::string text;
        int code;
    } cases[] = {
        { "COMPD_CS[\"x\"," + utm31 + "," + wgs84 + "]", 404 },
        { "HVCOORDSYS[\"x\"," + wgs84 + "," + wgs84 + "]", 404 },
        { "HVCOORDSYS[\"x\"," + navd88 + "," + navd88 + "]", 418 },
        { "HVCOORDSYS[\"x\"]", 430 },
        { "HVCOORDSYS[\"x\",AUTHORITY[\"EPSG\",1]]", 430 },
        { "UNIT[\"Meter\",1.0]", 430 },
    };
    for (const auto& c : cases) {
        pe_err err {};
        EXPECT_EQ(pe_hvcoordsys_from_wkt_errext(c.text.c_str(), &err), nullptr) << c.text;
        EXPECT_EQ(err.code, c.code) << c.text << ": " << err.message;
    }
    // A half that is there but does not read refuses the pair.
    pe_err err {};
    // This vertical system has no datum, so its own error 437 comes through. The readable
    // projected half is not returned alone, which would silently drop the heights.
    const std::string broken = utm31 + ",VERTCS[\"h\",UNIT[\"Meter\",1.0]]";
    EXPECT_EQ(pe_hvcoordsys_from_wkt_errext(broken.c_str(), &err), nullptr);
    EXPECT_EQ(err.code, 437);
    // Neither half: the constructor refuses.
    EXPECT_EQ(pe_hvcoordsys_new_extended_errext("x", nullptr, nullptr, &err), nullptr);
    EXPECT_EQ(err.code, 339);
}

// The name, the keyword and the lack of a name make no difference; the halves decide. A half
// present on one side only makes the compounds unequal.
TEST(Pe_hvcoordsys, equality_ignores_the_compound_name)
{
    Object a(read("HVCOORDSYS[\"A\"," + utm31 + "," + navd88 + "]"));
    Object b(read("COMPD_CS[\"B\"," + utm31 + "," + navd88 + "]"));
    Object unnamed(read(utm31 + "," + navd88));
    Object geographic(read("HVCOORDSYS[\"A\"," + wgs84 + "," + navd88 + "]"));
    Object horizontal_only(read("HVCOORDSYS[\"A\"," + utm31 + "]"));
    // Checked together up front, because the lines below dereference some of these objects
    // directly.
    ASSERT_TRUE(a && b && unnamed && geographic && horizontal_only);
    EXPECT_EQ(pe_object_equal(a.get(), b.get()), 1);
    EXPECT_EQ(pe_object_equal(a.get(), unnamed.get()), 1);
    EXPECT_EQ(pe_object_equal(a.get(), geographic.get()), 0);
    EXPECT_EQ(pe_object_equal(a.get(), horizontal_only.get()), 0);

    // The halves are used as plain pointers without taking ownership, so they must not be wrapped
    // in an Object.
    const pe_hvcoordsys* compound = as<pe_hvcoordsys>(a);
    const pe_object* projcs = compound->coordsys;
    const pe_object* geogcs = as<pe_hvcoordsys>(geographic)->coordsys;
    EXPECT_EQ(pe_coordsys_equal(projcs, as<pe_hvcoordsys>(b)->coordsys), 1);
    EXPECT_EQ(pe_coordsys_equal(geogcs, geogcs), 1);
    EXPECT_EQ(pe_coordsys_equal(projcs, geogcs), 0);
    // A vertical system is not a horizontal one, so this comparison gives 0, and so does a pair of
    // nulls.
    EXPECT_EQ(pe_coordsys_equal(projcs, compound->vertcs), 0);
    EXPECT_EQ(pe_coordsys_equal(nullptr, nullptr), 0);
}

} // namespace pe_vertical_kinds_test
