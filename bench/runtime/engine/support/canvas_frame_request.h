#pragma once

#include "map_renderer/canvas/Image_sandwich.h"
#include "map_renderer/canvas/Render_properties.h"

#include <cstddef>
#include <memory>

// A canvas render request for one whole frame of `width` × `height` pixels
// at one map unit a pixel, the map's origin at the frame's lower left, with
// an image sandwich of `slots` layers.
inline std::shared_ptr<Vexa_runtimecore::Map_renderer::Canvas_layer::Render_properties> canvas_frame_request(
    int width, int height, std::size_t slots = 1)
{
    using Request = Vexa_runtimecore::Map_renderer::Canvas_layer::Render_properties;
    auto request = Request::create();
    request->width = width;
    request->height = height;
    request->resolution = 1;
    request->scale = 0;
    request->world_width = 0;
    request->half_size = { width / 2.0, height / 2.0 };
    request->reference_offset = { width / 2.0, height / 2.0 };
    request->image_extent = { 0, 0, static_cast<double>(width), static_cast<double>(height) };
    request->extents.push_back({ request->image_extent, request->reference_offset });
    request->dirty_list.push_back(request->image_extent);
    request->sandwich = std::make_shared<Request::Image_sandwich>(width, height, slots);
    return request;
}
