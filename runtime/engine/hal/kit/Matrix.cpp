/*
 * Builds, multiplies, applies and inverts 3 × 3 transforms stored row by row in single precision.
 * The factories for translation, scale and rotation start from the identity and overwrite just the
 * entries they need. Products, point mapping and inverses are computed in double and rounded to
 * float at the end. Both concat methods go through operator*, which differs for them in operand
 * order alone.
 */
#include "hal/kit/Matrix.h"

#include <cmath>

namespace Vexa_runtimecore::Kit {

Matrix Matrix::translate(float dx, float dy)
{
    Matrix m;
    m.values_[trans_x] = dx;
    m.values_[trans_y] = dy;
    return m;
}

Matrix Matrix::scale(float sx, float sy)
{
    Matrix m;
    m.values_[scale_x] = sx;
    m.values_[scale_y] = sy;
    return m;
}

Matrix Matrix::rotate(float degrees)
{
    // Quarter turns are exact, so a rotated grid stays on pixel centres.
    const double radians = static_cast<double>(degrees) * M_PI / 180.0;
    float s = static_cast<float>(std::sin(radians));
    float c = static_cast<float>(std::cos(radians));
    // At 90 degrees the double cosine comes out near 6e-17 instead of 0, so both values are
    // rounded to -1, 0 or 1. Negative multiples such as -270 pass the test too.
    if (std::fmod(static_cast<double>(degrees), 90.0) == 0) {
        s = std::round(s);
        c = std::round(c);
    }
    Matrix m;
    m.values_[scale_x] = c;
    m.values_[skew_x] = -s;
    m.values_[skew_y] = s;
    m.values_[scale_y] = c;
    return m;
}

Matrix Matrix::from_values(const std::array<float, 9>& values)
{
    Matrix m;
    m.values_ = values;
    return m;
}

Matrix operator*(const Matrix& a, const Matrix& b)
{
    std::array<float, 9> r {};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Row of a times column of b: translate(10, 0) * scale(2, 2) takes x = 3 to 6, then to
            // 16.
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += static_cast<double>(a[static_cast<Matrix::Index>(row * 3 + k)])
                    * b[static_cast<Matrix::Index>(k * 3 + column)];
            r[static_cast<std::size_t>(row * 3 + column)] = static_cast<float>(sum);
        }
    return Matrix::from_values(r);
}

// The product is complete before it is assigned, so other may be this very matrix.
Matrix& Matrix::pre_concat(const Matrix& other)
{
    *this = *this * other;
    return *this;
}

Matrix& Matrix::post_concat(const Matrix& other)
{
    *this = other * *this;
    return *this;
}

Point Matrix::map_point(Point point) const
{
    const double x = point.x;
    const double y = point.y;
    double mx = values_[scale_x] * x + values_[skew_x] * y + values_[trans_x];
    double my = values_[skew_y] * x + values_[scale_y] * y + values_[trans_y];
    if (has_perspective()) {
        const double w = values_[persp_0] * x + values_[persp_1] * y + values_[persp_2];
        // With w at 0 the point has no finite image; the undivided coordinates are returned
        // instead of dividing by zero.
        if (w != 0) {
            mx /= w;
            my /= w;
        }
    }
    return { static_cast<float>(mx), static_cast<float>(my) };
}

bool Matrix::invert(Matrix& inverse) const
{
    // The adjugate over the determinant, in double precision.
    const double a = values_[0], b = values_[1], c = values_[2];
    const double d = values_[3], e = values_[4], f = values_[5];
    const double g = values_[6], h = values_[7], i = values_[8];
    const double cofactor_a = e * i - f * h;
    const double cofactor_b = f * g - d * i;
    const double cofactor_c = d * h - e * g;
    const double determinant = a * cofactor_a + b * cofactor_b + c * cofactor_c;
    // A NaN determinant compares unequal to 0, so the finite test is what rejects it.
    if (determinant == 0 || !std::isfinite(determinant))
        return false;
    const double s = 1 / determinant;
    // The cofactors stand transposed here. For scale(2, 4) the determinant is 8 and the diagonal
    // holds 4, 2 and 8, giving 0.5, 0.25 and 1.
    const std::array<double, 9> adjugate { cofactor_a, c * h - b * i, b * f - c * e, cofactor_b, a * i - c * g,
        c * d - a * f, cofactor_c, b * g - a * h, a * e - b * d };
    std::array<float, 9> r {};
    for (std::size_t k = 0; k < 9; ++k)
        r[k] = static_cast<float>(adjugate[k] * s);
    inverse = from_values(r);
    return true;
}

} // namespace Vexa_runtimecore::Kit
