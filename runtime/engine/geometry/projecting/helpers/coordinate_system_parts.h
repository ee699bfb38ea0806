#pragma once

#include <memory>

struct pe_geogcs;
struct pe_projcs;

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// What the folding and projecting helpers read of a spatial reference's
// engine objects, in one place: the geographic system under it, its
// projected system, the units and the ellipsoid.

// Null for a local system.
const pe_geogcs* geographic_system(const Spatial_reference& spatial_reference);
// Null unless the system is projected.
pe_projcs* projected_system(const Spatial_reference& spatial_reference);
// Radians per angular unit of the geographic system (1 without one).
double radians_per_unit(const pe_geogcs* geogcs);
// Angular units of the geographic system per degree.
double units_per_degree(const pe_geogcs* geogcs);
// The prime meridian of the geographic system in degrees.
double prime_meridian_degrees(const pe_geogcs* geogcs);

struct Ellipsoid
{
    double a = 1.0;
    double e2 = 0.0;
};

// Through the datum's spheroid: the axis 1 and e2 0 when either is missing.
Ellipsoid ellipsoid_of(const pe_geogcs* geogcs);

} // namespace Vexa_runtimecore::Geometry
