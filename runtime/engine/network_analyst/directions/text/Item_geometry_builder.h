#pragma once

#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/evaluation/Recognized_item.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
class Point;
class Projection_transformation;
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Network_analyst {

// Cuts the geometry of one leg's items out of the element shapes that SHAPE
// gives: whole element shapes, never pieces of them. One per leg.
class Item_geometry_builder
{
public:
    using Geometry_handle = std::shared_ptr<Geometry::Geometry>;

    // shape_type is the settings' output shape type: 0 no shapes, 1 straight
    // lines, 2 true shapes. Item geometry is projected into the output
    // reference only when both references are given.
    Item_geometry_builder(Recognition_data& data, std::int32_t shape_type,
        const std::shared_ptr<Geometry::Spatial_reference>& network_reference,
        const std::shared_ptr<Geometry::Spatial_reference>& output_reference);

    // The polyline over the elements the item covers, or for an item of no
    // extent the point where it lies; null without shapes or without an
    // element on an edge from the item's begin on. An item that covers no
    // element on an edge gets an empty polyline.
    Geometry_handle item_polyline(const Recognized_item& item) const;
    // The first vertex of the item's begin element, in the network's
    // reference; null without shapes or when that element has none.
    std::shared_ptr<Geometry::Point> event_point(const Recognized_item& item) const;

private:
    Geometry_handle straight_line(std::int32_t first, std::int32_t last) const;
    Geometry_handle true_shape(std::int32_t first, std::int32_t last) const;

    Recognition_data& data_;
    std::int32_t shape_type_;
    std::shared_ptr<Geometry::Projection_transformation> transformation_;
};

} // namespace Vexa_runtimecore::Network_analyst
