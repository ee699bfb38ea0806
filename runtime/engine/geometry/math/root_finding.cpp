/*
 * Finds real roots within an interval, by bracketed search on a function object and by closed
 * formulas for linear and quadratic polynomials with error bounds. The cubic solver joins the two:
 * the quadratic solver finds its critical points, which split the interval into monotone pieces,
 * and the search handles one piece at a time. Polynomial solvers return the number of roots
 * written, in ascending order. A result of -1 means that the polynomial is zero within its bounds,
 * so that every point is a root.
 */
#include "geometry/math/root_finding.h"

#include "geometry/containers/Inline_array.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr double root_tolerance_2_50 = 8.881784197001252e-16; // 2^-50
// An absolute distance of ten times the spacing of doubles at 1; a root this close to the last one
// counts as the same.
constexpr double distinct_roots = 2.220446049250313e-15;
constexpr int max_brent_iterations = 65;

// A zero or a NaN on either side gives false, so callers must handle a root lying exactly on an
// end themselves.
bool opposite_signs(double a, double b)
{
    return (a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0);
}

// Horner's rule with the bound of its rounding only (the coefficients are
// taken as exact), highest power first.
template <int N>
Error_bounded_double horner(const double (&c)[N], double x)
{
    // For x^2 - 3x + 2 at x = 2 the steps are 1, then 2 - 3 = -1, then -2 + 2 = 0, with the
    // rounding of each step collected in the bound.
    const Error_bounded_double t { x, 0.0 };
    Error_bounded_double p { c[0], 0.0 };
    for (int i = 1; i < N; ++i)
        p = p * t + Error_bounded_double { c[i], 0.0 };
    return p;
}

bool root_vanishes(const Error_bounded_double& p)
{
    return std::fabs(p.value) <= p.error;
}

// Newton's method on a quadratic root; true and the polished root when it
// converged, false (root unchanged) when it gave up.
bool polish_quadratic_root(const Error_bounded_double& a2, const Error_bounded_double& a1,
    const Error_bounded_double& a0, Error_bounded_double& root)
{
    const double c[3] = { a2.value, a1.value, a0.value };
    double x = root.value;
    Error_bounded_double p = horner(c, x);
    for (int step = 1; step <= 100; ++step) {
        const Error_bounded_double d = Error_bounded_double { a1.value, 0.0 }
            + Error_bounded_double { 2.0 * x, 0.0 } * Error_bounded_double { a2.value, 0.0 };
        // The slope vanishes near a double root, where dividing by it would throw x far away.
        if (root_vanishes(d))
            return false;
        x -= p.value / d.value;
        p = horner(c, x);
        // An exact zero stops at once; a residual that is merely within rounding has to wait for
        // the fifth step, so that the root is refined further first.
        if (p.value == 0.0 || (step >= 5 && root_vanishes(p))) {
            const double ax = std::fabs(x);
            root = { x, ((a2.error * ax + a1.error) * ax) / std::fabs(d.value) + a0.error };
            return true;
        }
    }
    return false;
}

void check_quadratic_root(const Error_bounded_double& a2, const Error_bounded_double& a1,
    const Error_bounded_double& a0, Error_bounded_double& root)
{
    const double c[3] = { a2.value, a1.value, a0.value };
    // A root whose residual already vanishes keeps its propagated bound. The result of polishing
    // is ignored because a failed attempt leaves the root as it was.
    if (!root_vanishes(horner(c, root.value)))
        polish_quadratic_root(a2, a1, a0, root);
}

} // namespace

