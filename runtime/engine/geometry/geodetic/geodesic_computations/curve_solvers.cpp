/*
 * Maps a curve type to the function that solves it and gathers the ellipsoid and angular unit that
 * such a solver needs. Callers pair a solver with the frame of the same spatial reference, scaling
 * their coordinates by its radians_per_unit before the call.
 */
#include "geometry/geodetic/geodesic_computations/curve_solvers.h"

#include "projection/curves/geodesic.h"
#include "projection/curves/pe_great_elliptic.h"
#include "projection/curves/pe_loxodrome.h"
#include "projection/curves/pe_normal_section.h"

namespace Vexa_runtimecore::Geometry {

Inverse_solver inverse_solver_for(int curve_type)
{
    switch (curve_type) {
    case 1:
        return pe_loxodrome_inverse;
    case 2:
        return pe_great_elliptic_inverse;
    case 3:
        return pe_normal_section_inverse;
    // Type 4 is not told apart here and would yield the geodesic, so callers must deal with it
    // before asking for a solver.
    default:
        return geodesic_inverse;
    }
}

Direct_solver direct_solver_for(int curve_type)
{
    switch (curve_type) {
    case 1:
        return pe_loxodrome_direct;
    case 2:
        return pe_great_elliptic_direct;
    case 3:
        return pe_normal_section_direct;
    default:
        return geodesic_direct;
    }
}

Geodetic_frame geodetic_frame_of(const Spatial_reference& spatial_reference)
{
    const pe_geogcs* geogcs = geographic_system(spatial_reference);
    Geodetic_frame frame;
    frame.ellipsoid = ellipsoid_of(geogcs);
    frame.radians_per_unit = radians_per_unit(geogcs);
    return frame;
}

} // namespace Vexa_runtimecore::Geometry
