#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Composite_geographic_transformation;
struct Envelope_2D;
class Spatial_reference;

// The engine's best chain of datum shifts from the input's geographic system
// to the output's, ranked by how well it covers the area of interest (in the
// input's own coordinates; empty: the systems' own areas).
// Null when the engine knows no transformation between the two.
std::shared_ptr<Composite_geographic_transformation> search_geographic_transformation(
    const Spatial_reference& input, const Spatial_reference& output, const Envelope_2D& area);

} // namespace Vexa_runtimecore::Geometry