// Brent's method: interpolates while that converges fast enough and bisects otherwise. The root
// lies between b and c, whose values have opposite signs, and b is the end with the smaller
// residual. Returns 1 with the root, or 0 with the better end when the signs do not differ.
int find_root_in_bracket(const Root_finder_function& f, int derivative, double x0, double x1, double rel_tol,
    double abs_tol, double& root, double& value)
{
    const double f0 = f.evaluate(derivative, x0);
    const double f1 = f.evaluate(derivative, x1);
    const bool x0_smaller = std::fabs(f0) < std::fabs(f1);
    // An end where the function is exactly zero also arrives here and is returned as a root.
    if (!opposite_signs(f0, f1)) {
        root = x0_smaller ? x0 : x1;
        value = x0_smaller ? f0 : f1;
        return value == 0.0 ? 1 : 0;
    }
    double b = x0_smaller ? x0 : x1;
    double fb = x0_smaller ? f0 : f1;
    double c = x0_smaller ? x1 : x0;
    double fc = x0_smaller ? f1 : f0;
    double previous = c;
    double f_previous = fc;
    // This start value is not read: the first pass counts as following a bisection, and the end of
    // that pass overwrites it.
    double before_previous = std::numeric_limits<double>::max();
    bool bisected = true;
    for (int iteration = 1;; ++iteration) {
        if (iteration > max_brent_iterations)
            throw_internal_error();
        const double tolerance = std::fabs(b) * rel_tol + abs_tol;
        if (fb == 0.0 || std::fabs(c - b) <= tolerance) {
            root = b;
            value = fb;
            return 1;
        }
        double s;
        // Inverse quadratic interpolation divides by the differences of the three values, so they
        // must be distinct. On the first pass previous equals c, which selects the secant step.
        // For t^2 - 2 on [1, 2], b = 1 and c = 2 give s = 4/3.
        if (fb != fc && fb != f_previous && fc != f_previous) {
            s = b * fc * f_previous / ((fb - fc) * (fb - f_previous))
                + c * fb * f_previous / ((fc - fb) * (fc - f_previous))
                + previous * fb * fc / ((f_previous - fb) * (f_previous - fc));
        } else {
            s = b - (b - c) * fb / (fb - fc);
        }
        // Despite its name, this point lies three quarters of the way from b to c. An interpolated
        // s has to fall between b and it.
        const double quarter = (3.0 * c + b) / 4.0;
        const bool between = (s > std::min(quarter, b) && s < std::max(quarter, b));
        const double step = bisected ? std::fabs(b - previous) : std::fabs(previous - before_previous);
        // The move must also be under half of an earlier step; otherwise bisection takes over,
        // which keeps the bracket shrinking. In the t^2 - 2 example, 1/3 is below 1/2, so 4/3 is
        // accepted.
        if (between && std::fabs(s - b) < step / 2.0 && step >= tolerance) {
            bisected = false;
        } else {
            s = (b + c) / 2.0;
            bisected = true;
        }
        double fs = f.evaluate(derivative, s);
        if (fs == 0.0) {
            root = s;
            value = fs;
            return 1;
        }
        // Pull a far end in when the bracket shrinks from one side only.
        if (std::fabs(c - s) > 10.0 * std::fabs(s - b)) {
            // Tries a point three times as far from b as s. With b = 0, c = 1 and s = 0.05 it is
            // 0.15; if the sign differs from b's there, the bracket shrinks from 1 to 0.15 in one
            // extra evaluation.
            const double t = b + 3.0 * (s - b);
            const double ft = f.evaluate(derivative, t);
            if (opposite_signs(ft, fb)) {
                c = t;
                fc = ft;
            }
        } else if (std::fabs(s - b) > 10.0 * std::fabs(c - s)) {
            const double t = c - 3.0 * (c - s);
            const double ft = f.evaluate(derivative, t);
            if (opposite_signs(ft, fc)) {
                b = t;
                fb = ft;
            }
        }
        // The history has to be saved before b is replaced below.
        before_previous = previous;
        previous = b;
        f_previous = fb;
        // Keeps the half in which the sign changes: s replaces b if the root lies between s and c,
        // and c otherwise.
        if (opposite_signs(fc, fs)) {
            b = s;
            fb = fs;
        } else {
            c = s;
            fc = fs;
        }
        // Restores the rule that b has the smaller residual, which the tolerance test and the
        // returned root rely on.
        if (std::fabs(fc) < std::fabs(fb)) {
            std::swap(b, c);
            std::swap(fb, fc);
        }
    }
}

