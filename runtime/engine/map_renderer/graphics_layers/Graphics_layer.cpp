/*
 * Reads and edits a layer's graphics by id, and keeps its renderer, draw-order, label and time
 * settings. An edit takes m_graphics_mutex, finds its graphic and changes it. It then does what
 * the change calls for: dropping the footprint index that hit tests use, queueing a rebuild of the
 * drawing, telling listeners or marking the layer changed. The mutex is not recursive, so the
 * helpers here whose names end in an underscore take no lock and rely on the caller's.
 * Initialization is guarded by m_mutex instead.
 */
#include "map_renderer/graphics_layers/Graphics_layer.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Point.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/wrap_x.h"
#include "map_renderer/renderers/Renderer.h"
#include "map_renderer/symbols/Symbol.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// One text for two exception types: remove_graphic throws it as an internal error,
// graphic_or_throw_ as an invalid argument.
const char* const unknown_graphic_id = "Invalid graphic ID!";

} // namespace

std::shared_ptr<Graphics_layer> Graphics_layer::create(
    std::shared_ptr<Spatial_reference_status_callback> callback, std::int32_t buffer_kind)
{
    // The constructor is protected, so std::make_shared could not call it. The layer must be owned
    // by a shared_ptr from the start because take_renderer_ calls shared_from_this.
    return std::shared_ptr<Graphics_layer>(new Graphics_layer(std::move(callback), buffer_kind));
}

Graphics_layer::Graphics_layer(std::shared_ptr<Spatial_reference_status_callback> callback, std::int32_t buffer_kind)
    : Layer_2D(std::move(callback), layer_kind_graphics)
    , m_buffer_kind(buffer_kind)
{ }

void Graphics_layer::initialize(std::shared_ptr<Geometry::Spatial_reference> spatial_reference,
    const std::vector<std::shared_ptr<Geometry::Spatial_reference>>* accepted_references,
    const Geometry::Envelope_2D* full_extent)
{
    const std::lock_guard lock(m_mutex);
    // The check comes before any assignment, so a second call throws and leaves the first call's
    // references and extent as they were.
    if (m_initialized)
        throw Common::Invalid_call_exception("Layer has already been initialized!");
    m_sp_spatial_reference = std::move(spatial_reference);
    // The list and the extent are optional: a null pointer leaves the member at its present value.
    if (accepted_references != nullptr)
        m_supported_spatial_references = *accepted_references;
    if (full_extent != nullptr)
        m_full_extent = *full_extent;
    m_initialized = true;
}

void Graphics_layer::set_renderer(std::shared_ptr<Renderer> renderer)
{
    const std::lock_guard lock(m_graphics_mutex);
    // Passing true makes the renderers hear of the layer even when the same one is set again: it
    // is detached and then attached once more.
    take_renderer_(std::move(renderer), true);
    m_footprints.invalidate();
    refresh_all_graphics_();
}

void Graphics_layer::take_renderer_(std::shared_ptr<Renderer> renderer, bool tell_again)
{
    Renderer::Taken taken = Renderer::take_for_drawing(std::move(renderer));
    // Recorded before the early return, so the revision is up to date even when the renderer
    // itself stays the same.
    m_built_renderer_revision = taken.revision;
    if (taken.renderer == m_sp_renderer && !tell_again)
        return;
    // The renderers hear of the layer that starts and stops using them: a
    // temporal renderer follows the layer's graphics from then on.
    const std::shared_ptr<Layer> self = shared_from_this();
    // The old renderer is let go before the new one is attached. When both are the same object,
    // this order leaves it attached at the end.
    if (m_sp_renderer != nullptr)
        m_sp_renderer->detach_layer(self);
    m_sp_renderer = std::move(taken.renderer);
    if (m_sp_renderer != nullptr)
        m_sp_renderer->attach_layer(self);
}

