#include "geometry/geodetic/ellipse_and_sector/create_local_azimuthal_equidistant.h"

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

constexpr int azimuthal_equidistant = 43032;
constexpr int metre = 9001;
constexpr int floating_precision = 2;

// Slots of the parameters in a projected system's parameter array.
constexpr int false_easting_slot = 0;
constexpr int false_northing_slot = 1;
constexpr int central_meridian_slot = 2;
constexpr int latitude_of_origin_slot = 6;

// Owns every engine object made for the system until the system takes
// them over, so that a failure at any step frees what was made.
struct Local_parts
{
    pe_geogcs* geogcs = nullptr;
    pe_projection* projection = nullptr;
    pe_unit* linunit = nullptr;
    pe_parameter* parameters[PE_PARM_MAX] = {};
    pe_projcs* projcs = nullptr;

    Local_parts() = default;
    Local_parts(const Local_parts&) = delete;
    Local_parts& operator=(const Local_parts&) = delete;
    ~Local_parts()
    {
        pe_projcs_free(projcs);
        for (pe_parameter* parameter : parameters)
            pe_parameter_free(parameter);
        pe_linunit_free(linunit);
        pe_projection_free(projection);
        pe_geogcs_free(geogcs);
    }

    // The parts now belong to the system.
    void handed_over()
    {
        geogcs = nullptr;
        projection = nullptr;
        linunit = nullptr;
        for (pe_parameter*& parameter : parameters)
            parameter = nullptr;
    }
};

pe_unit* metre_unit()
{
    if (!pe_code_valid_for_type(PE_TYPE_LINUNIT, metre))
        return nullptr;
    return static_cast<pe_unit*>(pe_factory_create_by_type(PE_TYPE_LINUNIT, metre, nullptr));
}

} // namespace

std::shared_ptr<Spatial_reference> create_local_azimuthal_equidistant(
    const std::shared_ptr<Spatial_reference>& gcs, const Point_2D& center)
{
    const pe_geogcs* base = geographic_system(*gcs);
    if (base == nullptr)
        throw_invalid_argument();
    Local_parts parts;
    parts.parameters[central_meridian_slot] = pe_parameter_new_errext("Central_Meridian", center.x, nullptr);
    parts.parameters[latitude_of_origin_slot] = pe_parameter_new_errext("Latitude_of_Origin", center.y, nullptr);
    parts.parameters[false_easting_slot] = pe_parameter_new_errext("False_Easting", 0.0, nullptr);
    parts.parameters[false_northing_slot] = pe_parameter_new_errext("False_Northing", 0.0, nullptr);
    parts.projection = static_cast<pe_projection*>(pe_factory_create_projection(azimuthal_equidistant));
    parts.linunit = metre_unit();
    parts.geogcs = pe_geogcs_clone(base);
    for (int slot : { false_easting_slot, false_northing_slot, central_meridian_slot, latitude_of_origin_slot }) {
        if (parts.parameters[slot] == nullptr)
            throw_bad_allocation();
    }
    if (parts.projection == nullptr || parts.linunit == nullptr || parts.geogcs == nullptr)
        throw_invalid_argument();
    // spelled as published; do not correct
    parts.projcs = pe_projcs_new_errext(
        "INTERNALAzimutalEquidistant", parts.geogcs, parts.projection, parts.parameters, parts.linunit, nullptr);
    if (parts.projcs == nullptr)
        throw_invalid_argument();
    parts.handed_over();
    return Spatial_reference_impl::create_from_pe(parts.projcs, nullptr, floating_precision, false);
}

} // namespace Vexa_runtimecore::Geometry
