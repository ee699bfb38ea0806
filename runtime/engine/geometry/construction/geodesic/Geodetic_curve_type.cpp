/*
 * Maps a curve number to its inverse and direct solvers, handed out as a pair so that both follow
 * the same curve.
 */
#include "geometry/construction/geodesic/Geodetic_curve_type.h"

#include "projection/curves/geodesic.h"
#include "projection/curves/pe_great_elliptic.h"
#include "projection/curves/pe_loxodrome.h"
#include "projection/curves/pe_normal_section.h"

namespace Vexa_runtimecore::Geometry {

Geodetic_solvers geodetic_solvers(int curve_type)
{
    switch (curve_type) {
    case loxodrome:
        return { pe_loxodrome_inverse, pe_loxodrome_direct };
    case great_elliptic:
        return { pe_great_elliptic_inverse, pe_great_elliptic_direct };
    case normal_section:
        return { pe_normal_section_inverse, pe_normal_section_direct };
    // shape_preserving lands here too, so its distances and azimuths are those of the geodesic.
    default:
        return { geodesic_inverse, geodesic_direct };
    }
}

} // namespace Vexa_runtimecore::Geometry