std::shared_ptr<Renderer> Graphics_layer::renderer() const
{
    const std::lock_guard lock(m_graphics_mutex);
    return m_sp_renderer;
}

bool Graphics_layer::has_renderer() const
{
    const std::lock_guard lock(m_graphics_mutex);
    return m_sp_renderer != nullptr;
}

std::size_t Graphics_layer::graphic_count() const
{
    const std::lock_guard lock(m_graphics_mutex);
    return m_graphics.size();
}

void Graphics_layer::remove_graphic(std::int32_t id)
{
    const std::lock_guard lock(m_graphics_mutex);
    // Checked here because remove_held_graphic_ does no check of its own before it erases.
    if (m_graphics.count(id) == 0)
        throw Common::Internal_error_exception(unknown_graphic_id);
    remove_held_graphic_(id);
}

void Graphics_layer::remove_held_graphic_(std::int32_t id)
{
    // The graphic is gone before listeners are told, so one that looks up the id during the notice
    // finds nothing.
    erase_graphic_(id);
    notify_removed({ id });
    mark_changed();
}

void Graphics_layer::remove_all_graphics()
{
    const std::lock_guard lock(m_graphics_mutex);
    for (const auto& [id, graphic] : m_graphics) {
        // Pending rebuilds are recorded by id, so each is cancelled while the graphic still has
        // its id. The -1 then marks the graphic as held by no layer.
        cancel_sequence_update_(*graphic);
        release_graphic_sequences_(*graphic);
        graphic->set_id(-1);
    }
    m_graphics.clear();
    m_ids_ascending.clear();
    m_graphics_ascending.clear();
    // An empty list is the correct ascending list of an empty layer, so it counts as valid and
    // graphics added later can extend it.
    m_ids_ascending_valid = true;
    m_footprints.invalidate();
    m_max_draw_order.reset();
    m_min_draw_order.reset();
    // Listeners get one call with an empty id list, not the ids that were removed.
    notify_removed({});
    mark_changed();
}

bool Graphics_layer::is_graphic_visible(std::int32_t id) const
{
    const std::lock_guard lock(m_graphics_mutex);
    return graphic_or_throw_(id)->visible();
}

void Graphics_layer::set_graphic_visible(std::int32_t id, bool visible)
{
    const std::lock_guard lock(m_graphics_mutex);
    const auto& graphic = graphic_or_throw_(id);
    // Setting the flag to the value it already has ends here, so the index is kept and no listener
    // is woken.
    if (graphic->visible() == visible)
        return;
    m_footprints.invalidate();
    graphic->set_visible(visible);
    notify_updated(id);
    mark_changed();
}

std::int32_t Graphics_layer::graphic_draw_order(std::int32_t id) const
{
    const std::lock_guard lock(m_graphics_mutex);
    return graphic_or_throw_(id)->draw_order();
}

void Graphics_layer::set_graphic_draw_order(std::int32_t id, std::int32_t draw_order)
{
    const std::lock_guard lock(m_graphics_mutex);
    const auto& graphic = graphic_or_throw_(id);
    const std::int32_t old_order = graphic->draw_order();
    if (old_order == draw_order)
        return;
    // Hit tests answer topmost first by draw order, so the index built with the old order no
    // longer serves.
    m_footprints.invalidate();
    graphic->set_draw_order(draw_order);
    // Arriving goes before departing to save a pass over the graphics. With orders 3 and 7,
    // changing 7 to 9 first raises the cached maximum to 9, and the departing 7 then matches
    // nothing. Changing 7 to 5 leaves the maximum at 7, which departing clears, and the next
    // max_draw_order finds 5.
    draw_order_arriving_(draw_order);
    draw_order_departing_(old_order);
    mark_changed();
}

