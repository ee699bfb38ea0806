/*
 * Picks and builds an equal-area projection fitted to an extent, and supplies the radian-based
 * geographic system it rests on. The extent's bounds are compared with pi / 4 and handed on as
 * projection parameters without any conversion, so the geographic system has to be in radians
 * beforehand; make_radian_geographic_reference produces such a system.
 */
#include "geometry/geodetic/area/make_equal_area_spatial_reference.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/geodetic/geodesic_computations/temporary_projected_reference.h"
#include "geometry/math/math_constants.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"
#include "geometry/spatial_reference/pe_object_helpers.h"
#include "projection/core/pe_object.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_unit.h"

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int lambert_azimuthal_equal_area_code = 43033;
constexpr int cylindrical_equal_area_code = 43034;
constexpr int radian = 9101;

} // namespace

std::shared_ptr<Spatial_reference> make_equal_area_spatial_reference(
    const std::shared_ptr<Spatial_reference>& gcs, const Envelope_2D& extent)
{
    const double middle_x = (extent.xmin + extent.xmax) / 2.0;
    const double middle_y = (extent.ymin + extent.ymax) / 2.0;
    // Tests the edge nearest the equator, strictly: an extent from 40 to 80 degrees, or one that
    // starts exactly at 45, takes the cylindrical branch. Inside this branch the sign of middle_y
    // only picks the pole.
    if (extent.ymin > pi / 4.0 || extent.ymax < -pi / 4.0) {
        return make_temporary_projected_reference(gcs, "EqualAreaPCS", lambert_azimuthal_equal_area_code,
            { { central_meridian_slot, "Central_Meridian", middle_x }, { false_easting_slot, "False_Easting", 0.0 },
                { false_northing_slot, "False_Northing", 0.0 },
                { latitude_of_origin_slot, "Latitude_of_Origin", middle_y >= 0.0 ? pi / 2.0 : -pi / 2.0 } },
            floating_precision);
    }
    // For ymin 0.3 and ymax 0.6 the standard parallel is 0.3 + 2/3 * 0.3 = 0.5, while the latitude
    // of origin is the middle, 0.45.
    return make_temporary_projected_reference(gcs, "EqualAreaPCS", cylindrical_equal_area_code,
        { { central_meridian_slot, "Central_Meridian", middle_x }, { false_easting_slot, "False_Easting", 0.0 },
            { false_northing_slot, "False_Northing", 0.0 }, { latitude_of_origin_slot, "Latitude_of_Origin", middle_y },
            { standard_parallel_1_slot, "Standard_Parallel_1",
                extent.ymin + 2.0 / 3.0 * (extent.ymax - extent.ymin) } },
        floating_precision);
}

std::shared_ptr<Spatial_reference> make_radian_geographic_reference(const Spatial_reference& spatial_reference)
{
    const pe_geogcs* base = geographic_system(spatial_reference);
    if (base == nullptr)
        throw_invalid_argument();
    pe_unit* unit = unit_by_code(PE_TYPE_ANGUNIT, radian);
    if (unit == nullptr)
        throw_invalid_argument();
    pe_geogcs* geogcs = pe_geogcs_clone_with_unit(base, unit);
    // Freed before the null check, so that the throw below cannot leak the unit.
    pe_angunit_free(unit);
    if (geogcs == nullptr)
        throw_bad_allocation();
    // The clone is held by a raw pointer, so both the normal return and an exception have to free
    // it.
    try {
        auto result = Spatial_reference_impl::create_from_pe(geogcs, nullptr, floating_precision, false);
        pe_geogcs_free(geogcs);
        return result;
    } catch (...) {
        pe_geogcs_free(geogcs);
        throw;
    }
}

} // namespace Vexa_runtimecore::Geometry
