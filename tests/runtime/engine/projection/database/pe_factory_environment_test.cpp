// PEDATABASE is read once per process: each scenario runs in a process of
// its own (one case each under CTest).

#include "projection/core/pe_object_ops.h"
#include "projection/database/pe_database.h"
#include "projection/database/pe_factory.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

} // namespace