std::optional<std::int32_t> Graphics_layer::max_draw_order()
{
    const std::lock_guard lock(m_graphics_mutex);
    if (m_graphics.empty())
        return std::nullopt;
    // An empty cache means unknown, not absent, as the layer has graphics at this point. The
    // recomputation fills both the maximum and the minimum, so a following min_draw_order costs no
    // further pass.
    if (!m_max_draw_order)
        recompute_draw_orders_();
    return m_max_draw_order;
}

std::optional<std::int32_t> Graphics_layer::min_draw_order()
{
    const std::lock_guard lock(m_graphics_mutex);
    if (m_graphics.empty())
        return std::nullopt;
    if (!m_min_draw_order)
        recompute_draw_orders_();
    return m_min_draw_order;
}

bool Graphics_layer::is_graphic_selected(std::int32_t id) const
{
    const std::lock_guard lock(m_graphics_mutex);
    return graphic_or_throw_(id)->selected();
}

void Graphics_layer::set_graphic_selected(std::int32_t id, bool selected)
{
    const std::lock_guard lock(m_graphics_mutex);
    select_graphic_(graphic_or_throw_(id), selected);
}

bool Graphics_layer::is_selectable() const
{
    const std::lock_guard lock(m_graphics_mutex);
    return m_selectable;
}

void Graphics_layer::set_selectable(bool selectable)
{
    const std::lock_guard lock(m_graphics_mutex);
    m_selectable = selectable;
}

void Graphics_layer::move_graphic(std::int32_t id, const Geometry::Point_2D& point)
{
    const std::lock_guard lock(m_graphics_mutex);
    // Dropped before the id is checked: an unknown id still throws, and the only cost is that the
    // next hit test rebuilds the index.
    m_footprints.invalidate();
    const auto& graphic = graphic_or_throw_(id);
    const auto& geometry = graphic->geometry();
    const bool nan = std::isnan(point.x) || std::isnan(point.y);
    // There is nothing drawn to shift when the graphic has no geometry, and nowhere to shift it
    // for a NaN coordinate. Both cases set the geometry anew, to null for NaN and else to a fresh
    // point, and need a full rebuild.
    if (nan || geometry == nullptr || geometry->is_empty()) {
        graphic->set_geometry(nan ? nullptr : std::make_shared<Geometry::Point>(point));
        queue_sequence_update_(graphic, update_full);
    } else if (auto* graphic_2D = dynamic_cast<Graphic_2D*>(graphic.get())) {
        // What is drawn already shifts with the geometry.
        if (graphic_2D->move_to({ wrapped_x_(point.x), point.y }))
            mark_changed();
    } else {
        throw Common::Not_implemented_exception("Only 2D graphics move.");
    }
    notify_updated(id);
}

Variant Graphics_layer::graphic_attribute(std::int32_t id, const std::string& name) const
{
    const std::lock_guard lock(m_graphics_mutex);
    return graphic_or_throw_(id)->attribute(name);
}

void Graphics_layer::set_graphic_attribute(std::int32_t id, const std::string& name, const Variant& value, int refresh)
{
    const std::lock_guard lock(m_graphics_mutex);
    // A changed value can make the renderer choose another symbol of another size, which would
    // change what a tap hits.
    invalidate_renderer_symbols_();
    const auto& graphic = graphic_or_throw_(id);
    graphic->set_attribute(name, value);
    // A refresh of 2 suppresses the rebuild; any other value allows it, and then only if the
    // renderer reads this field. Listeners are told in either case, since labels may show the
    // attribute.
    if (refresh != 2 && m_sp_renderer != nullptr && m_sp_renderer->uses_field(name))
        queue_sequence_update_(graphic, update_full);
    notify_updated(id);
}

std::map<std::string, Variant> Graphics_layer::graphic_attributes(std::int32_t id) const
{
    const std::lock_guard lock(m_graphics_mutex);
    return graphic_or_throw_(id)->attributes();
}

