/*
 * Checks the helpers that print, release and hash coordinate system objects, and the arrays of C
 * text buffers handed to the projection library. Objects come from the factory by numeric code,
 * pass through a helper and are released within the same test. The release helpers clear the
 * caller's pointer, so a test that still needs the object keeps a second pointer to it.
 */
#include "geometry/spatial_reference/Text_buffer_array.h"
#include "geometry/spatial_reference/pe_object_helpers.h"

#include "projection/core/pe_object.h"
#include "projection/database/pe_factory.h"
#include "projection/objects/pe_unit.h"
#include "projection/objects/pe_vertcs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

namespace pe_object_helpers_test {

using namespace Vexa_runtimecore::Geometry;

TEST(pe_object_helpers, a_code_of_another_kind_records_error_201_and_gives_null)
{
    pe_err err {};
    EXPECT_EQ(pe_factory_create_areaunit(9001, &err), nullptr);
    EXPECT_EQ(err.code, 201);
    EXPECT_STREQ(err.function, "pe_factory_by_type_errext");
    EXPECT_NE(std::strstr(err.message, "9001"), nullptr);

    pe_unit* square_metre = pe_factory_create_areaunit(109404);
    ASSERT_NE(square_metre, nullptr);
    EXPECT_DOUBLE_EQ(square_metre->factor, 1.0);
    pe_areaunit_free(square_metre);
}

TEST(pe_object_helpers, texts_are_written_only_for_their_own_kinds)
{
    char buffer[PE_BUFFER_MAX];
    pe_object* wgs84 = pe_factory_create_coordsys(4326);
    ASSERT_NE(wgs84, nullptr);
    // The 21 characters end with the quote that closes the name, so nothing after the name is
    // compared.
    EXPECT_EQ(std::strncmp(coordsys_to_text(wgs84, buffer), "GEOGCS[\"GCS_WGS_1984\"", 21), 0);
    EXPECT_EQ(coordsys_to_text(wgs84, nullptr), nullptr);
    // A geographic system is no compound one.
    EXPECT_STREQ(vertcs_to_text(wgs84, 0, buffer), "");

    pe_vertcs* vertical = pe_factory_create_vertcs(5703);
    ASSERT_NE(vertical, nullptr);
    EXPECT_STREQ(coordsys_to_text(vertical, buffer), "");
    release_vertcs(vertical);
    EXPECT_EQ(vertical, nullptr);

    EXPECT_EQ(release_coordsys(wgs84), nullptr);
    EXPECT_EQ(wgs84, nullptr);
}

TEST(pe_object_helpers, release_coordsys_hands_back_what_it_cannot_free)
{
    // A linear unit is no coordinate system: release_coordsys clears holder but returns the
    // object, which the test must then free itself.
    pe_object* unit = pe_factory_linunit_meter();
    pe_object* holder = unit;
    EXPECT_EQ(release_coordsys(holder), unit);
    EXPECT_EQ(holder, nullptr);
    pe_unit_free(static_cast<pe_unit*>(unit));
    pe_object* projected = pe_factory_create_coordsys(3857);
    ASSERT_NE(projected, nullptr);
    EXPECT_EQ(release_coordsys(projected), nullptr);
}

TEST(pe_object_helpers, hash_text_takes_bytes_as_signed)
{
    EXPECT_EQ(hash_text(""), 5381);
    // Starting from 5381, each byte does h * 33 + byte: 5381 to 177670 to 5863208 to 193485963.
    EXPECT_EQ(hash_text("abc"), 193485963);
    // 0xFF counts as -1: 5381 * 33 - 1.
    EXPECT_EQ(hash_text("\xff"), 177572);
}

TEST(Text_buffer_array, lays_buffers_length_plus_two_apart_and_empty)
{
    // Each buffer takes 24 + 2 = 26 characters.
    Text_buffer_array array(3, 24);
    ASSERT_EQ(array.size(), 3u);
    EXPECT_EQ(array.buffers()[1] - array.buffers()[0], 26);
    EXPECT_EQ(array.buffers()[2] - array.buffers()[1], 26);
    EXPECT_EQ(array.to_strings(), (std::vector<std::string> { "", "", "" }));
    std::strcpy(array.buffers()[1], "18SUJ2338308450");
    EXPECT_EQ(array.to_strings()[1], "18SUJ2338308450");
}

TEST(Text_buffer_array, copies_texts_back_to_back)
{
    std::vector<std::string> texts { "ab", "", "cde" };
    Text_buffer_array array(texts);
    // Each text is followed by its terminator, so "ab" takes 3 characters and the empty text 1.
    EXPECT_EQ(array.texts()[1] - array.texts()[0], 3);
    EXPECT_EQ(array.texts()[2] - array.texts()[1], 1);
    EXPECT_EQ(array.to_strings(), texts);
}

} // namespace pe_object_helpers_test
