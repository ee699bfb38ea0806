// Spheroids, datums, prime meridians and geographic coordinate systems:
// the known-spheroid table, reading, writing, equality, clones, the name
// repairs and the accessors.

#include "projection/core/pe_errors.h"
#include "projection/core/pe_spheroid_tables.h"
#include "projection/core/pe_text_compare.h"
#include "projection/math/pe_ellipsoid.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_object_reader.h"
#include "projection/objects/pe_text_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace pe_geographic_kinds_test {

// The text is in the exact form the writer produces, with 6378137.0 and a unit factor of 15
// significant digits, so tests can both read it and compare written output with it byte for byte.
constexpr const char* wgs84_text = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                                   "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

// A unique_ptr skips its deleter when it holds null, so a refused read can be held in an Object
// without a special case.
struct Free_object
{
    void operator()(pe_object* object) const { pe_object_free(object); }
};
using Object = std::unique_ptr<pe_object, Free_object>;

// The cast is unchecked and gives up no ownership: the caller has to name the record that matches
// the object's kind, and the pointer is good only while the Object lives.
template <class Record>
Record* as(const Object& object)
{
    return static_cast<Record*>(object.get());
}

// Writes an object of whatever kind through the operations row found by its kind, so one helper
// serves spheroids, datums, prime meridians and systems. The object must not be null, since its
// kind is read first. A writer that reports an error yields "<failed>", which no expected text
// equals, so the comparison fails visibly instead of reading an unset buffer.
std::string written(const pe_object* object, const char* dialect = nullptr, int options = 0)
{
    char buffer[PE_BUFFER_MAX];
    const pe_kind_ops_row* ops = pe_kind_ops(static_cast<int>(object->kind));
    return ops->to_string(object, dialect, options, sizeof buffer, buffer) == 0 ? buffer : "<failed>";
}

TEST(Pe_spheroid_tables, all_rows_sorted_and_found_by_name)
{
    int count = 0;
    const pe_known_spheroid* rows = pe_spheroid_table(&count);
    ASSERT_EQ(count, 277);
    EXPECT_EQ(rows[0].code, 107008);
    EXPECT_STREQ(rows[0].name, "");
    EXPECT_EQ(rows[0].axis, 6370997.0);
    EXPECT_STREQ(rows[1].name, "Adrastea_2000_IAU_IAG");
    EXPECT_STREQ(rows[count - 1].name, "Xian_1980");
    // Starts at 1 because a row is compared with the one before it, which also leaves the nameless
    // row 0 out of the lookup by name.
    for (int i = 1; i < count; ++i) {
        // Strictly less, not less or equal: two names that differ only in ways the loose
        // comparison ignores would make a lookup ambiguous. A new row has to go in at its place in
        // this order.
        EXPECT_LT(pe_name_compare_loose(rows[i - 1].name, rows[i].name, -1), 0) << rows[i].name;
        // Compares addresses, so finding a different row that happens to hold the same numbers
        // would not pass.
        EXPECT_EQ(pe_spheroid_find(rows[i].name), &rows[i]) << rows[i].name;
    }
    struct Telling
    {
        int code;
        const char* name;
        double axis;
        double flattening;
    };
    // The numbers are compared exactly. The flattenings are stored as such, not as their inverses:
    // WGS_1984 has 1/298.257223563 = 0.0033528106647474805, and a sphere has 0.
    const Telling telling[] = { { 7030, "WGS_1984", 6378137.0, 0.0033528106647474805 },
        { 7019, "GRS_1980", 6378137.0, 0.003352810681182319 },
        { 7022, "International_1924", 6378388.0, 0.003367003367003367 },
        { 7008, "Clarke_1866", 6378206.4, 0.0033900753040885176 },
        { 7001, "Airy_1830", 6377563.396, 0.0033408506414970775 }, { 7035, "Sphere", 6371000.0, 0.0 },
        { 107909, "Adrastea_2000_IAU_IAG", 8200.0, 0.0 } };
    for (const Telling& t : telling) {
        const pe_known_spheroid* row = pe_spheroid_find(t.name);
        ASSERT_NE(row, nullptr) << t.name;
        EXPECT_EQ(row->code, t.code);
        EXPECT_EQ(row->axis, t.axis);
        EXPECT_EQ(row->flattening, t.flattening);
    }
    // Lookup ignores case and takes a space for an underscore, so both spellings must lead to the
    // same row.
    EXPECT_EQ(pe_spheroid_find("wgs 1984"), pe_spheroid_find("WGS_1984"));
    EXPECT_EQ(pe_spheroid_find("Unknown_spheroid"), nullptr);
}

