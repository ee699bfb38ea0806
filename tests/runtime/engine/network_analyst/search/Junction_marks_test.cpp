// The marks of the adjacency places a search direction priced per junction:
// pages taken on first use and freed on clearing, places past 31 never
// marked (a junction of more edges prices those every time).

#include "network_analyst/search/Junction_marks.h"

#include <gtest/gtest.h>

namespace Junction_marks_test {

using Vexa_runtimecore::Network_analyst::Junction_marks;

TEST(Junction_marks, MarkEachPlaceOncePerJunctionUpToPlace31)
{
    Junction_marks marks;
    const auto page = static_cast<std::int64_t>(Junction_marks::marks_per_page);
    for (const std::int64_t junction : { std::int64_t { 1 }, page - 1, page, 40 * page + 7 }) {
        for (const std::int32_t place : { 0, 5, 31 }) {
            EXPECT_FALSE(Junction_marks::already_priced(marks.of(junction), place)) << junction << " " << place;
            EXPECT_TRUE(Junction_marks::already_priced(marks.of(junction), place)) << junction << " " << place;
        }
        for (const std::int32_t place : { -1, 32, 40 }) {
            EXPECT_FALSE(Junction_marks::already_priced(marks.of(junction), place));
            EXPECT_FALSE(Junction_marks::already_priced(marks.of(junction), place));
        }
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

} // namespace Junction_marks_test