void Graphics_layer::set_graphic_attributes(
    std::int32_t id, const std::map<std::string, Variant>& attributes, int refresh, bool replace)
{
    const std::lock_guard lock(m_graphics_mutex);
    invalidate_renderer_symbols_();
    const auto& graphic = graphic_or_throw_(id);
    // The names are gathered so that the renderer is asked once for the whole set and at most one
    // rebuild is queued, however many attributes change.
    std::set<std::string> names;
    for (const auto& [name, value] : attributes)
        names.insert(name);
    if (replace) {
        graphic->set_attributes(attributes);
    } else {
        // Merging touches only the names passed in: a graphic with a=1 and b=2 that is given b=3
        // keeps a=1.
        for (const auto& [name, value] : attributes)
            graphic->set_attribute(name, value);
    }
    if (refresh != 2 && m_sp_renderer != nullptr && m_sp_renderer->uses_any_field(names))
        queue_sequence_update_(graphic, update_full);
    notify_updated(id);
}

bool Graphics_layer::has_graphic_attribute(std::int32_t id, const std::string& name) const
{
    const std::lock_guard lock(m_graphics_mutex);
    return graphic_or_throw_(id)->has_attribute(name);
}

void Graphics_layer::remove_graphic_attribute(std::int32_t id, const std::string& name)
{
    const std::lock_guard lock(m_graphics_mutex);
    invalidate_renderer_symbols_();
    graphic_or_throw_(id)->remove_attribute(name);
    notify_updated(id);
}

void Graphics_layer::remove_graphic_attributes(std::int32_t id, const std::set<std::string>& names)
{
    const std::lock_guard lock(m_graphics_mutex);
    invalidate_renderer_symbols_();
    const auto& graphic = graphic_or_throw_(id);
    for (const std::string& name : names)
        graphic->remove_attribute(name);
    notify_updated(id);
}

std::shared_ptr<Symbol> Graphics_layer::graphic_symbol(std::int32_t id) const
{
    const std::lock_guard lock(m_graphics_mutex);
    return graphic_or_throw_(id)->symbol();
}

// Returns how many ids were dealt with, counting the one whose visit returned true to stop, so a
// caller can go on from ids plus that count. Ids not held are skipped but counted. The visitor
// runs under the mutex and must not call the layer's locking methods.
std::size_t Graphics_layer::visit_label_graphics(
    const std::int32_t* ids, std::size_t count, const Graphic_visit& visit) const
{
    // In place under one lock: no copy of a graphic, of its pointers or of
    // its values. Ids that follow the ascending list (labelling asks for
    // all of them in that order) are taken from it one after the other;
    // any other id is looked up.
    const std::lock_guard lock(m_graphics_mutex);
    // While the ascending list is out of date its length counts as 0, so its raw graphic pointers
    // are never read and each id goes through the map.
    const std::size_t listed = m_ids_ascending_valid ? m_ids_ascending.size() : 0;
    std::size_t at = m_label_read_position;
    // The remembered position is only a hint and is checked against the first id. With the list 3,
    // 5, 8, a read of 3, 5 stops at position 2, and a next read starting with 8 needs no search. A
    // read starting with 3 again fails the check and is searched for.
    if (count > 0 && !(at < listed && m_ids_ascending[at] == ids[0]))
        at = static_cast<std::size_t>(
            std::lower_bound(m_ids_ascending.begin(), m_ids_ascending.begin() + listed, ids[0])
            - m_ids_ascending.begin());
    const auto stop = [&](std::size_t visited) {
        m_label_read_position = at;
        return visited;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const Graphic* graphic = nullptr;
        // The position moves on only after a match, so a stray id does not lose the place: reading
        // 5, 4, 8 from the list 3, 5, 8 looks up 4 alone.
        if (at < listed && m_ids_ascending[at] == ids[i]) {
            graphic = m_graphics_ascending[at];
            ++at;
        } else {
            const auto found = m_graphics.find(ids[i]);
            graphic = found != m_graphics.end() ? found->second.get() : nullptr;
        }
        if (graphic && visit(ids[i], *graphic))
            return stop(i + 1);
    }
    return stop(count);
}

