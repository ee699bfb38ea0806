#pragma once

#include "geometry/math/Error_bounded_double.h"

namespace Vexa_runtimecore::Geometry {

// A 2x2 matrix whose every element carries an absolute error bound, stored
// column by column. Transforming an elliptic arc multiplies its axis matrix by
// the map and reads the new axes from eigenvalues and eigenvectors; the bounds
// tell a zero or two coinciding eigenvalues (a circle stays a circle) apart
// from rounding.
struct Bounded_matrix_2d
{
    Error_bounded_double a00;
    Error_bounded_double a10;
    Error_bounded_double a01;
    Error_bounded_double a11;

    // this := other * this.
    void multiply_left(const Bounded_matrix_2d& other);
    // this := this * other.
    void multiply_right(const Bounded_matrix_2d& other);
    // this := the transpose of its inverse.
    void invert_transpose();
    // The real roots (0 to 2) of the characteristic polynomial, ascending.
    int eigenvalues(Error_bounded_double roots[2]) const;
    // 0, or 2 pairs of a root and its eigenvector (vectors[i][0] x, [1] y);
    // a double root is given twice.
    int eigen(Error_bounded_double vectors[2][2], Error_bounded_double roots[2]) const;
};

} // namespace Vexa_runtimecore::Geometry