TEST(Pe_spheroid_tables, snapping_tolerances_and_rows_without_values)
{
    struct Case
    {
        const char* name;
        double axis;
        double flattening;
        bool snapped;
    };
    // The table's own flattening for WGS_1984, so a case that uses f plainly is off in the axis,
    // the name or not at all.
    const double f = 0.0033528106647474805;
    // Name, axis and flattening must all agree with one row before anything is snapped. For the
    // flattening the limit is (0.00335 + 1)·2^-28, about 3.74e-9: f·(1 + 3e-9) is only about 1e-11
    // away and snaps, while f + 4e-9 lies just outside.
    const Case cases[] = {
        { "WGS_1984", 6378137.000000001, 1.0 / 298.2572235630001, true },
        { "WGS_1984", 6378137.011, f, true }, // within (a + 1)·2^-29, about 1.19 cm
        { "WGS_1984", 6378137.013, f, false },
        { "WGS_1984", 6378138.0, f, false },
        { "WGS_1984", 6378137.0, f * (1.0 + 3e-9), true }, // within (f/1 + 1)·2^-28 absolute
        { "WGS_1984", 6378137.0, f + 4e-9, false },
        { "GRS_1980", 6378388.0, f, false }, // another row's axis
        { "Bessel_1841", 6377397.155, 0.0033427731821747, false }, // a row without values
        { "Not_a_spheroid", 6378137.0, f, false },
    };
    for (const Case& c : cases) {
        // Snapping writes through the pointers, so it works on copies and the case keeps the
        // original values to compare with.
        double axis = c.axis;
        double flattening = c.flattening;
        pe_spheroid_snap(c.name, &axis, &flattening);
        // Both outcomes are checked for exact equality. A snap takes over both values of the row,
        // and a refusal leaves both inputs untouched, even when just one of them was out of
        // tolerance.
        if (c.snapped) {
            const pe_known_spheroid* row = pe_spheroid_find(c.name);
            EXPECT_EQ(axis, row->axis) << c.name << " " << c.axis;
            EXPECT_EQ(flattening, row->flattening) << c.name << " " << c.axis;
        } else {
            EXPECT_EQ(axis, c.axis) << c.name << " " << c.axis;
            EXPECT_EQ(flattening, c.flattening) << c.name << " " << c.axis;
        }
    }
}

TEST(Pe_spheroid, reads_snaps_and_writes_back)
{
    pe_err err {};
    Object wgs(pe_spheroid_from_wkt_errext("SPHEROID[\"WGS_1984\",6378137.0,298.257223563]", &err));
    ASSERT_NE(wgs, nullptr) << err.message;
    // The text holds the inverse flattening but the record holds the flattening, so reading
    // computes 1/298.257223563 and writing has to turn it back.
    EXPECT_EQ(as<pe_spheroid>(wgs)->flattening, 0.0033528106647474805);
    // An object read from text carries this status, whereas the constructors tested further down
    // give PE_STATUS_NEW.
    EXPECT_EQ(wgs->status, PE_STATUS_STRING);
    EXPECT_EQ(written(wgs.get()), "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]");
    // Both numbers are off by a hair. They are snapped to the table on reading, so the noise is
    // gone from the record and from the text written back.
    Object near(pe_spheroid_from_wkt_errext("SPHEROID[\"WGS_1984\",6378137.000000001,298.2572235630001]", &err));
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(as<pe_spheroid>(near)->axis, 6378137.0);
    EXPECT_EQ(written(near.get()), "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]");
    // One metre in the axis is far beyond the 1.19 cm tolerance, so the flattening is not snapped
    // either, although it alone would be close enough.
    Object off(pe_spheroid_from_wkt_errext("SPHEROID[\"WGS_1984\",6378138.0,298.2572235630001]", &err));
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(as<pe_spheroid>(off)->flattening, 1.0 / 298.2572235630001);
    // An inverse flattening of 0 stands for a sphere and must not be divided by. One of 1e12 gives
    // 1e-12, which is within the snapping tolerance of the Sphere row's 0. Both are written back
    // as 0.0.
    for (const char* sphere : { "SPHEROID[\"Sphere\",6371000.0,0]", "SPHEROID[\"Sphere\",6371000.0,1e12]",
             "ELLIPSOID[\"Sphere\",6371000.0,0.0]" }) {
        Object s(pe_spheroid_from_string_errext(sphere, &err));
        ASSERT_NE(s, nullptr) << sphere;
        EXPECT_EQ(as<pe_spheroid>(s)->flattening, 0.0) << sphere;
        EXPECT_EQ(written(s.get()), "SPHEROID[\"Sphere\",6371000.0,0.0]") << sphere;
    }
    // ELLIPSOID is accepted as another keyword for the same kind, also by the generic reader. The
    // keyword is not remembered, so the output says SPHEROID.
    Object grs(pe_object_from_wkt_errext("ELLIPSOID[\"GRS_1980\",6378137.0,298.257222101]", &err));
    ASSERT_NE(grs, nullptr);
    EXPECT_EQ(grs->kind, static_cast<std::uint32_t>(PE_TYPE_SPHEROID));
    EXPECT_EQ(written(grs.get()), "SPHEROID[\"GRS_1980\",6378137.0,298.257222101]");
    // The authority is kept on the object, and with PE_STR_AUTH_TOP the writer puts it back inside
    // the brackets.
    Object named(
        pe_spheroid_from_wkt_errext("SPHEROID[\"WGS_1984\",6378137.0,298.257223563,AUTHORITY[\"EPSG\",7030]]", &err));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(written(named.get(), nullptr, PE_STR_AUTH_TOP),
        "SPHEROID[\"WGS_1984\",6378137.0,298.257223563,AUTHORITY[\"EPSG\",7030]]");
}

