#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Projection_transformation;
class Spatial_reference;

// The projection transformation from input to output without a datum shift
// and without clipping to either system's horizon (options 0): the area
// measure keeps every vertex it can project and notices those it cannot
// by their count.
std::shared_ptr<Projection_transformation> unclipped_transformation(
    const std::shared_ptr<Spatial_reference>& input, const std::shared_ptr<Spatial_reference>& output);

} // namespace Vexa_runtimecore::Geometry
