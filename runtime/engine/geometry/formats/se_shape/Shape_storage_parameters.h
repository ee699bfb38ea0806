#pragma once

namespace Vexa_runtimecore::Geometry {

// The integer grid of a geodatabase spatial column, named after the
// column's own fields: a stored integer n stands for n / units + false on its
// axis (xy, z or m).
struct Shape_storage_parameters
{
    double falsex = 0.0;
    double falsey = 0.0;
    double xyunits = 1.0;
    double falsez = 0.0;
    double zunits = 1.0;
    double falsem = 0.0;
    double munits = 1.0;
};

} // namespace Vexa_runtimecore::Geometry
