// Geocentric and adjusted coordinate systems: reading, writing back, the
// reader errors, equality, clones and the display name and authority through
// the kind table.

#include "projection/core/pe_errors.h"
#include "projection/objects/pe_adjhcs.h"
#include "projection/objects/pe_geoxyzcs.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_object_reader.h"
#include "projection/objects/pe_text_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pe_geocentric_kinds_test {

// Lets a unique_ptr release an object of any kind through the generic free function.
struct Free_object
{
    void operator()(pe_object* object) const { pe_object_free(object); }
};
using Object = std::unique_ptr<pe_object, Free_object>;

const std::string wgs84 = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                          "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
// Spells the unit LINUNIT on purpose: the reader takes both spellings, but the writer gives UNIT,
// so this text does not come back unchanged.
const std::string geocentric = "GEOXYZCS[\"WGS_1984_Geocentric\"," + wgs84 + ",LINUNIT[\"Meter\",1.0]]";

// Writes through the kind's own entry in the table, which is told the buffer size. Anything but 0
// means that the text was not written in full, and gives "<failed>", which matches no expected
// text.
std::string written(const pe_object* object, int options = 0)
{
    char buffer[PE_BUFFER_MAX];
    return pe_kind_ops(static_cast<int>(object->kind))->to_string(object, nullptr, options, sizeof buffer, buffer) == 0
        ? buffer
        : "<failed>";
}

