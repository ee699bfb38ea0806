/*
 * Draws one layer of a render request into a bitmap of its own and files it in the image sandwich
 * that the request's layers share. A draw starts the request, rasterises the layer in one pass per
 * world copy, then fills the layer's slot; the composite goes out through set_image or
 * update_image_parts. Cancellation is looked at between these steps, and a canceled draw leaves
 * its slot untouched. The scales worked out at the start feed the symbol margin, the draw helper
 * and the item queue, so that all three agree on sizes.
 */
#include "map_renderer/canvas/Canvas_renderer.h"

#include "cim_rasterizer/display_list/Display_list_highlighter.h"
#include "common/errors/Common_exceptions.h"
#include "hal/device/display_dpi.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "map_renderer/canvas/Image_sandwich.h"
#include "map_renderer/canvas/Item_draw_queue.h"
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace Vexa_runtimecore::Map_renderer {

// Gathers the factors between points, pixels and map units. At 96 DPI with 72 points per inch a
// point is 4/3 pixels; with a reference ratio of 2 and resolution 3 it covers 4/3 * 2 * 3 = 8 map
// units. A layer DPI that is NaN, 0 or negative falls back to the device's, and a higher one is
// capped to it.
Canvas_renderer::Symbol_scales Canvas_renderer::symbol_scales(
    const Canvas_layer& layer, const Canvas_layer::Render_properties& request)
{
    const float device = HAL::display_dpi();
    Symbol_scales scales;
    const float capped = layer.dpi() > 0 ? std::min(layer.dpi(), device) : 0.0f;
    scales.dpi = capped > 0 ? capped : device;
    scales.pixels_per_point = static_cast<double>(scales.dpi) / static_cast<double>(HAL::points_per_inch());
    scales.reference_scale_ratio = Canvas_layer::clamped_scale_ratio(layer.reference_scale(), request.scale);
    scales.units_per_point = scales.pixels_per_point * scales.reference_scale_ratio * request.resolution;
    scales.antialias = layer.anti_aliased();
    return scales;
}

// Turns the request's weak reference into an owning one, which keeps the layer alive while it is
// drawn. The properties are dereferenced unchecked, so the caller must have ruled out null, as
// draw does.
std::shared_ptr<Canvas_layer> Canvas_renderer::checked_layer(const Draw_request& request)
{
    auto layer = request.layer.lock();
    if (!layer)
        throw Common::Null_value_exception("Canvas layer is null.", Common::facility_map_rendering);
    if (request.properties->width < 1 || request.properties->height < 1)
        throw Common::Invalid_argument_exception("Invalid bitmap dimensions.", Common::facility_map_rendering);
    return layer;
}

void Canvas_renderer::draw(const Draw_request& request)
{
    const auto& properties = request.properties;
    // When the request does not start, nothing is allocated and the sandwich is not touched.
    if (!properties || !properties->start())
        return;
    const auto layer = checked_layer(request);
    const auto bitmap = allocate_canvas_bitmap(properties->width, properties->height);
    const auto canvas = std::make_shared<Kit::Canvas>(*bitmap);
    const bool drew = draw_items(canvas, layer, properties);
    if (properties->is_canceled())
        return;
    hand_over(request, bitmap, drew, layer->progressive());
}

void Canvas_renderer::hand_over(
    const Draw_request& request, const std::shared_ptr<Kit::Bitmap>& bitmap, bool drew, bool progressive)
{
    const auto& properties = *request.properties;
    const auto& sandwich = properties.sandwich;
    // A layer that drew nothing still fills its slot, with null, so that the count of unfinished
    // layers can reach zero.
    const std::int32_t unfinished
        = sandwich->set_layer_image(static_cast<std::size_t>(request.layer_index), false, drew ? bitmap : nullptr);
    // A progressive layer shows what it drew even while others still draw.
    if (unfinished >= 1 && !(drew && progressive))
        return;
    if (const auto composite = sandwich->compose()) {
        if (properties.partial_update)
            update_image_parts(
                composite, properties.image_extent, properties.dirty_list, unfinished, properties.resolution);
        else
            set_image(composite, properties.image_extent);
    } else if (unfinished < 1) {
        // Nothing anywhere: the transparent bitmap clears the dirty areas.
        update_image_parts(bitmap, properties.image_extent, properties.dirty_list, unfinished, properties.resolution);
    }
    // Completed only after the final image has been handed on; the earlier composites of
    // progressive layers leave the request open.
    if (unfinished < 1)
        request.properties->complete();
}

// Gives the symbol extent in map units, padded by one pixel. At 96 DPI with 72 points per inch a
// pixel is 0.75 points, so an extent of 6 points each way becomes 6.75, or 27 map units at 4 units
// per point.
Geometry::Envelope_2D Canvas_renderer::symbol_margin(const Canvas_layer& layer, const Symbol_scales& scales)
{
    Geometry::Envelope_2D margin = layer.symbol_extent();
    if (scales.units_per_point < 0) {
        margin.set_empty();
    } else if (!margin.is_empty()) {
        const double pixel_in_points = static_cast<double>(HAL::points_per_inch()) / static_cast<double>(scales.dpi);
        // Padding comes before scaling because the extent is still in points here.
        margin.inflate(pixel_in_points, pixel_in_points);
        if (!margin.is_empty()) {
            margin.xmin *= scales.units_per_point;
            margin.ymin *= scales.units_per_point;
            margin.xmax *= scales.units_per_point;
            margin.ymax *= scales.units_per_point;
        }
    }
    return margin;
}

std::shared_ptr<Canvas_draw_helper> Canvas_renderer::make_draw_helper(const Canvas_layer& layer,
    const Symbol_scales& scales, const Canvas_layer::Render_properties& request,
    const std::shared_ptr<Kit::Canvas>& canvas)
{
    const auto helper = std::make_shared<Canvas_draw_helper>(scales.antialias);
    helper->device_scale_x = scales.pixels_per_point;
    // Negative because map y grows upwards while bitmap rows count downwards.
    helper->device_scale_y = -scales.pixels_per_point;
    // Map units per point without the reference ratio, which goes separately into symbol_scale;
    // their product is units_per_point.
    helper->reference_scale = request.resolution * scales.pixels_per_point;
    helper->symbol_scale = scales.reference_scale_ratio;
    helper->device_offset_x = request.half_size.x;
    helper->device_offset_y = request.half_size.y;
    helper->highlight_width = layer.highlight_width();
    helper->highlight_colour = layer.highlight_colour();
    helper->set_target(canvas);
    return helper;
}

bool Canvas_renderer::draw_items(const std::shared_ptr<Kit::Canvas>& canvas, const std::shared_ptr<Canvas_layer>& layer,
    const std::shared_ptr<Canvas_layer::Render_properties>& request)
{
    const auto scales = symbol_scales(*layer, *request);
    const Geometry::Envelope_2D margin = symbol_margin(*layer, scales);

    // One pass per world copy, lowest offset y first, then x.
    std::map<std::pair<double, double>, std::vector<Geometry::Envelope_2D>> passes;
    // Extents with equal offsets share a key, so a world copy split into two extents is drawn in
    // one pass with two anchor areas.
    for (const auto& extent : request->extents)
        passes[{ extent.offset.y, extent.offset.x }].push_back(Item_draw_queue::anchor_area(extent.envelope, margin));
    if (passes.empty())
        return false;

    const auto helper = make_draw_helper(*layer, scales, *request, canvas);
    // Whole pixels of glow, recorded or drawn at once alike.
    const auto glow_radius = static_cast<float>(std::ceil(helper->highlight_width * scales.pixels_per_point));
    if (layer->uses_display_list())
        helper->display_list = std::make_shared<Display_list>();
    else if (layer->has_selection())
        helper->highlighter = Display_list::Highlighter::create(
            helper->highlight_colour, helper->device_width, helper->device_height, glow_radius);

    bool drew = false;
    for (const auto& [offset, anchors] : passes) {
        // Leaves the loop rather than the method, so that the helper still lets go of the canvas
        // below.
        if (request->is_canceled())
            break;
        helper->origin_x = offset.second;
        helper->origin_y = offset.first;
        helper->device_dirty = true;
        Geometry::Envelope_2D pass_extent = request->image_extent;
        if (!pass_extent.is_empty()) {
            // The image extent belongs to the reference copy. With a reference offset of 0, a copy
            // at offset 360 has its x bounds moved by 360; y stays as it is.
            const double shift = offset.second - request->reference_offset.x;
            pass_extent.xmin += shift;
            pass_extent.xmax += shift;
        }
        // Each world copy draws only its own world, so that symbols reaching
        // over the date line are not drawn twice.
        const bool clipped = !pass_extent.is_empty();
        if (clipped)
            helper->clip_to_rectangle(
                request->world_width, pass_extent.xmin, pass_extent.ymin, pass_extent.xmax, pass_extent.ymax);
        // The queue is made anew for each pass because it is given that pass's extent.
        Item_draw_queue queue(layer, request, helper, pass_extent, margin, scales.units_per_point);
        layer->draw_items(queue, *request, anchors);
        if (clipped)
            helper->end_clip();
        // One pass that drew is enough for the bitmap to count.
        drew = drew || queue.drew();
    }
    // The glow steps below work on the canvas directly, after all passes, so they cover every
    // world copy at once.
    helper->clear_target();
    if (helper->display_list) {
        Display_list::draw(
            *helper->display_list, glow_radius, *canvas, helper->highlight_colour, request->cancel_flag());
    } else if (helper->highlighter) {
        helper->highlighter->draw_glow(*canvas, helper->highlight_bounds, request->cancel_flag());
    }
    // Asked again because the request may have been canceled during the passes or the glow,
    // leaving the bitmap incomplete.
    return drew && !request->is_canceled();
}

} // namespace Vexa_runtimecore::Map_renderer
