#include "network_analyst/directions/text/Item_geometry_builder.h"

#include "network_analyst/directions/text/item_elements.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Projection_transformation.h"

#include <cmath>

namespace Vexa_runtimecore::Network_analyst {

Item_geometry_builder::Item_geometry_builder(Recognition_data& data, std::int32_t shape_type,
    const std::shared_ptr<Geometry::Spatial_reference>& network_reference,
    const std::shared_ptr<Geometry::Spatial_reference>& output_reference)
    : data_(data)
    , shape_type_(shape_type)
{
    if (network_reference && output_reference)
        transformation_ = Geometry::Projection_transformation::create(network_reference, output_reference);
}

Item_geometry_builder::Geometry_handle Item_geometry_builder::item_polyline(const Recognized_item& item) const
{
    if (shape_type_ == 0)
        return nullptr;
    const std::int32_t first = first_real_element(data_, item.begin.element);
    if (first < 0)
        return nullptr;
    const double end = route_position(item.end);
    Geometry_handle built;
    if (end == route_position(item.begin)) {
        // A stop at the end of its element lies on that element's last
        // vertex, one at its start on the first.
        const auto shape = element_shape(data_, first);
        if (!shape)
            return nullptr;
        const int vertex = item.begin.offset != 0.0 ? shape->get_point_count() - 1 : 0;
        built = std::make_shared<Geometry::Point>(shape->get_xy(vertex));
    } else if (end <= first) {
        // Only elements on no edge lie between the item's ends.
        built = std::make_shared<Geometry::Polyline>();
    } else if (shape_type_ == 1) {
        built = straight_line(first, last_element_ending(item, first));
    } else {
        // Every element the end position reaches into, its own shape whole.
        const double reached = std::ceil(end) - 1.0;
        built = true_shape(first, reached > first ? static_cast<std::int32_t>(reached) : first);
    }
    if (!transformation_)
        return built;
    return Geometry::Operator_project::local()->execute(built, transformation_, nullptr);
}

std::shared_ptr<Geometry::Point> Item_geometry_builder::event_point(const Recognized_item& item) const
{
    if (shape_type_ == 0)
        return nullptr;
    const auto shape = element_shape(data_, item.begin.element);
    if (!shape)
        return nullptr;
    return std::make_shared<Geometry::Point>(shape->get_xy(0));
}

Item_geometry_builder::Geometry_handle Item_geometry_builder::straight_line(std::int32_t first, std::int32_t last) const
{
    auto line = std::make_shared<Geometry::Polyline>();
    const auto shape = element_shape(data_, first);
    const auto to = last_vertex(data_, first, last);
    if (!shape || !to)
        return line;
    const Geometry::Point_2D from = shape->get_xy(0);
    line->start_path(from.x, from.y);
    line->line_to(to->x, to->y);
    return line;
}

Item_geometry_builder::Geometry_handle Item_geometry_builder::true_shape(std::int32_t first, std::int32_t last) const
{
    // A copy of the first shape with its measures and z, to which each
    // later shape adds its vertices but the first, which repeats the end
    // before it.
    std::shared_ptr<Geometry::Multi_path> line;
    for (std::int32_t t = first; t <= last; ++t) {
        const auto shape = element_shape(data_, t);
        if (!shape)
            continue;
        if (!line)
            line.reset(static_cast<Geometry::Multi_path*>(shape->clone().release()));
        else
            line->insert_points(0, -1, *shape, 0, 1, shape->get_path_size(0) - 1, true);
    }
    if (!line)
        return std::make_shared<Geometry::Polyline>();
    return line;
}

} // namespace Vexa_runtimecore::Network_analyst
