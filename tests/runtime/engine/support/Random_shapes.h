#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <memory>
#include <random>

namespace Vexa_runtimecore::Geometry::Testing {

// Random geometries for the operators' oracle tests, the same for a seed.
class Random_shapes
{
public:
    explicit Random_shapes(unsigned seed)
        : random_(seed)
    { }

    Point_2D point_in(const Envelope_2D& area);
    double uniform(double low, double high);
    int integer(int low, int high);

    // Random walks starting in the area, steps up to step long.
    std::unique_ptr<Polyline> polyline(const Envelope_2D& area, int paths, int vertices_per_path, double step);
    std::unique_ptr<Multi_point> multi_point(const Envelope_2D& area, int count);
    // A star-shaped ring around centre (vertices at 0.5 to 1 times radius)
    // with up to four smaller star-shaped holes near its centre. The outer
    // ring runs clockwise and the holes counter-clockwise, or all the other
    // way when reversed.
    std::unique_ptr<Polygon> polygon_with_holes(const Point_2D& centre, double radius, int holes, bool reversed);

private:
    std::mt19937_64 random_;
};

} // namespace Vexa_runtimecore::Geometry::Testing