TEST(Pe_geoxyzcs, reads_writes_back_compares_and_clones)
{
    pe_err err {};
    // The generic reader must find the kind from the keyword alone, which the kind check below
    // confirms.
    Object system(pe_object_from_string_errext(geocentric.c_str(), &err));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(err.code, 0);
    EXPECT_EQ(system->kind, static_cast<unsigned>(PE_TYPE_GEOXYZCS));
    EXPECT_EQ(system->status, PE_STATUS_STRING);
    EXPECT_EQ(written(system.get()), "GEOXYZCS[\"WGS_1984_Geocentric\"," + wgs84 + ",UNIT[\"Meter\",1.0]]");

    const pe_kind_ops_row* ops = pe_kind_ops(PE_TYPE_GEOXYZCS);
    // The clone is a separate object with its own owner, so both are freed at the end of the test.
    Object copy(ops->clone(system.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ops->equal(system.get(), copy.get()), 1);
    // Differs from the first system only in its unit, so the inequality below shows that the unit
    // takes part in the comparison. This one is read through the kind's own reader.
    Object feet(pe_geoxyzcs_from_string_errext(
        ("GEOXYZCS[\"WGS_1984_Geocentric\"," + wgs84 + ",UNIT[\"Foot\",0.3048]]").c_str(), nullptr));
    ASSERT_NE(feet, nullptr);
    EXPECT_EQ(ops->equal(system.get(), feet.get()), 0);
}

TEST(Pe_geoxyzcs, display_name_read_and_set)
{
    Object system(pe_object_from_string_errext(
        ("GEOXYZCS[\"WGS_1984_Geocentric\"," + wgs84 + ",UNIT[\"Meter\",1.0],DISPNAME[\"Earth centred\"]]").c_str(),
        nullptr));
    ASSERT_NE(system, nullptr);
    const pe_kind_ops_row* ops = pe_kind_ops(PE_TYPE_GEOXYZCS);
    char16_t text[PE_NAME_LEN * 4];
    EXPECT_EQ(std::u16string(ops->dispname_text(system.get(), text)), u"Earth centred");
    // The flag asks the writer to include the display name of the outermost object.
    EXPECT_NE(written(system.get(), PE_STR_DISPNAME_TOP).find("DISPNAME[\"Earth centred\"]"), std::string::npos);

    EXPECT_EQ(ops->set_dispname_text(system.get(), u"Geocentric"), 0);
    EXPECT_EQ(std::u16string(ops->dispname_text(system.get(), text)), u"Geocentric");
    // The table hands out the very pointer kept in the object, not a copy, and it must still do so
    // after the name was replaced.
    EXPECT_EQ(static_cast<pe_geoxyzcs*>(system.get())->dispname, ops->dispname(system.get()));
}

TEST(Pe_geoxyzcs, reader_errors)
{
    struct Case
    {
        std::string text;
        int code;
    };
    // In order: a second linear unit, a second geographic system, nothing inside, no geographic
    // system, and no unit. The third lacks the unit as well but gives 433 and not 438, so the
    // missing system is reported first.
    const Case cases[] = {
        { "GEOXYZCS[\"G\"," + wgs84 + ",UNIT[\"Meter\",1.0],LINUNIT[\"Meter\",1.0]]", 409 },
        { "GEOXYZCS[\"G\"," + wgs84 + "," + wgs84 + ",UNIT[\"Meter\",1.0]]", 406 },
        { "GEOXYZCS[\"G\"]", 433 },
        { "GEOXYZCS[\"G\",UNIT[\"Meter\",1.0]]", 433 },
        { "GEOXYZCS[\"G\"," + wgs84 + "]", 438 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        pe_err err {};
        EXPECT_EQ(pe_object_from_string_errext(c.text.c_str(), &err), nullptr);
        EXPECT_EQ(err.code, c.code);
        // The error must come from the kind's token reader, even though the text went in through
        // the generic one.
        EXPECT_STREQ(err.function, "pe_geoxyzcs_from_tokens");
    }
    pe_err err {};
    // The constructor refuses missing parts itself, with a code different from those of the
    // reader.
    EXPECT_EQ(pe_geoxyzcs_new_errext("G", nullptr, nullptr, &err), nullptr);
    EXPECT_EQ(err.code, 331);
}

const std::string affine = "HTMETHOD[\"Affine_Parametric\"]";
// The 6 is the number of values that follow.
const std::string coefficients = "ARRAY[\"Coefficients\",6,1.0,0.0,0.0,0.0,1.0,0.0]";
// Written with UNIT, as the writer spells it, so a round trip must give back exactly this text.
const std::string adjusted
    = "ADJHCS[\"Adjusted\"," + wgs84 + "," + affine + "," + coefficients + ",UNIT[\"Meter\",1.0]]";

TEST(Pe_adjhcs, reads_writes_back_compares_and_clones)
{
    pe_err err {};
    Object system(pe_object_from_string_errext(adjusted.c_str(), &err));
    ASSERT_NE(system, nullptr) << err.code << " " << err.message;
    EXPECT_EQ(err.code, 0);
    EXPECT_EQ(system->kind, static_cast<unsigned>(PE_TYPE_ADJHCS));
    EXPECT_EQ(system->status, PE_STATUS_STRING);
    EXPECT_EQ(written(system.get()), adjusted);

    const pe_kind_ops_row* ops = pe_kind_ops(PE_TYPE_ADJHCS);
    Object copy(ops->clone(system.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ops->equal(system.get(), copy.get()), 1);
    EXPECT_EQ(written(copy.get()), adjusted);
    // Only the first coefficient differs, 2.0 in place of 1.0, so the inequality below shows that
    // the array values are compared.
    Object other(pe_adjhcs_from_string_auth_errext(
        ("ADJHCS[\"Adjusted\"," + wgs84 + "," + affine + ",ARRAY[\"Coefficients\",6,2.0,0.0,0.0,0.0,1.0,0.0],"
            + "UNIT[\"Meter\",1.0]]")
            .c_str(),
        nullptr));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(ops->equal(system.get(), other.get()), 0);
}

// The kind keeps no authority: one in the text is read over, never written,
// and the generic operation finds none even with a code in the header.
TEST(Pe_adjhcs, authority_read_and_ignored)
{
    // Carries a METADATA clause as well, which must not reach the written text either.
    const std::string with_authority = "ADJHCS[\"Adjusted\"," + wgs84 + "," + affine + "," + coefficients
        + ",UNIT[\"Meter\",1.0],AUTHORITY[\"EPSG\",1234],METADATA[\"World\",-180,-90,180,90,0,0,0,0]]";
    pe_err err {};
    Object system(pe_adjhcs_from_string_auth_errext(with_authority.c_str(), &err));
    ASSERT_NE(system, nullptr) << err.code << " " << err.message;
    // The flag asks for the authority, and the text must still be the plain one.
    EXPECT_EQ(written(system.get(), PE_STR_AUTH_TOP), adjusted);
    // Sets the code by hand, so that the null below comes from the kind's empty authority entry
    // and not from a code of zero.
    system->code = 1234;
    EXPECT_EQ(pe_object_authority(system.get()), nullptr);
    EXPECT_EQ(pe_kind_ops(PE_TYPE_ADJHCS)->authority, nullptr);

    // An angular unit may take the place of the linear one, and a display name is kept although an
    // authority is not.
    Object named(pe_object_from_string_errext(("ADJHCS[\"Adjusted\"," + wgs84 + "," + affine + "," + coefficients
                                                  + ",ANGUNIT[\"Degree\",0.0174532925199433],DISPNAME[\"Shifted\"]]")
                                                  .c_str(),
        nullptr));
    ASSERT_NE(named, nullptr);
    char16_t text[PE_NAME_LEN * 4];
    EXPECT_EQ(std::u16string(pe_kind_ops(PE_TYPE_ADJHCS)->dispname_text(named.get(), text)), u"Shifted");
}

TEST(Pe_adjhcs, reader_errors)
{
    struct Case
    {
        std::string text;
        int code;
    };
    const std::string meter = ",UNIT[\"Meter\",1.0]";
    // In order: both an angular and a linear unit, nothing inside, no method, no coefficients, no
    // unit, a second geographic system, and a second method. The empty text gives 429, which none
    // of the single omissions gives, so the missing geographic system is reported ahead of the
    // other parts.
    const Case cases[] = {
        { "ADJHCS[\"A\"," + wgs84 + "," + affine + "," + coefficients + ",ANGUNIT[\"Degree\",0.0174532925199433]"
                + meter + "]",
            416 },
        { "ADJHCS[\"A\"]", 429 },
        { "ADJHCS[\"A\"," + wgs84 + "," + coefficients + meter + "]", 436 },
        { "ADJHCS[\"A\"," + wgs84 + "," + affine + meter + "]", 428 },
        { "ADJHCS[\"A\"," + wgs84 + "," + affine + "," + coefficients + "]", 446 },
        { "ADJHCS[\"A\"," + wgs84 + "," + wgs84 + "," + affine + "," + coefficients + meter + "]", 404 },
        { "ADJHCS[\"A\"," + wgs84 + "," + affine + "," + affine + "," + coefficients + meter + "]", 407 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        pe_err err {};
        EXPECT_EQ(pe_object_from_string_errext(c.text.c_str(), &err), nullptr);
        EXPECT_EQ(err.code, c.code);
        EXPECT_STREQ(err.function, "pe_adjhcs_from_tokens");
    }
    pe_err err {};
    // With each part null the constructor gives its own code, apart from the reader's codes above.
    EXPECT_EQ(pe_adjhcs_new_errext("A", nullptr, nullptr, nullptr, nullptr, &err), nullptr);
    EXPECT_EQ(err.code, 338);
}

} // namespace pe_geocentric_kinds_test
