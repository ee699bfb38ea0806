/*
 * Collects the triangles of a set of contours as plain coordinates. triangles_of measures the
 * contours, then feeds them to a local tessellator, whose overrides fill three slots and store
 * each finished triangle. A failure yields an empty list, never a partial one.
 */
#include "map_renderer/sequences/Simple_2Dtessellator.h"

#include "geometry/base/Envelope_2D.h"

namespace Vexa_runtimecore::Map_renderer {

void Simple_2Dtessellator::set_vertex(int slot, const Geometry::Point_2D& point)
{
    current_[static_cast<std::size_t>(slot)] = point;
}

void Simple_2Dtessellator::copy_vertex(int to, int from)
{
    current_[static_cast<std::size_t>(to)] = current_[static_cast<std::size_t>(from)];
}

int Simple_2Dtessellator::end_triangle()
{
    // Stored by value, so the slots can be reused for the next triangle.
    triangles_.push_back(current_);
    return 0;
}

void Simple_2Dtessellator::init()
{
    Tessellator::init();
    triangles_.clear();
}

std::vector<Labeling::Triangle_2D> Simple_2Dtessellator::triangles_of(
    const std::vector<std::vector<Geometry::Point_2D>>& contours)
{
    Geometry::Envelope_2D envelope;
    std::size_t points = 0;
    for (const auto& contour : contours) {
        points += contour.size();
        for (const Geometry::Point_2D& p : contour)
            envelope.merge(p);
    }
    if (points > static_cast<std::size_t>(max_polygon_points))
        return {};
    Simple_2Dtessellator tessellator;
    int status = tessellator.begin_polygon(envelope);
    for (const auto& contour : contours) {
        if (status != 0)
            break;
        tessellator.begin_contour();
        for (const Geometry::Point_2D& p : contour) {
            if ((status = tessellator.add_vertex(p.x, p.y, 1)) != 0)
                break;
        }
        tessellator.end_contour();
    }
    // Runs after a failure too; an earlier error code survives unless ending the polygon fails as
    // well, which gives -1.
    status = tessellator.end_polygon() != 0 ? -1 : status;
    if (status != 0)
        return {};
    return std::move(tessellator.triangles_);
}

} // namespace Vexa_runtimecore::Map_renderer
