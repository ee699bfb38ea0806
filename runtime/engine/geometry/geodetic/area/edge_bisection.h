#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/math/Compensated_sum.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// An interval's far end waiting on the bisection's stack: its parameter
// along the edge, its image, and the forced halvings it may still take.
struct Bisection_end
{
    double t;
    Point_2D point;
    int budget;
};

// Adds to sum the sliver between an edge's image and its chord, from the
// images of parameters 0 and 1. An interval is halved at its middle
// parameter while the triangle its midpoint adds (clockwise positive, as
// planar areas are) is above tolerance, and budget halvings further while
// that triangle is not zero. image(t) gives the image of parameter t;
// evaluated() is called before each one. At max_depth intervals on the
// stack an interval is accepted as it stands. The stack is the caller's, so
// that its room is reserved once for every edge.
template <class Image, class Evaluated>
void bisect_edge(Point_2D from, Point_2D to, int budget, double tolerance, std::size_t max_depth,
    std::vector<Bisection_end>& stack, Compensated_sum& sum, Image&& image, Evaluated&& evaluated)
{
    stack.clear();
    stack.push_back({ 1.0, to, budget });
    double t_from = 0.0;
    Point_2D a = from;
    while (!stack.empty()) {
        evaluated();
        Bisection_end& b = stack.back();
        const double tm = (t_from + b.t) * 0.5;
        const Point_2D m = image(tm);
        const double px = b.point.x - a.x;
        const double py = b.point.y - a.y;
        const double triangle = px != 0.0 || py != 0.0 ? (px * (m.y - a.y) - py * (m.x - a.x)) / 2.0 : 0.0;
        sum.add(triangle);
        const double size = std::fabs(triangle);
        const bool room = stack.size() < max_depth;
        if (room && size > tolerance) {
            stack.push_back({ tm, m, b.budget });
        } else if (room && size > 0.0 && b.budget > 0) {
            --b.budget;
            stack.push_back({ tm, m, b.budget });
        } else {
            t_from = b.t;
            a = b.point;
            stack.pop_back();
        }
    }
}

} // namespace Vexa_runtimecore::Geometry
