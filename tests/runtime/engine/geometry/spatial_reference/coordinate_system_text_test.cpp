/*
 * Checks the functions that turn engine objects into cache keys and texts, for horizontal,
 * vertical and compound systems. The texts are compared with those of spatial references made from
 * the same ids, so both paths must agree. The two engine objects are raw pointers owned by the
 * test, released at its end.
 */
#include "geometry/spatial_reference/coordinate_system_text.h"

#include "common/errors/Exception.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/pe_object_helpers.h"
#include "projection/objects/pe_vertcs.h"

#include <gtest/gtest.h>

#include <cctype>

namespace coordinate_system_text_test {

using namespace Vexa_runtimecore::Geometry;

TEST(Coordinate_system_text, keys_upper_case_ascii_letters_only_and_texts_follow_verbosity)
{
    pe_object* wgs84 = pe_factory_create_coordsys(4326);
    pe_vertcs* egm96 = pe_factory_create_vertcs(5773);
    ASSERT_NE(wgs84, nullptr);
    ASSERT_NE(egm96, nullptr);
    const std::string key = coordinate_system_cache_key(wgs84);
    ASSERT_FALSE(key.empty());
    for (char c : key)
        EXPECT_FALSE(c >= 'a' && c <= 'z') << key;
    EXPECT_NE(key.find("GCS_WGS_1984"), std::string::npos) << key;
    EXPECT_FALSE(vertical_coordinate_system_cache_key(egm96).empty());
    // An object of the wrong kind gives an empty key and does not throw.
    EXPECT_EQ(vertical_coordinate_system_cache_key(wgs84), "");
    EXPECT_EQ(coordinate_system_cache_key(egm96), "");
    EXPECT_EQ(coordinate_system_text(wgs84, -1), Spatial_reference::create(4326)->get_text(-1));
    EXPECT_FALSE(vertical_coordinate_system_text(egm96).empty());
    EXPECT_EQ(
        compound_coordinate_system_text(wgs84, egm96, 1), Spatial_reference::create_from_wkid(4326, 5773)->get_text(1));
    // The accepted range is -1 to 1, so these are the nearest refused values.
    for (int verbosity : { -2, 2 }) {
        try {
            compound_coordinate_system_text(wgs84, egm96, verbosity);
            FAIL() << "no exception";
        } catch (const Vexa_runtimecore::Common::Exception& e) {
            EXPECT_EQ(e.code(), 3);
            EXPECT_EQ(e.message(), "verbosity");
        }
        EXPECT_THROW(coordinate_system_text(wgs84, verbosity), Vexa_runtimecore::Common::Exception);
    }
    // Unlike the key functions, the compound text throws when its second object is not a vertical
    // system.
    EXPECT_THROW(compound_coordinate_system_text(wgs84, wgs84, 0), std::exception) << "no compound of two horizontals";
    release_coordsys(wgs84);
    release_vertcs(egm96);
}

} // namespace coordinate_system_text_test
