// The graphics canvas layer as a container: graphics in draw order, their
// footprints, and adding, replacing and removing them.

#include "map_renderer/graphics_layers/Graphics_canvas_layer.h"

#include "common/errors/Common_exceptions.h"
#include "map_renderer/graphic/Graphic.h"
#include "map_renderer/graphics_layers/Pick_helper.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/symbols/Marker_symbol.h"
#include "map_renderer/symbols/Symbol.h"

#include <cmath>
#include <unordered_set>

namespace Vexa_runtimecore::Map_renderer {

namespace Graphics_canvas_layer_footprints {

const char* const invalid_graphic_id = "Invalid graphic ID!";

// What a symbol may paint round its anchor, in points: its drawn extent, or
// where that tells nothing the reach of its size.
Geometry::Envelope_2D symbol_envelope(Symbol& symbol)
{
    Geometry::Envelope_2D envelope = symbol.envelope();
    // A box without width or height counts as telling nothing. The comparisons are negated so that
    // a NaN side, which compares false, also falls back to the reach.
    if (envelope.is_empty() || !(envelope.xmax > envelope.xmin) || !(envelope.ymax > envelope.ymin))
        envelope = Pick_helper::symbol_reach(symbol);
    return envelope;
}

} // namespace Graphics_canvas_layer_footprints

using namespace Graphics_canvas_layer_footprints;

std::shared_ptr<Graphics_canvas_layer> Graphics_canvas_layer::create(
    std::shared_ptr<Spatial_reference_status_callback> callback)
{
    // make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<Graphics_canvas_layer>(new Graphics_canvas_layer(std::move(callback)));
}

Graphics_canvas_layer::Graphics_canvas_layer(std::shared_ptr<Spatial_reference_status_callback> callback)
    : Canvas_layer(std::move(callback))
{
    // Items are handed over on the drawing task itself, while the walk
    // holds the lock shared.
    set_synchronous(true);
    set_canvas_drawn(true);
}

Graphics_canvas_layer::~Graphics_canvas_layer()
{
    // A refresh or registration still pending would read this layer.
    stop_label_tasks_();
    drain_requests(pending_requests, false, [](Hit_test_request_details&) {});
    // Callers may still share these graphics after the layer is gone; -1 tells them that they no
    // longer have an id in it.
    for (const auto& [key, graphic] : m_draw_order)
        graphic->set_id(-1);
}

void Graphics_canvas_layer::initialize(std::shared_ptr<Geometry::Spatial_reference> spatial_reference,
    const std::vector<std::shared_ptr<Geometry::Spatial_reference>>* accepted_references,
    const Geometry::Envelope_2D* full_extent)
{
    if (initialized())
        throw Common::Invalid_call_exception("Layer has already been initialized!");
    set_spatial_references(std::move(spatial_reference), accepted_references);
    if (full_extent != nullptr)
        set_full_extent(*full_extent);
    // Set last, so that an exception from the steps above leaves the layer uninitialized and the
    // call can be made again.
    m_initialized = true;
}

void Graphics_canvas_layer::set_renderer(std::shared_ptr<Renderer> renderer)
{
    {
        // The renderers hear of the layer that starts and stops using them
        // as its content reports run: alone with the graphics and the
        // listener set, so that a temporal renderer reads the graphics held
        // and starts listening in one step.
        const Hold hold(m_graphics_lock, true);
        const std::lock_guard lock(m_listener_mutex);
        take_renderer_(std::move(renderer), true);
        // Merging only grows the extent. With no renderer left it is built again from the
        // graphics' own symbols and the selection symbol, which drops the share of the old
        // renderer.
        if (!m_sp_renderer)
            recompute_symbols_extent_();
    }
    mark_changed();
}

void Graphics_canvas_layer::take_renderer_(std::shared_ptr<Renderer> renderer, bool tell_again)
{
    Renderer::Taken taken = Renderer::take_for_drawing(std::move(renderer));
    // Recorded even when the renderer stays the same object; otherwise prepare would find a
    // differing revision at every frame and redraw the layer each time.
    m_drawn_renderer_revision = taken.revision;
    // The edit, or the new renderer, may give larger symbols.
    if (taken.renderer)
        m_symbols_extent.merge(taken.renderer->symbols_extent());
    // With tell_again set, a renderer that is already in use is detached and attached once more,
    // so it reads the layer's graphics anew.
    if (taken.renderer == m_sp_renderer && !tell_again)
        return;
    const auto self = std::static_pointer_cast<Layer>(shared_from_this());
    if (m_sp_renderer)
        m_sp_renderer->detach_layer(self);
    m_sp_renderer = std::move(taken.renderer);
    if (m_sp_renderer)
        m_sp_renderer->attach_layer(self);
}

std::shared_ptr<Renderer> Graphics_canvas_layer::renderer() const
{
    const Hold hold(m_graphics_lock, false);
    return m_sp_renderer;
}

bool Graphics_canvas_layer::has_renderer() const
{
    const Hold hold(m_graphics_lock, false);
    return m_sp_renderer != nullptr;
}

void Graphics_canvas_layer::prepare(const Display_properties& /*display*/)
{
    // Shared first: every frame asks, and drawing tasks may hold the lock.
    std::shared_ptr<Renderer> renderer;
    {
        const Hold hold(m_graphics_lock, false);
        // The copied pointer keeps the renderer alive after the shared lock is released, even if
        // another thread replaces it meanwhile.
        renderer = m_sp_renderer;
    }
    if (!renderer)
        return;
    if (m_drawn_renderer_revision == renderer->revision())
        return;
    {
        // Edited in place, or a copy published as its successor.
        const Hold hold(m_graphics_lock, true);
        const std::lock_guard lock(m_listener_mutex);
        // Between the two holds another thread may have set a different renderer. That call has
        // already taken its own renderer and marks the layer changed itself, so the one read
        // earlier is dropped.
        if (m_sp_renderer != renderer)
            return;
        take_renderer_(std::move(renderer), false);
    }
    mark_changed();
}

// Looks the id up in m_graphics, whose value is an iterator into m_draw_order, where the graphic
// itself is held. The result is a reference into that entry: it is good only while the lock is
// held and the entry is neither replaced nor erased.
const std::shared_ptr<Graphic>& Graphics_canvas_layer::graphic_or_throw_(std::int32_t id) const
{
    const auto found = m_graphics.find(id);
    if (found == m_graphics.end())
        throw Common::Invalid_argument_exception(invalid_graphic_id);
    return found->second->second;
}

std::shared_ptr<Symbol> Graphics_canvas_layer::draw_symbol_(const Graphic& graphic) const
{
    if (graphic.symbol())
        return graphic.symbol();
    return m_sp_renderer ? m_sp_renderer->symbol_for_graphic(&graphic) : nullptr;
}

float Graphics_canvas_layer::draw_angle_(const Graphic& graphic, bool own_symbol) const
{
    // The renderer's rotation counts only when its symbol is the one drawn: a graphic at 30
    // degrees with a renderer rotation of 15 is drawn at 45, but at 30 with a symbol of its own.
    return own_symbol || !m_sp_renderer ? graphic.angle()
                                        : graphic.angle() + m_sp_renderer->rotation_for_graphic(&graphic);
}

// Takes the geometry's envelope and widens it by the symbol's box, scaled from points to map
// units. A point at (100, 200) with a symbol reaching 8 points each way, at k = 2, gives 84 to 116
// by 184 to 216. Edits pass the result to invalidate, so a box that is too small would leave stale
// pixels behind.
Geometry::Envelope_2D Graphics_canvas_layer::draw_extent_(const Graphic& graphic, double k) const
{
    Geometry::Envelope_2D extent;
    const auto& geometry = graphic.geometry();
    if (!geometry || geometry->is_empty())
        return extent;
    geometry->query_envelope_2D(extent);
    const std::shared_ptr<Symbol> symbol = draw_symbol_(graphic);
    if (!symbol)
        return extent;
    Geometry::Envelope_2D s = symbol_envelope(*symbol);
    // A negative scale gives no usable size, so the answer is an empty envelope, which adds
    // nothing to the area to redraw.
    if (k < 0 || s.is_empty())
        return {};
    s.set_coords(s.xmin * k, s.ymin * k, s.xmax * k, s.ymax * k);
    s.normalize();
    if (const float angle = draw_angle_(graphic, graphic.symbol() != nullptr); angle != 0) {
        // The symbol turns about its offset anchor, in the same map units as
        // its extent.
        const auto* marker = dynamic_cast<const Marker_symbol*>(symbol.get());
        const double ox = marker ? marker->xoffset() * k : 0.0;
        const double oy = marker ? marker->yoffset() * k : 0.0;
        Geometry::Transformation_2D turn;
        // Three steps make up the turn: the offset anchor goes to the origin, the rotation is
        // applied there, and the anchor goes back. Without the first and last, a symbol with an
        // offset would swing round the geometry's point instead.
        turn.xd = -ox;
        turn.yd = -oy;
        Geometry::Transformation_2D rotation;
        // The sign is flipped because a graphic's angle runs the opposite way to the one
        // set_rotate takes, and degrees become radians.
        rotation.set_rotate(-angle * M_PI / 180.0);
        turn.multiply(rotation);
        Geometry::Transformation_2D back;
        back.xd = ox;
        back.yd = oy;
        turn.multiply(back);
        // The box changes shape with the turn: without an offset, one reaching 10 across and 2 up
        // each way reaches 2 across and 10 up after 90 degrees.
        turn.transform_envelope(s);
    }
    // Each side moves out by the matching side of the symbol, which covers the symbol wherever on
    // the geometry it is placed.
    extent.set_coords(extent.xmin + s.xmin, extent.ymin + s.ymin, extent.xmax + s.xmax, extent.ymax + s.ymax);
    return extent;
}

void Graphics_canvas_layer::merge_symbol_extent_(const std::shared_ptr<Symbol>& symbol)
{
    // A graphic without a symbol of its own adds nothing here; what the renderer draws it with is
    // covered by the renderer's own extent.
    if (!symbol)
        return;
    const Geometry::Envelope_2D envelope = symbol_envelope(*symbol);
    if (!envelope.is_empty())
        m_symbols_extent.merge(envelope);
}

void Graphics_canvas_layer::recompute_symbols_extent_()
{
    // The start is a box at the origin, not an empty one, so the extent always includes the
    // anchor. Since every graphic is then walked, edits call this only when a symbol of a
    // graphic's own was involved.
    m_symbols_extent = Geometry::Envelope_2D(0, 0, 0, 0);
    for (const auto& [key, graphic] : m_draw_order)
        merge_symbol_extent_(graphic->symbol());
    merge_symbol_extent_(m_sp_selection_symbol);
    if (m_sp_renderer)
        m_symbols_extent.merge(m_sp_renderer->symbols_extent());
}

// Puts the graphic in both maps and gives it its id, but tells no listener: the caller does that,
// once for a whole batch. The id is taken first because it is part of the draw key.
std::int32_t Graphics_canvas_layer::insert_(const std::shared_ptr<Graphic>& graphic)
{
    invalidate_index_();
    const std::int32_t id = take_graphic_id();
    const auto entry = m_draw_order.emplace(Draw_key(graphic->draw_order(), id), graphic).first;
    if (!m_graphics.emplace(id, entry).second) {
        m_draw_order.erase(entry);
        return -1;
    }
    merge_symbol_extent_(graphic->symbol());
    // Set only after both maps hold the graphic, so a failed insertion leaves its id as it was.
    graphic->set_id(id);
    // A graphic can arrive already marked as selected, and the set of selected ids has to agree
    // with it.
    if (graphic->selected())
        m_selected_ids.insert(id);
    return id;
}

// The id must be held already, as the lookup is not checked here; update_graphics makes sure of
// it. The graphic keeps the id but takes its place by its own draw order.
bool Graphics_canvas_layer::replace_(std::int32_t id, std::shared_ptr<Graphic> graphic)
{
    invalidate_index_();
    const auto found = m_graphics.find(id);
    // True as soon as the old or the new graphic has its own symbol, even if it is the same one:
    // the old may have been the largest, and only a recompute can shrink the extent.
    const bool symbol_changed = found->second->second->symbol() || graphic->symbol();
    // The entry's node moves to its new key: nothing is allocated, so the
    // graphic cannot be lost half-way.
    auto node = m_draw_order.extract(found->second);
    // Cleared before the new graphic is given the id, so that replacing a graphic by itself still
    // ends with the id set.
    node.mapped()->set_id(-1);
    // A key cannot be changed while it is in the map, only in an extracted node. Id 7 going from
    // order 0 to order 5 moves from (0, 7) to (5, 7) and so lies above (5, 3).
    node.key() = Draw_key(graphic->draw_order(), id);
    node.mapped() = graphic;
    // The iterator kept in m_graphics has to be renewed, or later lookups would follow one from
    // before the extraction.
    found->second = m_draw_order.insert(std::move(node)).position;
    graphic->set_id(id);
    tell_updated_(id);
    return symbol_changed;
}

// The id must be held, and the caller tells the listeners. The draw order entry goes first,
// because the iterator that leads to it is stored in the m_graphics entry erased last.
void Graphics_canvas_layer::erase_(std::int32_t id)
{
    invalidate_index_();
    const auto found = m_graphics.find(id);
    found->second->second->set_id(-1);
    m_selected_ids.erase(id);
    m_draw_order.erase(found->second);
    m_graphics.erase(found);
}

void Graphics_canvas_layer::tell_added_(const std::vector<std::int32_t>& ids) const
{
    const std::lock_guard lock(m_listener_mutex);
    notify_added(ids);
}

void Graphics_canvas_layer::tell_updated_(std::int32_t id) const
{
    const std::lock_guard lock(m_listener_mutex);
    notify_updated(id);
}

void Graphics_canvas_layer::tell_removed_(const std::vector<std::int32_t>& ids) const
{
    const std::lock_guard lock(m_listener_mutex);
    notify_removed(ids);
}

std::int32_t Graphics_canvas_layer::add_graphic(std::shared_ptr<Graphic> graphic)
{
    if (!graphic)
        return -1;
    const double k = map_units_per_point();
    Geometry::Envelope_2D area;
    std::int32_t id = -1;
    {
        const Hold hold(m_graphics_lock, true);
        id = insert_(graphic);
        if (id == -1)
            return -1;
        area = draw_extent_(*graphic, k);
        tell_added_({ id });
    }
    // Called once the lock is released, when the new graphic is in place for whichever canvas pass
    // draws the area.
    invalidate(area);
    return id;
}

// Null graphics and failed insertions are skipped and do not fail the call. For a null followed by
// two graphics that get ids 4 and 5, first_id is 4 and last_id is 5. Listeners hear of the batch
// once.
void Graphics_canvas_layer::add_graphics(
    const std::vector<std::shared_ptr<Graphic>>& graphics, std::int32_t& first_id, std::int32_t& last_id)
{
    if (graphics.empty())
        return;
    const double k = map_units_per_point();
    Geometry::Envelope_2D area;
    {
        const Hold hold(m_graphics_lock, true);
        std::vector<std::int32_t> ids;
        for (const auto& graphic : graphics) {
            if (!graphic)
                continue;
            const std::int32_t id = insert_(graphic);
            if (id == -1)
                continue;
            ids.push_back(id);
            // One box is grown to cover all the footprints, so two graphics far apart also have
            // the space between them drawn again.
            area.merge(draw_extent_(*graphic, k));
        }
        if (ids.empty())
            return;
        first_id = ids.front();
        last_id = ids.back();
        tell_added_(ids);
    }
    invalidate(area);
}

std::size_t Graphics_canvas_layer::graphic_count() const
{
    const Hold hold(m_graphics_lock, false);
    return m_graphics.size();
}

bool Graphics_canvas_layer::contains_graphic(std::int32_t id) const
{
    const Hold hold(m_graphics_lock, false);
    return m_graphics.count(id) != 0;
}

std::vector<std::int32_t> Graphics_canvas_layer::graphic_ids() const
{
    const Hold hold(m_graphics_lock, false);
    std::vector<std::int32_t> ids;
    ids.reserve(m_draw_order.size());
    // Walking m_draw_order gives the ids bottom first; the hash map m_graphics has no useful
    // order.
    for (const auto& entry : m_draw_order)
        ids.push_back(entry.first.second);
    return ids;
}

std::shared_ptr<Graphic> Graphics_canvas_layer::graphic(std::int32_t id) const
{
    const Hold hold(m_graphics_lock, false);
    // The clone is made under the lock, so the caller does not get the object that drawing tasks
    // read; edits to it show only when it is passed back through an update.
    return graphic_or_throw_(id)->clone();
}

std::vector<std::shared_ptr<Graphic>> Graphics_canvas_layer::graphics() const
{
    const Hold hold(m_graphics_lock, false);
    std::vector<std::shared_ptr<Graphic>> copies;
    copies.reserve(m_draw_order.size());
    for (const auto& entry : m_draw_order)
        copies.push_back(entry.second->clone());
    return copies;
}

void Graphics_canvas_layer::update_graphic(std::int32_t id, std::shared_ptr<Graphic> graphic)
{
    if (!graphic)
        throw Common::Null_ptr_exception("Graphic must not be null!");
    update_graphics({ { id, std::move(graphic) } });
}

void Graphics_canvas_layer::update_graphics(const std::map<std::int32_t, std::shared_ptr<Graphic>>& graphics)
{
    if (graphics.empty())
        throw Common::Null_value_exception("Graphics map is empty.");
    const double k = map_units_per_point();
    Geometry::Envelope_2D area;
    {
        const Hold hold(m_graphics_lock, true);
        // Every pair is checked before any graphic changes: a failing map
        // leaves the layer as it was.
        for (const auto& [id, graphic] : graphics) {
            if (!graphic)
                throw Common::Null_ptr_exception("Graphic must not be null!");
            graphic_or_throw_(id);
        }
        bool symbol_changed = false;
        for (const auto& [id, graphic] : graphics) {
            // The old footprint has to be measured before the replacement, and the new one after
            // it: the first area must be cleared of the old drawing and the second needs the new
            // one.
            area.merge(draw_extent_(*graphic_or_throw_(id), k));
            // replace_ stands on the left on purpose. The other way round, the short circuit would
            // skip the remaining replacements once one symbol had changed.
            symbol_changed = replace_(id, graphic) || symbol_changed;
            area.merge(draw_extent_(*graphic, k));
        }
        if (symbol_changed)
            recompute_symbols_extent_();
    }
    invalidate(area);
}

void Graphics_canvas_layer::remove_graphic(std::int32_t id)
{
    remove_graphics({ id });
}

void Graphics_canvas_layer::remove_graphics(const std::vector<std::int32_t>& ids)
{
    if (ids.empty())
        return;
    const double k = map_units_per_point();
    Geometry::Envelope_2D area;
    {
        const Hold hold(m_graphics_lock, true);
        // All or nothing, as update_graphics; an id listed twice goes once.
        std::vector<std::int32_t> removed;
        std::unordered_set<std::int32_t> seen;
        for (const std::int32_t id : ids) {
            graphic_or_throw_(id);
            // For ids 3, 5, 3 the list becomes 3, 5. Without this the second 3 would throw in the
            // removal loop, after graphics had already gone.
            if (seen.insert(id).second)
                removed.push_back(id);
        }
        bool had_symbol = false;
        for (const std::int32_t id : removed) {
            // This reference points into the entry that erase_ destroys, so the symbol and
            // footprint are read before that call.
            const auto& graphic = graphic_or_throw_(id);
            had_symbol = had_symbol || graphic->symbol() != nullptr;
            area.merge(draw_extent_(*graphic, k));
            erase_(id);
        }
        // Only graphics with their own symbols had a share in the extent; losing one drawn by the
        // renderer changes nothing in it.
        if (had_symbol)
            recompute_symbols_extent_();
        // Listeners are told after the graphics have left the maps but still under the lock, so no
        // other edit can come between the removal and the news of it.
        tell_removed_(removed);
    }
    invalidate(area);
}

void Graphics_canvas_layer::remove_all_graphics()
{
    const double k = map_units_per_point();
    Geometry::Envelope_2D area;
    {
        const Hold hold(m_graphics_lock, true);
        // An empty layer returns here without telling the listeners or asking for a redraw.
        if (m_draw_order.empty())
            return;
        std::vector<std::int32_t> ids;
        ids.reserve(m_draw_order.size());
        for (const auto& [key, graphic] : m_draw_order) {
            ids.push_back(key.second);
            area.merge(draw_extent_(*graphic, k));
            graphic->set_id(-1);
        }
        m_selected_ids.clear();
        // m_graphics holds iterators into m_draw_order and is emptied first, so it is not left
        // with iterators to destroyed entries.
        m_graphics.clear();
        m_draw_order.clear();
        invalidate_index_();
        // With no graphics left, this brings the extent down to what the selection symbol and the
        // renderer need.
        recompute_symbols_extent_();
        tell_removed_(ids);
    }
    invalidate(area);
}

} // namespace Vexa_runtimecore::Map_renderer
