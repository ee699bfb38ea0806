#pragma once

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// What the projecting steps read of a projected system's properties.
struct Projected_system_info
{
    // In the angular unit of the system's geographic system; 0 when the
    // projection gives no properties.
    double central_meridian = 0.0;
    // Bit 0: the north pole is an interior point of the map; bit 1: the
    // south pole. Such poles need the pole handling before and after
    // projecting.
    int special_poles = 0;
};

// Zeros for a reference that is not projected.
Projected_system_info projected_system_info(const Spatial_reference& spatial_reference);

// Metres to the reference's linear unit (1 for other systems).
double units_per_meter(const Spatial_reference& spatial_reference);

} // namespace Vexa_runtimecore::Geometry