// Works down from the highest derivative level: the roots of one level split the interval for the
// level below, so that each piece is monotone and holds at most one root. The returned count can
// exceed capacity, though no more than capacity roots are written.
int find_roots_in_interval(
    const Root_finder_function& f, double lo, double hi, int capacity, double* roots, double rel_tol, double abs_tol)
{
    Inline_array<double, 16> points;
    points.push_back(lo);
    points.push_back(hi);
    int count = 0;
    double last_root = 0.0;
    for (int level = f.get_derivative_count() - 1; level >= 0; --level) {
        Inline_array<double, 16> next;
        next.push_back(points[0]);
        for (int i = 0; i + 1 < points.size(); ++i) {
            double a = points[i];
            double b = points[i + 1];
            if (a > b)
                std::swap(a, b);
            else if (!(a <= b))
                a = b = std::numeric_limits<double>::quiet_NaN();
            double root = 0.0;
            double value = 0.0;
            if (find_root_in_bracket(f, level, a, b, rel_tol, abs_tol, root, value) == 1) {
                // Neighbouring pieces share an end, so a root on it is found twice. For (t - 1)^2
                // searched with its derivative, both [0, 1] and [1, 2] report 1, and the second is
                // dropped.
                if (level == 0 && !(count > 0 && root - last_root <= distinct_roots)) {
                    if (count < capacity)
                        roots[count] = root;
                    ++count;
                    last_root = root;
                }
                // A root becomes a breakpoint only if it is clear of both neighbours by 2^-50,
                // which avoids pieces of almost no width.
                if (root > next[next.size() - 1] + root_tolerance_2_50 && root < b - root_tolerance_2_50)
                    next.push_back(root);
            }
            // Overwriting a nearly equal breakpoint, rather than adding b, keeps the original end
            // of the interval exact.
            if (std::fabs(b - next[next.size() - 1]) <= root_tolerance_2_50)
                next[next.size() - 1] = b;
            else
                next.push_back(b);
        }
        points.resize(0);
        points.append(next);
    }
    return count;
}

int solve_linear(
    const Error_bounded_double& a1, const Error_bounded_double& a0, double lo, double hi, Error_bounded_double& root)
{
    const double m = std::fabs(a1.value);
    // The slope cannot be told from zero, so the constant decides: also zero within its bound
    // means every x solves it (-1), otherwise none does (0).
    if (a1.error >= m)
        return a0.error >= std::fabs(a0.value) ? -1 : 0;
    const double x = -a0.value / a1.value;
    double e = (std::fabs(x) * a1.error + a0.error) / m;
    if (a1.error > 0.01 * m) {
        const double k = a1.error / m;
        e *= 1.0 + k * (1.0 + k);
    }
    root = { x, e + std::fabs(x) * epsilon };
    // root is written even when it misses the interval and 0 is returned.
    return ranges_meet(root, lo, hi) ? 1 : 0;
}

int solve_quadratic(const Error_bounded_double& a2, const Error_bounded_double& a1, const Error_bounded_double& a0,
    double lo, double hi, Error_bounded_double roots[2])
{
    // Only an exactly zero leading coefficient makes this linear, and the -1 of solve_linear is
    // then passed on.
    if (a2.value == 0.0)
        return solve_linear(a1, a0, lo, hi, roots[0]);
    const Error_bounded_double d = a1 * a1 - Error_bounded_double { 4.0, 0.0 } * a2 * a0;
    // A discriminant that is negative but within its bound goes on, and its square root becomes 0.
    if (-d.value > d.error)
        return 0;
    Error_bounded_double r = d;
    r.sqrt();
    // Giving r the sign of a1 makes a1 + r add magnitudes, so no digits cancel. For x^2 - 3x + 2,
    // r is -1 and q is 2, which gives the roots q / a2 = 2 and a0 / q = 1.
    if (a1.value < 0.0)
        r.value = -r.value;
    const Error_bounded_double q = (a1 + r) * Error_bounded_double { -0.5, 0.0 };
    int count = 0;
    roots[0] = q / a2;
    check_quadratic_root(a2, a1, a0, roots[0]);
    if (ranges_meet(roots[0], lo, hi))
        ++count;
    // A zero discriminant would give the same root again, and a zero q would be a divisor here.
    if (d.value != 0.0 && q.value != 0.0) {
        // If the first root missed the interval, count is still 0 and this one takes its place.
        roots[count] = a0 / q;
        check_quadratic_root(a2, a1, a0, roots[count]);
        if (ranges_meet(roots[count], lo, hi))
            ++count;
    }
    if (count == 2 && roots[1].value < roots[0].value)
        std::swap(roots[0], roots[1]);
    return count;
}

