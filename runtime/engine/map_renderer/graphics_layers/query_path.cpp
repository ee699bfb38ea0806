/*
 * Prepares a hit-test ring for comparison with pixels: its bounds, whether it is a plain
 * rectangle, and a mask filled by drawing its path. Path and bounds convert each coordinate to
 * float in the same way, so that they agree when the path is not moved.
 */
#include "map_renderer/graphics_layers/query_path.h"

#include "common/errors/Common_exceptions.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/Paint.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

Kit::Path query_path(const std::vector<Geometry::Point_2D>& ring, float dx, float dy)
{
    Kit::Path path;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const float x = static_cast<float>(ring[i].x) + dx;
        const float y = static_cast<float>(ring[i].y) + dy;
        if (i == 0)
            path.move_to(x, y);
        else
            path.line_to(x, y);
    }
    path.close();
    return path;
}

Kit::Rect query_bounds(const std::vector<Geometry::Point_2D>& ring)
{
    if (ring.empty())
        return {};
    const float x0 = static_cast<float>(ring.front().x);
    const float y0 = static_cast<float>(ring.front().y);
    // Starts at the first point, not at 0: a ring from x 100 to 200 would otherwise get a left of
    // 0.
    Kit::Rect bounds { x0, y0, x0, y0 };
    for (const auto& p : ring) {
        bounds.left = std::min(bounds.left, static_cast<float>(p.x));
        bounds.top = std::min(bounds.top, static_cast<float>(p.y));
        bounds.right = std::max(bounds.right, static_cast<float>(p.x));
        bounds.bottom = std::max(bounds.bottom, static_cast<float>(p.y));
    }
    return bounds;
}

bool is_axis_aligned_rectangle(const std::vector<Geometry::Point_2D>& ring)
{
    std::size_t n = ring.size();
    // A closed rectangle repeats its first corner as a fifth point, which is left out here.
    if (n == 5 && ring.front().x == ring.back().x && ring.front().y == ring.back().y)
        n = 4;
    if (n != 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& a = ring[i];
        const auto& b = ring[(i + 1) % 4];
        // Each side must keep x or y exactly: (0, 0), (4, 0), (4, 3), (0, 3) passes, while (5, 3)
        // as the third corner fails, since both change from (4, 0).
        if (a.x != b.x && a.y != b.y)
            return false;
    }
    return true;
}

void fill_query_mask(
    const std::vector<Geometry::Point_2D>& ring, float left, float top, int width, int height, Kit::Bitmap& mask)
{
    // The kit draws into 32-bit pixels only; a mask pixel is its alpha.
    if (!mask.allocate(width, height))
        throw Common::Internal_error_exception("Unable to allocate mask pixels.", Common::facility_map_rendering);
    Kit::Canvas canvas(mask);
    Kit::Paint paint;
    paint.set_style(Kit::Paint::Style::fill);
    // Without smoothing a pixel is either covered or not, with no partial alpha along the edges.
    paint.set_antialias(false);
    paint.set_colour(0xFFFFFFFF);
    // Moves the ring so that (left, top) falls on the bitmap's origin: with left 100 and top 50,
    // the point (105, 52) is drawn at (5, 2).
    canvas.draw_path(query_path(ring, -left, -top), paint);
}

} // namespace Vexa_runtimecore::Map_renderer
