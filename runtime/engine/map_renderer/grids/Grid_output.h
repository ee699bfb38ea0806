#pragma once

#include "geometry/base/Point_2D.h"

#include <cstddef>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

struct Grid_level_properties;

// The sink of one generation pass of a grid level: the lines and labels the
// renderer produces, in map units. The GPU-backed render data derives from
// it; tests record what a pass produces without a device.
class Grid_output
{
public:
    // Label alignments.
    static constexpr int left = 0;
    static constexpr int center = 1;
    static constexpr int right = 2;
    static constexpr int bottom = 0;
    static constexpr int middle = 1;
    static constexpr int top = 2;
    static constexpr int baseline = 3;

    // No pass emits more: a view of a tiny interval over a huge area would
    // otherwise take unbounded time and memory. A label counts as one.
    static constexpr std::size_t max_vertices = 1000000;

    virtual ~Grid_output() = default;

    virtual void add_polyline(const Geometry::Point_2D* points, int count, const Grid_level_properties& properties) = 0;
    virtual void add_segment(
        const Geometry::Point_2D& from, const Geometry::Point_2D& to, const Grid_level_properties& properties)
        = 0;
    // The flag keeps the label from being hidden by label conflicts.
    virtual void add_label(const Geometry::Point_2D& position, const std::string& text, int horizontal, int vertical,
        int flag, float rotation, const Grid_level_properties& properties)
        = 0;

    // Takes vertices from the pass's budget; false, and the pass marked
    // incomplete, once it is spent.
    bool take_vertices(std::size_t count);
    bool incomplete() const { return incomplete_; }

    // The pass covers extents on both sides of the seam of a wrapping world.
    bool seam = false;
    // Which kinds the pass regenerated: the buffers of the others keep
    // what they hold.
    bool lines_regenerated = false;
    bool labels_regenerated = false;
    bool lines_complete = false;
    bool labels_complete = false;
    float pixel_ratio = 1;

private:
    std::size_t vertices_ = 0;
    bool incomplete_ = false;
};

} // namespace Vexa_runtimecore::Map_renderer
