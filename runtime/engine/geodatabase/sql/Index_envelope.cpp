#include "geodatabase/sql/Index_envelope.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geodatabase {

void widen_envelope_for_float(Index_envelope& envelope)
{
    double error = 0;
    for (const double value : { envelope.min_x, envelope.min_y, envelope.max_x, envelope.max_y })
        error = std::max(error, std::fabs(value - static_cast<double>(static_cast<float>(value))));
    const double step = 2 * std::max(error, std::ldexp(1.0, -23));
    envelope.min_x -= step;
    envelope.min_y -= step;
    envelope.max_x += step;
    envelope.max_y += step;
}

} // namespace Vexa_runtimecore::Geodatabase
