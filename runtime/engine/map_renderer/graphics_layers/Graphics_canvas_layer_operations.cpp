// The graphics canvas layer's edits of single graphics: visibility, draw
// order, selection, place, attributes, symbol, geometry, texts and time.
// Each records the footprints it changes once the lock is released.

#include "map_renderer/graphics_layers/Graphics_canvas_layer.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Point.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/wrap_x.h"
#include "map_renderer/map/Layer_change_scope.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/symbols/Symbol.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

// Reads and edits single graphics by id, along with the layer's selection and time settings. An
// edit that changes the picture takes the map scale first, then the exclusive graphics lock, looks
// up the graphic, makes the change and collects the footprint touched. It reports that area, or
// the whole layer, only after the lock is released. Attribute edits and edits of symbol or
// geometry each go through a shared helper that takes the footprint before and after. Getters use
// a shared hold.
bool Graphics_canvas_layer::is_graphic_visible(std::int32_t id) const
{
    const Hold hold(m_graphics_lock, false);
    return graphic_or_throw_(id)->visible();
}

void Graphics_canvas_layer::set_graphic_visible(std::int32_t id, bool visible)
{
    const double k = map_units_per_point();
    Geometry::Envelope_2D area;
    {
        const Hold hold(m_graphics_lock, true);
        const auto& graphic = graphic_or_throw_(id);
        // An unchanged flag returns early, so that it causes neither an update notice nor a
        // redraw.
        if (graphic->visible() == visible)
            return;
        graphic->set_visible(visible);
        tell_updated_(id);
        area = draw_extent_(*graphic, k);
    }
    invalidate(area);
}

std::int32_t Graphics_canvas_layer::graphic_draw_order(std::int32_t id) const
{
    const Hold hold(m_graphics_lock, false);
    return graphic_or_throw_(id)->draw_order();
}

// The draw order is half of the key in the sorted map, so the graphic cannot just be given a new
// number: its entry has to move too. Graphic 7 going from order 0 to 3 moves from key (0,7) to
// (3,7).
void Graphics_canvas_layer::set_graphic_draw_order(std::int32_t id, std::int32_t draw_order)
{
    const double k = map_units_per_point();
    Geometry::Envelope_2D area;
    {
        const Hold hold(m_graphics_lock, true);
        const auto& graphic = graphic_or_throw_(id);
        if (graphic->draw_order() == draw_order)
            return;
        // The entry's node moves to its new key and the id keeps its entry:
        // nothing can fail half-way and lose the graphic.
        invalidate_index_();
        const auto found = m_graphics.find(id);
        auto node = m_draw_order.extract(found->second);
        node.mapped()->set_draw_order(draw_order);
        node.key() = Draw_key(draw_order, id);
        // The id map holds an iterator into the draw order. Extracting the node made the old one
        // invalid, so the new position is stored. The id in the key keeps it unique, so the insert
        // cannot meet an equal key.
        found->second = m_draw_order.insert(std::move(node)).position;
        area = draw_extent_(*found->second->second, k);
    }
    invalidate(area);
}

// Empty when the layer has no graphics. Otherwise the last key of the sorted map carries the
// highest order, so no search is needed.
std::optional<std::int32_t> Graphics_canvas_layer::max_draw_order()
{
    const Hold hold(m_graphics_lock, false);
    if (m_draw_order.empty())
        return std::nullopt;
    return m_draw_order.rbegin()->first.first;
}

std::optional<std::int32_t> Graphics_canvas_layer::min_draw_order()
{
    const Hold hold(m_graphics_lock, false);
    if (m_draw_order.empty())
        return std::nullopt;
    return m_draw_order.begin()->first.first;
}

std::shared_ptr<Symbol> Graphics_canvas_layer::selection_symbol() const
{
    const Hold hold(m_graphics_lock, false);
    return m_sp_selection_symbol;
}

void Graphics_canvas_layer::set_selection_symbol(std::shared_ptr<Symbol> symbol)
{
    {
        const Hold hold(m_graphics_lock, true);
        if (symbol == m_sp_selection_symbol)
            return;
        m_sp_selection_symbol = std::move(symbol);
        // A new symbol can only widen the extent, so merging is enough. Taking the symbol away may
        // shrink it, which calls for a full recomputation.
        if (m_sp_selection_symbol)
            merge_symbol_extent_(m_sp_selection_symbol);
        else
            recompute_symbols_extent_();
        // With nothing selected the symbol is not in use, so no redraw is asked for.
        if (m_selected_ids.empty())
            return;
    }
    mark_changed();
}

