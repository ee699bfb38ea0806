#pragma once

#include "geometry/spatial_reference/Spatial_reference_precision.h"

namespace Vexa_runtimecore::Geometry {

class PE_coord_sys_value;
class PE_vertical_coord_sys_value;
class Unit;

// The precision a new spatial reference gets: mode 0 low, 1 high, 2 floating;
// resolutions of 1e-9 degree or 0.1 mm in high precision.
Spatial_reference_precision default_precision(
    PE_coord_sys_value& value, PE_vertical_coord_sys_value* vertical, int mode);
// A local system: a high-precision grid of 2^53 - 2 cells centred on zero,
// about 4.5e10 metres or 400 degrees wide.
Spatial_reference_precision local_precision(const Unit& unit);

} // namespace Vexa_runtimecore::Geometry
