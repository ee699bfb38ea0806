#include "geometry/topology/calculate_tolerance.h"

#include "geometry/base/Envelope_1D.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Geometry.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// 2^-52 * 100: a hundred units in the last place of 1.
constexpr double numeric_factor = 2.220446049250313e-16 * 100.0;

// The reference's tolerance for one semantics (0 xy, 1 z), 0 without a
// reference; this is the single place that reads it. A floating-precision
// reference has no resolution grid, so its answer is the stored tolerance
// alone: the reference decides that, not this rule.
double reference_term(const std::shared_ptr<Spatial_reference>& sr, int semantics)
{
    return sr ? sr->get_tolerance(semantics) : 0.0;
}

double pick(double numeric, double reference, bool conservative)
{
    if (conservative) {
        numeric *= 4.0;
        reference *= 1.1;
    }
    // Written as "numeric wins only when strictly greater", so a NaN numeric
    // term falls back to the reference and a NaN reference comes through.
    return numeric > reference ? numeric : reference;
}

} // namespace

double calculate_tolerance(double reference_tolerance, const Envelope_2D& extent, bool conservative)
{
    double numeric = numeric_factor;
    if (!extent.is_empty()) {
        // Summed in this order so that the result is reproducible bit for bit.
        const double sum
            = (((std::fabs(extent.xmax) + std::fabs(extent.xmin)) + std::fabs(extent.ymin)) + std::fabs(extent.ymax))
            + 1.0;
        numeric = sum * 2.220446049250313e-16 * 100.0;
    }
    return pick(numeric, reference_tolerance, conservative);
}

double calculate_tolerance(const std::shared_ptr<Spatial_reference>& sr, const Envelope_2D& extent, bool conservative)
{
    return calculate_tolerance(reference_term(sr, Semantics::position), extent, conservative);
}

double calculate_geometry_tolerance(
    const std::shared_ptr<Spatial_reference>& sr, const Geometry& geometry, bool conservative)
{
    Envelope_2D extent;
    geometry.query_envelope_2D(extent);
    return calculate_tolerance(sr, extent, conservative);
}

double calculate_z_tolerance(double reference_tolerance, const Envelope_1D& z_interval, bool conservative)
{
    double numeric = numeric_factor;
    if (!z_interval.is_empty())
        numeric = ((std::fabs(z_interval.vmax) + std::fabs(z_interval.vmin)) + 1.0) * 2.220446049250313e-16 * 100.0;
    return pick(numeric, reference_tolerance, conservative);
}

double calculate_z_tolerance(const std::shared_ptr<Spatial_reference>& sr, const Geometry& geometry, bool conservative)
{
    return calculate_z_tolerance(reference_term(sr, Semantics::z), geometry.query_interval(Semantics::z, 0), conservative);
}

} // namespace Vexa_runtimecore::Geometry
