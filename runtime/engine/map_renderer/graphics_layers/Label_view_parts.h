#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry
namespace Vexa_runtimecore::Labeling {
class Extent;
template <int Dimension>
class Feature_data;
} // namespace Vexa_runtimecore::Labeling

namespace Vexa_runtimecore::Map_renderer {

// What of a geometry a label data source hands the engine for one view:
// points in the view (their copy in the world the view shows where the map
// wraps), and
// each path or ring of a line or area once per world copy that meets the
// view. Shared by the sources over graphics and over feature rows, so that
// both label a geometry alike.
class Label_view_parts
{
public:
    Label_view_parts() = default;
    explicit Label_view_parts(std::shared_ptr<const Labeling::Extent> view);

    // Adds the geometry's parts to the record; false when none was added.
    bool add(const std::shared_ptr<Geometry::Geometry>& geometry, Labeling::Feature_data<2>& record) const;

private:
    bool add_point(Geometry::Point_2D point, Labeling::Feature_data<2>& record) const;
    bool add_path(const std::shared_ptr<Geometry::Geometry>& part, Labeling::Feature_data<2>& record) const;

    std::shared_ptr<const Labeling::Extent> m_view;
    std::vector<Geometry::Envelope_2D> m_boxes;
    double m_world_width = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
