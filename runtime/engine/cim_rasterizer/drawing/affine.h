#pragma once

#include "geometry/base/Transformation_2D.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// The drawing matrices, as products written the way the formulas read them:
// in times(a, b) the right-hand b applies first.
using Matrix = Geometry::Transformation_2D;

constexpr double radians_per_degree = 3.14159265358979323846 / 180.0;

Matrix times(const Matrix& a, const Matrix& b);
// Rotate(θ) = (cos θ, −sin θ, 0, sin θ, cos θ, 0), θ in radians.
Matrix rotation(double radians);
Matrix translation(double dx, double dy);
Matrix scaling(double sx, double sy);
// All six entries multiplied by c.
Matrix scaled(double c, const Matrix& m);
bool is_identity(const Matrix& m);

} // namespace Vexa_runtimecore::Cim_rasterizer
