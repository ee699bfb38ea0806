/*
 * Gives length units a type of their own, adding nothing to Unit.
 */
#pragma once

#include "geometry/spatial_reference/Unit.h"

namespace Vexa_runtimecore::Geometry {

class Linear_unit : public Unit
{
};

} // namespace Vexa_runtimecore::Geometry
