// PEDATABASE and PEOBJEDITHOME are read once per process: each scenario runs
// in a fresh process of its own.

#include "projection/database/pe_database.h"
#include "projection/database/pe_factory.h"
#include "projection/objects/pe_object_ops.h"
#include "support/Fresh_process.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace pe_factory_environment_test {

std::string new_folder(const char* stem)
{
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base != nullptr ? base : "/tmp") + "/" + stem + ".XXXXXX";
    return ::mkdtemp(&folder[0]) != nullptr ? folder : std::string();
}

// Runs body in a child process and waits at most limit for it: a first call
// that hangs fails the case instead of the whole run. The child's failures
// are printed by the child; its exit status carries them back.
::testing::AssertionResult finishes_within(std::chrono::seconds limit, void (*body)())
{
    const pid_t child = ::fork();
    if (child < 0)
        return ::testing::AssertionFailure() << "fork failed";
    if (child == 0) {
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return ::testing::AssertionFailure() << "still running after " << limit.count() << " s";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "the child failed (status " << status << ")";
    return ::testing::AssertionSuccess();
}

TEST(Database_environment, dash_opens_nothing)
{
    if (run_in_fresh_process())
        return;
    ::setenv("PEDATABASE", "-", 1);
    pe_err err {};
    EXPECT_EQ(pe_factory_by_type_errext(1, 4326, &err), nullptr);
    EXPECT_EQ(err.code, 203);
}

TEST(Database_environment, restricted_database_marks_missing_codes_do_not_use)
{
    if (run_in_fresh_process())
        return;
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
    if (run_in_fresh_process())
        return;
    const std::string folder = new_folder("objedit");
    ASSERT_FALSE(folder.empty());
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
    // Geocentric systems have no code ranges: the user's own is read under
    // any code of the factory's span, and found by its record, while the
    // range check refuses every code for the kind.
    pe_object* xyz = pe_factory_create_by_type(PE_TYPE_GEOXYZCS, 204978, &err);
    ASSERT_NE(xyz, nullptr) << err.message;
    EXPECT_STREQ(xyz->name, "My_XYZ");
    pe_object_free(xyz);
    EXPECT_EQ(pe_factory_by_type_errext(PE_TYPE_GEOXYZCS, 204978, &err), nullptr);
    EXPECT_EQ(err.code, 201);
}

// Lines of the folder may name their parts ("PE_D_WGS_1984"). Those names
// are resolved while the databases are being set up, against the built-in
// tables already open: the first factory call of the process returns.
TEST(Database_environment, object_edit_names_resolve_during_the_first_call)
{
    if (run_in_fresh_process())
        return;
    const std::string folder = new_folder("objedit_names");
    ASSERT_FALSE(folder.empty());
    std::ofstream(folder + "/gcs.txt")
        << "GEOGCS, 204002, \"Named_GCS\", PE_D_WGS_1984, PE_PM_GREENWICH, PE_U_DEGREE\n";
    std::ofstream(folder + "/dat.txt") << "DATUM, 206002, \"Named_Datum\", PE_S_GRS_1980\n";
    ::setenv("PEOBJEDITHOME", folder.c_str(), 1);
    EXPECT_TRUE(finishes_within(std::chrono::seconds(20), [] {
        pe_err err {};
        pe_object* gcs = pe_factory_by_type_errext(PE_TYPE_GEOGCS, 204002, &err);
        ASSERT_NE(gcs, nullptr) << err.message;
        EXPECT_STREQ(gcs->name, "Named_GCS");
        char text[3072];
        ASSERT_EQ(pe_object_to_string(gcs, text), 0);
        EXPECT_NE(std::string(text).find("DATUM[\"D_WGS_1984\""), std::string::npos) << text;
        EXPECT_NE(std::string(text).find("PRIMEM[\"Greenwich\""), std::string::npos) << text;
        pe_object_free(gcs);
        pe_object* datum = pe_factory_by_type_errext(PE_TYPE_DATUM, 206002, &err);
        ASSERT_NE(datum, nullptr) << err.message;
        pe_object_to_string(datum, text);
        EXPECT_NE(std::string(text).find("SPHEROID[\"GRS_1980\""), std::string::npos) << text;
        pe_object_free(datum);
        // Later calls find the same databases.
        pe_object* wgs84 = pe_factory_by_type_errext(PE_TYPE_GEOGCS, 4326, &err);
        EXPECT_NE(wgs84, nullptr);
        pe_object_free(wgs84);
    }));
}

} // namespace pe_factory_environment_test
