// The locator's search rounds: their distances, the early end of a round on
// a finite nearest seen, and the end of the search once a round covers the
// searched extent.

#include "network_analyst/locations/Widening_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Widening_search_test {

using Vexa_runtimecore::Geometry::Envelope_2D;
using Vexa_runtimecore::Geometry::Point_2D;
using Vexa_runtimecore::Network_analyst::degrees_per_metre;
using Vexa_runtimecore::Network_analyst::Widening_search;

constexpr double none = std::numeric_limits<double>::max();

TEST(Widening_search, DistancesDoubleToSixteenHundredThenGrowBySixteenHundredOrAnEighth)
{
    std::vector<double> distances { Widening_search::first_distance };
    while (distances.size() < 9)
        distances.push_back(Widening_search::next_distance(distances.back()));
    EXPECT_EQ(distances, (std::vector<double> { 50, 100, 200, 400, 800, 1600, 3200, 4800, 6400 }));
    const double maximum = Widening_search::maximum_distance();
    EXPECT_EQ(maximum, std::numeric_limits<double>::max() / 4);
    EXPECT_EQ(Widening_search::next_distance(maximum - 1000), maximum);
    // Past 12,800 m a round grows by an eighth, which rounding never loses.
    EXPECT_EQ(Widening_search::next_distance(12800), 14400);
    EXPECT_EQ(Widening_search::next_distance(16000), 18000);
    EXPECT_EQ(Widening_search::next_distance(1e20), 1.125e20);
}

// A usable element 60 m away (in degrees) is found in the second round, the
// one of 100 m.
TEST(Widening_search, StopSixtyMetresAwayIsFoundInRoundTwo)
{
    const Widening_search search(degrees_per_metre, Envelope_2D(-1, -1, 1, 1));
    std::vector<double> rounds;
    const bool located = search.run({ 0, 0 }, [&](double h) {
        rounds.push_back(h);
        return Widening_search::Round { 60 * degrees_per_metre <= h, none };
    });
    EXPECT_TRUE(located);
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_DOUBLE_EQ(rounds[0], 50 * degrees_per_metre);
    EXPECT_DOUBLE_EQ(rounds[1], 100 * degrees_per_metre);
}

// A round that saw a row 3000 m away without locating continues from that
// distance: the next round is 3000 + 1600 m.
TEST(Widening_search, FiniteNearestSeenSetsTheNextDistance)
{
    const Widening_search search(1.0, Envelope_2D(-1e6, -1e6, 1e6, 1e6));
    std::vector<double> rounds;
    search.run({ 0, 0 }, [&](double h) {
        rounds.push_back(h);
        if (rounds.size() == 1)
            return Widening_search::Round { false, 3000, false };
        return Widening_search::Round { true, none };
    });
    EXPECT_EQ(rounds, (std::vector<double> { 50, 4600 }));
}

// Nothing usable anywhere: the rounds stop once their square covers the
// sources' extent, instead of widening to a quarter of the largest double.
// An incomplete round proves nothing and does not end the search.
TEST(Widening_search, EndsUnlocatedOnceTheExtentIsCovered)
{
    const Widening_search search(1.0, Envelope_2D(-5000, -10, 11000, 10));
    std::vector<double> rounds;
    const bool located = search.run({ 0, 0 }, [&](double h) {
        rounds.push_back(h);
        return Widening_search::Round { false, none, rounds.size() != 12 };
    });
    EXPECT_FALSE(located);
    EXPECT_EQ(
        rounds, (std::vector<double> { 50, 100, 200, 400, 800, 1600, 3200, 4800, 6400, 8000, 9600, 11200, 12800 }));
}

// A stop far from a network with nothing usable: the rounds that cannot reach
// the network are skipped and the first that covers it ends the search, in a
// few rounds however far the stop is. Farther than the maximum distance, or
// not finite, no round runs.
TEST(Widening_search, FarStopsEndInFewRounds)
{
    const Envelope_2D network(0, 0, 2000, 1000);
    const Widening_search search(1.0, network);
    struct Case
    {
        Point_2D stop;
        int most_rounds;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        { { 1e8, 500 }, 2 },
        { { 1e11, 500 }, 2 },
        { { 1e300, -1e300 }, 2 },
        { { -1e308, 0 }, 0 },
        { { infinity, 0 }, 0 },
        { { 0, -infinity }, 0 },
        { { std::nan(""), 0 }, 0 },
    };
    for (const Case& c : cases) {
        std::vector<double> rounds;
        const bool located = search.run(c.stop, [&](double h) {
            rounds.push_back(h);
            const Envelope_2D square(c.stop.x - h, c.stop.y - h, c.stop.x + h, c.stop.y + h);
            EXPECT_TRUE(square.intersects(network)) << c.stop.x << " round " << h;
            return Widening_search::Round { false, none, true };
        });
        EXPECT_FALSE(located);
        EXPECT_LE(static_cast<int>(rounds.size()), c.most_rounds) << c.stop.x;
        if (c.most_rounds > 0) {
            ASSERT_FALSE(rounds.empty()) << c.stop.x;
            EXPECT_TRUE(Envelope_2D(c.stop.x - rounds.back(), c.stop.y - rounds.back(), c.stop.x + rounds.back(),
                c.stop.y + rounds.back())
                            .contains(network))
                << c.stop.x;
        }
    }
    // A usable element at the far side is still found.
    const bool located = search.run({ 1e11, 500 }, [&](double h) {
        return Widening_search::Round { h >= 1e11, none, true };
    });
    EXPECT_TRUE(located);
}

TEST(Widening_search, NanPointOrEmptyExtentRunsNoRound)
{
    Envelope_2D empty;
    empty.set_empty();
    const Widening_search over_nothing(1.0, empty);
    const Widening_search over_grid(1.0, Envelope_2D(0, 0, 10, 10));
    int rounds = 0;
    const auto search = [&](double) {
        ++rounds;
        return Widening_search::Round { true, none };
    };
    EXPECT_FALSE(over_nothing.run({ 0, 0 }, search));
    EXPECT_FALSE(over_grid.run({ std::nan(""), 0 }, search));
    EXPECT_FALSE(over_grid.run({ 0, std::nan("") }, search));
    EXPECT_EQ(rounds, 0);
}

} // namespace Widening_search_test
