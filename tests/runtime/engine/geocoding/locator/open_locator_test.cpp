/*
 * Checks what open_locator makes of a path and the caller's settings: an exception, a single
 * locator or a composite, and the memory limit it ends up with. The fixture builds a folder with
 * one street locator for each test and removes it afterwards. That locator's file carries a memory
 * line of its own, which the last test needs to show that the caller's value is used.
 */
#include "geocoding/locator/open_locator.h"

#include "common/errors/Common_exceptions.h"
#include "geocoding/common/Memory_manager_impl.h"
#include "geocoding/locator/Composite_locator.h"
#include "geocoding/locator/Orbique_locator.h"
#include "locator/locator_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace open_locator_test {

using namespace geocoding_test;

class Open_locator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = make_locator_folder("open_locator");
        town_ = write_street_locator_files(
            folder_, "Town", town_records(200, 3, 0), "UseManagedDictionaries = false\nRuntimeMemoryLimit = 16\n");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string folder_;
    std::string town_;
};

TEST_F(Open_locator, an_empty_path_or_a_missing_file_fails)
{
    try {
        open_locator("", {});
        FAIL() << "opened";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Locator path cannot be empty");
    }
    EXPECT_THROW(open_locator(folder_ + "/Missing.loc", {}), Common::File_not_found_exception);
}

TEST_F(Open_locator, a_locator_line_in_any_case_makes_a_composite)
{
    // The opened locator lives until the end of this statement, so the cast pointer is still valid
    // when compared.
    EXPECT_NE(dynamic_cast<Orbique_locator*>(open_locator(town_, {}).get()), nullptr);
    const std::string composite = folder_ + "/Composite.loc";
    // The child is named without folder or extension; its file lies beside the composite.
    write_text_file(composite, "cl.LOCATOR = T\r\nCL.T.Name = Town\r\n");
    const auto locator = open_locator(composite, {});
    const auto* opened = dynamic_cast<const Composite_locator*>(locator.get());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->children().size(), 1u);
}

TEST_F(Open_locator, the_caller_settings_reach_the_memory_budget)
{
    // The file's "RuntimeMemoryLimit" has no effect; 4 GiB does not wrap.
    for (const std::uint64_t mebibytes : { 64u, 4096u, 8192u }) {
        Locator_settings settings;
        // The product is formed in 64 bits: 4096 * 1048576 is 4294967296, which would become 0 in
        // 32 bits.
        settings.memory_limit = mebibytes * 1048576;
        const auto locator = open_locator(town_, settings);
        // A failed cast of the reference throws, while a failed cast of the shared pointer gives
        // null, which the assertion below catches.
        const auto manager = std::dynamic_pointer_cast<Memory_manager_impl>(
            dynamic_cast<const Orbique_locator&>(*locator).memory_manager());
        ASSERT_TRUE(manager);
        EXPECT_EQ(manager->limit(), settings.memory_limit) << mebibytes;
    }
}

} // namespace open_locator_test
} // namespace Vexa_runtimecore::Geocoding::Testing
