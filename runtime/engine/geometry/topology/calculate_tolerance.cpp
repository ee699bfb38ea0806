/*
 * Gathers what the tolerance rule needs, a geometry's 2D envelope or z interval and the
 * reference's own tolerance, and leaves the choice between numeric and reference term to
 * tolerance_rule::pick.
 */
#include "geometry/topology/calculate_tolerance.h"

#include "geometry/base/Envelope_1D.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Geometry.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

double tolerance_rule::reference_term(const Spatial_reference& sr, int semantics)
{
    return sr.get_tolerance(semantics);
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
    // An empty interval keeps the bare factor, the same as [0, 0] gives; z from -100 to 300 gives
    // 401 * 2.22e-14, about 8.9e-12.
    double numeric = tolerance_rule::numeric_factor;
    if (!z_interval.is_empty())
        numeric = ((std::fabs(z_interval.vmax) + std::fabs(z_interval.vmin)) + 1.0) * 2.220446049250313e-16 * 100.0;
    return tolerance_rule::pick(numeric, reference_tolerance, conservative);
}

double calculate_z_tolerance(const std::shared_ptr<Spatial_reference>& sr, const Geometry& geometry, bool conservative)
{
    // A null reference counts as tolerance 0, so for finite z the numeric term wins.
    return calculate_z_tolerance(sr ? tolerance_rule::reference_term(*sr, Semantics::z) : 0.0,
        geometry.query_interval(Semantics::z, 0), conservative);
}

} // namespace Vexa_runtimecore::Geometry
