/*
 * Writes one closed ring into the caller's record, from the equator out to a pole along one edge
 * and back along the other, ending on the point it began with.
 */
#include "projection/projections/pe_cut_sliver.h"

#include "projection/math/pe_closeness.h"

#include <cmath>

namespace {

constexpr double cut_sliver_quarter_degree = 0.25 * PE_PI / 180.0;
constexpr double cut_sliver_seam = 2e-7;

} // namespace

void pe_cut_sliver(pe_horizon* record, double c, int towards)
{
    // Out along the side met first going round the ring, back on the other.
    const double near_side = towards < 0 ? c + cut_sliver_seam : c - cut_sliver_seam;
    const double far_side = towards < 0 ? c - cut_sliver_seam : c + cut_sliver_seam;
    double* p = record->points;
    auto put = [&p](double lon, double lat) {
        p[0] = lon;
        p[1] = lat;
        p += 2;
    };
    put(c, 0.0);
    for (int k = 1; k <= 359; ++k)
        put(near_side, towards * k * cut_sliver_quarter_degree);
    put(near_side, towards * PE_PI2);
    for (int k = 0; k <= 359; ++k)
        put(far_side, towards * (PE_PI2 - k * cut_sliver_quarter_degree));
    put(c, 0.0);
    record->kind = PE_HORIZON_POLYGON;
    record->inclusive = 0;
    // The flags are the bits 1 and 2; a ring whose cut is within 2e-7 of the zero meridian touches
    // or crosses it, so 3 sets both.
    record->edges = std::fabs(c) <= cut_sliver_seam ? 3 : (c > 0.0 ? 1 : 2);
}
