#pragma once

#include "geometry/base/Envelope_2D.h"
#include "map_renderer/canvas/Canvas_layer.h"
#include "map_renderer/symbols/Draw_item.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Canvas_draw_helper;
class Symbol_image_listener;
class Vector_pipeline;

// Draws each item on submit, on the calling thread, into one world copy's
// pass of a canvas: one reusable item, the current symbol's draw items kept
// while the symbol and angle repeat, geometries that reach far outside the
// pass clipped to it. A layer bound to a map that listens for symbol images
// gets each new symbol's pictures requested through the map's pipeline.
class Item_draw_queue : public Canvas_layer::Item::Queue
{
public:
    // `margin`: map units about an anchor that the layer's symbols may cover.
    // `layer` may be null.
    Item_draw_queue(const std::shared_ptr<Canvas_layer>& layer,
        std::shared_ptr<Canvas_layer::Render_properties> request, std::shared_ptr<Canvas_draw_helper> helper,
        const Geometry::Envelope_2D& extent, const Geometry::Envelope_2D& margin, double units_per_point);

    // The area in which an anchor places a symbol, `margin` about it, that
    // reaches `extent`; empty when the margin turns it inside out.
    static Geometry::Envelope_2D anchor_area(const Geometry::Envelope_2D& extent, const Geometry::Envelope_2D& margin);
    // A fill without a visible outline (none, not wider than 0 or fully
    // transparent), or a CIM symbol that its fill-and-outline
    // classification finds a fill alone: its fills must go into a selected
    // item's highlight, as no outline carries one.
    static bool no_visible_outline(Symbol& symbol);

    std::shared_ptr<Canvas_layer::Item> acquire() override;
    // Nothing is drawn for an item without geometry or once the request is
    // canceled; a canceled request stops between draw items.
    void submit(const std::shared_ptr<Canvas_layer::Item>& item) override;

    // At least one item reached drawing.
    bool drew() const { return m_drew; }
    // How often the draw items were rebuilt.
    int draw_item_builds() const { return m_draw_item_builds; }
    bool current_no_visible_outline() const { return m_no_visible_outline; }
    const Geometry::Envelope_2D& clip_test_extent() const { return m_clip_test_extent; }
    const Geometry::Envelope_2D& clip_extent() const { return m_clip_extent; }

private:
    void prepare_symbol(const std::shared_ptr<Symbol>& symbol, float angle);

    std::shared_ptr<Canvas_layer::Item> m_item = std::make_shared<Canvas_layer::Item>();
    std::shared_ptr<Canvas_layer::Render_properties> m_request;
    std::shared_ptr<Canvas_draw_helper> m_helper;
    std::shared_ptr<Symbol_image_listener> m_resource_bind;
    std::shared_ptr<Vector_pipeline> m_pipeline;
    Geometry::Envelope_2D m_extent;
    double m_units_per_point;
    // Geometries inside the test extent are drawn unclipped; the others are
    // clipped to the clip extent.
    Geometry::Envelope_2D m_clip_test_extent;
    Geometry::Envelope_2D m_clip_extent;
    Draw_items m_draw_items;
    std::vector<std::shared_ptr<Geometry::Geometry>> m_copies;
    std::shared_ptr<Symbol> m_symbol;
    Geometry::Envelope_2D m_symbol_extent;
    float m_angle = 0.0f;
    bool m_no_visible_outline = false;
    int m_draw_item_builds = 0;
    bool m_drew = false;
};

} // namespace Vexa_runtimecore::Map_renderer