bool Graphics_canvas_layer::is_graphic_selected(std::int32_t id) const
{
    const Hold hold(m_graphics_lock, false);
    // Called only for its check: an unknown id throws and is not reported as unselected.
    graphic_or_throw_(id);
    return m_selected_ids.count(id) != 0;
}

// Reads the flag without locking. Its callers already hold the graphics lock, so the answer stays
// true for the rest of their edit.
void Graphics_canvas_layer::check_selectable_() const
{
    if (!m_selectable)
        throw Common::Internal_error_exception("Layer is not selectable.");
}

void Graphics_canvas_layer::set_graphic_selected(std::int32_t id, bool selected)
{
    const double k = map_units_per_point();
    Geometry::Envelope_2D area;
    {
        const Hold hold(m_graphics_lock, true);
        check_selectable_();
        const auto& graphic = graphic_or_throw_(id);
        if ((m_selected_ids.count(id) != 0) == selected)
            return;
        if (selected)
            m_selected_ids.insert(id);
        else
            m_selected_ids.erase(id);
        area = draw_extent_(*graphic, k);
    }
    invalidate(area);
}

// Replaces the selection, or adds to it with append. With 1 and 2 selected, the ids 2 and 3 leave
// 2 and 3 selected, or 1, 2 and 3 with append. Repeated ids do no harm.
void Graphics_canvas_layer::select_graphics(const std::vector<std::int32_t>& ids, bool append)
{
    const double k = map_units_per_point();
    Geometry::Envelope_2D area;
    {
        const Hold hold(m_graphics_lock, true);
        check_selectable_();
        // Every id is checked before the selection changes, so that a
        // failing call leaves the old selection as it was.
        for (const std::int32_t id : ids) {
            if (m_graphics.count(id) == 0)
                throw Common::Invalid_argument_exception("Invalid graphic ID: " + std::to_string(id));
        }
        if (!append) {
            // Graphics that lose their highlight need a redraw as well, so their footprints are
            // collected before the old selection is cleared.
            for (const std::int32_t id : m_selected_ids)
                area.merge(draw_extent_(*graphic_or_throw_(id), k));
            m_selected_ids.clear();
        }
        for (const std::int32_t id : ids) {
            area.merge(draw_extent_(*graphic_or_throw_(id), k));
            m_selected_ids.insert(id);
        }
    }
    invalidate(area);
}

bool Graphics_canvas_layer::is_selectable() const
{
    const Hold hold(m_graphics_lock, false);
    return m_selectable;
}

void Graphics_canvas_layer::set_selectable(bool selectable)
{
    {
        const Hold hold(m_graphics_lock, true);
        if (m_selectable == selectable)
            return;
        m_selectable = selectable;
        // Turning selection on, or off with nothing selected, changes nothing on the map.
        // Otherwise the selection is dropped, so a layer that is not selectable does not keep
        // selected ids.
        if (selectable || m_selected_ids.empty())
            return;
        m_selected_ids.clear();
    }
    mark_changed();
}

std::vector<std::int32_t> Graphics_canvas_layer::selected_graphic_ids() const
{
    const Hold hold(m_graphics_lock, false);
    return { m_selected_ids.begin(), m_selected_ids.end() };
}

void Graphics_canvas_layer::clear_selection()
{
    const double k = map_units_per_point();
    Geometry::Envelope_2D area;
    {
        const Hold hold(m_graphics_lock, true);
        check_selectable_();
        // The footprints must be gathered before the clear, since the ids are the only record of
        // what was highlighted.
        for (const std::int32_t id : m_selected_ids)
            area.merge(draw_extent_(*graphic_or_throw_(id), k));
        m_selected_ids.clear();
    }
    invalidate(area);
}

