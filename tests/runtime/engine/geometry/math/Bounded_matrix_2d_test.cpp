/*
 * Checks 2x2 matrices whose entries each carry a value and an error bound. Inversion and the two
 * products change the matrix in place, so the tests work on copies or fresh matrices, while eigen
 * and eigenvalues return the number of real roots and fill arrays given by the caller. Most inputs
 * start with zero error, so a bound in the result comes from rounding alone.
 */
#include "geometry/math/Bounded_matrix_2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Bounded_matrix_2d_test {

using Vexa_runtimecore::Geometry::Bounded_matrix_2d;
using Vexa_runtimecore::Geometry::Error_bounded_double;

constexpr double eps = 2.220446049250313e-16;

Bounded_matrix_2d exact(double a00, double a01, double a10, double a11)
{
    // The parameters run row by row, but the braces fill the matrix column by column: a10 comes
    // before a01.
    return { { a00, 0 }, { a10, 0 }, { a01, 0 }, { a11, 0 } };
}

void expect_values(const Bounded_matrix_2d& m, double a00, double a01, double a10, double a11)
{
    EXPECT_EQ(m.a00.value, a00);
    EXPECT_EQ(m.a01.value, a01);
    EXPECT_EQ(m.a10.value, a10);
    EXPECT_EQ(m.a11.value, a11);
}

TEST(Bounded_matrix_2d, transposed_inverse)
{
    Bounded_matrix_2d identity = exact(1, 0, 0, 1);
    identity.invert_transpose();
    expect_values(identity, 1, 0, 0, 1);
    EXPECT_GT(identity.a00.error, 0);
    EXPECT_LE(identity.a00.error, 3 * eps);

    Bounded_matrix_2d shear = exact(1, 2, 0, 1); // [[1, 2], [0, 1]]
    shear.invert_transpose();
    expect_values(shear, 1, 0, -2, 1); // [[1, 0], [-2, 1]]

    Bounded_matrix_2d singular { { 1, 0.1 }, { 1, 0.1 }, { 1, 0.1 }, { 1, 0.1 } };
    singular.invert_transpose();
    // The determinant 1 * 1 - 1 * 1 is zero, so the result is still produced but with a huge
    // bound. A NaN bound would fail this comparison.
    EXPECT_GT(singular.a00.error, 1e10);
}

TEST(Bounded_matrix_2d, products_on_either_side)
{
    const Bounded_matrix_2d a = exact(1, 2, 3, 4);
    const Bounded_matrix_2d b = exact(0, 1, 1, 0);
    Bounded_matrix_2d left = a;
    left.multiply_left(b); // b * a swaps the rows
    expect_values(left, 3, 4, 1, 2);
    Bounded_matrix_2d right = a;
    right.multiply_right(b); // a * b swaps the columns
    expect_values(right, 2, 1, 4, 3);
    Bounded_matrix_2d bounded { { 2, 0.5 }, { 0, 0 }, { 0, 0 }, { 1, 0 } };
    bounded.multiply_left(exact(3, 0, 0, 1));
    EXPECT_EQ(bounded.a00.value, 6);
    // The input bound grows to 3 * 0.5 = 1.5; the product 6 and the sum 6 + 0 then add one
    // rounding of 6 * eps each.
    EXPECT_EQ(bounded.a00.error, 1.5 + 6 * eps + 6 * eps);
}

TEST(Bounded_matrix_2d, eigen)
{
    Error_bounded_double vectors[2][2];
    Error_bounded_double roots[2];
    // A multiple of the identity: one double root, both candidates vanish.
    ASSERT_EQ(exact(3, 0, 0, 3).eigen(vectors, roots), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(roots[i].value, 3, 1e-12);
        EXPECT_EQ(vectors[i][0].value, 1);
        EXPECT_EQ(vectors[i][1].value, 0);
    }
    // Symmetric with distinct roots 1 and 3, eigenvectors along (1, -1) and (1, 1).
    ASSERT_EQ(exact(2, 1, 1, 2).eigen(vectors, roots), 2);
    EXPECT_NEAR(roots[0].value, 1, 1e-12);
    EXPECT_NEAR(roots[1].value, 3, 1e-12);
    EXPECT_NEAR(vectors[0][0].value + vectors[0][1].value, 0, 1e-12);
    EXPECT_NEAR(vectors[1][0].value - vectors[1][1].value, 0, 1e-12);
    // A zero vector would also pass the difference check above.
    EXPECT_NE(vectors[1][0].value, 0);
    // A rotation has no real eigenvalues.
    EXPECT_EQ(exact(0, -1, 1, 0).eigen(vectors, roots), 0);
    // The characteristic polynomial is x^2 + 1, with discriminant -4, so both entry points must
    // report no roots.
    EXPECT_EQ(exact(0, -1, 1, 0).eigenvalues(roots), 0);
}

} // namespace Bounded_matrix_2d_test
