/*
 * Turns a placement description into plain lists of frames and points that the placement tests can
 * compare. A test fills a placement, makes a cursor from it, drains the cursor into copied frames
 * and maps (0, 0) through each of them, keeping the cursor's order throughout.
 */
#include "placed_markers.h"

namespace Vexa_runtimecore::Cim_rasterizer::Testing {

std::unique_ptr<Marker_placement> placement_of(int kind, const std::function<void(Marker_placement&)>& fill)
{
    auto placement = std::make_unique<Marker_placement>();
    placement->type = kind;
    fill(*placement);
    return placement;
}

std::vector<Geometry::Transformation_2D> frames_of(Transformation_cursor& cursor)
{
    std::vector<Geometry::Transformation_2D> frames;
    while (const auto frame = cursor.next())
        frames.push_back(*frame);
    return frames;
}

std::vector<Geometry::Point_2D> origins_of(const std::vector<Geometry::Transformation_2D>& frames)
{
    std::vector<Geometry::Point_2D> origins;
    for (const auto& frame : frames)
        origins.push_back(frame.transform_xy(0, 0));
    return origins;
}

} // namespace Vexa_runtimecore::Cim_rasterizer::Testing
