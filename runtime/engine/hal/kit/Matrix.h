#pragma once

#include "hal/kit/Point.h"

#include <array>

namespace Vexa_runtimecore::Kit {

// A 3 × 3 matrix in single precision acting on column vectors (x, y, 1):
//   | scale_x  skew_x   trans_x |
//   | skew_y   scale_y  trans_y |
//   | persp_0  persp_1  persp_2 |
// Affine unless the last row differs from (0, 0, 1).
class Matrix
{
public:
    enum Index { scale_x, skew_x, trans_x, skew_y, scale_y, trans_y, persp_0, persp_1, persp_2 };

    Matrix() = default; // identity

    static Matrix identity() { return {}; }
    static Matrix translate(float dx, float dy);
    static Matrix scale(float sx, float sy);
    static Matrix rotate(float degrees);
    static Matrix from_values(const std::array<float, 9>& values);

    float operator[](Index index) const { return values_[index]; }
    void set(Index index, float value) { values_[index] = value; }

    // this = this × other: other acts first on points.
    Matrix& pre_concat(const Matrix& other);
    // this = other × this: other acts after this.
    Matrix& post_concat(const Matrix& other);

    Point map_point(Point point) const;
    Point map_point(float x, float y) const { return map_point(Point { x, y }); }

    // False (and `inverse` untouched) when the matrix is singular.
    bool invert(Matrix& inverse) const;

    bool is_identity() const { return *this == Matrix(); }
    bool has_perspective() const { return values_[persp_0] != 0 || values_[persp_1] != 0 || values_[persp_2] != 1; }

    friend bool operator==(const Matrix& a, const Matrix& b) { return a.values_ == b.values_; }
    friend bool operator!=(const Matrix& a, const Matrix& b) { return !(a == b); }

private:
    std::array<float, 9> values_ { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
};

// a × b (b acts first).
Matrix operator*(const Matrix& a, const Matrix& b);

} // namespace Vexa_runtimecore::Kit
