/*
 * Exercises the process-wide environment record from its empty state through folder changes. Each
 * case enters a fresh process before it first asks for the instance, because folders set by
 * another case would otherwise remain in the record. The cases then set an install or resource
 * folder and read back the paths derived from it.
 */
#include "common/environment/Runtime_environment.h"

#include "common/errors/Common_exceptions.h"

#include "support/Fresh_process.h"

#include <gtest/gtest.h>

// The record is process-wide and its first install folder wins: every case runs
// in a fresh process of its own.

namespace Common = Vexa_runtimecore::Common;

TEST(Runtime_environment, starts_empty_with_the_label_texts)
{
    if (run_in_fresh_process())
        return;
    const auto environment = Common::Runtime_environment::instance();
    // Repeated calls must return the same object, since settings made through one are read through
    // another.
    EXPECT_EQ(environment, Common::Runtime_environment::instance());
    EXPECT_EQ(environment->install_folder(), "");
    EXPECT_EQ(environment->resource_folder(), "");
    EXPECT_EQ(environment->shaders_folder(), "");
    EXPECT_EQ(environment->symbols_folder(), "");
    EXPECT_EQ(environment->hydrographic_data_file(), "");

    const char* const expected[] = {
        "e",
        "n",
        "Arctic Circle",
        "Tropic of Cancer",
        "Equator",
        "Tropic of Capricorn",
        "Antarctic Circle",
        "Prime Meridian",
        "e",
        "n",
        "w",
        "s",
    };
    // The index follows the order of `expected`, so label_text_count must not exceed its 12
    // entries. The repeated "e" and "n" are separate labels at indexes 0, 1, 8 and 9.
    for (std::size_t i = 0; i < Common::Runtime_environment::label_text_count; ++i)
        EXPECT_EQ(environment->label_text(i), expected[i]) << i;
    // Valid indexes run from 0 to 11, so 12 is the first one out of range.
    EXPECT_THROW(environment->label_text(12), Common::Out_of_range_exception);
}

TEST(Runtime_environment, derives_the_folders_from_the_first_install_folder)
{
    if (run_in_fresh_process())
        return;
    const auto environment = Common::Runtime_environment::instance();
    environment->set_install_folder("/opt/rt");
    EXPECT_EQ(environment->install_folder(), "/opt/rt");
    EXPECT_EQ(environment->resource_folder(), "/opt/rt/resources");
    EXPECT_EQ(environment->shaders_folder(), "/opt/rt/resources/shaders");
    EXPECT_EQ(environment->symbols_folder(), "/opt/rt/resources/symbols");
    EXPECT_EQ(environment->hydrographic_data_file(), "/opt/rt/resources/symbols/hydrographic_s57/hydrographic_s57.dat");

    // A second install folder replaces the stored install path but not the folders already derived
    // from the first.
    environment->set_install_folder("/usr/other");
    EXPECT_EQ(environment->install_folder(), "/usr/other");
    EXPECT_EQ(environment->resource_folder(), "/opt/rt/resources");
    EXPECT_EQ(environment->shaders_folder(), "/opt/rt/resources/shaders");
    EXPECT_EQ(environment->symbols_folder(), "/opt/rt/resources/symbols");
}

TEST(Runtime_environment, keeps_a_trailing_slash_without_doubling_it)
{
    if (run_in_fresh_process())
        return;
    const auto environment = Common::Runtime_environment::instance();
    // The slash is dropped when the derived paths are joined but kept in install_folder() itself,
    // as the last check of this case shows.
    environment->set_install_folder("/opt/rt/");
    EXPECT_EQ(environment->resource_folder(), "/opt/rt/resources");
    EXPECT_EQ(environment->shaders_folder(), "/opt/rt/resources/shaders");
    EXPECT_EQ(environment->hydrographic_data_file(), "/opt/rt/resources/symbols/hydrographic_s57/hydrographic_s57.dat");

    // An explicit resource folder, unlike a second install folder, does replace the derived ones:
    // shaders and symbols move under /srv/res.
    environment->set_resource_folder("/srv/res/");
    EXPECT_EQ(environment->shaders_folder(), "/srv/res/shaders");
    EXPECT_EQ(environment->symbols_folder(), "/srv/res/symbols");
    EXPECT_EQ(environment->install_folder(), "/opt/rt/");
}
