/*
 * Checks envelope_pair_equals through one table of cases, each built by the pair helper and
 * compared in both orders. The count decides how much is compared: with 1 the second envelopes are
 * ignored, with 2 both halves must match. Bounds are compared exactly, without a tolerance, and
 * two empty envelopes are equal.
 */
#include "geodatabase/definitions/Envelope_2D_pair.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Envelope_2D_pair_test {

using namespace Vexa_runtimecore;
using Geodatabase::Envelope_2D_pair;
using Geodatabase::envelope_pair_equals;
using Geometry::Envelope_2D;

Envelope_2D_pair pair(Envelope_2D first, Envelope_2D second, int count)
{
    Envelope_2D_pair value;
    value.first = first;
    value.second = second;
    value.count = count;
    return value;
}

TEST(Envelope_2D_pair, equal_when_counts_and_the_envelopes_counted_are_exactly_equal)
{
    const Envelope_2D a(0, 0, 10, 10);
    const Envelope_2D b(170, -10, 180, 10);
    const Envelope_2D empty;
    // The next double above 10, so even the smallest tolerance in the comparison would make this
    // envelope equal to a and fail its cases.
    const Envelope_2D last_bit(0, 0, 10, std::nextafter(10.0, 11.0));
    struct Case
    {
        const char* what;
        Envelope_2D_pair left, right;
        bool equal;
    };
    const Case cases[] = {
        { "count 1 ignores the second envelopes", pair(a, b, 1), pair(a, empty, 1), true },
        { "counts differ", pair(a, empty, 1), pair(a, empty, 2), false },
        { "both first envelopes empty", pair(empty, a, 1), pair(empty, b, 1), true },
        { "one first envelope empty", pair(empty, empty, 1), pair(a, empty, 1), false },
        { "bounds a last bit apart", pair(a, empty, 1), pair(last_bit, empty, 1), false },
        { "two equal halves", pair(a, b, 2), pair(a, b, 2), true },
        { "second halves differ", pair(a, b, 2), pair(a, last_bit, 2), false },
        { "second halves both empty", pair(a, empty, 2), pair(a, empty, 2), true },
        { "zero equals minus zero", pair(Envelope_2D(-0.0, 0, 1, 1), empty, 1), pair(Envelope_2D(0, 0, 1, 1), empty, 1),
            true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(envelope_pair_equals(c.left, c.right), c.equal) << c.what;
        // The swapped call shows that the result does not depend on which side holds the empty or
        // differing envelope.
        EXPECT_EQ(envelope_pair_equals(c.right, c.left), c.equal) << c.what;
    }
}

} // namespace Envelope_2D_pair_test