// "nan" and "inf" are read as numbers: they used to pass the axis and
// flattening checks.
TEST(Pe_spheroid, refuses_bad_values)
{
    struct Case
    {
        const char* text;
        int code;
    };
    // 421 is for the flattening, 420 for the axis, 459 for a missing number and 403 for a second
    // authority. The third value is an inverse: 0.5 means a flattening of 2, which is out of
    // range. An infinite one would give 1/inf = 0, a plausible sphere, so it has to be refused
    // before the division.
    const Case cases[] = {
        { "SPHEROID[\"x\",6378137.0,0.5]", 421 },
        { "SPHEROID[\"x\",6378137.0,-3]", 421 },
        { "SPHEROID[\"x\",6378137.0,nan]", 421 },
        { "SPHEROID[\"x\",6378137.0,inf]", 421 },
        { "SPHEROID[\"x\",0,298.0]", 420 },
        { "SPHEROID[\"x\",-1,298.0]", 420 },
        { "SPHEROID[\"x\",nan,298.0]", 420 },
        { "SPHEROID[\"x\",inf,298.0]", 420 },
        { "SPHEROID[\"x\",6378137.0]", 459 },
        { "SPHEROID[\"x\",6378137.0,298.0,AUTHORITY[\"EPSG\",1],AUTHORITY[\"EPSG\",2]]", 403 },
    };
    for (const Case& c : cases) {
        pe_err err {};
        EXPECT_EQ(pe_spheroid_from_wkt_errext(c.text, &err), nullptr) << c.text;
        EXPECT_EQ(err.code, c.code) << c.text;
        // Without an error record the object is refused all the same.
        EXPECT_EQ(pe_spheroid_from_wkt_errext(c.text, nullptr), nullptr) << c.text;
    }
    pe_err err {};
    EXPECT_EQ(pe_spheroid_from_wkt_errext("SPHEROID[\"x\",6378137.0,0.5]", &err), nullptr);
    // The record names the function that found the error, the token reader, not the entry that was
    // called. Renaming that function changes what callers see.
    EXPECT_STREQ(err.function, "pe_spheroid_from_tokens");
    const double nan = std::nan("");
    // NaN compares false with everything, so a check such as axis <= 0 alone would let it through,
    // and infinity would pass it as well.
    const double bad_axes[] = { 0.0, -2.0, nan, HUGE_VAL };
    // The constructor reports 302 for the axis, where the text reader reports 420 for the same
    // mistake.
    for (double axis : bad_axes) {
        EXPECT_EQ(pe_spheroid_new_errext("x", axis, 0.003, &err), nullptr);
        EXPECT_EQ(err.code, 302);
    }
    // Here the argument is the flattening itself, so 1.5 is out of range as it stands. Its code is
    // 303, against 421 from the text reader.
    for (double flattening : { -0.1, 1.5, nan }) {
        EXPECT_EQ(pe_spheroid_new_errext("x", 6378137.0, flattening, &err), nullptr);
        EXPECT_EQ(err.code, 303);
    }
}

