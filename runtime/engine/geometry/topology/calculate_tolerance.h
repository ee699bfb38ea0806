#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Envelope_1D;
class Envelope_2D;
class Geometry;
class Spatial_reference;

// The one working tolerance of an operation: a numeric term that grows with
// the magnitude of the coordinates (a hundred units in the last place of the
// extent's largest sum) against the spatial reference's own tolerance; the
// larger wins. `conservative` widens both terms (numeric x4, reference x1.1)
// for the operations that build new vertices.
double calculate_tolerance(const std::shared_ptr<Spatial_reference>& sr, const Envelope_2D& extent, bool conservative);
// The rule itself, with the reference's xy tolerance already read.
double calculate_tolerance(double reference_tolerance, const Envelope_2D& extent, bool conservative);
// calculate_tolerance over the geometry's 2D envelope.
double calculate_geometry_tolerance(
    const std::shared_ptr<Spatial_reference>& sr, const Geometry& geometry, bool conservative);
// The same rule over the geometry's z interval and the reference's z tolerance.
double calculate_z_tolerance(const std::shared_ptr<Spatial_reference>& sr, const Geometry& geometry, bool conservative);
double calculate_z_tolerance(double reference_tolerance, const Envelope_1D& z_interval, bool conservative);

} // namespace Vexa_runtimecore::Geometry