std::int32_t Graphics_layer::graphic_symbol_type(std::int32_t id) const
{
    const std::lock_guard lock(m_graphics_mutex);
    const auto& symbol = graphic_or_throw_(id)->symbol();
    // Only the graphic's own symbol counts: -1 is returned for a graphic drawn by the renderer's
    // symbol.
    return symbol == nullptr ? -1 : symbol->type();
}

void Graphics_layer::set_graphic_symbol(std::int32_t id, std::shared_ptr<Symbol> symbol)
{
    const std::lock_guard lock(m_graphics_mutex);
    m_footprints.invalidate();
    const auto& graphic = graphic_or_throw_(id);
    graphic->set_symbol(std::move(symbol));
    queue_sequence_update_(graphic, update_full);
    notify_updated(id);
}

std::int32_t Graphics_layer::graphic_geometry_type(std::int32_t id) const
{
    const std::lock_guard lock(m_graphics_mutex);
    const auto& geometry = graphic_or_throw_(id)->geometry();
    return geometry == nullptr ? 0 : geometry->get_type();
}

std::shared_ptr<Geometry::Geometry> Graphics_layer::graphic_geometry(std::int32_t id) const
{
    const std::lock_guard lock(m_graphics_mutex);
    return graphic_or_throw_(id)->geometry();
}

void Graphics_layer::set_graphic_geometry(std::int32_t id, std::shared_ptr<Geometry::Geometry> geometry)
{
    const std::lock_guard lock(m_graphics_mutex);
    m_footprints.invalidate();
    const auto& graphic = graphic_or_throw_(id);
    const auto& current = graphic->geometry();
    const auto is_point = [](const std::shared_ptr<Geometry::Geometry>& g) {
        return g != nullptr && !g->is_empty() && g->get_type() == Geometry::Geometry_type::Point;
    };
    // From point to point, the coordinates are written into the point already held and the
    // caller's object is only read. Anyone sharing the held point sees it move. Null, empty or
    // other geometries are handed to the graphic instead.
    if (is_point(current) && is_point(geometry)) {
        // The static casts rely on is_point having checked both type and null.
        const Geometry::Point_2D xy = static_cast<const Geometry::Point&>(*geometry).get_xy();
        static_cast<Geometry::Point&>(*current).set_xy(wrapped_x_(xy.x), xy.y);
    } else {
        graphic->set_geometry(std::move(geometry));
    }
    queue_sequence_update_(graphic, update_full);
    notify_updated(id);
}

void Graphics_layer::set_graphic_texts(std::int32_t id, const std::string& text_a, const std::string& text_b)
{
    const std::lock_guard lock(m_graphics_mutex);
    const auto& graphic = graphic_or_throw_(id);
    graphic->set_text_a(text_a);
    graphic->set_text_b(text_b);
}

std::pair<std::string, std::string> Graphics_layer::graphic_texts(std::int32_t id) const
{
    const std::lock_guard lock(m_graphics_mutex);
    const auto& graphic = graphic_or_throw_(id);
    return { graphic->text_b(), graphic->text_a() };
}

std::string Graphics_layer::graphic_text_a(std::int32_t id) const
{
    const std::lock_guard lock(m_graphics_mutex);
    const auto found = m_graphics.find(id);
    // An unknown id gives an internal error here, whereas graphic_text_b throws an invalid
    // argument, so callers that catch by type must expect both.
    if (found == m_graphics.end() || found->second == nullptr)
        throw Common::Internal_error_exception("Cannot find graphic at the requested index!");
    return found->second->text_a();
}

std::string Graphics_layer::graphic_text_b(std::int32_t id) const
{
    const std::lock_guard lock(m_graphics_mutex);
    return graphic_or_throw_(id)->text_b();
}

std::int32_t Graphics_layer::container_tag() const
{
    const std::lock_guard lock(m_graphics_mutex);
    return m_container_tag;
}

