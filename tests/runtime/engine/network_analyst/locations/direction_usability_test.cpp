// Which directions of a row a stop can use, the side of edge a one-sided
// curb approach takes beside a one-way edge, and the move off a blocked
// stretch.

#include "network_analyst/locations/direction_usability.h"

#include <gtest/gtest.h>

namespace direction_usability_test {

namespace Na = Vexa_runtimecore::Network_analyst;
using Na::Direction_check;

constexpr Direction_check not_asked {};
constexpr Direction_check open { true, true, 0.4 };
constexpr Direction_check closed { true, false, -1 };

TEST(direction_usability, CurbApproachBesideAOneWayEdgeSetsTheSide)
{
    const struct
    {
        Direction_check along;
        Direction_check against;
        std::int32_t approach;
        bool side;
        bool usable;
        bool expected_side;
    } cases[] = {
        // Along only: approach 2 (stop on the vehicle's right) is the right
        // side, approach 1 the left.
        { open, closed, 2, false, true, true },
        { open, closed, 1, true, true, false },
        // Against only: the other way round.
        { closed, open, 1, false, true, true },
        { closed, open, 2, true, true, false },
        // Both open, either side or no U-turn: the side stays.
        { open, open, 1, false, true, false },
        { open, closed, 0, false, true, false },
        { open, closed, 3, true, true, true },
        // The bearing ruled a direction out: only the other counts.
        { not_asked, open, 2, true, true, false },
        { not_asked, not_asked, 0, true, false, true },
        { closed, closed, 0, true, false, true },
    };
    for (const auto& c : cases) {
        const Na::Row_usability usability = Na::decide_row_usability(c.along, c.against, c.approach, c.side, 0.4);
        EXPECT_EQ(usability.usable, c.usable) << c.approach << c.side;
        EXPECT_EQ(usability.side_of_edge, c.expected_side) << c.approach << c.side;
    }
}

TEST(direction_usability, APositionFromTheChecksReplacesTheNearestOne)
{
    const Direction_check moved_along { true, true, 0.2 };
    const Direction_check moved_against { true, true, 0.7 };
    EXPECT_EQ(Na::decide_row_usability(moved_along, closed, 0, true, 0.5).position, 0.2);
    EXPECT_EQ(Na::decide_row_usability(moved_along, moved_against, 0, true, 0.5).position, 0.7);
    EXPECT_EQ(Na::decide_row_usability(not_asked, not_asked, 0, true, 0.5).position, 0.5);
}

// A stop at 0.5 on an edge blocked from 0.4 to 0.8: the open stretch at the
// start ends at 0.4 (A = 0.4 - 0.004), the one at the end starts at 0.8
// (B = 0.8 + 0.002); A is nearer. Positions on a reversed edge turn round.
TEST(direction_usability, BlockedStretchMovesIntoTheNearerOpenStretch)
{
    const auto same = [](double p) { return p; };
    const auto reversed = [](double p) { return 1 - p; };
    EXPECT_DOUBLE_EQ(*Na::position_off_blocked_stretch(0.5, { 0, 0.4 }, { 0.8, 1 }, same), 0.396);
    EXPECT_DOUBLE_EQ(*Na::position_off_blocked_stretch(0.75, { 0, 0.4 }, { 0.8, 1 }, same), 0.802);
    EXPECT_DOUBLE_EQ(*Na::position_off_blocked_stretch(0.5, { 0, 0.4 }, { 0.8, 1 }, reversed), 0.604);
    // One open stretch: that one; none: unusable.
    EXPECT_DOUBLE_EQ(*Na::position_off_blocked_stretch(0.1, { 0, 0 }, { 0.8, 1 }, same), 0.802);
    EXPECT_DOUBLE_EQ(*Na::position_off_blocked_stretch(0.9, { 0, 0.4 }, { 1, 1 }, same), 0.396);
    EXPECT_FALSE(Na::position_off_blocked_stretch(0.5, { 0, 0 }, { 1, 1 }, same));
}

} // namespace direction_usability_test
