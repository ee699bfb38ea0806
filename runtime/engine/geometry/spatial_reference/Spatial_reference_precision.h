#pragma once

namespace Vexa_runtimecore::Geometry {

// False origins, grid resolutions and tolerances of a spatial reference. The
// grid has 2^31 - 3 cells in low precision (0), 2^53 - 2 in high precision (1)
// and none when floating (2).
struct Spatial_reference_precision
{
    double falsex = 0;
    double falsey = 0;
    double xyunits = 1;
    double falsez = 0;
    double zunits = 1;
    double falsem = 0;
    double munits = 1;
    double xy_tolerance = 2.220446049250313e-14;
    double z_tolerance = 2.220446049250313e-14;
    double m_tolerance = 2.220446049250313e-14;
    int precision = 1;

    // kind 0 xy, 1 z, 2 m: at least ten grid cells except when floating; 0 for
    // any other kind.
    double get_tolerance(int kind) const;
    // Shrinks xyunits so that the whole grid from the false origin fits the
    // cell count despite the rounding of a large origin.
    void fit_to_grid();

    // Field by field with ==, so NaN fields never compare equal.
    bool operator==(const Spatial_reference_precision& other) const;
    bool operator!=(const Spatial_reference_precision& other) const { return !(*this == other); }
    // The same, NaN fields matching NaN: a projected system whose extent is
    // unknown has a NaN false origin.
    bool same_as(const Spatial_reference_precision& other) const;
};

// The comparisons geometry equality is made of.
bool equal_or_both_nan(double a, double b);
bool equal_within_tolerance(double a, double b, double tolerance);

} // namespace Vexa_runtimecore::Geometry
