/*
 * Records contours as a list of verbs and a separate list of the points they take, so both must
 * grow in step and in the same order. Lines and curves first make sure a contour is open, using
 * the last contour's start and an open flag that moves set and closes clear. Arcs are turned into
 * cubics, and rectangles, ovals and circles are built from the same basic calls.
 */
#include "hal/kit/Path.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Kit {

void Path::move_to(float x, float y)
{
    verbs_.push_back(Verb::move);
    points_.push_back({ x, y });
    contour_start_ = { x, y };
    in_contour_ = true;
}

void Path::ensure_contour()
{
    // A drawing verb after a close (or on an empty path) continues from the
    // last contour's start, as a move there.
    if (!in_contour_)
        move_to(contour_start_.x, contour_start_.y);
}

void Path::line_to(float x, float y)
{
    ensure_contour();
    verbs_.push_back(Verb::line);
    points_.push_back({ x, y });
}

void Path::quad_to(float x1, float y1, float x2, float y2)
{
    ensure_contour();
    verbs_.push_back(Verb::quad);
    points_.push_back({ x1, y1 });
    points_.push_back({ x2, y2 });
}

void Path::cubic_to(float x1, float y1, float x2, float y2, float x3, float y3)
{
    ensure_contour();
    verbs_.push_back(Verb::cubic);
    points_.push_back({ x1, y1 });
    points_.push_back({ x2, y2 });
    points_.push_back({ x3, y3 });
}

void Path::close()
{
    // Closing twice, or closing an empty path, adds no verb. The contour's start is kept for a
    // drawing verb that follows.
    if (!in_contour_)
        return;
    verbs_.push_back(Verb::close);
    in_contour_ = false;
}

void Path::arc_to(const Rect& oval, float start_degrees, float sweep_degrees, bool force_move_to)
{
    const double cx = (static_cast<double>(oval.left) + oval.right) / 2;
    const double cy = (static_cast<double>(oval.top) + oval.bottom) / 2;
    const double rx = (static_cast<double>(oval.right) - oval.left) / 2;
    const double ry = (static_cast<double>(oval.bottom) - oval.top) / 2;
    const double start = start_degrees * M_PI / 180;
    // More than a full turn is cut to one, so a sweep of 720 degrees draws the ellipse once.
    const double sweep = std::clamp(static_cast<double>(sweep_degrees), -360.0, 360.0) * M_PI / 180;
    const auto at = [&](double angle) {
        return Point { static_cast<float>(cx + rx * std::cos(angle)), static_cast<float>(cy + ry * std::sin(angle)) };
    };
    const Point first = at(start);
    if (force_move_to || !in_contour_)
        move_to(first.x, first.y);
    else
        line_to(first.x, first.y);
    if (sweep == 0)
        return;
    // Cubic pieces of at most a quarter turn each: the usual tangent length
    // 4/3 tan(θ/4) keeps them within 0.03 % of the ellipse.
    const int pieces = static_cast<int>(std::ceil(std::abs(sweep) / (M_PI / 2) - 1e-9));
    // A sweep of 100 degrees makes two pieces of 50. The tiny amount taken off before rounding up
    // keeps floating-point error in an exact multiple of 90 from adding a piece. The step carries
    // the sweep's sign, and so does k, which turns the tangents round for counter-clockwise arcs.
    const double step = sweep / pieces;
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < pieces; ++i) {
        const double a0 = start + step * i;
        const double a1 = a0 + step;
        const Point end = at(a1);
        // Each control point lies on the tangent at its end of the piece, k times the derivative
        // away. For a circle of radius 100 around the origin, the first quarter has k near 0.552
        // and controls near (100, 55.2) and (55.2, 100).
        cubic_to(static_cast<float>(cx + rx * (std::cos(a0) - k * std::sin(a0))),
            static_cast<float>(cy + ry * (std::sin(a0) + k * std::cos(a0))),
            static_cast<float>(cx + rx * (std::cos(a1) + k * std::sin(a1))),
            static_cast<float>(cy + ry * (std::sin(a1) - k * std::cos(a1))), end.x, end.y);
    }
}

void Path::add_rect(const Rect& rect)
{
    move_to(rect.left, rect.top);
    line_to(rect.right, rect.top);
    line_to(rect.right, rect.bottom);
    line_to(rect.left, rect.bottom);
    close();
}

void Path::add_oval(const Rect& oval)
{
    arc_to(oval, 0, 360, true);
    close();
}

void Path::add_circle(float cx, float cy, float radius)
{
    // A zero, negative or NaN radius appends nothing.
    if (radius > 0)
        add_oval({ cx - radius, cy - radius, cx + radius, cy + radius });
}

void Path::add_path(const Path& other, const Matrix& matrix)
{
    // Inserting a vector's own range into itself is not allowed, and the loop over the points
    // would grow what it walks, so a path added to itself is copied first.
    if (&other == this) {
        const Path copy = other;
        add_path(copy, matrix);
        return;
    }
    verbs_.insert(verbs_.end(), other.verbs_.begin(), other.verbs_.end());
    for (const Point& p : other.points_)
        points_.push_back(matrix.map_point(p));
    // Later verbs carry on from the added path's last contour, open or closed. An empty one leaves
    // the current contour as it was.
    if (!other.verbs_.empty()) {
        in_contour_ = other.in_contour_;
        contour_start_ = matrix.map_point(other.contour_start_);
    }
}

void Path::transform(const Matrix& matrix)
{
    for (Point& p : points_)
        p = matrix.map_point(p);
    // Kept in step with the points, so a line drawn after a close still starts where the mapped
    // contour does.
    contour_start_ = matrix.map_point(contour_start_);
}

Rect Path::bounds() const
{
    if (points_.empty())
        return {};
    // Seeded from the first point so that the origin is not drawn in. Control points can widen the
    // result: a quad through (0, 0), (5, 10), (10, 0) reports a height of 10 though the curve
    // reaches 5.
    Rect r { points_[0].x, points_[0].y, points_[0].x, points_[0].y };
    for (const Point& p : points_) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

// The fill type survives; contours and the start point do not.
void Path::reset()
{
    verbs_.clear();
    points_.clear();
    contour_start_ = {};
    in_contour_ = false;
}

} // namespace Vexa_runtimecore::Kit
