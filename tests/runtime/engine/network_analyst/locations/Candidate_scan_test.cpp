// The choice among one table's rows: nearest first, ties to the smaller
// object id whatever the cursor order, bound-skipped rows as the nearest
// seen, and located 2 beside an unusable row no farther away.

#include "network_analyst/locations/Candidate_scan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Candidate_scan_test {

using Vexa_runtimecore::Geometry::Envelope_2D;
using Vexa_runtimecore::Network_analyst::Candidate_scan;

struct Row
{
    std::int64_t object_id;
    double distance;
    bool usable;
};

Candidate_scan scan(double h, const std::vector<Row>& rows)
{
    Candidate_scan candidates(h);
    for (const Row& row : rows) {
        if (!candidates.may_take(row.distance, row.object_id))
            continue;
        if (row.usable)
            candidates.take(row.distance, row.object_id);
        else
            candidates.reject_unusable(row.distance);
    }
    return candidates;
}

TEST(Candidate_scan, NearestUsableRowWinsAndTiesGoToTheSmallerObjectId)
{
    const struct
    {
        std::vector<Row> rows;
        std::int64_t object_id;
        std::int32_t located;
    } cases[] = {
        { { { 1, 30, true }, { 2, 20, true }, { 3, 40, true } }, 2, 1 },
        { { { 7, 20, true }, { 4, 20, true } }, 4, 1 },
        { { { 4, 20, true }, { 7, 20, true } }, 4, 1 },
        // An unusable row no farther: located 2; one farther changes nothing.
        { { { 1, 10, false }, { 2, 20, true } }, 2, 2 },
        { { { 2, 20, true }, { 1, 20, false } }, 2, 1 },
        { { { 1, 20, false }, { 2, 20, true } }, 2, 2 },
        { { { 1, 30, false }, { 2, 20, true } }, 2, 1 },
        // Beyond h, NaN or unusable only: nothing.
        { { { 1, 60, true }, { 2, std::nan(""), true }, { 3, 5, false } }, -1, 0 },
    };
    for (const auto& c : cases) {
        const Candidate_scan candidates = scan(50, c.rows);
        EXPECT_EQ(candidates.object_id(), c.object_id) << c.rows.size();
        EXPECT_EQ(candidates.located(), c.located) << c.rows.size();
        EXPECT_EQ(candidates.found(), c.object_id > 0);
    }
}

TEST(Candidate_scan, RowsBeyondTheirBoundBecomeTheNearestSeen)
{
    Candidate_scan candidates(50);
    EXPECT_EQ(candidates.nearest_seen(), std::numeric_limits<double>::max());
    EXPECT_FALSE(candidates.passes_bound(80));
    EXPECT_FALSE(candidates.passes_bound(70));
    EXPECT_FALSE(candidates.passes_bound(90));
    EXPECT_TRUE(candidates.passes_bound(40));
    candidates.take(30, 9);
    EXPECT_FALSE(candidates.passes_bound(35));
    EXPECT_EQ(candidates.nearest_seen(), 35);
    EXPECT_EQ(candidates.best_distance(), 30);
}

// The bound never exceeds the true distance to a segment inside the
// envelope: corner distance less the envelope's larger side.
TEST(Candidate_scan, DistanceBoundIsBelowTheDistanceToTheEnvelope)
{
    const Envelope_2D road(100, 0, 110, 4);
    EXPECT_DOUBLE_EQ(Candidate_scan::distance_bound(road, { 0, 0 }), 90);
    EXPECT_DOUBLE_EQ(Candidate_scan::distance_bound(road, { 105, 2 }), std::hypot(5, 2) - 10);
    EXPECT_DOUBLE_EQ(Candidate_scan::distance_bound(road, { 110, 24 }), 10);
}

} // namespace Candidate_scan_test
