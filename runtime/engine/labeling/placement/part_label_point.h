#pragma once

#include "geometry/base/Point_2D.h"

#include <vector>

namespace Vexa_runtimecore::Labeling {

class Label_part;

// Where a horizontal label of a polygon part is centred: the part's cached
// label point when it has one, else the ring's centroid when there are no
// holes and the centroid lies in the ring, else `polygon_label_point`. The
// answer is cached in the part.
Geometry::Point_2D part_label_point(const Label_part& part, const std::vector<std::vector<Geometry::Point_2D>>& holes);

} // namespace Vexa_runtimecore::Labeling
