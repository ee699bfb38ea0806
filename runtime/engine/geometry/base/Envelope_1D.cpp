/*
 * Builds and grows a closed interval, the first number merged into an empty one becoming both of
 * its ends.
 */
#include "geometry/base/Envelope_1D.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Envelope_1D::Envelope_1D(double vmin_, double vmax_)
    : vmin(vmin_)
    , vmax(vmax_)
{
    if (vmin > vmax)
        std::swap(vmin, vmax);
    else if (!double_is_nan(vmin) && double_is_nan(vmax))
        vmin = vmax;
}

void Envelope_1D::merge(double v)
{
    if (is_empty()) {
        vmin = vmax = v;
        return;
    }
    // A NaN v fails both comparisons and changes nothing.
    if (v < vmin)
        vmin = v;
    else if (v > vmax)
        vmax = v;
}

void Envelope_1D::merge(const Envelope_1D& other)
{
    if (other.is_empty())
        return;
    merge(other.vmin);
    merge(other.vmax);
}

} // namespace Vexa_runtimecore::Geometry