// Brings the graphic to the given point. A NaN in either coordinate removes its geometry, a
// graphic without geometry gets a point there, and other geometry is shifted as a whole.
void Graphics_canvas_layer::move_graphic(std::int32_t id, const Geometry::Point_2D& point)
{
    const bool nan = std::isnan(point.x) || std::isnan(point.y);
    double x = point.x;
    if (!nan) {
        const Layer_change_scope scope(shared_from_this());
        // On a map that wraps around, x is brought into the world's width; y is left as it is. The
        // scope closes before the graphics lock is taken.
        if (scope.attached() && scope.map()->wrap_around_state() == Map::wrap_around_active)
            x = wrap_x(x, scope.map()->world_width());
    }
    const double k = map_units_per_point();
    Geometry::Envelope_2D area;
    {
        const Hold hold(m_graphics_lock, true);
        const auto& graphic = graphic_or_throw_(id);
        const auto& geometry = graphic->geometry();
        invalidate_index_();
        if (nan || !geometry || geometry->is_empty()) {
            area = draw_extent_(*graphic, k);
            graphic->set_geometry(nan ? nullptr : std::make_shared<Geometry::Point>(x, point.y));
        } else {
            area = draw_extent_(*graphic, k);
            const Geometry::Point_2D centre = area.get_center();
            Geometry::Transformation_2D shift;
            // The shift runs from the centre of the draw extent to the target. A centre of (10,
            // 20) and a target of (13, 18) give a shift of 3 and -2.
            shift.xd = x - centre.x;
            shift.yd = point.y - centre.y;
            // A moved copy takes the place of the geometry, which a drawing
            // item handed out earlier may still hold.
            std::shared_ptr<Geometry::Geometry> moved = geometry->clone();
            moved->apply_transformation(shift);
            graphic->set_geometry(std::move(moved));
        }
        // Old and new places are both redrawn: the first to wipe the graphic there, the second to
        // show it.
        area.merge(draw_extent_(*graphic, k));
        tell_updated_(id);
    }
    invalidate(area);
}

Variant Graphics_canvas_layer::graphic_attribute(std::int32_t id, const std::string& name) const
{
    const Hold hold(m_graphics_lock, false);
    return graphic_or_throw_(id)->attribute(name);
}

// Tells whether a change to these fields can alter the drawing through the renderer. Without a
// renderer it cannot. The caller holds the lock.
bool Graphics_canvas_layer::renderer_reads_(const std::vector<std::string>& names) const
{
    if (!m_sp_renderer)
        return false;
    for (const std::string& name : names)
        if (m_sp_renderer->uses_field(name))
            return true;
    return false;
}

// Runs the edit under the exclusive hold and asks for a redraw only if the renderer reads one of
// the named fields. The names must therefore cover each attribute the edit may touch. The spatial
// index stays valid, as it depends on geometry and draw keys and not on attributes.
void Graphics_canvas_layer::edit_attributes_(
    std::int32_t id, const std::vector<std::string>& names, const std::function<void(Graphic&)>& edit)
{
    const double k = map_units_per_point();
    Geometry::Envelope_2D area;
    {
        const Hold hold(m_graphics_lock, true);
        const auto& graphic = graphic_or_throw_(id);
        // The renderer may choose another symbol or angle for the new values.
        const bool redraw = renderer_reads_(names);
        if (redraw)
            area = draw_extent_(*graphic, k);
        // The edit runs with the lock held, so it has to work on the graphic it is given and not
        // call the layer's own locking methods.
        edit(*graphic);
        if (redraw)
            area.merge(draw_extent_(*graphic, k));
        tell_updated_(id);
    }
    invalidate(area);
}

void Graphics_canvas_layer::set_graphic_attribute(
    std::int32_t id, const std::string& name, const Variant& value, int /*refresh*/)
{
    edit_attributes_(id, { name }, [&](Graphic& graphic) { graphic.set_attribute(name, value); });
}

std::map<std::string, Variant> Graphics_canvas_layer::graphic_attributes(std::int32_t id) const
{
    const Hold hold(m_graphics_lock, false);
    return graphic_or_throw_(id)->attributes();
}

// Writes the given values over the present ones, or in place of them all with replace. Either way
// it is one edit, with one update notice.
void Graphics_canvas_layer::set_graphic_attributes(
    std::int32_t id, const std::map<std::string, Variant>& attributes, int /*refresh*/, bool replace)
{
    std::vector<std::string> names;
    for (const auto& entry : attributes)
        names.push_back(entry.first);
    // With replace the old attributes vanish, and the renderer may read one of them. For old
    // fields a and b and new fields b and c the list is b, c, a, b; the repeated name does no
    // harm.
    if (replace) {
        const Hold hold(m_graphics_lock, false);
        for (const auto& entry : graphic_or_throw_(id)->attribute_map())
            names.push_back(entry.first);
    }
    edit_attributes_(id, names, [&](Graphic& graphic) {
        if (replace)
            graphic.set_attributes({});
        for (const auto& [name, value] : attributes)
            graphic.set_attribute(name, value);
    });
}

