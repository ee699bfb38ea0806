#pragma once

#include "geometry/model/Shared_callback_ref.h"

#include <array>
#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// The overlay of two geometries of any type, through one topology graph.
// Trivial cases (empty operands, lower dimensions, far apart envelopes) are
// settled without a graph and may return an operand itself; results built
// through the graph are marked simple at the operation's tolerance. The
// returned type follows restore_result_type.

// a minus b. a itself when b cannot remove anything (empty, of lower
// dimension, or with an envelope apart from a's).
std::shared_ptr<Geometry> topological_difference(const std::shared_ptr<Geometry>& a,
    const std::shared_ptr<Geometry>& b, const std::shared_ptr<Spatial_reference>& sr, Progress_tracker* progress);

// The part of the lower dimension of the two common to both.
std::shared_ptr<Geometry> topological_intersection(const std::shared_ptr<Geometry>& a,
    const std::shared_ptr<Geometry>& b, const std::shared_ptr<Spatial_reference>& sr, Progress_tracker* progress);

// The intersection split by dimension: [points, lines, areas]; an entry
// stays null when no result of its dimension is produced.
std::array<std::shared_ptr<Geometry>, 3> topological_intersection_by_dimension(const std::shared_ptr<Geometry>& a,
    const std::shared_ptr<Geometry>& b, const std::shared_ptr<Spatial_reference>& sr, Progress_tracker* progress);

// The parts in exactly one of a and b. Operands of unequal dimension give
// the higher one back unchanged.
std::shared_ptr<Geometry> topological_symmetric_difference(const std::shared_ptr<Geometry>& a,
    const std::shared_ptr<Geometry>& b, const std::shared_ptr<Spatial_reference>& sr, Progress_tracker* progress);

} // namespace Vexa_runtimecore::Geometry
