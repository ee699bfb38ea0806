/*
 * Finds label points where grid lines meet chosen lines of the screen. Flags select the screen
 * lines, which are moved by an inset or to the middle of the view, turned into map units and split
 * where they run over the edge of a wrapping world. A grid line is then walked pair by pair
 * against these edges. On a wrapping map the edges lie in the primary world, so the grid line's x
 * must lie there too.
 */
#include "map_renderer/grids/Label_edge.h"

#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grids/grid_numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Map_renderer {

using Geometry::Point_2D;

namespace {

// Seam crossings stop this far inside the world's edge so that they stay in
// their own world copy.
constexpr double seam_inset = 1e-8;

// Solves e1 + t(e2 - e1) = p + u(q - p) with cross products. For e1 (0, 0), e2 (10, 0), p (4, -2)
// and q (4, 2), den is 40, nt 16 and nu 20, so t = 0.4, u = 0.5 and out = (4, 0).
bool crosses(const Point_2D& e1, const Point_2D& e2, const Point_2D& p, const Point_2D& q, Point_2D& out)
{
    const double den = (e2.x - e1.x) * (q.y - p.y) - (e2.y - e1.y) * (q.x - p.x);
    if (std::fabs(den) <= grid_epsilon)
        return false;
    const double nt = (e1.y - p.y) * (q.x - p.x) - (e1.x - p.x) * (q.y - p.y);
    const double nu = (e1.y - p.y) * (e2.x - e1.x) - (e1.x - p.x) * (e2.y - e1.y);
    if (std::fabs(nt) <= grid_epsilon && std::fabs(nu) <= grid_epsilon)
        return false;
    const double t = nt / den;
    const double u = nu / den;
    out = Point_2D(e1.x + t * (e2.x - e1.x), e1.y + t * (e2.y - e1.y));
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

Point_2D screen_to_map(const Display_properties& display, const Point_2D& screen)
{
    return display.transform_valid ? display.screen_to_map.transform_xy(screen.x, screen.y) : screen;
}

// World copy that holds x, 0 being the one centred on x = 0. Ranges are half open: for a width of
// 360, -180 gives 0 but 180 gives 1.
double world_index(double x, double world_width)
{
    return world_width <= 0 ? 0.0 : std::floor((world_width / 2 + x) / world_width);
}

bool is_steep(double rotation)
{
    // fmod keeps the sign, so -90 has to become 270 before the ranges are tested.
    double r = std::fmod(rotation, 360.0);
    if (r < 0)
        r += 360.0;
    return (r > 45 && r < 135) || (r > 225 && r < 315);
}

} // namespace

bool Label_edge::has_segment(int index) const
{
    return !has_nan(points[index * 2]);
}

bool Label_edge::intersect(const Point_2D& p, const Point_2D& q, Point_2D& out) const
{
    for (int segment = 0; segment < 2; ++segment)
        if (has_segment(segment) && crosses(points[segment * 2], points[segment * 2 + 1], p, q, out))
            return true;
    return false;
}

bool Label_edge::intersect_pair(const Label_edge& other, Point_2D& out) const
{
    for (int segment = 0; segment < 2; ++segment)
        if (other.has_segment(segment) && intersect(other.points[segment * 2], other.points[segment * 2 + 1], out))
            return true;
    return false;
}

Geometry::Envelope_2D screen_rectangle(const Display_properties& display)
{
    const double width = display.width;
    const double height = display.height;
    if (std::isnan(width) || std::isnan(height))
        return {};
    return { std::min(0.0, width), std::min(0.0, height), std::max(0.0, width), std::max(0.0, height) };
}

Label_edge map_edge_segment(
    const Point_2D& a, const Point_2D& b, const Display_properties& display, double dx, double dy)
{
    Label_edge edge;
    // Added in pixels before the conversion, so an inset keeps its screen width at any scale.
    const Point_2D offset(dx, dy);
    Point_2D s = screen_to_map(display, a + offset);
    Point_2D e = screen_to_map(display, b + offset);
    if (!display.wrap_around) {
        edge.points[0] = s;
        edge.points[1] = e;
        return edge;
    }
    const double w = display.world_width;
    const double ks = world_index(s.x, w);
    const double ke = world_index(e.x, w);
    if (ks == ke) {
        s.x -= ks * w;
        e.x -= ks * w;
        edge.points[0] = s;
        edge.points[1] = e;
        return edge;
    }
    // The middle shows which half holds the seam, so that y is interpolated between two points of
    // one copy. With w = 360, a start at (170, 0) and an end at (200, 30), the end folds to x =
    // -160 and the middle to (-175, 15). The middle shares the end's copy, so y = 15 + (-5 / 15) *
    // 15 = 10, and the parts meet the seam just inside 180 and -180.
    Point_2D m = screen_to_map(display, Point_2D((a.x + b.x) / 2, (a.y + b.y) / 2) + offset);
    const double km = world_index(m.x, w);
    s.x -= ks * w;
    e.x -= ke * w;
    m.x -= km * w;
    const double t = s.x > e.x ? w / 2 - seam_inset : -(w / 2 - seam_inset);
    const double u = -t;
    const double y
        = km == ks ? s.y + (t - s.x) / (m.x - s.x) * (m.y - s.y) : m.y + (u - m.x) / (e.x - m.x) * (e.y - m.y);
    edge.points = { s, Point_2D(t, y), e, Point_2D(u, y) };
    return edge;
}

void make_label_edges(std::int32_t flags, const Display_properties& display, double inset,
    std::vector<Label_edge>& meridian_edges, std::vector<Label_edge>& parallel_edges, bool& steep)
{
    const Geometry::Envelope_2D r = screen_rectangle(display);
    steep = is_steep(display.rotation);
    const Point_2D x0_y0(r.xmin, r.ymin);
    const Point_2D x1_y0(r.xmax, r.ymin);
    const Point_2D x0_y1(r.xmin, r.ymax);
    const Point_2D x1_y1(r.xmax, r.ymax);
    struct Edge_rule
    {
        std::int32_t bit;
        bool meridians;
        Point_2D a;
        Point_2D b;
        double dx;
        double dy;
    };
    const Edge_rule rules[] = {
        { 0x10, true, x0_y0, x1_y0, 0, inset },
        { 0x20, true, x0_y0, x1_y0, 0, (r.ymax - r.ymin) / 2 },
        { 0x40, true, x0_y1, x1_y1, 0, -inset },
        { 0x02, false, x0_y0, x0_y1, inset, 0 },
        { 0x04, false, x0_y0, x0_y1, (r.xmax - r.xmin) / 2, 0 },
        { 0x08, false, x1_y0, x1_y1, -inset, 0 },
    };
    for (const Edge_rule& rule : rules)
        if ((flags & rule.bit) != 0)
            (rule.meridians ? meridian_edges : parallel_edges)
                .push_back(map_edge_segment(rule.a, rule.b, display, rule.dx, rule.dy));
    // In a view turned by 90 degrees a horizontal screen line runs along meridians and crosses
    // parallels instead. The swap exchanges whole lists, including entries they held before the
    // call.
    if (steep && &meridian_edges != &parallel_edges)
        std::swap(meridian_edges, parallel_edges);
}

std::vector<Point_2D> edge_label_points(const std::vector<Label_edge>& edges, const std::vector<Point_2D>& line)
{
    std::vector<Point_2D> labels;
    for (std::size_t i = 1; i < line.size(); ++i) {
        for (const Label_edge& edge : edges) {
            Point_2D crossing;
            if (edge.intersect(line[i - 1], line[i], crossing))
                labels.push_back(crossing);
        }
        // Without edges both sizes are 0, so the walk ends after the first pair.
        if (labels.size() == edges.size())
            break;
    }
    return labels;
}

} // namespace Vexa_runtimecore::Map_renderer
