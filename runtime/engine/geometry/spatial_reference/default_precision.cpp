/*
 * Builds the grid origin, scale and tolerances of a coordinate system, either from its domain and
 * unit sizes or, for a local system, from its unit alone. Both functions set the origin and the
 * units first and then call fit_to_grid, which works on those fields.
 */
#include "geometry/spatial_reference/default_precision.h"

#include "geometry/spatial_reference/PE_coord_sys_value.h"
#include "geometry/spatial_reference/PE_vertical_coord_sys_value.h"
#include "geometry/spatial_reference/Unit.h"

#include <limits>

namespace Vexa_runtimecore::Geometry {

Spatial_reference_precision default_precision(
    PE_coord_sys_value& value, PE_vertical_coord_sys_value* vertical, int mode)
{
    Spatial_reference_precision precision;
    precision.precision = mode;
    // Floating mode takes the lowest double as its origin and so never asks for the domain.
    if (mode == 2) {
        precision.falsex = std::numeric_limits<double>::lowest();
        precision.falsey = std::numeric_limits<double>::lowest();
    } else {
        Envelope_2D domain = value.get_domain();
        precision.falsex = domain.xmin;
        precision.falsey = domain.ymin;
    }
    double resolution = mode != 0 ? 1e-4 : 1e-3;
    // Type 1 is measured per degree, other types per metre: in mode 1 a metre system gets 1 / 1e-4
    // = 10000 units, a degree system 1e9.
    if (value.get_type() == 1)
        precision.xyunits = 1 / (value.get_units_per_degree() * (mode != 0 ? 1e-9 : 5.555555555555555e-7));
    else
        precision.xyunits = 1 / (value.get_units_per_meter() * resolution);
    precision.zunits = vertical != nullptr ? 1 / (vertical->get_units_per_meter() * resolution) : 10000;
    precision.munits = 10000;
    precision.fit_to_grid();
    precision.xy_tolerance = value.get_default_xy_tolerance();
    precision.z_tolerance = vertical != nullptr ? vertical->get_units_per_meter() * 0.001 : 0.001;
    precision.m_tolerance = 2.220446049250313e-14;
    return precision;
}

Spatial_reference_precision local_precision(const Unit& unit)
{
    double half_width = unit.get_unit_type() == Unit::angular ? 6.981317007977318 : 4503599627370495 * 1e-5;
    half_width /= unit.get_factor();
    Spatial_reference_precision precision;
    precision.falsex = -half_width;
    precision.falsey = -half_width;
    // For metres the half width is about 4.5e10, which gives 1e5 cells per metre and a tolerance
    // of 10 cells, 1e-4.
    precision.xyunits = 9007199254740990.0 / (2 * half_width);
    precision.precision = 1;
    precision.fit_to_grid();
    precision.xy_tolerance = 10 / precision.xyunits;
    return precision;
}

} // namespace Vexa_runtimecore::Geometry
