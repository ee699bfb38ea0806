/*
 * Draws submitted items at once through the canvas helper, for one pass over an extent. submit
 * brings the cached symbol state up to date with prepare_symbol, has the geometry repeated for
 * world wrap-around, clips copies that reach too far and draws each copy with the symbol's draw
 * items. The constructor derives the two clipping extents from the pass extent and the symbol
 * margin. The cached state and the helper's flags carry over between items without a lock.
 */
#include "map_renderer/canvas/Item_draw_queue.h"

#include "cim_rasterizer/model/Symbol.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"
#include "geometry/projecting/clip_append/Operator_clip.h"
#include "map_renderer/canvas/Render_properties.h"
#include "map_renderer/canvas_drawing/Canvas_draw_helper.h"
#include "map_renderer/display/wrap_around_helpers.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/pipeline/Symbol_image_received_handler.h"
#include "map_renderer/pipeline/Vector_pipeline.h"
#include "map_renderer/symbols/CIM_symbol.h"
#include "map_renderer/symbols/Fill_symbol.h"
#include "map_renderer/symbols/Line_symbol.h"
#include "map_renderer/symbols/Symbol_2D.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// How far past the pass a geometry may reach before it is clipped: clipping
// costs more than drawing a little outside.
constexpr double clip_slack = 1.5;
// The rasterizer symbol a simple line symbol of the null style makes.
constexpr const char* null_line_symbol_name = "__slss_null__";
// The second byte of fill symbols' type codes.
constexpr int fill_family = 0x400;

} // namespace

Geometry::Envelope_2D Item_draw_queue::anchor_area(
    const Geometry::Envelope_2D& extent, const Geometry::Envelope_2D& margin)
{
    if (extent.is_empty() || margin.is_empty())
        return extent;
    Geometry::Envelope_2D grown;
    // The margin's sides swap: for x from 0 to 100 and a margin from -5 to 10, anchors from -10 to
    // 105 count, since a symbol at -10 reaches 0 and one at 105 reaches back to 100.
    grown.xmin = extent.xmin - margin.xmax;
    grown.ymin = extent.ymin - margin.ymax;
    grown.xmax = extent.xmax - margin.xmin;
    grown.ymax = extent.ymax - margin.ymin;
    // Written as a negation so that a NaN bound also gives an empty area.
    if (!(grown.xmin <= grown.xmax && grown.ymin <= grown.ymax))
        grown.set_empty();
    return grown;
}

bool Item_draw_queue::no_visible_outline(Symbol& symbol)
{
    const auto* fill = dynamic_cast<const Fill_symbol*>(&symbol);
    if (fill && (symbol.type() & fill_family) != 0) {
        const auto& outline = fill->outline();
        if (!outline)
            return true;
        const auto* line = dynamic_cast<const Line_symbol*>(outline.get());
        // The width counts only for a Line_symbol; any other outline is judged by its colour's
        // alpha alone.
        return (line && !(line->width() > 0)) || outline->color().alpha() == 0;
    }
    auto* cim = dynamic_cast<CIM_symbol*>(&symbol);
    if (cim && (symbol.type() & Symbol_type::cim) == Symbol_type::cim) {
        // Classified once, on first use.
        if (cim->fill_outline_state() == 0)
            cim->classify_fill_and_outline();
        return cim->fill_outline_state() == 1;
    }
    return false;
}