void Graphics_layer::set_container_tag(std::int32_t tag)
{
    const std::lock_guard lock(m_graphics_mutex);
    m_container_tag = tag;
}

std::string Graphics_layer::start_time_field() const
{
    const std::lock_guard lock(m_graphics_mutex);
    return m_start_time_field;
}

void Graphics_layer::tell_time_settings_changed_()
{
    // A temporal renderer orders its tracks by these: it reads every graphic
    // again, as for a new time extent.
    if (m_sp_renderer != nullptr && m_sp_renderer->kind() == Renderer::temporal)
        notify_updated(0);
}

void Graphics_layer::set_start_time_field(const std::string& field)
{
    const std::lock_guard lock(m_graphics_mutex);
    m_start_time_field = field;
    tell_time_settings_changed_();
}

std::string Graphics_layer::end_time_field() const
{
    const std::lock_guard lock(m_graphics_mutex);
    return m_end_time_field;
}

void Graphics_layer::set_end_time_field(const std::string& field)
{
    const std::lock_guard lock(m_graphics_mutex);
    m_end_time_field = field;
    tell_time_settings_changed_();
}

std::int64_t Graphics_layer::time_offset() const
{
    const std::lock_guard lock(m_graphics_mutex);
    return m_time_offset;
}

void Graphics_layer::set_time_offset(std::int64_t offset)
{
    const std::lock_guard lock(m_graphics_mutex);
    m_time_offset = offset;
    tell_time_settings_changed_();
}

Label_visibility_control* Graphics_layer::renderer_label_control_() const
{
    // Null when there is no renderer or when it keeps no label settings; callers then use the
    // layer's own values.
    return dynamic_cast<Label_visibility_control*>(m_sp_renderer.get());
}

bool Graphics_layer::labels_visible() const
{
    const std::lock_guard lock(m_graphics_mutex);
    const auto* control = renderer_label_control_();
    return control != nullptr ? control->labels_visible() : m_labels_visible;
}

void Graphics_layer::set_labels_visible(bool visible)
{
    const std::lock_guard lock(m_graphics_mutex);
    // Only one side is written. If the renderer takes false, m_labels_visible keeps its old true,
    // and that shows again once a renderer without label settings is set. The scale setters work
    // the same way.
    if (auto* control = renderer_label_control_())
        control->set_labels_visible(visible);
    else
        m_labels_visible = visible;
}

double Graphics_layer::label_min_scale() const
{
    const std::lock_guard lock(m_graphics_mutex);
    const auto* control = renderer_label_control_();
    return control != nullptr ? control->label_min_scale() : m_label_min_scale;
}

void Graphics_layer::set_label_min_scale(double scale)
{
    const std::lock_guard lock(m_graphics_mutex);
    if (auto* control = renderer_label_control_())
        control->set_label_min_scale(scale);
    else
        m_label_min_scale = scale;
}

double Graphics_layer::label_max_scale() const
{
    const std::lock_guard lock(m_graphics_mutex);
    const auto* control = renderer_label_control_();
    return control != nullptr ? control->label_max_scale() : m_label_max_scale;
}

void Graphics_layer::set_label_max_scale(double scale)
{
    const std::lock_guard lock(m_graphics_mutex);
    if (auto* control = renderer_label_control_())
        control->set_label_max_scale(scale);
    else
        m_label_max_scale = scale;
}

void Graphics_layer::set_time_aware(bool time_aware)
{
    const std::lock_guard lock(m_graphics_mutex);
    if (m_time_aware == time_aware)
        return;
    m_time_aware = time_aware;
    // Off, every graphic shows again.
    if (!time_aware)
        m_time_extent = Time_extent();
    // Runs after the extent is reset, so that switching off is applied with the default extent and
    // not the last one.
    apply_time_extent_();
    mark_changed();
}