TEST(Pe_spheroid, equality_by_quarter_meridian)
{
    const double f = 0.0033528106647474805;
    Object a(pe_spheroid_new_errext("WGS_1984", 6378137.0, f, nullptr));
    // The name differs in case and separator as well, so this pair shows that names are compared
    // loosely and numbers within a tolerance.
    Object close(pe_spheroid_new_errext("wgs 1984", 6378137.0, f + 1e-13, nullptr));
    Object apart(pe_spheroid_new_errext("WGS_1984", 6378137.0, f + 1e-12, nullptr));
    // Half a metre of axis alone changes the quarter meridian by about 0.78 m, far beyond the 1e-6
    // m allowed.
    Object other_axis(pe_spheroid_new_errext("WGS_1984", 6378137.5, f, nullptr));
    // The numbers are identical to those of the first spheroid, so only the name can make the two
    // unequal.
    Object other_name(pe_spheroid_new_errext("GRS_1980", 6378137.0, f, nullptr));
    // The quarter meridian function takes the squared eccentricity, which is (2 - f)·f, not the
    // flattening.
    const auto quarter
        = [](double flattening) { return pe_quarter_meridian(6378137.0, (2.0 - flattening) * flattening); };
    // Flattenings 1e-13 apart leave the quarter meridians about 5e-7 m apart;
    // 1e-12 apart about 5e-6 m, beyond the 1e-6 m the test allows.
    EXPECT_LT(std::fabs(quarter(f + 1e-13) - quarter(f)), 1e-6);
    // These two distances are measured before equality is asked for, so the results below are
    // known to fall on either side of the limit and not merely assumed to.
    EXPECT_GT(std::fabs(quarter(f + 1e-12) - quarter(f)), 1e-6);
    EXPECT_EQ(pe_spheroid_equal(as<pe_spheroid>(a), as<pe_spheroid>(close)), 1);
    EXPECT_EQ(pe_spheroid_equal(as<pe_spheroid>(a), as<pe_spheroid>(apart)), 0);
    EXPECT_EQ(pe_spheroid_equal(as<pe_spheroid>(a), as<pe_spheroid>(other_axis)), 0);
    EXPECT_EQ(pe_spheroid_equal(as<pe_spheroid>(a), as<pe_spheroid>(other_name)), 0);
    // A null operand makes the result 0 and must not be dereferenced.
    EXPECT_EQ(pe_spheroid_equal(as<pe_spheroid>(a), nullptr), 0);
}

TEST(Pe_spheroid, accessors_of_invalid_arguments)
{
    Object s(pe_spheroid_new_errext("x", 6378137.0, 0.0033528106647474805, nullptr));
    EXPECT_EQ(pe_spheroid_axis(as<pe_spheroid>(s)), 6378137.0);
    EXPECT_EQ(pe_spheroid_flattening(as<pe_spheroid>(s)), 0.0033528106647474805);
    // The expected value is computed in the same form as e2 elsewhere here, because the comparison
    // is exact and 2f - f·f could differ in the last bit.
    EXPECT_EQ(pe_spheroid_e2(as<pe_spheroid>(s)), (2.0 - 0.0033528106647474805) * 0.0033528106647474805);
    // For an invalid spheroid the accessors describe a unit sphere: axis 1, flattening 0 and
    // squared eccentricity 0. Callers get usable numbers and no error, so they have to check the
    // object themselves if it matters.
    EXPECT_EQ(pe_spheroid_axis(nullptr), 1.0);
    EXPECT_EQ(pe_spheroid_flattening(nullptr), 0.0);
    EXPECT_EQ(pe_spheroid_e2(nullptr), 0.0);
    // A valid object of the wrong kind. The accessors have to check the kind before they touch
    // fields of their own record, and then answer as they do for null.
    Object p(pe_primem_new_errext("Greenwich", 0.0, nullptr));
    EXPECT_EQ(pe_spheroid_axis(reinterpret_cast<const pe_spheroid*>(p.get())), 1.0);
    // Accessors that return a part have no neutral value to offer, so a spheroid passed as a datum
    // gives null.
    EXPECT_EQ(pe_datum_spheroid(reinterpret_cast<const pe_datum*>(s.get())), nullptr);
}

TEST(Pe_datum, hong_kong_renaming_only_through_the_string_entry)
{
    const char* text = "DATUM[\"D_Hong_Kong_1963\",SPHEROID[\"International_1924\",6378388.0,297.0]]";
    pe_err err {};
    // The string entry renames this datum while reading it, and the same text through the WKT
    // entry below keeps its name. Moving the renaming into the shared reading code would break the
    // second half.
    Object from_string(pe_datum_from_string_errext(text, &err));
    ASSERT_NE(from_string, nullptr) << err.message;
    EXPECT_STREQ(from_string->name, "D_Hong_Kong_1963_67");
    Object from_wkt(pe_datum_from_wkt_errext(text, &err));
    EXPECT_STREQ(from_wkt->name, "D_Hong_Kong_1963");
    // The name alone does not trigger the renaming: with an axis half a metre longer the datum
    // keeps the name it was given.
    Object other_axis(pe_datum_from_string_errext(
        "DATUM[\"D_Hong_Kong_1963\",SPHEROID[\"International_1924\",6378388.5,297.0]]", &err));
    EXPECT_STREQ(other_axis->name, "D_Hong_Kong_1963");
}

