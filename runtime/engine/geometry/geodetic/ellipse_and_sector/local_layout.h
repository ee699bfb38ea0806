#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/model/Shared_callback_ref.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Multi_vertex_geometry;
class Spatial_reference;

// What the ellipse and the sector share: their points are laid out in
// metres in a plane around the centre and then taken from a local
// azimuthal equidistant system into the caller's spatial reference.

// The centre in the units of the geographic system; a centre that a
// projected system cannot take there throws Invalid_argument with the
// caller's message.
Point_2D center_in_gcs(
    const std::shared_ptr<Spatial_reference>& spatial_reference, const Point_2D& center, const char* outside_message);

// Appends the laid-out points to a new Polygon, Polyline or Multi_point: the
// first starts the path, the others are joined to it by lines.
class Layout_builder
{
public:
    Layout_builder(int geometry_type, std::uint32_t capacity);

    void add(double x, double y);
    std::shared_ptr<Geometry> geometry() const;
    bool is_polyline() const { return polyline_; }

private:
    std::shared_ptr<Multi_vertex_geometry> geometry_;
    bool path_ = false;
    bool polyline_ = false;
    std::uint32_t added_ = 0;
};

// The laid-out geometry taken from the plane around the centre (in gcs
// units) into the spatial reference; options go to the transformation.
std::shared_ptr<Geometry> project_local_layout(const std::shared_ptr<Geometry>& layout,
    const std::shared_ptr<Spatial_reference>& spatial_reference, const Point_2D& gcs_center, std::uint16_t options,
    Progress_tracker* progress_tracker);

// A Polygon whose one ring joins the points in their order.
std::shared_ptr<Geometry> ring_through(const Multi_vertex_geometry& points);

} // namespace Vexa_runtimecore::Geometry
