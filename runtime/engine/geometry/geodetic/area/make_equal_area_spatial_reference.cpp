#include "geometry/geodetic/area/make_equal_area_spatial_reference.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"
#include "geometry/spatial_reference/pe_object_helpers.h"
#include "projection/core/pe_object.h"
#include "projection/database/pe_code_ranges.h"
#include "projection/database/pe_factory.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_parameter.h"
#include "projection/objects/pe_projcs.h"
#include "projection/objects/pe_projection.h"
#include "projection/objects/pe_unit.h"

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr double pi = 3.141592653589793;
constexpr int lambert_azimuthal_equal_area = 43033;
constexpr int cylindrical_equal_area = 43034;
constexpr int metre = 9001;
constexpr int radian = 9101;
constexpr int floating_precision = 2;

// Slots of the parameters in a projected system's parameter array.
constexpr int false_easting_slot = 0;
constexpr int false_northing_slot = 1;
constexpr int central_meridian_slot = 2;
constexpr int standard_parallel_1_slot = 3;
constexpr int latitude_of_origin_slot = 6;

// Owns every engine object made for the system until the system takes them
// over, so that a failure at any step frees what was made.
struct Equal_area_parts
{
    pe_geogcs* geogcs = nullptr;
    pe_projection* projection = nullptr;
    pe_unit* linunit = nullptr;
    pe_parameter* parameters[PE_PARM_MAX] = {};
    pe_projcs* projcs = nullptr;

    Equal_area_parts() = default;
    Equal_area_parts(const Equal_area_parts&) = delete;
    Equal_area_parts& operator=(const Equal_area_parts&) = delete;
    ~Equal_area_parts()
    {
        pe_projcs_free(projcs);
        for (pe_parameter* parameter : parameters)
            pe_parameter_free(parameter);
        pe_linunit_free(linunit);
        pe_projection_free(projection);
        pe_geogcs_free(geogcs);
    }

    void handed_over()
    {
        geogcs = nullptr;
        projection = nullptr;
        linunit = nullptr;
        for (pe_parameter*& parameter : parameters)
            parameter = nullptr;
    }

    void set(int slot, const char* name, double value)
    {
        parameters[slot] = pe_parameter_new_errext(name, value, nullptr);
        if (parameters[slot] == nullptr)
            throw_bad_allocation();
    }
};

pe_unit* unit_by_code(int kind, int code)
{
    if (!pe_code_valid_for_type(kind, code))
        return nullptr;
    return static_cast<pe_unit*>(pe_factory_create_by_type(kind, code, nullptr));
}

} // namespace

std::shared_ptr<Spatial_reference> make_equal_area_spatial_reference(
    const std::shared_ptr<Spatial_reference>& gcs, const Envelope_2D& extent)
{
    const pe_geogcs* base = geographic_system(*gcs);
    if (base == nullptr)
        throw_invalid_argument();
    Equal_area_parts parts;
    parts.set(central_meridian_slot, "Central_Meridian", (extent.xmin + extent.xmax) / 2.0);
    parts.set(false_easting_slot, "False_Easting", 0.0);
    parts.set(false_northing_slot, "False_Northing", 0.0);
    const bool polar = extent.ymin > pi / 4.0 || extent.ymax < -pi / 4.0;
    if (polar) {
        const double pole = (extent.ymin + extent.ymax) / 2.0 >= 0.0 ? pi / 2.0 : -pi / 2.0;
        parts.set(latitude_of_origin_slot, "Latitude_of_Origin", pole);
    } else {
        parts.set(latitude_of_origin_slot, "Latitude_of_Origin", (extent.ymin + extent.ymax) / 2.0);
        parts.set(
            standard_parallel_1_slot, "Standard_Parallel_1", extent.ymin + 2.0 / 3.0 * (extent.ymax - extent.ymin));
    }
    parts.projection = static_cast<pe_projection*>(
        pe_factory_create_projection(polar ? lambert_azimuthal_equal_area : cylindrical_equal_area));
    parts.linunit = unit_by_code(PE_TYPE_LINUNIT, metre);
    parts.geogcs = pe_geogcs_clone(base);
    if (parts.projection == nullptr || parts.linunit == nullptr || parts.geogcs == nullptr)
        throw_invalid_argument();
    parts.projcs = pe_projcs_new_errext(
        "EqualAreaPCS", parts.geogcs, parts.projection, parts.parameters, parts.linunit, nullptr);
    if (parts.projcs == nullptr)
        throw_invalid_argument();
    parts.handed_over();
    return Spatial_reference_impl::create_from_pe(parts.projcs, nullptr, floating_precision, false);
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
    pe_angunit_free(unit);
    if (geogcs == nullptr)
        throw_bad_allocation();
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
