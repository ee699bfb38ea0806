/*
 * Checks that one opened locator, plain or composite, gives two threads at once the answers it
 * gives a single thread. The fixture writes two street locators and a composite over both, and
 * types up to 120 addresses from the first town. A run on one thread sets the expected texts, and
 * each thread's texts must then equal them.
 */
#include "geocoding/locator/open_locator.h"

#include "locator/locator_folder.h"
#include "support/typed_address.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace locator_threads_test {

using namespace geocoding_test;

// What a locator answers, as text, for a list of addresses.
std::vector<std::string> answers(Geocoder& locator, const std::vector<std::u16string>& addresses)
{
    // Keeps one text for each address, in the same order. Candidates enter it in the order found,
    // so a different ranking shows as a difference too, and an address without candidates gives an
    // empty text.
    std::vector<std::string> texts;
    for (const std::u16string& address : addresses) {
        std::vector<Locator_candidate> found;
        locator.geocode({ { "SingleLine", utf8(address) } }, false, false, { "*" }, nullptr, nullptr, found);
        std::string text;
        for (const Locator_candidate& candidate : found)
            text += candidate.address + "@" + std::to_string(candidate.score) + ";";
        texts.push_back(text);
    }
    return texts;
}

class Locator_threads : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = make_locator_folder("locator_threads");
        const auto town = town_records(1000, 8, 0);
        write_street_locator_files(folder_, "Town_a", town);
        write_street_locator_files(folder_, "Town_b", town_records(1000, 8, 1));
        write_text_file(folder_ + "/Both.loc",
            "CL.Locator = A\nCL.A.Name = Town_a\nCL.Locator = B\nCL.B.Name = Town_b\nSingleLineField = SingleLine\n");
        // Takes every fifth record and skips those without a typed house number. As i grows by 5,
        // i % 3 runs 0, 2, 1 and so on, which varies the address form.
        for (std::size_t i = 0; i < town.size() && addresses_.size() < 120; i += 5)
            if (has_typed_house_number(town[i]))
                addresses_.push_back(typed_address(town[i], Address_form(i % 3), i));
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Two threads on one locator give what one thread gives.
    void expect_same_answers_in_two_threads(const std::string& path)
    {
        const auto locator = open_locator(path, {});
        const auto expected = answers(*locator, addresses_);
        // Without this check, a locator that finds nothing would pass, since empty answers are
        // equal as well.
        EXPECT_GT(
            std::count_if(expected.begin(), expected.end(), [](const std::string& text) { return !text.empty(); }),
            100);
        // Each thread fills a list of its own, and the lists are read only after both joins. What
        // the threads share is the locator and the addresses, which they only read.
        std::vector<std::string> first, second;
        std::thread one([&] { first = answers(*locator, addresses_); });
        std::thread two([&] { second = answers(*locator, addresses_); });
        one.join();
        two.join();
        EXPECT_EQ(first, expected);
        EXPECT_EQ(second, expected);
    }

    std::string folder_;
    std::vector<std::u16string> addresses_;
};

TEST_F(Locator_threads, a_single_locator_serves_two_threads)
{
    expect_same_answers_in_two_threads(folder_ + "/Town_a.loc");
}

TEST_F(Locator_threads, a_composite_serves_two_threads_over_its_shared_budget)
{
    expect_same_answers_in_two_threads(folder_ + "/Both.loc");
}

} // namespace locator_threads_test
} // namespace Vexa_runtimecore::Geocoding::Testing
