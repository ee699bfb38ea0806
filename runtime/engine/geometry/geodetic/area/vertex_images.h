#pragma once

#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Projection_transformation;

// The piece with every vertex taken through the transformation on its own,
// paths and rings kept as they are; null when a vertex does not come
// through. Measures need this image rather than the project operator's:
// that one densifies a polygon more than 20 times longer than wide along
// straight lines of its input system (not those of the system the piece's
// edges are straight in) and empties one thinner than its tolerance, and
// equal-area planes stretch small pieces near the poles that far.
std::shared_ptr<Geometry> vertex_images(const std::shared_ptr<Geometry>& piece,
    const std::shared_ptr<Projection_transformation>& transformation, Progress_tracker* progress_tracker);

// The piece's vertex image, or the project operator's image when some vertex
// does not come through (the operator cuts what lies beyond the horizon).
std::shared_ptr<Geometry> image_of_piece(const std::shared_ptr<Geometry>& piece,
    const std::shared_ptr<Projection_transformation>& transformation, Progress_tracker* progress_tracker);

} // namespace Vexa_runtimecore::Geometry