TEST(Pe_datum, reads_writes_and_compares)
{
    pe_err err {};
    // The spheroid inside a datum may also be spelled ELLIPSOID, and it is likewise written back
    // as SPHEROID.
    Object datum(
        pe_datum_from_wkt_errext("DATUM[\"D_WGS_1984\",ELLIPSOID[\"WGS_1984\",6378137.0,298.257223563]]", &err));
    ASSERT_NE(datum, nullptr) << err.message;
    EXPECT_EQ(written(datum.get()), "DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]]");
    // The caller supplies the buffer, of PE_NAME_LEN characters, and gets it back filled. For a
    // null datum the result is an empty string, not a null pointer.
    char name[PE_NAME_LEN];
    EXPECT_STREQ(pe_datum_name(as<pe_datum>(datum), name), "D_WGS_1984");
    EXPECT_STREQ(pe_datum_name(nullptr, name), "");
    // The new spheroid is handed straight to the datum, which takes it over: nothing here keeps a
    // pointer to free it by.
    const auto datum_named = [](const char* n) {
        return Object(pe_datum_new_errext(
            n, pe_spheroid_new_errext("WGS_1984", 6378137.0, 0.0033528106647474805, nullptr), nullptr));
    };
    // Equality drops a leading "D_" before comparing, so "D_WGS_1984" equals "WGS_1984". The
    // prefix must match in case: "d_WGS_1984" keeps its first two characters and then differs.
    Object plain = datum_named("WGS_1984");
    Object lower = datum_named("d_WGS_1984");
    EXPECT_EQ(pe_datum_equal(as<pe_datum>(datum), as<pe_datum>(plain)), 1);
    EXPECT_EQ(pe_datum_equal(as<pe_datum>(lower), as<pe_datum>(plain)), 0);
    Object copy(pe_datum_clone(as<pe_datum>(datum)));
    EXPECT_EQ(pe_datum_equal(as<pe_datum>(datum), as<pe_datum>(copy)), 1);
    // The clone needs a spheroid of its own. If the two shared one, it would be freed twice when
    // both objects go out of scope.
    EXPECT_NE(as<pe_datum>(copy)->spheroid, as<pe_datum>(datum)->spheroid);
    struct Case
    {
        const char* text;
        int code;
    };
    // 442 means no spheroid was found, and an authority does not stand in for one. 459 comes first
    // when even the name is missing, and 415 reports a second spheroid. The 420 in the last case
    // is the spheroid reader's own code, passed up unchanged.
    const Case cases[]
        = { { "DATUM[\"D_x\"]", 442 }, { "DATUM[]", 459 }, { "DATUM[\"D_x\",AUTHORITY[\"EPSG\",6326]]", 442 },
              { "DATUM[\"D_x\",SPHEROID[\"a\",6378137.0,298.0],SPHEROID[\"b\",6378137.0,298.0]]", 415 },
              { "DATUM[\"D_x\",SPHEROID[\"a\",0,298.0]]", 420 } };
    for (const Case& c : cases) {
        EXPECT_EQ(pe_datum_from_wkt_errext(c.text, &err), nullptr) << c.text;
        EXPECT_EQ(err.code, c.code) << c.text;
        EXPECT_EQ(pe_datum_from_wkt_errext(c.text, nullptr), nullptr) << c.text;
    }
    // A datum cannot be built without a spheroid, and the constructor has its own code, 327, for
    // that.
    EXPECT_EQ(pe_datum_new_errext("x", nullptr, &err), nullptr);
    EXPECT_EQ(err.code, 327);
}

TEST(Pe_primem, reads_writes_and_refuses)
{
    pe_err err {};
    Object greenwich(pe_primem_from_string_errext("PRIMEM[\"Greenwich\",0.0]", &err));
    ASSERT_NE(greenwich, nullptr);
    EXPECT_EQ(written(greenwich.get()), "PRIMEM[\"Greenwich\",0.0]");
    EXPECT_EQ(pe_primem_longitude(as<pe_primem>(greenwich)), 0.0);
    EXPECT_EQ(pe_primem_longitude(nullptr), 0.0);
    // The two longitudes are different doubles, about 5e-16 apart, and the names differ in case,
    // so exact comparison of either would make these meridians unequal.
    Object paris(pe_primem_new_errext("Paris", 2.337229166666667, nullptr));
    Object paris_again(pe_primem_new_errext("paris", 2.3372291666666675, nullptr));
    EXPECT_EQ(pe_primem_equal(as<pe_primem>(paris), as<pe_primem>(paris_again)), 1);
    EXPECT_EQ(pe_primem_equal(as<pe_primem>(paris), as<pe_primem>(greenwich)), 0);
    struct Case
    {
        const char* text;
        int code;
    };
    // Longitudes have to lie within 180 degrees of zero. NaN gets the same code as a value out of
    // range, and a missing number gets 459.
    const Case cases[] = { { "PRIMEM[\"x\",181]", 419 }, { "PRIMEM[\"x\",-180.5]", 419 }, { "PRIMEM[\"x\",nan]", 419 },
        { "PRIMEM[\"x\"]", 459 } };
    for (const Case& c : cases) {
        EXPECT_EQ(pe_primem_from_wkt_errext(c.text, &err), nullptr) << c.text;
        EXPECT_EQ(err.code, c.code) << c.text;
    }
    // The limit itself belongs to the valid range, so the check must refuse only what lies beyond
    // 180.
    Object edge(pe_primem_from_wkt_errext("PRIMEM[\"x\",-180]", &err));
    EXPECT_NE(edge, nullptr);
    // The constructor applies the same range as the reader but reports 301 instead of 419.
    for (double longitude : { 181.0, std::nan("") }) {
        EXPECT_EQ(pe_primem_new_errext("x", longitude, &err), nullptr);
        EXPECT_EQ(err.code, 301);
    }
}