bool Graphics_canvas_layer::has_graphic_attribute(std::int32_t id, const std::string& name) const
{
    const Hold hold(m_graphics_lock, false);
    return graphic_or_throw_(id)->has_attribute(name);
}

void Graphics_canvas_layer::remove_graphic_attribute(std::int32_t id, const std::string& name)
{
    edit_attributes_(id, { name }, [&](Graphic& graphic) { graphic.remove_attribute(name); });
}

void Graphics_canvas_layer::remove_graphic_attributes(std::int32_t id, const std::set<std::string>& names)
{
    // All names go in one edit, so the footprint is taken once before and once after and listeners
    // are told once.
    edit_attributes_(id, { names.begin(), names.end() }, [&](Graphic& graphic) {
        for (const std::string& name : names)
            graphic.remove_attribute(name);
    });
}

std::shared_ptr<Symbol> Graphics_canvas_layer::graphic_draw_symbol(std::int32_t id) const
{
    const Hold hold(m_graphics_lock, false);
    return draw_symbol_(*graphic_or_throw_(id));
}

// Gives -1 when neither the graphic nor the renderer supplies a symbol. No hold is taken here,
// because graphic_draw_symbol takes its own and the shared pointer keeps the symbol alive
// afterwards.
std::int32_t Graphics_canvas_layer::graphic_symbol_type(std::int32_t id) const
{
    const std::shared_ptr<Symbol> symbol = graphic_draw_symbol(id);
    return symbol ? symbol->type() : -1;
}

std::shared_ptr<Symbol> Graphics_canvas_layer::graphic_symbol(std::int32_t id) const
{
    const Hold hold(m_graphics_lock, false);
    return graphic_or_throw_(id)->symbol();
}

// For edits that may change the graphic's reach on the map. A footprint from 0 to 10 in x that
// becomes 20 to 30 gives a redraw from 0 to 30, which covers both places and the gap between.
void Graphics_canvas_layer::edit_footprint_(std::int32_t id, const std::function<void(Graphic&)>& edit)
{
    const double k = map_units_per_point();
    Geometry::Envelope_2D area;
    {
        const Hold hold(m_graphics_lock, true);
        const auto& graphic = graphic_or_throw_(id);
        area = draw_extent_(*graphic, k);
        edit(*graphic);
        // The index was built from the old geometry envelope, so the next hit test has to build it
        // anew.
        invalidate_index_();
        area.merge(draw_extent_(*graphic, k));
        tell_updated_(id);
    }
    invalidate(area);
}

void Graphics_canvas_layer::set_graphic_symbol(std::int32_t id, std::shared_ptr<Symbol> symbol)
{
    // The function runs inside the exclusive hold of edit_footprint_, which also covers the change
    // to the shared symbol extent.
    edit_footprint_(id, [&](Graphic& graphic) {
        graphic.set_symbol(symbol);
        // A larger symbol widens what the pipeline redraws and hit tests
        // reach.
        merge_symbol_extent_(symbol);
    });
}

// Visits the graphics in the order of the ids until the visitor returns true, and returns how many
// ids were used up. For ids 4, 9, 5 a stop at 4 gives 1. A stop at 5 gives 3, the same as no stop
// at all.
std::size_t Graphics_canvas_layer::visit_label_graphics(
    const std::int32_t* ids, std::size_t count, const Graphic_visit& visit) const
{
    const Hold hold(m_graphics_lock, false);
    for (std::size_t i = 0; i < count; ++i) {
        const auto found = m_graphics.find(ids[i]);
        // Unknown ids are passed over without an error but still count as used. The lock stays
        // held during the visit, so the visitor must not edit this layer.
        if (found != m_graphics.end() && visit(ids[i], *found->second->second))
            return i + 1;
    }
    return count;
}

// Gives 0 for a graphic without geometry; an unknown id throws.
std::int32_t Graphics_canvas_layer::graphic_geometry_type(std::int32_t id) const
{
    const Hold hold(m_graphics_lock, false);
    const auto& geometry = graphic_or_throw_(id)->geometry();
    return geometry ? geometry->get_type() : 0;
}

std::shared_ptr<Geometry::Geometry> Graphics_canvas_layer::graphic_geometry(std::int32_t id) const
{
    const Hold hold(m_graphics_lock, false);
    return graphic_or_throw_(id)->geometry();
}

