/*
 * Exercises the bracketing root finder, the interval search built on derivatives, and the
 * closed-form polynomial solvers. Test functions reach the finders through a small adapter that
 * forwards the derivative order and parameter to a lambda. The solvers take coefficients with
 * error bounds, from the highest power down, and return a root count, or -1 when the polynomial
 * vanishes identically. Outputs are arguments, so several tests check what is written when nothing
 * is found.
 */
#include "common/errors/Common_exceptions.h"
#include "geometry/math/root_finding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace root_finding_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Geometry;

class Lambda_function : public Root_finder_function
{
public:
    // The count includes the function itself: the cubic below passes 3 and answers orders 0, 1 and
    // 2, while a function with values only passes 1.
    Lambda_function(int derivatives, std::function<double(int, double)> f)
        : derivatives_(derivatives)
        , f_(std::move(f))
    { }
    int get_derivative_count() const override { return derivatives_; }
    double evaluate(int derivative, double t) const override { return f_(derivative, t); }

private:
    int derivatives_;
    std::function<double(int, double)> f_;
};

// Wraps a coefficient with a zero error bound, so that the solver may take it at face value.
Error_bounded_double exact(double v)
{
    return { v, 0.0 };
}

TEST(find_root_in_bracket, brackets_and_ends)
{
    const Lambda_function line(1, [](int, double t) { return t - 0.3; });
    double root = 0;
    double value = 0;
    EXPECT_EQ(find_root_in_bracket(line, 0, 0.0, 1.0, 0.0, 1e-15, root, value), 1);
    EXPECT_NEAR(root, 0.3, 1e-15);
    // Both ends are positive, 0.2 and 0.7, so there is no sign change and the result is 0. The
    // outputs are written all the same, here with the lower end and its value.
    EXPECT_EQ(find_root_in_bracket(line, 0, 0.5, 1.0, 0.0, 1e-15, root, value), 0);
    EXPECT_EQ(root, 0.5);
    EXPECT_DOUBLE_EQ(value, 0.2);

    for (double sign : { 1.0, -1.0 }) {
        int calls = 0;
        const Lambda_function end_zero(1, [&](int, double t) {
            ++calls;
            return t == 2.0 ? 0.0 : sign;
        });
        EXPECT_EQ(find_root_in_bracket(end_zero, 0, 1.0, 2.0, 0.0, 0.0, root, value), 1);
        EXPECT_EQ(root, 2.0);
        // One evaluation per end: an exact zero at an end must be accepted before any iteration,
        // whichever sign the other end has.
        EXPECT_EQ(calls, 2);
    }
}

TEST(find_root_in_bracket, the_66th_iteration_is_an_internal_error)
{
    // A jump no tolerance can close.
    const Lambda_function step(1, [](int, double t) { return t < 0.3 ? -1.0 : 1.0; });
    double root = 0;
    double value = 0;
    // A plain try block lets the message be checked too; ADD_FAILURE catches the case where the
    // call returns normally.
    try {
        find_root_in_bracket(step, 0, 0.0, 1.0, 0.0, 0.0, root, value);
        ADD_FAILURE() << "no throw";
    } catch (const Common::Internal_error_exception& e) {
        EXPECT_TRUE(e.message().empty());
    }
}

TEST(find_roots_in_interval, derivatives_split_the_interval)
{
    // (t - 0.1)(t - 0.5)(t - 0.9) = t^3 - 1.5 t^2 + 0.59 t - 0.045
    const Lambda_function cubic(3, [](int d, double t) {
        switch (d) {
        case 0:
            return ((t - 1.5) * t + 0.59) * t - 0.045;
        case 1:
            return (3.0 * t - 3.0) * t + 0.59;
        default:
            return 6.0 * t - 3.0;
        }
    });
    double roots[3] = {};
    // The end values are -0.045 and 0.045, a single sign change, which alone would reveal one
    // root. The turning points near 0.269 and 0.731 cut the interval into three pieces with one
    // root each.
    ASSERT_EQ(find_roots_in_interval(cubic, 0.0, 1.0, 3, roots, 0.0, 1e-15), 3);
    EXPECT_NEAR(roots[0], 0.1, 1e-14);
    EXPECT_NEAR(roots[1], 0.5, 1e-14);
    EXPECT_NEAR(roots[2], 0.9, 1e-14);
    double two[3] = { -1, -1, -1 };
    // The return value counts the roots found, not those stored: with room for 2 it is still 3,
    // and the third slot keeps its -1.
    EXPECT_EQ(find_roots_in_interval(cubic, 0.0, 1.0, 2, two, 0.0, 1e-15), 3);
    EXPECT_NEAR(two[1], 0.5, 1e-14);
    EXPECT_EQ(two[2], -1);

    const Cubic_root_finder_function plain(1.0, -1.5, 0.59, -0.045);
    // The same cubic built from its coefficients yields at most one root over the whole interval,
    // so callers cannot expect the split from this class.
    EXPECT_LE(find_roots_in_interval(plain, 0.0, 1.0, 3, roots, 0.0, 1e-15), 1);
}

