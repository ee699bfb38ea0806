/*
 * Sorts a cone by its two standard parallels and tells which hemisphere it favours, working from
 * the parameter values alone.
 */
#include "projection/projections/pe_cone_case.h"

#include "projection/math/pe_closeness.h"

#include <cmath>

Pe_cone_case pe_cone_case(const double* values)
{
    const double lat1 = values[3];
    const double lat2 = values[4];
    if (pe_near_equal(lat1, lat2) && pe_at_pole(lat1))
        return Pe_cone_case::polar;
    // Tested before the single-pole case, so parallels at 90° and -90° count as symmetric. Two
    // parallels at 0 land here too.
    if (pe_near_equal(lat1, -lat2))
        return Pe_cone_case::symmetric;
    if (pe_at_pole(lat1) || pe_at_pole(lat2))
        return Pe_cone_case::pole_parallel;
    return Pe_cone_case::general;
}

double pe_cone_side(const double* values)
{
    // Parallels 30° and -60° pick -60°, giving -1.
    const double dominant = std::fabs(values[4]) < std::fabs(values[3]) ? values[3] : values[4];
    return dominant >= 0.0 ? 1.0 : -1.0;
}
