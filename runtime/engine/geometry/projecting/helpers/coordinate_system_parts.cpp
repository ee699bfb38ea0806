/*
 * Reads units, prime meridian and ellipsoid from the projection engine's objects behind a spatial
 * reference. The two lookups return pointers into objects that the caller does not own, and the
 * value functions take the geographic system so found, with a fallback for null.
 */
#include "geometry/projecting/helpers/coordinate_system_parts.h"

#include "geometry/math/math_constants.h"
#include "geometry/spatial_reference/PE_coord_sys_value.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"
#include "projection/objects/pe_datum.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_projcs.h"
#include "projection/objects/pe_spheroid.h"

namespace Vexa_runtimecore::Geometry {

namespace {

// The downcast is unchecked: the reference passed in has to be a Spatial_reference_impl. Null when
// it holds no coordinate system value.
const pe_object* engine_object(const Spatial_reference& spatial_reference)
{
    const auto& value = static_cast<const Spatial_reference_impl&>(spatial_reference).get_coord_sys_value();
    return value != nullptr ? value->get_pe_coordsys() : nullptr;
}

} // namespace

const pe_geogcs* geographic_system(const Spatial_reference& spatial_reference)
{
    const pe_object* object = engine_object(spatial_reference);
    // A null object goes straight into the type tests, which have to answer false for it.
    if (pe_object_is(object, PE_TYPE_GEOGCS))
        return static_cast<const pe_geogcs*>(object);
    // A projected system carries the geographic system it is built on, so both kinds lead to one.
    if (pe_object_is(object, PE_TYPE_PROJCS))
        return static_cast<const pe_projcs*>(object)->geogcs;
    return nullptr;
}

pe_projcs* projected_system(const Spatial_reference& spatial_reference)
{
    const pe_object* object = engine_object(spatial_reference);
    if (!pe_object_is(object, PE_TYPE_PROJCS))
        return nullptr;
    // The engine's point calls take the system mutably; they change nothing
    // a caller can see.
    return static_cast<pe_projcs*>(const_cast<pe_object*>(object));
}

double radians_per_unit(const pe_geogcs* geogcs)
{
    if (geogcs != nullptr && pe_object_is(geogcs->angunit, PE_TYPE_ANGUNIT))
        return geogcs->angunit->factor;
    return 1.0;
}

double units_per_degree(const pe_geogcs* geogcs)
{
    // With degrees the factor is pi / 180 and the result 1; with radians, or without a system, it
    // is pi / 180, about 0.01745.
    return pi / 180.0 / radians_per_unit(geogcs);
}

double prime_meridian_degrees(const pe_geogcs* geogcs)
{
    return geogcs != nullptr && geogcs->primem != nullptr ? geogcs->primem->longitude : 0.0;
}

Ellipsoid ellipsoid_of(const pe_geogcs* geogcs)
{
    const pe_spheroid* spheroid = pe_datum_spheroid(pe_geogcs_datum(geogcs));
    const double f = pe_spheroid_flattening(spheroid);
    // The squared eccentricity from the flattening, 2f - f * f: an f of 0.0033528 gives about
    // 0.0066944, and a sphere with f = 0 gives 0.
    return { pe_spheroid_axis(spheroid), (2.0 - f) * f };
}

} // namespace Vexa_runtimecore::Geometry
