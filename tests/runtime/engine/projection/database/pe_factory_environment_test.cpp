// PEDATABASE is read once per process: each scenario runs in a process of
// its own (one case each under CTest).

#include "projection/database/pe_database.h"
#include "projection/database/pe_factory.h"
#include "projection/objects/pe_object_ops.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

TEST(Database_environment, dash_opens_nothing)
{
    ::setenv("PEDATABASE", "-", 1);
    pe_err err {};
    EXPECT_EQ(pe_factory_by_type_errext(1, 4326, &err), nullptr);
    EXPECT_EQ(err.code, 203);
}

TEST(Database_environment, restricted_database_marks_missing_codes_do_not_use)
{
    // A second built-in database (its own name, so not the first one reused)
    // holding geographic systems only, restricted: a code it lacks may not
    // come from an older database.
    ::setenv("PEDATABASE", "tables/builtin(restrict,objtypes=gcs)", 1);
    pe_err err {};
    pe_object* gcs = pe_factory_by_type_errext(1, 4326, &err);
    ASSERT_NE(gcs, nullptr);
    pe_object_free(gcs);
    EXPECT_EQ(pe_factory_by_type_errext(1, 5000, &err), nullptr);
    EXPECT_EQ(err.code, 509);
}

// The user's own folder joins the databases at start-up: its objects are
// found by code with status USER and the authority "CUSTOM", ahead of the
// built-in data.
TEST(Database_environment, object_edit_folder_adds_the_users_objects)
{
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base != nullptr ? base : "/tmp") + "/objedit.XXXXXX";
    ASSERT_NE(::mkdtemp(&folder[0]), nullptr);
    std::ofstream(folder + "/gcs.txt") << "GEOGCS, 204001, \"My_GCS\", 6326, 8901, 9122\n";
    std::ofstream(folder + "/xyz.txt") << "GEOXYZCS, 204978, \"My_XYZ\", 204001, 9001\n";
    ::setenv("PEOBJEDITHOME", folder.c_str(), 1);
    pe_err err {};
    pe_object* gcs = pe_factory_by_type_errext(PE_TYPE_GEOGCS, 204001, &err);
    ASSERT_NE(gcs, nullptr) << err.message;
    EXPECT_STREQ(gcs->name, "My_GCS");
    EXPECT_EQ(gcs->status, PE_STATUS_USER);
    EXPECT_STREQ(gcs->authority_name, "CUSTOM");
    pe_object_free(gcs);
    pe_object* wgs84 = pe_factory_by_type_errext(PE_TYPE_GEOGCS, 4326, &err);
    ASSERT_NE(wgs84, nullptr);
    pe_object_free(wgs84);
    // Geocentric systems have no code ranges: the user's own is found by any
    // code of the factory's span.
    pe_object* xyz = pe_factory_by_type_errext(PE_TYPE_GEOXYZCS, 204978, &err);
    ASSERT_NE(xyz, nullptr) << err.message;
    EXPECT_STREQ(xyz->name, "My_XYZ");
    pe_object_free(xyz);
    EXPECT_EQ(pe_factory_by_type_errext(PE_TYPE_GEOXYZCS, 99, &err), nullptr);
    EXPECT_EQ(err.code, 201);
}

} // namespace
