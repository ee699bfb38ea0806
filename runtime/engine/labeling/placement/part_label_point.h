#pragma once

#include "geometry/base/Point_2D.h"

#include <vector>

namespace Vexa_runtimecore::Labeling {

class Label_part;

// Where a horizontal label of a polygon part is centred: the part's cached
// label point when it has one, else the ring's centroid when there are no
// holes and the centroid lies in the ring, else `interior_point`.
Geometry::Point_2D part_label_point(const Label_part& part, const std::vector<std::vector<Geometry::Point_2D>>& holes);

// A point inside the ring and outside the holes whose first point lies in
// it: the middle of the widest inside stretch of the horizontal line through
// the middle of the ring's height (moved off any vertex). (0, 0) for a ring
// without area.
Geometry::Point_2D interior_point(
    const std::vector<Geometry::Point_2D>& ring, const std::vector<std::vector<Geometry::Point_2D>>& holes);

} // namespace Vexa_runtimecore::Labeling
