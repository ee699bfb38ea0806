#include "support/Random_shapes.h"

#include "geometry/model/Point.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry::Testing {

namespace {

constexpr double pi = 3.14159265358979323846;

} // namespace

double Random_shapes::uniform(double low, double high)
{
    return std::uniform_real_distribution<double>(low, high)(random_);
}

int Random_shapes::integer(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random_);
}

Point_2D Random_shapes::point_in(const Envelope_2D& area)
{
    return { uniform(area.xmin, area.xmax), uniform(area.ymin, area.ymax) };
}

std::unique_ptr<Polyline> Random_shapes::polyline(
    const Envelope_2D& area, int paths, int vertices_per_path, double step)
{
    auto made = std::make_unique<Polyline>();
    for (int p = 0; p < paths; ++p) {
        Point_2D at = point_in(area);
        made->start_path(at.x, at.y);
        for (int i = 1; i < vertices_per_path; ++i) {
            // Drawn one at a time: the order in which a call's arguments
            // are evaluated differs between compilers, and so would the shapes.
            const double dy = uniform(-step, step);
            const double dx = uniform(-step, step);
            at = at + Point_2D(dx, dy);
            made->line_to(at.x, at.y);
        }
    }
    return made;
}

std::unique_ptr<Multi_point> Random_shapes::multi_point(const Envelope_2D& area, int count)
{
    auto made = std::make_unique<Multi_point>();
    for (int i = 0; i < count; ++i) {
        const Point_2D p = point_in(area);
        made->add(Point(p.x, p.y));
    }
    return made;
}

std::unique_ptr<Polygon> Random_shapes::polygon_with_holes(
    const Point_2D& centre, double radius, int holes, bool reversed)
{
    auto made = std::make_unique<Polygon>();
    // n vertices at jittered angles, one in each nth of the turn, at 0.5 to 1
    // times r from c: a simple ring; increasing angles run counter-clockwise.
    const auto add_star = [&](const Point_2D& c, double r, int n, bool clockwise) {
        for (int k = 0; k < n; ++k) {
            const int i = clockwise ? n - 1 - k : k;
            const double angle = (i + uniform(0, 1)) * 2 * pi / n;
            const double d = r * uniform(0.5, 1.0);
            const double x = c.x + d * std::cos(angle);
            const double y = c.y + d * std::sin(angle);
            if (k == 0)
                made->start_path(x, y);
            else
                made->line_to(x, y);
        }
    };
    // With at least 8 vertices no edge of the outer ring comes nearer its
    // centre than 0.35 radius: the holes, in the cells of a 2 x 2 grid within
    // that, touch neither it nor each other.
    add_star(centre, radius, integer(8, 16), !reversed);
    const int count = std::min(holes, 4);
    for (int h = 0; h < count; ++h) {
        const double offset = radius * 0.15;
        const Point_2D c(centre.x + (h % 2 == 0 ? -offset : offset), centre.y + (h / 2 == 0 ? -offset : offset));
        add_star(c, radius * 0.12, integer(3, 10), reversed);
    }
    return made;
}

} // namespace Vexa_runtimecore::Geometry::Testing