// Expects the cubic to be monotone on the interval. Two simple roots inside would leave equal
// signs at the ends and be reported as none.
bool find_cubic_root_in_interval(
    double a3, double a2, double a1, double a0, Error_bounded_double& root, double lo, double hi)
{
    if (!(lo <= hi)) {
        if (lo > hi)
            std::swap(lo, hi);
        else
            lo = hi = std::numeric_limits<double>::quiet_NaN();
    }
    const Cubic_root_finder_function f(a3, a2, a1, a0);
    double found[10];
    const int count = find_roots_in_interval(
        f, lo, hi, 10, found, (std::fabs(lo) + std::fabs(hi)) * root_tolerance_2_50, root_tolerance_2_50);
    if (count == 0)
        return false;
    // The cubic function object offers one derivative level, so the search looks at a single
    // bracket and finds at most one root.
    if (count > 1)
        throw_internal_error("release assert");
    root = { found[0], 0.0 };
    return true;
}

int cubic_polynomial_solver(const Error_bounded_double& a3, const Error_bounded_double& a2,
    const Error_bounded_double& a1, const Error_bounded_double& a0, double lo, double hi, Error_bounded_double roots[4])
{
    const double c[4] = { a3.value, a2.value, a1.value, a0.value };
    // The derivative 3 a3 x^2 + 2 a2 x + a1, highest power first as horner expects.
    const double dc[3] = { 3.0 * a3.value, 2.0 * a2.value, a1.value };

    // A triple root sits at the inflection point, where p and p' both vanish;
    // p alone vanishing there is the symmetric three-root case.
    const Error_bounded_double inflection
        = Error_bounded_double { 0.0, 0.0 } - a2 / (Error_bounded_double { 3.0, 0.0 } * a3);
    // For (x - 1)^3 the inflection is 3 / 3 = 1, and both polynomials vanish there. With a zero a3
    // the quotient has a NaN end, so ranges_meet fails and the lower-degree path below is taken.
    if (ranges_meet(inflection, lo, hi) && root_vanishes(horner(c, inflection.value))
        && root_vanishes(horner(dc, inflection.value))) {
        roots[0] = { inflection.value, 0.0 };
        return 1;
    }

    Error_bounded_double critical[2];
    const int critical_count = solve_quadratic(
        Error_bounded_double { 3.0, 0.0 } * a3, Error_bounded_double { 2.0, 0.0 } * a2, a1, lo, hi, critical);
    // The derivative is zero within its bounds, which leaves only the constant a0 to decide
    // between every point and none.
    if (critical_count < 0)
        return a0.error >= std::fabs(a0.value) ? -1 : 0;

    for (int i = 0; i < critical_count; ++i) {
        const double x = critical[i].value;
        if (!root_vanishes(horner(c, x)))
            continue;
        // A critical point where the cubic vanishes is a double root x, and the roots sum to -a2 /
        // a3. For x^3 - 6x^2 + 9x - 4, x = 1 is double and the third root is -2 + 6 = 4.
        const Error_bounded_double third = Error_bounded_double { -2.0 * x, 0.0 } - a2 / a3;
        int written = 0;
        if (x >= lo && x <= hi)
            roots[written++] = { x, 0.0 };
        if (ranges_meet(third, lo, hi))
            roots[written++] = third;
        if (written == 2 && roots[1].value < roots[0].value)
            std::swap(roots[0], roots[1]);
        return written;
    }

    // Holds the two ends and at most two critical points strictly between them. For x^3 - x on
    // [-2, 2] these are -2, -0.577, 0.577 and 2, and the three pieces yield -1, 0 and 1.
    double breakpoints[4];
    int breakpoint_count = 0;
    breakpoints[breakpoint_count++] = lo;
    for (int i = 0; i < critical_count; ++i)
        if (critical[i].value > lo && critical[i].value < hi)
            breakpoints[breakpoint_count++] = critical[i].value;
    breakpoints[breakpoint_count++] = hi;
    if (breakpoint_count == 4 && breakpoints[2] < breakpoints[1])
        std::swap(breakpoints[1], breakpoints[2]);

    int written = 0;
    for (int i = 1; i < breakpoint_count; ++i) {
        Error_bounded_double root;
        if (!find_cubic_root_in_interval(
                a3.value, a2.value, a1.value, a0.value, root, breakpoints[i - 1], breakpoints[i]))
            continue;
        // A root on a shared breakpoint is found from both sides. The searched roots carry the
        // error 0, so only an identical value is dropped.
        bool known = false;
        for (int j = 0; j < written; ++j)
            known = known || std::fabs(roots[j].value - root.value) <= roots[j].error + root.error;
        if (known)
            continue;
        if (written == 4)
            throw_internal_error("cubic_polynomial_solver_too_many_roots");
        roots[written++] = root;
    }
    return written;
}

} // namespace Vexa_runtimecore::Geometry
