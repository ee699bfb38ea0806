#pragma once

#include "geometry/base/Point_2D.h"

#include <vector>

namespace Vexa_runtimecore::Geometry {

class Multi_path_impl;

// The vertices of one path, copied out at once: cheaper to walk than
// fetching them one by one.
std::vector<Point_2D> ring_vertices(const Multi_path_impl& polygon, int path);
// The same into `ring`, whose room is kept from call to call.
void ring_vertices(const Multi_path_impl& polygon, int path, std::vector<Point_2D>& ring);

} // namespace Vexa_runtimecore::Geometry
