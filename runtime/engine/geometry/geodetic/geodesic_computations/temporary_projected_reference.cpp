/*
 * Builds a projected spatial reference from a geographic one, a projection code and a list of
 * parameters. The engine objects are gathered in a Projected_parts, which frees them if any step
 * throws, and are released from it once the projected system has taken them. The finished system
 * is then wrapped as a Spatial_reference.
 */
#include "geometry/geodetic/geodesic_computations/temporary_projected_reference.h"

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

constexpr int metre = 9001;

// Owns every engine object made for the system until the system takes them
// over, so that a failure at any step frees what was made.
struct Projected_parts
{
    pe_geogcs* geogcs = nullptr;
    pe_projection* projection = nullptr;
    pe_unit* linunit = nullptr;
    pe_parameter* parameters[PE_PARM_MAX] = {};
    pe_projcs* projcs = nullptr;

    Projected_parts() = default;
    Projected_parts(const Projected_parts&) = delete;
    Projected_parts& operator=(const Projected_parts&) = delete;
    ~Projected_parts()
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

} // namespace

pe_unit* unit_by_code(int kind, int code)
{
    // The code is checked against the kind before the factory is asked. The kind must be a unit
    // kind, because the result is cast to pe_unit without a further check.
    if (!pe_code_valid_for_type(kind, code))
        return nullptr;
    return static_cast<pe_unit*>(pe_factory_create_by_type(kind, code, nullptr));
}

std::shared_ptr<Spatial_reference> make_temporary_projected_reference(const std::shared_ptr<Spatial_reference>& gcs,
    const char* name, int projection_code, std::initializer_list<Projection_parameter> parameters,
    Temporary_reference_precision precision)
{
    const pe_geogcs* base = geographic_system(*gcs);
    if (base == nullptr)
        throw_invalid_argument();
    Projected_parts parts;
    for (const Projection_parameter& parameter : parameters) {
        // The slot, not the position in the list, decides where a parameter goes, and slots not
        // named stay null. Each slot may be named only once, as a second entry would replace the
        // pointer to the first.
        parts.parameters[parameter.slot] = pe_parameter_new_errext(parameter.name, parameter.value, nullptr);
        if (parts.parameters[parameter.slot] == nullptr)
            throw_bad_allocation();
    }
    parts.projection = static_cast<pe_projection*>(pe_factory_create_projection(projection_code));
    parts.linunit = unit_by_code(PE_TYPE_LINUNIT, metre);
    // The new system takes ownership of its geographic part, so it gets a copy and the one
    // belonging to gcs is left alone.
    parts.geogcs = pe_geogcs_clone(base);
    // The three results can be tested together because parts already holds whichever of them were
    // made and frees them when this throws.
    if (parts.projection == nullptr || parts.linunit == nullptr || parts.geogcs == nullptr)
        throw_invalid_argument();
    parts.projcs = pe_projcs_new_errext(name, parts.geogcs, parts.projection, parts.parameters, parts.linunit, nullptr);
    if (parts.projcs == nullptr)
        throw_invalid_argument();
    parts.handed_over();
    return Spatial_reference_impl::create_from_pe(parts.projcs, nullptr, precision, false);
}

} // namespace Vexa_runtimecore::Geometry