TEST(polynomial_solvers, linear_and_quadratic_table)
{
    struct Case
    {
        const char* name;
        double a2, a1, a0, lo, hi;
        int count;
        std::vector<double> roots;
    };
    const Case cases[] = {
        { "double root", 1, -2, 1, 0, 2, 1, { 1 } },
        { "no real root", 1, 0, 1, -10, 10, 0, {} },
        { "linear", 0, 2, -1, 0, 1, 1, { 0.5 } },
        { "one in range", 1, -5, 6, 2.5, 10, 1, { 3 } },
        { "two ascending", 1, -5, 6, 0, 10, 2, { 2, 3 } },
        { "negative linear term", -2, 0, 8, -5, 5, 2, { -2, 2 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Error_bounded_double roots[2];
        // A wrong count must end the test here, since the loop below reads that many entries of
        // both root lists. A double root counts once.
        ASSERT_EQ(solve_quadratic(exact(c.a2), exact(c.a1), exact(c.a0), c.lo, c.hi, roots), c.count);
        for (int i = 0; i < c.count; ++i)
            EXPECT_NEAR(roots[i].value, c.roots[std::size_t(i)], 1e-15);
    }
    Error_bounded_double root;
    // Zero slope and zero constant make each t a solution, reported as -1; a zero slope with
    // constant 1 has none and gives 0.
    EXPECT_EQ(solve_linear(exact(0), exact(0), 0, 1, root), -1);
    EXPECT_EQ(solve_linear(exact(0), exact(1), 0, 1, root), 0);
    EXPECT_EQ(solve_linear(exact(2), exact(-4), 0, 1, root), 0);
    EXPECT_EQ(root.value, 2.0); // written though outside the range
    // The error bound is as large as the slope, so the slope may be zero. The nominal root, -1000,
    // is outside the range as well.
    EXPECT_EQ(solve_linear({ 1e-3, 1e-3 }, exact(1), 0, 1, root), 0);
}

TEST(polynomial_solvers, cubic_table)
{
    struct Case
    {
        const char* name;
        double a3, a2, a1, a0, lo, hi;
        int count;
        std::vector<double> roots;
    };
    const Case cases[] = {
        { "triple root", 1, -3, 3, -1, 0, 2, 1, { 1 } },
        { "double and single", 1, -5, 7, -3, 0, 4, 2, { 1, 3 } },
        // The inflection point 2 is a root but no triple root.
        { "symmetric three roots", 1, -6, 11, -6, 0, 4, 3, { 1, 2, 3 } },
        { "three roots inside", 1, -1.5, 0.59, -0.045, 0, 1, 3, { 0.1, 0.5, 0.9 } },
        { "part of the range", 1, -6, 11, -6, 1.5, 4, 2, { 2, 3 } },
        { "single real root", 1, 0, 1, -2, -5, 5, 1, { 1 } },
        { "none in range", 1, -6, 11, -6, 5, 8, 0, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Error_bounded_double roots[4];
        // Distinct roots are counted: (t - 1)^2 (t - 3) gives 2, not 3.
        ASSERT_EQ(
            cubic_polynomial_solver(exact(c.a3), exact(c.a2), exact(c.a1), exact(c.a0), c.lo, c.hi, roots), c.count);
        for (int i = 0; i < c.count; ++i)
            EXPECT_NEAR(roots[i].value, c.roots[std::size_t(i)], 1e-12);
    }
    Error_bounded_double roots[4];
    EXPECT_EQ(cubic_polynomial_solver(exact(0), exact(0), exact(0), exact(0), 0, 1, roots), -1);
}

TEST(polynomial_solvers, cubic_root_in_an_interval)
{
    // The -7 values are markers that show whether the call wrote the value and the error.
    Error_bounded_double forward { -7, -7 };
    ASSERT_TRUE(find_cubic_root_in_interval(1, -6, 11, -6, forward, 2.5, 3.5));
    Error_bounded_double reversed { -7, -7 };
    ASSERT_TRUE(find_cubic_root_in_interval(1, -6, 11, -6, reversed, 3.5, 2.5));
    EXPECT_NEAR(forward.value, 3.0, 1e-14);
    // Swapped limits must give the identical double, not merely a close one.
    EXPECT_EQ(forward.value, reversed.value);
    EXPECT_EQ(forward.error, 0.0);

    Error_bounded_double untouched { -7, -7 };
    // The cubic is 6 at t = 4 and 24 at t = 5, and a miss must leave both output fields alone.
    EXPECT_FALSE(find_cubic_root_in_interval(1, -6, 11, -6, untouched, 4, 5));
    EXPECT_EQ(untouched.value, -7);
    EXPECT_EQ(untouched.error, -7);
}

} // namespace root_finding_test
