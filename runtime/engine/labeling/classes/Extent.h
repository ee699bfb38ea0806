#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

#include <vector>

namespace Vexa_runtimecore::Labeling {

class Label_class;

// The part of the map one labeling pass places labels in, as the label
// engine asks about it. Bounds are inclusive.
class Extent
{
public:
    virtual ~Extent() = default;
    virtual bool equals(const Extent& other) const = 0;
    virtual bool contains_corners(const Geometry::Point_2D& p, const Geometry::Point_2D& q) const = 0;
    virtual bool contains_box(const Geometry::Envelope_2D& box) const = 0;
    virtual bool contains_point_value(Geometry::Point_2D point) const = 0;
    virtual bool contains_point(const Geometry::Point_2D& point) const = 0;
    // A line or a point rather than an area.
    virtual bool is_degenerate() const = 0;
    // True when the class's scale range holds this extent's scale.
    virtual bool shows_class(const Label_class& label_class) const = 0;
    virtual bool view_differs(const Extent& other) const = 0;
    virtual bool zoomed_out_from(const Extent& other) const = 0;
    virtual double resolution() const = 0;
    virtual double scale() const { return -1.0; }
    virtual double world_width() const = 0;
    virtual double rotation() const = 0;
    // The boxes the view shows (two across the edge of a wrapping world),
    // normalised, for data sources that clip features to them; none from an
    // extent that does not say, which then offers no part of a line or area.
    virtual std::vector<Geometry::Envelope_2D> view_boxes() const { return {}; }
};

} // namespace Vexa_runtimecore::Labeling
