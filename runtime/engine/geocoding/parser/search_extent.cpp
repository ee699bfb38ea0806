#include "geocoding/parser/search_extent.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"

#include <array>

namespace Vexa_runtimecore::Geocoding {

namespace {

// The shifts a shape outside the extent is tried again with: west while the
// extent starts below 180 (data kept from 0 to 360), east when it reaches
// past 180 (an extent drawn across the antimeridian, which the west shift
// alone would miss); none on projected data.
std::array<double, 2> retry_shifts(const Geometry::Envelope_2D& extent, bool geographic)
{
    if (!geographic)
        return { 0.0, 0.0 };
    return { extent.xmin < 180.0 ? -360.0 : 0.0, extent.xmax > 180.0 ? 360.0 : 0.0 };
}

bool meets(const Geometry::Geometry& shape, const Geometry::Envelope_2D& extent, double shift)
{
    Geometry::Envelope_2D box;
    shape.query_envelope_2D(box);
    if (box.is_empty())
        return false;
    box.xmin += shift;
    box.xmax += shift;
    if (shape.get_type() & Geometry::Geometry_kind::point_like)
        return extent.contains(Geometry::Point_2D { box.xmin, box.ymin });
    return extent.intersects(box);
}

} // namespace

bool inside_search_extent(const Geometry::Geometry& shape, const Geometry::Envelope_2D& extent, bool geographic)
{
    if (meets(shape, extent, 0.0))
        return true;
    for (const double shift : retry_shifts(extent, geographic))
        if (shift != 0.0 && meets(shape, extent, shift))
            return true;
    return false;
}

Geometry::Envelope_2D search_filter_envelope(const Geometry::Envelope_2D& extent, bool geographic)
{
    Geometry::Envelope_2D filter = extent;
    for (const double shift : retry_shifts(extent, geographic))
        if (shift != 0.0)
            filter.merge(Geometry::Envelope_2D(extent.xmin - shift, extent.ymin, extent.xmax - shift, extent.ymax));
    return filter;
}

} // namespace Vexa_runtimecore::Geocoding
