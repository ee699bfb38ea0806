/*
 * Checks that the geocoding exceptions keep their code, facility and text however they are caught
 * or copied. A macro table drives one template check per kind, and a few literal expectations pin
 * entries of that table. The last test shows that a missing file is reported by a common exception
 * outside the geocoding family.
 */
#include "common/errors/Common_exceptions.h"
#include "geocoding/common/Geocode_exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Geocode_exceptions_test {

namespace Common = Vexa_runtimecore::Common;
namespace Geocoding = Vexa_runtimecore::Geocoding;

struct Seen
{
    int code;
    int facility;
    std::string message;
    std::string what;
};

// Taking the base by reference keeps the thrown object whole, so the values read are those of the
// actual kind.
Seen seen(const Common::Exception& e)
{
    return { e.code(), e.facility(), e.message(), e.what() };
}

// Throws the kind and reports it as caught through both bases and as a copy of
// the caught object.
template <typename T>
void check_kind(int code, const char* text)
{
    SCOPED_TRACE(text);
    try {
        throw T();
    } catch (const Geocoding::Geocode_exception& caught) {
        const Seen as_geocode = seen(caught);
        EXPECT_EQ(as_geocode.code, code);
        EXPECT_EQ(as_geocode.facility, 5);
        EXPECT_EQ(as_geocode.message, "");
        EXPECT_EQ(as_geocode.what, text);
        // The downcast is valid because the object caught was thrown as a T just above.
        const T copy(static_cast<const T&>(caught));
        const Seen as_copy = seen(copy);
        EXPECT_EQ(as_copy.code, code);
        EXPECT_EQ(as_copy.facility, 5);
        EXPECT_EQ(as_copy.what, text);
    }
    // A second throw is needed because the first handler has already consumed the earlier
    // exception.
    try {
        throw T();
    } catch (const Common::Exception& caught) {
        EXPECT_EQ(seen(caught).what, text);
        // The text must also be right for callers that know only std::exception.
        EXPECT_EQ(std::string(static_cast<const std::exception&>(caught).what()), text);
    }
}

TEST(Geocode_exceptions, every_kind_has_its_code_facility_and_fixed_text)
{
    int kinds = 0;
#define CHECK_KIND(name, code, text)                                                                                   \
    check_kind<Geocoding::name>(code, text);                                                                           \
    ++kinds;
    // The table supplies both the type and the values it is checked against, so a wrong entry
    // could agree with itself; the literals below guard against that. The count fails when a kind
    // is added or removed.
    VEXA_GEOCODE_EXCEPTION_KINDS(CHECK_KIND)
#undef CHECK_KIND
    EXPECT_EQ(kinds, 7);
    // The published texts, typos included; the table above must not drift from them.
    EXPECT_STREQ(Geocoding::Reverse_geocoding_not_supported_exception().what(),
        "Locator does not support reverse geocoding functionlity.");
    EXPECT_EQ(Geocoding::Reverse_geocoding_not_supported_exception().code(), 4010);
    EXPECT_STREQ(Geocoding::Unsupported_projection_transformation_exception().what(), "Geometry can't reproject.");
    EXPECT_EQ(Geocoding::Intersections_not_supported_exception().code(), 4005);
}

TEST(Geocode_exceptions, a_missing_file_is_the_common_kind)
{
    try {
        throw Common::File_not_found_exception();
    } catch (const Common::Exception& caught) {
        EXPECT_EQ(caught.code(), 15);
        EXPECT_EQ(caught.facility(), 5);
        EXPECT_STREQ(caught.what(), "File not found");
        // A handler for geocoding exceptions alone will therefore not catch a missing file.
        EXPECT_EQ(dynamic_cast<const Geocoding::Geocode_exception*>(&caught), nullptr);
    }
}

} // namespace Geocode_exceptions_test
