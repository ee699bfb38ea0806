/*
 * Tests a transformation against a tolerance before writing any output, then reads scale, angle
 * and offset off its terms.
 */
#include "cim_rasterizer/operators/decompose_similarity.h"

#include "geometry/math/math_constants.h"

#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

constexpr double similarity_tolerance = 1e-6;

} // namespace

bool decompose_similarity(
    const Geometry::Transformation_2D& t, double& scale, double& angle_degrees, Geometry::Point_2D& offset)
{
    const double sx = std::sqrt(t.xx * t.xx + t.yx * t.yx);
    const double sy = std::sqrt(t.yy * t.yy + t.yx * t.yx);
    if (!(std::abs(sy - sx) < similarity_tolerance))
        return false;
    if (!(std::abs(t.xx * t.xy + t.yx * t.yy) < similarity_tolerance))
        return false;
    scale = std::sqrt(sx * sy);
    const double alpha = std::atan2(-t.yx, t.xx);
    angle_degrees = alpha * 180 / Geometry::pi;
    // The translation is turned by the same alpha. With xx 0, yx 1 and translation (0, 5), alpha
    // is -90 degrees and the offset (5, 0).
    offset = { t.xd * std::cos(alpha) - t.yd * std::sin(alpha), t.xd * std::sin(alpha) + t.yd * std::cos(alpha) };
    return true;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
