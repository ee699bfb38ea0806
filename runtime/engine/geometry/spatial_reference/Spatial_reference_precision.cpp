/*
 * Derives effective tolerances from the stored ones, adjusts the xy resolution to the cell count
 * of the precision mode, and compares two sets of these values. Everything works on the plain
 * fields of the struct, and fit_to_grid is the one method here that changes them, through xyunits.
 * get_tolerance reads the units as they are at the call, so after a fit that lowered xyunits it
 * may return a larger xy tolerance.
 */
#include "geometry/spatial_reference/Spatial_reference_precision.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr double high_precision_cells = 9007199254740990.0;
constexpr double low_precision_cells = 2147483645.0;

} // namespace

double Spatial_reference_precision::get_tolerance(int kind) const
{
    double stored;
    double units;
    switch (kind) {
    case 0:
        stored = xy_tolerance;
        units = xyunits;
        break;
    case 1:
        stored = z_tolerance;
        units = zunits;
        break;
    case 2:
        stored = m_tolerance;
        units = munits;
        break;
    default:
        return 0;
    }
    if (precision == 2)
        return stored;
    // A cell is 1 / units wide, so the floor is ten cells: with units of 1000 it is 0.01, and a
    // stored 0.001 comes back as 0.01.
    return std::max(stored, 10.0 / units);
}

void Spatial_reference_precision::fit_to_grid()
{
    if (precision == 2)
        return;
    double cells = precision == 1 ? high_precision_cells : low_precision_cells;
    // Adding the origin and taking it away again looks redundant, but it yields the span that
    // survives rounding at that magnitude. With falsex 1e17, xyunits 1 and low precision, doubles
    // lie 16 apart, so 2147483645 becomes 2147483648 and xyunits drops to about 0.9999999986.
    double span = (falsex + cells / xyunits) - falsex;
    if (std::trunc(span * xyunits) > cells)
        xyunits = cells / span;
    // The y axis starts from the xyunits the x axis may just have lowered, since both share one
    // resolution.
    span = (falsey + cells / xyunits) - falsey;
    if (std::trunc(span * xyunits) > cells)
        xyunits = cells / span;
}

bool Spatial_reference_precision::operator==(const Spatial_reference_precision& other) const
{
    return falsex == other.falsex && falsey == other.falsey && xyunits == other.xyunits && falsez == other.falsez
        && zunits == other.zunits && falsem == other.falsem && munits == other.munits
        && xy_tolerance == other.xy_tolerance && z_tolerance == other.z_tolerance && m_tolerance == other.m_tolerance
        && precision == other.precision;
}

bool Spatial_reference_precision::same_as(const Spatial_reference_precision& other) const
{
    return equal_or_both_nan(falsex, other.falsex) && equal_or_both_nan(falsey, other.falsey)
        && equal_or_both_nan(xyunits, other.xyunits) && equal_or_both_nan(falsez, other.falsez)
        && equal_or_both_nan(zunits, other.zunits) && equal_or_both_nan(falsem, other.falsem)
        && equal_or_both_nan(munits, other.munits) && equal_or_both_nan(xy_tolerance, other.xy_tolerance)
        && equal_or_both_nan(z_tolerance, other.z_tolerance) && equal_or_both_nan(m_tolerance, other.m_tolerance)
        && precision == other.precision;
}

bool equal_or_both_nan(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool equal_within_tolerance(double a, double b, double tolerance)
{
    // The bound is inclusive: 1.0 and 1.5 match at tolerance 0.5. A single NaN makes the
    // difference NaN and the first test false, so NaN matches only NaN.
    return tolerance >= std::fabs(a - b) || (std::isnan(a) && std::isnan(b));
}

} // namespace Vexa_runtimecore::Geometry
