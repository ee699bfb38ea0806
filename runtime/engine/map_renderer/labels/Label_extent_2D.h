#pragma once

#include "labeling/classes/Extent.h"
#include "map_renderer/labels/Region_pair.h"

namespace Vexa_runtimecore::Map_renderer {

// The part of the map one labeling pass places labels in: one or two boxes
// (two across the edge of a wrapping world), with the pass's scale,
// resolution (map units per pixel), rotation (degrees) and world width
// (-1, or any value up to 0, when the view does not wrap). Immutable, shared
// by the label layer, the label engine and the label data sources.
class Label_extent_2D : public Labeling::Extent
{
public:
    Label_extent_2D(const Region_pair& regions, float scale, double resolution, float rotation, double world_width);

    // The same boxes; scale, resolution, rotation and world width do not count.
    bool equals(const Labeling::Extent& other) const override;
    bool contains_corners(const Geometry::Point_2D& p, const Geometry::Point_2D& q) const override;
    bool contains_box(const Geometry::Envelope_2D& box) const override;
    bool contains_point_value(Geometry::Point_2D point) const override { return contains_point(point); }
    bool contains_point(const Geometry::Point_2D& point) const override;
    bool is_degenerate() const override;
    bool shows_class(const Labeling::Label_class& label_class) const override;
    bool view_differs(const Labeling::Extent& other) const override;
    // More than 40 % farther out than the other; false when either scale is 0.
    bool zoomed_out_from(const Labeling::Extent& other) const override;
    double resolution() const override { return resolution_; }
    double scale() const override { return scale_; }
    double world_width() const override { return world_width_; }
    double rotation() const override { return rotation_; }
    // The regions in use that are not empty, normalised.
    std::vector<Geometry::Envelope_2D> view_boxes() const override;

    const Region_pair& regions() const { return regions_; }

private:
    Region_pair regions_;
    double scale_;
    double resolution_;
    double rotation_;
    double world_width_;
};

} // namespace Vexa_runtimecore::Map_renderer