TEST(Pe_geogcs, wgs84_reads_and_writes_back_byte_for_byte)
{
    pe_err err {};
    Object geogcs(pe_geogcs_from_string_errext(wgs84_text, nullptr, &err));
    ASSERT_NE(geogcs, nullptr) << err.message;
    EXPECT_EQ(written(geogcs.get()), wgs84_text);
    // The generic entry chooses the reader by the keyword, so the result has to equal that of the
    // specific entry in text and in value.
    Object any(pe_object_from_string_errext(wgs84_text, &err));
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(written(any.get()), wgs84_text);
    EXPECT_EQ(pe_geogcs_equal(as<pe_geogcs>(geogcs), as<pe_geogcs>(any)), 1);
    // The generic coordinate-system entries reach it through its kind.
    char buffer[PE_BUFFER_MAX];
    EXPECT_EQ(pe_coordsys_type(geogcs.get()), PE_TYPE_GEOGCS);
    // Asserted, because the buffer has no defined content to compare if writing failed.
    ASSERT_EQ(pe_coordsys_to_string(geogcs.get(), buffer), 0);
    EXPECT_STREQ(buffer, wgs84_text);
    // The parts are borrowed from the system: they are not wrapped in an Object here, since
    // freeing the system frees them.
    const pe_datum* datum = pe_geogcs_datum(as<pe_geogcs>(geogcs));
    ASSERT_NE(datum, nullptr);
    const pe_spheroid* spheroid = pe_datum_spheroid(datum);
    EXPECT_EQ(pe_spheroid_axis(spheroid), 6378137.0);
    EXPECT_EQ(pe_spheroid_flattening(spheroid), 0.0033528106647474805);
    // The text gives 0.0174532925199433 but the record holds pi/180 to full double precision, so
    // the factor is replaced on reading. Writing rounds it back to the same 15 digits, which keeps
    // the round trip exact.
    EXPECT_EQ(pe_angunit_factor(pe_geogcs_angunit(as<pe_geogcs>(geogcs))), 0.017453292519943295);
    EXPECT_STREQ(pe_geogcs_primem(as<pe_geogcs>(geogcs))->name, "Greenwich");
    char name[PE_NAME_LEN];
    EXPECT_STREQ(pe_geogcs_name(as<pe_geogcs>(geogcs), name), "GCS_WGS_1984");
    EXPECT_EQ(pe_geogcs_datum(nullptr), nullptr);
    // A datum passed off as a system is recognised by its kind, and the answer is null, as for a
    // null pointer.
    EXPECT_EQ(pe_geogcs_datum(reinterpret_cast<const pe_geogcs*>(datum)), nullptr);
}

TEST(Pe_geogcs, reader_errors)
{
    struct Case
    {
        const char* text;
        int code;
    };
    // ANGUNIT and UNIT name the same part, so having both is a duplicate, 401, as a second datum
    // is 405. A missing datum, prime meridian or unit gives 431, 440 or 427. The last two cases
    // show that errors deep inside a part reach the caller with the part's own code.
    const Case cases[] = {
        { "GEOGCS[\"x\",DATUM[\"D\",SPHEROID[\"s\",6378137.0,298.0]],PRIMEM[\"G\",0.0],ANGUNIT[\"Degree\","
          "0.0174532925199433],UNIT[\"Degree\",0.0174532925199433]]",
            401 },
        { "GEOGCS[\"x\",PRIMEM[\"G\",0.0],UNIT[\"Degree\",0.0174532925199433]]", 431 },
        { "GEOGCS[\"x\",DATUM[\"D\",SPHEROID[\"s\",6378137.0,298.0]],UNIT[\"Degree\",0.0174532925199433]]", 440 },
        { "GEOGCS[\"x\",DATUM[\"D\",SPHEROID[\"s\",6378137.0,298.0]],PRIMEM[\"G\",0.0]]", 427 },
        { "GEOGCS[\"x\",DATUM[\"D\",SPHEROID[\"s\",6378137.0,298.0]],DATUM[\"D\",SPHEROID[\"s\",6378137.0,298.0]],"
          "PRIMEM[\"G\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
            405 },
        { "GEOGCS[\"x\",DATUM[\"D\",SPHEROID[\"s\",6378137.0,0.5]],PRIMEM[\"G\",0.0],UNIT[\"Degree\",0.01745]]", 421 },
        { "GEOGCS[\"x\",DATUM[\"D\",SPHEROID[\"s\",6378137.0,298.0]],PRIMEM[\"G\",181],UNIT[\"Degree\",0.01745]]",
            419 },
    };
    for (const Case& c : cases) {
        pe_err err {};
        EXPECT_EQ(pe_geogcs_from_wkt_errext(c.text, nullptr, &err), nullptr) << c.text;
        EXPECT_EQ(err.code, c.code) << c.text;
        EXPECT_EQ(pe_geogcs_from_wkt_errext(c.text, nullptr, nullptr), nullptr) << c.text;
    }
    // Text of nothing but blanks is reported as 456, a code of its own, not as a missing part.
    pe_err err {};
    EXPECT_EQ(pe_geogcs_from_string_errext("  ", nullptr, &err), nullptr);
    EXPECT_EQ(err.code, 456);
}

