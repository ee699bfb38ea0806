#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <gtest/gtest.h>

#include <iosfwd>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {
// GoogleTest prints points as (x, y).
void PrintTo(const Point_2D& point, std::ostream* out);
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer::Testing {

using Path = std::vector<Geometry::Point_2D>;
using Paths = std::vector<Path>;

// One path per entry; with `closed` every path gets its closed flag.
std::shared_ptr<Geometry::Polyline> polyline_of(const Paths& paths, bool closed = false);
std::shared_ptr<Geometry::Polygon> polygon_of(const Paths& rings);
// The vertices of each path as stored.
Paths paths_of(const Geometry::Multi_path& geometry);
// The same paths and vertex counts, every coordinate within `tolerance`.
testing::AssertionResult paths_near(const Paths& actual, const Paths& expected, double tolerance);

} // namespace Vexa_runtimecore::Cim_rasterizer::Testing
