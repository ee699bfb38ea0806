#pragma once

#include "geometry/math/Error_bounded_double.h"
#include "geometry/math/Root_finder_function.h"

// Roots of functions on an interval and of polynomials with error-bounded
// coefficients. Ranges are [lo, hi]; results count the roots in the range.
namespace Vexa_runtimecore::Geometry {

// Brent's method on one derivative of f over [x0, x1]: 1 when a root was
// found, 0 when the bracket holds no sign change (root then is the end with
// the smaller value). Internal_error after 65 iterations.
int find_root_in_bracket(const Root_finder_function& f, int derivative, double x0, double x1, double rel_tol,
    double abs_tol, double& root, double& value);

// Every distinct root of f in [lo, hi], the roots of each derivative splitting
// the interval for the next lower one. Writes at most capacity roots in
// ascending order and returns how many there are.
int find_roots_in_interval(
    const Root_finder_function& f, double lo, double hi, int capacity, double* roots, double rel_tol, double abs_tol);

// -1 when every x may be a root.
int solve_linear(
    const Error_bounded_double& a1, const Error_bounded_double& a0, double lo, double hi, Error_bounded_double& root);
int solve_quadratic(const Error_bounded_double& a2, const Error_bounded_double& a1, const Error_bounded_double& a0,
    double lo, double hi, Error_bounded_double roots[2]);
int cubic_polynomial_solver(const Error_bounded_double& a3, const Error_bounded_double& a2,
    const Error_bounded_double& a1, const Error_bounded_double& a0, double lo, double hi,
    Error_bounded_double roots[4]);

// The single root of the cubic in [lo, hi] (ends in either order): true and
// root = {t, 0} when there is one, false (root untouched) when none,
// Internal_error "release assert" when there are more.
bool find_cubic_root_in_interval(
    double a3, double a2, double a1, double a0, Error_bounded_double& root, double lo, double hi);

} // namespace Vexa_runtimecore::Geometry