TEST(Pe_geogcs, name_repairs_only_through_the_string_entry)
{
    struct Case
    {
        const char* name;
        const char* datum;
        const char* primem;
        const char* unit;
        const char* expected;
    };
    // The factor is pi/200, the size of a grad in radians, where the Carthage and Voirol repairs
    // apply.
    const char* grad = "UNIT[\"Grad\",0.015707963267948967]";
    const char* degree = "UNIT[\"Degree\",0.0174532925199433]";
    // A repair depends on more than the name. Carthage gets its suffix in grads but not in
    // degrees. Hong Kong needs the datum already named with _67 and a prime meridian of exactly
    // zero: 1e-10 is enough to leave the name alone.
    const Case cases[] = {
        { "GCS_Carthage", "D_Carthage", "0.0", grad, "GCS_Carthage_Grad" },
        { "GCS_Carthage", "D_Carthage", "0.0", degree, "GCS_Carthage" },
        { "GCS_Voirol_1875", "D_Voirol_1875", "0.0", grad, "GCS_Voirol_1875_Grad" },
        { "GCS_Voirol_1879", "D_Voirol_1879", "0.0", grad, "GCS_Voirol_1879_Grad" },
        { "GCS_Hong_Kong_1963", "D_Hong_Kong_1963_67", "0.0", degree, "GCS_Hong_Kong_1963_67" },
        { "GCS_Hong_Kong_1963", "D_Hong_Kong_1963_67", "1e-10", degree, "GCS_Hong_Kong_1963" },
        // The datum's own repair belongs to reading a datum by itself.
        { "GCS_Hong_Kong_1963", "D_Hong_Kong_1963", "0.0", degree, "GCS_Hong_Kong_1963" },
    };
    for (const Case& c : cases) {
        const std::string text = std::string("GEOGCS[\"") + c.name + "\",DATUM[\"" + c.datum
            + "\",SPHEROID[\"International_1924\",6378388.0,297.0]],PRIMEM[\"Greenwich\"," + c.primem + "]," + c.unit
            + "]";
        Object from_string(pe_geogcs_from_string_errext(text.c_str(), nullptr, nullptr));
        ASSERT_NE(from_string, nullptr) << text;
        EXPECT_STREQ(from_string->name, c.expected) << text;
        // The same text through the WKT entry must keep the given name in each of these cases,
        // including those the string entry repairs.
        Object from_wkt(pe_geogcs_from_wkt_errext(text.c_str(), nullptr, nullptr));
        EXPECT_STREQ(from_wkt->name, c.name) << text;
    }
}

TEST(Pe_geogcs, equality_drops_only_an_exact_gcs_prefix)
{
    Object base(pe_geogcs_from_wkt_errext(wgs84_text, nullptr, nullptr));
    struct Case
    {
        const char* name;
        int equal;
    };
    // Only a literal "GCS_" is dropped, and what remains is compared loosely. "GCS_wgs 1984"
    // therefore matches, while "GCS WGS-1984" and "gcs_WGS_1984" keep their beginnings and differ.
    const Case cases[] = { { "WGS_1984", 1 }, { "GCS_wgs 1984", 1 }, { "GCS WGS-1984", 0 }, { "gcs_WGS_1984", 0 },
        { "GCS_WGS_1972", 0 } };
    for (const Case& c : cases) {
        Object other(pe_geogcs_clone(as<pe_geogcs>(base)));
        // Overwrites the name in the clone's record directly, so the two systems differ in nothing
        // else and no reader gets a chance to repair the name.
        std::snprintf(other->name, PE_NAME_LEN, "%s", c.name);
        EXPECT_EQ(pe_geogcs_equal(as<pe_geogcs>(base), as<pe_geogcs>(other)), c.equal) << c.name;
    }
    // Changes only the unit, leaving the name alone, to show that the unit takes part in the
    // comparison as well.
    Object grad(pe_angunit_new_errext("Grad", nullptr, nullptr, nullptr, 0.015707963267948967, nullptr));
    Object grads(pe_geogcs_clone_with_unit(as<pe_geogcs>(base), as<pe_unit>(grad)));
    ASSERT_NE(grads, nullptr);
    EXPECT_EQ(pe_geogcs_equal(as<pe_geogcs>(base), as<pe_geogcs>(grads)), 0);
}

