#include "labeling/engine/wrap_period.h"

#include <cmath>

namespace Vexa_runtimecore::Labeling {

double wrap_shift(double x, double width)
{
    if (!(width > 0) || !std::isfinite(x) || !std::isfinite(width))
        return 0;
    const double half = width * 0.5;
    // fmod is exact, so the remainder stays finite however large x / width is.
    double offset = std::fmod(x + half, width);
    if (offset < 0)
        offset += width;
    double wrapped = offset - half;
    // Rounding of x + half may leave the result on the open edge.
    if (wrapped >= half)
        wrapped -= width;
    else if (wrapped < -half)
        wrapped += width;
    return wrapped - x;
}

} // namespace Vexa_runtimecore::Labeling
