/*
 * Estimates how far an effect extends drawing, from numeric properties whose ids mean different
 * things for each kind.
 */
#include "cim_rasterizer/model/Geometric_effect.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

double Geometric_effect::extent_growth() const
{
    const auto p = [this](int id) { return get_double(id); };
    switch (type) {
    case arrow:
        return p(1) * 0.75;
    case buffer:
    case offset:
    case 23:
        return p(0);
    case 17:
        return p(2);
    case jog:
        return p(0) * 0.5;
    // With 3 for id 0 and -8 for id 1, move gives 8 and tapered_polygon gives 4.
    case move:
        return std::max(std::abs(p(1)), std::abs(p(0)));
    case 21:
    case 22:
    case wave:
        return p(1);
    case tapered_polygon:
        return std::max(std::abs(p(1)), std::abs(p(0))) * 0.5;
    default:
        return 0;
    }
}

} // namespace Vexa_runtimecore::Cim_rasterizer