TEST(Pe_geogcs, clones_keep_code_and_authority_a_clone_with_another_unit_has_neither)
{
    Object base(pe_geogcs_from_wkt_errext(
        "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
        "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433],AUTHORITY[\"EPSG\",4326]]",
        nullptr, nullptr));
    ASSERT_NE(base, nullptr);
    // Sets the numeric code on the object itself, so the checks below cover the code as well as
    // the authority record.
    pe_object_set_code_authority(base.get(), 4326, 1, "EPSG", "");
    Object copy(pe_geogcs_clone(as<pe_geogcs>(base)));
    EXPECT_EQ(copy->code, 4326);
    EXPECT_EQ(copy->status, PE_STATUS_STRING);
    // The authority has to be carried along by a clone, since the written text with
    // PE_STR_AUTH_TOP is expected to be identical.
    EXPECT_NE(as<pe_geogcs>(copy)->authority, nullptr);
    EXPECT_EQ(written(copy.get(), nullptr, PE_STR_AUTH_TOP), written(base.get(), nullptr, PE_STR_AUTH_TOP));
    Object radian(pe_angunit_new_errext("Radian", nullptr, nullptr, nullptr, 1.0, nullptr));
    Object with_unit(pe_geogcs_clone_with_unit(as<pe_geogcs>(base), as<pe_unit>(radian)));
    ASSERT_NE(with_unit, nullptr);
    // With another unit it is no longer the system that EPSG 4326 identifies, so it counts as
    // newly made, with code -1 and no authority.
    EXPECT_EQ(with_unit->status, PE_STATUS_NEW);
    EXPECT_EQ(with_unit->code, -1);
    EXPECT_EQ(as<pe_geogcs>(with_unit)->authority, nullptr);
    EXPECT_EQ(pe_angunit_factor(as<pe_geogcs>(with_unit)->angunit), 1.0);
    EXPECT_NE(as<pe_geogcs>(with_unit)->angunit, as<pe_unit>(radian)); // a clone of it
    // An invalid unit makes it a plain clone; an invalid system gives null.
    Object plain(pe_geogcs_clone_with_unit(as<pe_geogcs>(base), nullptr));
    // The code survives, which tells this plain clone from one whose unit was replaced.
    EXPECT_EQ(plain->code, 4326);
    EXPECT_EQ(pe_geogcs_clone_with_unit(nullptr, as<pe_unit>(radian)), nullptr);
}

TEST(Pe_geogcs, constructor_checks_its_parts_in_order)
{
    pe_err err {};
    // Raw pointers on purpose: the system built at the end takes the three parts over, and a
    // deleter here would free them a second time.
    pe_datum* datum = pe_datum_new_errext("D", pe_spheroid_new_errext("s", 6378137.0, 0.003, nullptr), nullptr);
    pe_primem* primem = pe_primem_new_errext("G", 0.0, nullptr);
    pe_unit* unit = pe_angunit_new_errext("Degree", nullptr, nullptr, nullptr, 0.017453292519943295, nullptr);
    // The same parts are passed again after a refusal, so a failing constructor must leave them
    // alone. Each refusal lacks one part and has its own code: 334 for the datum, 329 for the
    // prime meridian and 322 for the unit.
    EXPECT_EQ(pe_geogcs_new_errext("x", nullptr, primem, unit, &err), nullptr);
    EXPECT_EQ(err.code, 334);
    EXPECT_EQ(pe_geogcs_new_errext("x", datum, nullptr, unit, &err), nullptr);
    EXPECT_EQ(err.code, 329);
    EXPECT_EQ(pe_geogcs_new_errext("x", datum, primem, nullptr, &err), nullptr);
    EXPECT_EQ(err.code, 322);
    // From here on the parts belong to the system and are freed with it.
    Object geogcs(pe_geogcs_new_errext("x", datum, primem, unit, &err));
    ASSERT_NE(geogcs, nullptr);
    EXPECT_EQ(geogcs->status, PE_STATUS_NEW);
    EXPECT_EQ(geogcs->code, -1);
}

} // namespace pe_geographic_kinds_test
