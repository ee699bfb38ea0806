#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
}

namespace Vexa_runtimecore::Geocoding {

// What distance conversions need of a locator's spatial reference: its kind
// (0 unknown, 1 geographic, 2 projected), the factor of its horizontal unit
// (meters or radians per unit) and whether its coordinates are angles.
struct Unit_facts
{
    int kind = 0;
    double unit_factor = 0.017453292519943295;
    bool geographic = true;
};

// No reference, or one of unknown kind, counts as degrees.
Unit_facts get_unit_facts(const Geometry::Spatial_reference* spatial_reference);

} // namespace Vexa_runtimecore::Geocoding
