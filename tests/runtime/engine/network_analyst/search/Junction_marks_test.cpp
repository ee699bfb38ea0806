// The marks of the adjacency places a search direction settled per
// junction: pages taken on first use and freed on clearing, places past 30
// never marked (a junction of more edges prices those every time and is
// never settled whole), a junction settled once every place of its count is
// priced or closed.

#include "network_analyst/search/Junction_marks.h"

#include <gtest/gtest.h>

namespace Junction_marks_test {

using Vexa_runtimecore::Network_analyst::Junction_marks;

TEST(Junction_marks, MarkEachPlaceOncePerJunctionUpToPlace30)
{
    Junction_marks marks;
    const auto page = static_cast<std::int64_t>(Junction_marks::marks_per_page);
    for (const std::int64_t junction : { std::int64_t { 1 }, page - 1, page, 40 * page + 7 }) {
        for (const std::int32_t place : { 0, 5, 30 }) {
            EXPECT_FALSE(Junction_marks::already_priced(marks.of(junction), place)) << junction << " " << place;
            EXPECT_TRUE(Junction_marks::already_priced(marks.of(junction), place)) << junction << " " << place;
        }
        for (const std::int32_t place : { -1, 31, 32, 40 }) {
            EXPECT_FALSE(Junction_marks::already_priced(marks.of(junction), place));
            EXPECT_FALSE(Junction_marks::already_priced(marks.of(junction), place));
        }
        EXPECT_FALSE(Junction_marks::all_settled(marks.of(junction)));
    }
    // Neighbours on the same page keep their own marks.
    EXPECT_EQ(marks.of(2), 0u);
    EXPECT_EQ(marks.of(page + 1), 0u);
    const std::size_t bytes = marks.bytes();
    marks.clear();
    EXPECT_LT(marks.bytes(), bytes);
    EXPECT_EQ(marks.of(1), 0u);
    EXPECT_EQ(marks.of(40 * page + 7), 0u);
}

TEST(Junction_marks, AJunctionIsSettledOnceEveryPlaceIsPricedOrClosed)
{
    std::uint32_t four = 0;
    Junction_marks::settle(four, 0b0100, 4);
    EXPECT_FALSE(Junction_marks::all_settled(four));
    Junction_marks::already_priced(four, 0);
    Junction_marks::already_priced(four, 1);
    Junction_marks::settle(four, 0, 4);
    EXPECT_FALSE(Junction_marks::all_settled(four));
    EXPECT_TRUE(Junction_marks::already_priced(four, 2)) << "a closed place counts as priced";
    Junction_marks::already_priced(four, 3);
    Junction_marks::settle(four, 0, 4);
    EXPECT_TRUE(Junction_marks::all_settled(four));

    // No places: settled at once. Thirty-one places fill the marks; one more
    // place never lets the junction be settled.
    std::uint32_t none = 0;
    Junction_marks::settle(none, 0, 0);
    EXPECT_TRUE(Junction_marks::all_settled(none));
    std::uint32_t full = 0;
    std::uint32_t over = 0;
    Junction_marks::settle(full, 0x7fffffffu, 31);
    Junction_marks::settle(over, 0xffffffffu, 32);
    EXPECT_TRUE(Junction_marks::all_settled(full));
    EXPECT_FALSE(Junction_marks::all_settled(over));
    // Before the count is known nothing is settled.
    std::uint32_t unknown = 0;
    Junction_marks::settle(unknown, 0x7fffffffu, -1);
    EXPECT_FALSE(Junction_marks::all_settled(unknown));
}

} // namespace Junction_marks_test
