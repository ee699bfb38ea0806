/*
 * Checks matrix composition, rotation, inversion and perspective by mapping points with known
 * answers. Each test builds a matrix from the static makers, alters it in place and maps a point
 * through it. Results that go through inexact arithmetic are compared within 1e-4, while
 * whole-matrix and quarter-turn checks demand exact equality.
 */
#include "hal/kit/Matrix.h"

#include <gtest/gtest.h>

namespace Matrix_test {

namespace Kit = Vexa_runtimecore::Kit;

void expect_point(Kit::Point p, float x, float y)
{
    EXPECT_NEAR(p.x, x, 1e-4);
    EXPECT_NEAR(p.y, y, 1e-4);
}

TEST(Matrix, concatenation_order)
{
    // pre_concat: the argument acts first; post_concat: after.
    Kit::Matrix m = Kit::Matrix::translate(10, 0);
    m.pre_concat(Kit::Matrix::scale(2, 3));
    // Scaling takes (1, 1) to (2, 3), then the translation adds 10 to x.
    expect_point(m.map_point(1, 1), 12, 3);
    Kit::Matrix n = Kit::Matrix::translate(10, 0);
    n.post_concat(Kit::Matrix::scale(2, 3));
    // The translation gives (11, 1) first, so the scale doubles the 10 as well.
    expect_point(n.map_point(1, 1), 22, 3);
    EXPECT_EQ(m, Kit::Matrix::translate(10, 0) * Kit::Matrix::scale(2, 3));
}

TEST(Matrix, rotation_is_clockwise_on_screen_and_exact_for_quarter_turns)
{
    const Kit::Matrix quarter = Kit::Matrix::rotate(90);
    EXPECT_EQ(quarter.map_point(1, 0), (Kit::Point { 0, 1 }));
    expect_point(Kit::Matrix::rotate(30).map_point(2, 0), 2 * 0.8660254f, 1);
}

TEST(Matrix, invert_round_trips_and_refuses_singular)
{
    Kit::Matrix m = Kit::Matrix::translate(5, -7);
    m.pre_concat(Kit::Matrix::rotate(33)).pre_concat(Kit::Matrix::scale(2, 0.5f));
    Kit::Matrix inverse;
    ASSERT_TRUE(m.invert(inverse));
    expect_point(inverse.map_point(m.map_point(3, 4)), 3, 4);

    // A failed invert must leave its output argument as it was.
    Kit::Matrix kept = Kit::Matrix::translate(1, 1);
    EXPECT_FALSE(Kit::Matrix::scale(0, 1).invert(kept));
    EXPECT_EQ(kept, Kit::Matrix::translate(1, 1));
}

TEST(Matrix, perspective_row_divides)
{
    Kit::Matrix m;
    m.set(Kit::Matrix::persp_0, 0.5f);
    EXPECT_TRUE(m.has_perspective());
    EXPECT_FALSE(m.is_identity());
    expect_point(m.map_point(2, 4), 1, 2); // w = 0.5 × 2 + 1
    Kit::Matrix inverse;
    ASSERT_TRUE(m.invert(inverse));
    // The inverse has to divide too: w = 1 - 0.5 × 1 = 0.5 takes (1, 2) back to (2, 4).
    expect_point(inverse.map_point(1, 2), 2, 4);
}

} // namespace Matrix_test
