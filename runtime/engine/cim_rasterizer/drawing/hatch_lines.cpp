#include "cim_rasterizer/drawing/hatch_lines.h"

#include "cim_rasterizer/drawing/affine.h"
#include "cim_rasterizer/model/Hatch_pattern.h"
#include "geometry/multi_vertex/Polyline.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// More lines than any bitmap has rows at a sane separation: a separation so
// small against the area would only stall the drawing.
constexpr double max_hatch_lines = 1 << 20;

} // namespace

double reduce_to_half_turn(double degrees)
{
    if (!std::isfinite(degrees))
        return degrees;
    // Whole half turns at once, then the last steps as the rule reads.
    degrees -= 180.0 * std::trunc(degrees / 180.0);
    while (degrees > 180)
        degrees -= 180;
    while (degrees < 0)
        degrees += 180;
    return degrees;
}

std::shared_ptr<Geometry::Polyline> build_hatch_lines(
    const Hatch_pattern& hatch, const Geometry::Envelope_2D& area, double distance_scale)
{
    double s = distance_scale * hatch.separation;
    if (s == 0 || !std::isfinite(s) || area.is_empty())
        return nullptr;
    s = std::fabs(s);
    const Geometry::Envelope_2D grown(area.xmin - s / 2, area.ymin - s / 2, area.xmax + s / 2, area.ymax + s / 2);
    const double theta = reduce_to_half_turn(hatch.rotation) * radians_per_degree;
    if (!std::isfinite(theta))
        return nullptr;
    const double c = std::cos(theta);
    const double n_sin = std::sin(theta);
    // Turned by −θ.
    const double xs[4] = { grown.xmin, grown.xmax, grown.xmax, grown.xmin };
    const double ys[4] = { grown.ymin, grown.ymin, grown.ymax, grown.ymax };
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        const double x = c * xs[i] + n_sin * ys[i];
        const double y = -n_sin * xs[i] + c * ys[i];
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    y0 = std::trunc(y0 / s) * s;
    const double count = std::floor((y1 - y0) / s + 0.5) + 1;
    if (!(count <= max_hatch_lines))
        return nullptr;
    const double d = distance_scale * (-hatch.offsetX * n_sin + hatch.offsetY * c);
    auto lines = std::make_shared<Geometry::Polyline>();
    const int n = static_cast<int>(count);
    for (int k = 1; k <= n; ++k) {
        const double y = y0 + k * s + d;
        // Turned back by +θ.
        lines->start_path(c * x0 - n_sin * y, n_sin * x0 + c * y);
        lines->line_to(c * x1 - n_sin * y, n_sin * x1 + c * y);
    }
    return lines;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
