// The envelope and point routines: shape classes at the tolerance, closed
// tests, and the rules by which a thin envelope stands for its diagonal and
// a tiny one for its centre.
#include "geometry/relations/envelope_relations.h"

#include <gtest/gtest.h>

namespace envelope_relations_test {

using namespace Vexa_runtimecore::Geometry;

constexpr double t = 0.1;

TEST(Envelope_relations, area_like_pairs)
{
    const Envelope_2D a(0, 0, 10, 10);
    EXPECT_TRUE(envelope_equals_envelope(a, a, t));
    EXPECT_TRUE(envelope_contains_envelope(a, a, t));
    EXPECT_FALSE(envelope_touches_envelope(a, a, t));
    EXPECT_FALSE(envelope_overlaps_envelope(a, a, t));
    EXPECT_FALSE(envelope_crosses_envelope(a, a, t));

    const Envelope_2D beside(10, 0, 20, 10);
    const Envelope_2D within_gap(10.05, 0, 20, 10);
    const Envelope_2D apart(10.5, 0, 20, 10);
    EXPECT_TRUE(envelope_touches_envelope(a, beside, t));
    EXPECT_TRUE(envelope_touches_envelope(a, within_gap, t));
    EXPECT_FALSE(envelope_touches_envelope(a, apart, t));
    EXPECT_TRUE(envelope_disjoint_envelope(a, apart, t));
    EXPECT_FALSE(envelope_disjoint_envelope(a, within_gap, t));

    const Envelope_2D shifted(5, 5, 15, 15);
    EXPECT_TRUE(envelope_overlaps_envelope(a, shifted, t));
    EXPECT_FALSE(envelope_touches_envelope(a, shifted, t));
}

TEST(Envelope_relations, points_against_envelopes)
{
    const Envelope_2D a(0, 0, 10, 10);
    EXPECT_TRUE(point_within_envelope({ 5, 5 }, a, t));
    EXPECT_FALSE(point_within_envelope({ 10.05, 5 }, a, t));
    EXPECT_TRUE(point_touches_envelope({ 10.05, 5 }, a, t));
    EXPECT_FALSE(point_within_envelope({ 11, 5 }, a, t));
    EXPECT_TRUE(point_disjoint_envelope({ 11, 5 }, a, t));
    // A tiny envelope is its centre; a point outside it grown by t is never
    // within, whatever the shape.
    const Envelope_2D dot(1, 1, 1.05, 1.05);
    EXPECT_TRUE(point_within_envelope({ 1.1, 1.1 }, dot, t));
    EXPECT_FALSE(point_within_envelope({ 2, 2 }, dot, t));
    EXPECT_FALSE(point_touches_envelope({ 1, 1 }, dot, t));
    const Envelope_2D thin(0, 0, 10, 0.05);
    EXPECT_TRUE(point_within_envelope({ 5, 0 }, thin, t));
    EXPECT_TRUE(point_touches_envelope({ 0.05, 0 }, thin, t));
    EXPECT_FALSE(point_within_envelope({ 5, 1 }, thin, t));
    // A point-like envelope inside another is decided by its centre.
    EXPECT_TRUE(envelope_contains_envelope(a, dot, t));
    EXPECT_FALSE(envelope_contains_envelope(a, Envelope_2D(10, 5, 10.05, 5.05), t));
}

TEST(Envelope_relations, line_like_pairs)
{
    const Envelope_2D horizontal(0, 0, 10, 0);
    const Envelope_2D vertical_through(5, -5, 5, 5);
    const Envelope_2D vertical_at_end(10, -5, 10, 5);
    EXPECT_TRUE(envelope_crosses_envelope(horizontal, vertical_through, t));
    EXPECT_FALSE(envelope_touches_envelope(horizontal, vertical_through, t));
    EXPECT_TRUE(envelope_touches_envelope(horizontal, vertical_at_end, t));
    EXPECT_FALSE(envelope_crosses_envelope(horizontal, vertical_at_end, t));
    const Envelope_2D collinear(5, 0, 15, 0);
    const Envelope_2D covered(2, 0, 8, 0);
    EXPECT_TRUE(envelope_overlaps_envelope(horizontal, collinear, t));
    EXPECT_FALSE(envelope_overlaps_envelope(horizontal, covered, t));
    EXPECT_TRUE(envelope_contains_envelope(horizontal, covered, t));
    // A line reaching into an area's interior band is contained; one along
    // its edge touches.
    const Envelope_2D area(0, 0, 10, 10);
    EXPECT_TRUE(envelope_contains_envelope(area, Envelope_2D(2, 5, 8, 5), t));
    EXPECT_FALSE(envelope_contains_envelope(area, Envelope_2D(2, 0, 8, 0), t));
    EXPECT_TRUE(envelope_touches_envelope(area, Envelope_2D(2, 0, 8, 0), t));
    EXPECT_TRUE(envelope_crosses_envelope(area, Envelope_2D(5, 5, 15, 5), t));
}

} // namespace envelope_relations_test