void Graphics_canvas_layer::set_graphic_geometry(std::int32_t id, std::shared_ptr<Geometry::Geometry> geometry)
{
    edit_footprint_(id, [&](Graphic& graphic) { graphic.set_geometry(geometry); });
}

void Graphics_canvas_layer::set_graphic_texts(std::int32_t id, const std::string& text_a, const std::string& text_b)
{
    const Hold hold(m_graphics_lock, true);
    const auto& graphic = graphic_or_throw_(id);
    // Compares addresses and not contents: it skips the write when the caller passes the graphic's
    // own string back, while equal text held elsewhere is still written.
    if (&text_a != &graphic->text_a())
        graphic->set_text_a(text_a);
    if (&text_b != &graphic->text_b())
        graphic->set_text_b(text_b);
}

std::pair<std::string, std::string> Graphics_canvas_layer::graphic_texts(std::int32_t id) const
{
    const Hold hold(m_graphics_lock, false);
    const auto& graphic = graphic_or_throw_(id);
    return { graphic->text_b(), graphic->text_a() };
}

std::string Graphics_canvas_layer::graphic_text_a(std::int32_t id) const
{
    const Hold hold(m_graphics_lock, false);
    return graphic_or_throw_(id)->text_a();
}

std::string Graphics_canvas_layer::graphic_text_b(std::int32_t id) const
{
    const Hold hold(m_graphics_lock, false);
    return graphic_or_throw_(id)->text_b();
}

std::int32_t Graphics_canvas_layer::container_tag() const
{
    const Hold hold(m_graphics_lock, false);
    return m_container_tag;
}

void Graphics_canvas_layer::set_container_tag(std::int32_t tag)
{
    const Hold hold(m_graphics_lock, true);
    m_container_tag = tag;
}

std::string Graphics_canvas_layer::start_time_field() const
{
    const Hold hold(m_graphics_lock, false);
    return m_start_time_field;
}

void Graphics_canvas_layer::set_start_time_field(const std::string& field)
{
    const Hold hold(m_graphics_lock, true);
    // Skips assigning the member to itself when the caller passes a reference to it.
    if (&field != &m_start_time_field)
        m_start_time_field = field;
}

std::string Graphics_canvas_layer::end_time_field() const
{
    const Hold hold(m_graphics_lock, false);
    return m_end_time_field;
}

void Graphics_canvas_layer::set_end_time_field(const std::string& field)
{
    const Hold hold(m_graphics_lock, true);
    if (&field != &m_end_time_field)
        m_end_time_field = field;
}

// The offset is read by drawing and hit tests on other threads: it is kept
// under the lock like the time fields.
std::int64_t Graphics_canvas_layer::time_offset() const
{
    const Hold hold(m_graphics_lock, false);
    return m_time_offset;
}

void Graphics_canvas_layer::set_time_offset(std::int64_t offset)
{
    const Hold hold(m_graphics_lock, true);
    m_time_offset = offset;
}

bool Graphics_canvas_layer::is_graphic_in_time_extent(std::int32_t id, const Time_extent& extent) const
{
    // An unbounded extent takes in any graphic, so the answer comes before the lock and before the
    // id is looked up.
    if (extent.unbounded())
        return true;
    const Hold hold(m_graphics_lock, false);
    const auto* graphic = dynamic_cast<const Graphic_2D*>(graphic_or_throw_(id).get());
    if (!graphic)
        return true;
    const Time_extent own = graphic->time_extent(m_start_time_field, m_end_time_field, m_time_offset);
    // A graphic without time limits of its own belongs to any extent. One that spans 100 to 200 is
    // in an extent of 150 to 300 but not in one of 250 to 300.
    return own.unbounded() || own.intersects(extent);
}

void Graphics_canvas_layer::set_time_aware(bool time_aware)
{
    {
        const Hold hold(m_graphics_lock, true);
        if (m_time_aware == time_aware)
            return;
        m_time_aware = time_aware;
    }
    // The switch can show or hide graphics anywhere in the layer, so the whole layer is marked and
    // no single area is worked out.
    mark_changed();
}

bool Graphics_canvas_layer::time_aware() const
{
    const Hold hold(m_graphics_lock, false);
    return m_time_aware;
}

} // namespace Vexa_runtimecore::Map_renderer