Item_draw_queue::Item_draw_queue(const std::shared_ptr<Canvas_layer>& layer,
    std::shared_ptr<Canvas_layer::Render_properties> request, std::shared_ptr<Canvas_draw_helper> helper,
    const Geometry::Envelope_2D& extent, const Geometry::Envelope_2D& margin, double units_per_point)
    : m_request(std::move(request))
    , m_helper(std::move(helper))
    , m_extent(extent)
    , m_units_per_point(units_per_point)
{
    // Listener and pipeline are set together or not at all, so a non-null m_pipeline implies a
    // listener. A null layer fails the cast, and get_map is not reached.
    if (auto listener = std::dynamic_pointer_cast<Symbol_image_listener>(layer)) {
        if (const auto map = layer->get_map()) {
            m_resource_bind = std::move(listener);
            m_pipeline = map->vector_pipeline();
        }
    }
    Geometry::Envelope_2D test = extent;
    test.inflate(clip_slack, clip_slack);
    // The test extent includes the slack and the clip extent does not, so a geometry that ends
    // between the two is drawn whole.
    m_clip_test_extent = anchor_area(test, margin);
    m_clip_extent = anchor_area(extent, margin);
}

std::shared_ptr<Canvas_layer::Item> Item_draw_queue::acquire()
{
    // The same item is handed out on each call, so it must be filled and submitted before the next
    // acquire wipes it. That works because submit has finished drawing when it returns.
    m_item->clear();
    return m_item;
}

void Item_draw_queue::prepare_symbol(const std::shared_ptr<Symbol>& symbol, float angle)
{
    if (symbol == m_symbol && angle == m_angle)
        return;
    // Extent, outline state and image request depend on the symbol alone; a new angle for the same
    // symbol rebuilds just the draw items. Symbols are compared by pointer, not by content.
    if (symbol != m_symbol) {
        m_symbol_extent.set_empty();
        // With a negative m_units_per_point the symbol's extent stays empty.
        if (symbol && m_units_per_point >= 0) {
            m_symbol_extent = symbol->envelope();
            if (!m_symbol_extent.is_empty()) {
                m_symbol_extent.xmin *= m_units_per_point;
                m_symbol_extent.ymin *= m_units_per_point;
                m_symbol_extent.xmax *= m_units_per_point;
                m_symbol_extent.ymax *= m_units_per_point;
            }
        }
        m_no_visible_outline = symbol && no_visible_outline(*symbol);
        if (symbol && m_pipeline)
            m_pipeline->request_symbol_images(symbol, m_resource_bind);
    }
    m_draw_items.clear();
    if (const auto symbol_2d = std::dynamic_pointer_cast<Symbol_2D>(symbol))
        symbol_2d->add_draw_items(m_draw_items, angle, 0);
    ++m_draw_item_builds;
    m_symbol = symbol;
    m_angle = angle;
}

void Item_draw_queue::submit(const std::shared_ptr<Canvas_layer::Item>& item)
{
    const auto geometry = item->geometry;
    const auto symbol = item->symbol;
    if (!geometry || m_request->is_canceled())
        return;
    // Has to run before the copies are made and the helper is set up, as both use the symbol
    // extent or outline state it refreshes.
    prepare_symbol(symbol, item->angle);
    m_copies.clear();
    if (!add_wrap_around_copies(m_copies, geometry, m_request->world_width, m_extent, m_symbol_extent))
        return;
    m_helper->item_selected = item->selected;
    m_helper->highlight_fills = m_no_visible_outline;
    for (auto copy : m_copies) {
        // Points skip the clipping test and go to the helper as they are.
        if (copy->get_type() != Geometry::Geometry_type::Point) {
            Geometry::Envelope_2D envelope;
            copy->query_envelope_2D(envelope);
            if (!m_clip_test_extent.contains(envelope)) {
                copy = Geometry::Operator_clip::local()->execute(copy, m_clip_extent, nullptr, nullptr);
                if (!copy || copy->is_empty())
                    return;
            }
        }
        for (const auto& draw_item : m_draw_items) {
            if (m_request->is_canceled())
                return;
            // Set anew for each draw item, since the helper keeps the flag and one symbol can mix
            // null lines with visible ones.
            m_helper->null_outline = draw_item.symbol->name == null_line_symbol_name;
            m_helper->draw_symbol(draw_item.symbol, copy, draw_item.overrides.get());
        }
        m_drew = true;
    }
}

} // namespace Vexa_runtimecore::Map_renderer
