#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/vertex_semantics.h"

#include <cmath>
#include <memory>

namespace Vexa_runtimecore::Geometry {

struct Envelope_1D;
class Geometry;
class Spatial_reference;

namespace tolerance_rule {

// 2^-52 * 100: a hundred units in the last place of 1.
constexpr double numeric_factor = 2.220446049250313e-16 * 100.0;

inline double pick(double numeric, double reference, bool conservative)
{
    if (conservative) {
        numeric *= 4.0;
        reference *= 1.1;
    }
    // Written as "numeric wins only when strictly greater", so a NaN numeric
    // term falls back to the reference and a NaN reference comes through.
    return numeric > reference ? numeric : reference;
}

// The reference's tolerance for one semantics (0 xy, 1 z); this is the
// single place that reads it. A floating-precision reference has no
// resolution grid, so its answer is the stored tolerance alone: the
// reference decides that, not this rule.
double reference_term(const Spatial_reference& sr, int semantics);

} // namespace tolerance_rule

// The one working tolerance of an operation: a numeric term that grows with
// the magnitude of the coordinates (a hundred units in the last place of the
// extent's largest sum) against the spatial reference's own tolerance; the
// larger wins. `conservative` widens both terms (numeric x4, reference x1.1)
// for the operations that build new vertices. Inline, both forms: a relation
// that two envelopes decide costs little more than this rule.
// This form takes the reference's xy tolerance already read.
inline double calculate_tolerance(double reference_tolerance, const Envelope_2D& extent, bool conservative)
{
    double numeric = tolerance_rule::numeric_factor;
    if (!extent.is_empty()) {
        // Summed in this order so that the result is reproducible bit for bit.
        const double sum
            = (((std::fabs(extent.xmax) + std::fabs(extent.xmin)) + std::fabs(extent.ymin)) + std::fabs(extent.ymax))
            + 1.0;
        numeric = sum * 2.220446049250313e-16 * 100.0;
    }
    return tolerance_rule::pick(numeric, reference_tolerance, conservative);
}
inline double calculate_tolerance(
    const std::shared_ptr<Spatial_reference>& sr, const Envelope_2D& extent, bool conservative)
{
    return calculate_tolerance(
        sr ? tolerance_rule::reference_term(*sr, Semantics::position) : 0.0, extent, conservative);
}
// calculate_tolerance over the geometry's 2D envelope.
double calculate_geometry_tolerance(
    const std::shared_ptr<Spatial_reference>& sr, const Geometry& geometry, bool conservative);
// The same rule over the geometry's z interval and the reference's z tolerance.
double calculate_z_tolerance(const std::shared_ptr<Spatial_reference>& sr, const Geometry& geometry, bool conservative);
double calculate_z_tolerance(double reference_tolerance, const Envelope_1D& z_interval, bool conservative);

} // namespace Vexa_runtimecore::Geometry