void Graphics_layer::set_marker_rotation_mode(bool around_centre)
{
    const std::lock_guard lock(m_graphics_mutex);
    const std::int32_t mode = around_centre ? 1 : 0;
    if (mode == m_marker_rotation_mode)
        return;
    m_marker_rotation_mode = mode;
    // A scaled marker's offset, measured with the index, grows by the mode.
    m_footprints.invalidate();
    refresh_all_graphics_();
}

std::shared_ptr<Graphic> Graphics_layer::find_graphic_(std::int32_t id) const
{
    // Returns null for an unknown id, for callers to whom a missing graphic is no error, and
    // shares ownership of one it finds.
    const auto found = m_graphics.find(id);
    return found == m_graphics.end() ? nullptr : found->second;
}

// The reference points into m_graphics and stays good until that graphic is erased or the mutex is
// released; copy the pointer to keep it longer.
const std::shared_ptr<Graphic>& Graphics_layer::graphic_or_throw_(std::int32_t id) const
{
    const auto found = m_graphics.find(id);
    if (found == m_graphics.end())
        throw Common::Invalid_argument_exception(unknown_graphic_id);
    return found->second;
}

void Graphics_layer::check_ids_(const std::vector<std::int32_t>& ids) const
{
    // Throws at the first unknown id and changes nothing, so a bulk edit can check its whole list
    // before touching a graphic.
    for (const std::int32_t id : ids)
        graphic_or_throw_(id);
}

void Graphics_layer::draw_order_arriving_(std::int32_t draw_order)
{
    // The arriving graphic is already counted, so a size of 1 means it is alone and is both
    // extremes.
    if (m_graphics.size() < 2) {
        m_max_draw_order = draw_order;
        m_min_draw_order = draw_order;
        return;
    }
    // An empty cache stays empty: storing this order would pass it off as the maximum although a
    // graphic not looked at may be higher.
    if (m_max_draw_order && *m_max_draw_order < draw_order)
        m_max_draw_order = draw_order;
    if (m_min_draw_order && *m_min_draw_order > draw_order)
        m_min_draw_order = draw_order;
}

void Graphics_layer::draw_order_departing_(std::int32_t draw_order)
{
    if (m_graphics.size() < 2) {
        recompute_draw_orders_();
        return;
    }
    // An empty optional equals no value, so an unknown extreme stays unknown. The extreme is
    // cleared even if another graphic shares the order; the next recomputation finds it again.
    if (m_max_draw_order == draw_order)
        m_max_draw_order.reset();
    if (m_min_draw_order == draw_order)
        m_min_draw_order.reset();
}

void Graphics_layer::recompute_draw_orders_()
{
    // Without this return an empty layer would cache the starting limits below as if they were
    // real draw orders.
    if (m_graphics.empty()) {
        m_max_draw_order.reset();
        m_min_draw_order.reset();
        return;
    }
    // Each starts at the opposite limit so that the first graphic replaces both: orders 4, -2 and
    // 9 end as 9 and -2.
    std::int32_t largest = std::numeric_limits<std::int32_t>::min();
    std::int32_t smallest = std::numeric_limits<std::int32_t>::max();
    for (const auto& [id, graphic] : m_graphics) {
        largest = std::max(largest, graphic->draw_order());
        smallest = std::min(smallest, graphic->draw_order());
    }
    m_max_draw_order = largest;
    m_min_draw_order = smallest;
}

void Graphics_layer::invalidate_renderer_symbols_()
{
    // Attributes choose a renderer's symbols; geometries stay where they are.
    if (m_sp_renderer != nullptr)
        m_footprints.invalidate();
}

double Graphics_layer::wrapped_x_(double x) const
{
    // The world width starts at 0 and is used only while wrap-around is on; otherwise x passes
    // through unchanged.
    return m_wrap_around ? wrap_x(x, m_world_width) : x;
}

} // namespace Vexa_runtimecore::Map_renderer
