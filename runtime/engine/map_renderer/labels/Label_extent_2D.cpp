/*
 * Describes the view of one labeling pass as one or two boxes plus scale, resolution, rotation and
 * world width, and answers the engine's questions about it. The values are set at construction,
 * and the queries shown here leave them unchanged. A second region stands for the other side of a
 * wrapped world, and a world width above 0 switches contains_box to wrapped tests.
 */
#include "map_renderer/labels/Label_extent_2D.h"

#include "labeling/classes/Label_class.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

namespace {

bool same_box(const Geometry::Envelope_2D& a, const Geometry::Envelope_2D& b)
{
    if (a.is_empty() || b.is_empty())
        return a.is_empty() && b.is_empty();
    return a.xmin == b.xmin && a.ymin == b.ymin && a.xmax == b.xmax && a.ymax == b.ymax;
}

// An empty box, or one with an area.
bool is_empty_or_area(const Geometry::Envelope_2D& box)
{
    return box.is_empty() || (box.get_width() != 0 && box.ymax - box.ymin != 0);
}

} // namespace

Label_extent_2D::Label_extent_2D(
    const Region_pair& regions, float scale, double resolution, float rotation, double world_width)
    : regions_(regions)
    , scale_(scale)
    , resolution_(resolution)
    , rotation_(rotation)
    , world_width_(world_width)
{ }

// Compares the regions only; a change of scale, rotation or world width is reported by
// view_differs.
bool Label_extent_2D::equals(const Labeling::Extent& other) const
{
    const auto* extent = dynamic_cast<const Label_extent_2D*>(&other);
    if (extent == nullptr || extent->regions_.region_count != regions_.region_count)
        return false;
    return same_box(regions_.region_1, extent->regions_.region_1)
        && (regions_.region_count != 2 || same_box(regions_.region_2, extent->regions_.region_2));
}

bool Label_extent_2D::contains_point(const Geometry::Point_2D& point) const
{
    return regions_.contains_point(point.x, point.y);
}

bool Label_extent_2D::contains_corners(const Geometry::Point_2D& p, const Geometry::Point_2D& q) const
{
    Geometry::Envelope_2D box;
    box.xmin = std::min(p.x, q.x);
    box.ymin = std::min(p.y, q.y);
    box.xmax = std::max(p.x, q.x);
    box.ymax = std::max(p.y, q.y);
    normalise_box(box);
    return contains_box(box);
}

bool Label_extent_2D::contains_box(const Geometry::Envelope_2D& box) const
{
    const Geometry::Envelope_2D& region_1 = regions_.region_1;
    const Geometry::Envelope_2D& region_2 = regions_.region_2;
    const bool two = regions_.region_count == 2;
    const double w = world_width_;
    // Without wrapping, the box must lie wholly within one region.
    if (!(w > 0))
        return box_contains(region_1, box) || (two && box_contains(region_2, box));
    // Only the first region's y-range is tested, so both regions must share it.
    if (box.ymin < region_1.ymin || box.ymax > region_1.ymax)
        return false;
    double low = region_1.xmin;
    const double high = region_1.xmax;
    if (two) {
        if (box.xmin >= region_2.xmin && box.xmax <= region_2.xmax)
            return true;
        // Moves the second region one world to the left so that it joins the first. With a width
        // of 360, regions 170 to 180 and -180 to -170 become -190 to -170, which holds a box from
        // -185 to -175 across the seam.
        low = region_2.xmin - w;
    }
    // A range a whole world wide holds every box of the y-range.
    if (high - low >= w)
        return true;
    return box.xmin >= low && box.xmax <= high;
}

// True only if each region has collapsed to a line or point; one region that is empty or has an
// area is enough for false.
bool Label_extent_2D::is_degenerate() const
{
    if (is_empty_or_area(regions_.region_1))
        return false;
    if (regions_.region_count != 2)
        return true;
    return !is_empty_or_area(regions_.region_2);
}

bool Label_extent_2D::shows_class(const Labeling::Label_class& label_class) const
{
    const double min_scale = label_class.min_scale();
    // Both limits are inclusive, and a min_scale of 0 means no limit.
    return scale_ >= label_class.max_scale() && (min_scale == 0 || scale_ <= min_scale);
}

bool Label_extent_2D::view_differs(const Labeling::Extent& other) const
{
    return scale_ != other.scale() || rotation_ != other.rotation() || world_width_ != other.world_width();
}

bool Label_extent_2D::zoomed_out_from(const Labeling::Extent& other) const
{
    const double other_scale = other.scale();
    // A larger scale number is further out: from 10000 the view must pass 14000. A scale of 0 on
    // either side gives false.
    return scale_ != 0 && other_scale != 0 && scale_ > other_scale * 1.4;
}

std::vector<Geometry::Envelope_2D> Label_extent_2D::view_boxes() const
{
    // A copy, because offset changes the pair it is called on; the zero arguments leave only its
    // normalising and the region count.
    Region_pair normalised = regions_;
    const std::int32_t count = normalised.offset(0, 0, 0, 0);
    std::vector<Geometry::Envelope_2D> boxes;
    for (std::int32_t i = 0; i < count && i < 2; ++i) {
        const Geometry::Envelope_2D& box = i == 0 ? normalised.region_1 : normalised.region_2;
        if (!box.is_empty())
            boxes.push_back(box);
    }
    return boxes;
}

} // namespace Vexa_runtimecore::Map_renderer
