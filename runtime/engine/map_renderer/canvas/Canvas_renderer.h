#pragma once

#include "geometry/base/Envelope_2D.h"
#include "map_renderer/canvas/Canvas_layer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Kit {
class Bitmap;
class Canvas;
} // namespace Vexa_runtimecore::Kit

namespace Vexa_runtimecore::Map_renderer {

class Canvas_draw_helper;
class Item_queue;

// Rasterises one canvas layer's share of a frame into a bitmap of the
// request's size, puts it into the frame's image sandwich and, when the
// sandwich allows, hands the composite to the image the renderer feeds.
class Canvas_renderer : public std::enable_shared_from_this<Canvas_renderer>
{
public:
    // One layer of one frame.
    struct Draw_request
    {
        std::shared_ptr<Canvas_layer::Render_properties> properties;
        std::weak_ptr<Canvas_renderer> renderer;
        std::weak_ptr<Canvas_layer> layer;
        // The layer's place in the drawable and its slot in the sandwich.
        std::int32_t layer_index = 0;
    };

    // What the layer's symbols need from the request and the device.
    struct Symbol_scales
    {
        float dpi = 0;
        double pixels_per_point = 0;
        double reference_scale_ratio = 1;
        // Map units covered by one point of symbol size.
        double units_per_point = 0;
        bool antialias = false;
    };

    virtual ~Canvas_renderer() = default;

    // Draws now on the calling thread. Throws Null_value_exception "Canvas
    // layer is null.", Invalid_argument_exception "Invalid bitmap
    // dimensions." (before allocating) and Internal_error_exception when the
    // bitmap cannot be allocated; a canceled or complete request is left alone.
    void draw(const Draw_request& request);
    // Starts a task on the ambient scheduler that draws the items the layer
    // then produces on the calling thread, handing a progressive layer's
    // snapshot over at most every half second. Throws as draw does, before
    // starting anything.
    void draw_in_background(const Draw_request& request);

    static Symbol_scales symbol_scales(const Canvas_layer& layer, const Canvas_layer::Render_properties& request);
    // The layer's items drawn pass by pass, one per world copy in offset order
    // (y first, then x); true when something was drawn and the request still runs.
    static bool draw_items(const std::shared_ptr<Kit::Canvas>& canvas, const std::shared_ptr<Canvas_layer>& layer,
        const std::shared_ptr<Canvas_layer::Render_properties>& request);

protected:
    // The composite replaces the shown image.
    virtual void set_image(const std::shared_ptr<Kit::Bitmap>& /*image*/, const Geometry::Envelope_2D& /*extent*/) { }
    // The composite replaces only the dirty areas of the shown image.
    virtual void update_image_parts(const std::shared_ptr<Kit::Bitmap>& /*image*/,
        const Geometry::Envelope_2D& /*extent*/, const std::vector<Geometry::Envelope_2D>& /*dirty*/,
        std::int32_t /*unfinished*/, double /*resolution*/)
    { }

private:
    static constexpr double snapshot_seconds = 0.5;

    // The request's layer, after the checks both ways make before drawing.
    static std::shared_ptr<Canvas_layer> checked_layer(const Draw_request& request);
    // The symbol extent in map units, a pixel wider; empty for a negative
    // scale.
    static Geometry::Envelope_2D symbol_margin(const Canvas_layer& layer, const Symbol_scales& scales);
    // Scales, origin, halo and selection colour of the layer, the target.
    static std::shared_ptr<Canvas_draw_helper> make_draw_helper(const Canvas_layer& layer, const Symbol_scales& scales,
        const Canvas_layer::Render_properties& request, const std::shared_ptr<Kit::Canvas>& canvas);
    // The background task's body; failures cancel the request, open the pool
    // and finish the layer's slot empty.
    static void draw_queued_items(const Draw_request& request, Item_queue& queue);
    static void draw_queued_items_unguarded(const Draw_request& request, Item_queue& queue);
    void hand_over(
        const Draw_request& request, const std::shared_ptr<Kit::Bitmap>& bitmap, bool drew, bool progressive);
};

} // namespace Vexa_runtimecore::Map_renderer
