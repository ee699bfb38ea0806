#pragma once

#include "labeling/values/Variant.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {
struct Envelope_2D;
class Geometry;
class Spatial_reference;
struct Point_2D;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

class Graphic;
class Renderer;
class Symbol;

// A layer that owns client-side graphics and hands them out by id. Ids come
// from one process-wide counter shared by every container and are never
// reused; -1 marks a graphic outside any container.
class Graphics_container
{
public:
    // Told synchronously, on the thread of the change and while the
    // container is locked: a listener must not call back into it.
    class Content_changed_callback
    {
    public:
        virtual ~Content_changed_callback() = default;
        virtual void on_graphics_added(std::vector<std::int32_t> ids) = 0;
        virtual void on_graphics_updated(std::vector<std::int32_t> ids) = 0;
        virtual void on_graphics_removed(std::vector<std::int32_t> ids) = 0;
    };

    virtual ~Graphics_container() = default;

    // Once per layer; again: Invalid_call_exception.
    virtual void initialize(std::shared_ptr<Geometry::Spatial_reference> spatial_reference,
        const std::vector<std::shared_ptr<Geometry::Spatial_reference>>* accepted_references,
        const Geometry::Envelope_2D* full_extent)
        = 0;
    virtual void set_renderer(std::shared_ptr<Renderer> renderer) = 0;
    // Copies: the member may change once the lock is released.
    virtual std::shared_ptr<Renderer> renderer() const = 0;
    virtual bool has_renderer() const = 0;

    // -1 for a null graphic.
    virtual std::int32_t add_graphic(std::shared_ptr<Graphic> graphic) = 0;
    // Null entries are skipped; first and last are 0 for an empty list and
    // -1 when every entry is null.
    virtual void add_graphics(
        const std::vector<std::shared_ptr<Graphic>>& graphics, std::int32_t& first_id, std::int32_t& last_id)
        = 0;
    virtual std::size_t graphic_count() const = 0;
    virtual bool contains_graphic(std::int32_t id) const = 0;
    virtual std::vector<std::int32_t> graphic_ids() const = 0;
    // The same ids in ascending order, the order the graphics were added in:
    // here sorted; containers override it with a list they keep.
    virtual std::vector<std::int32_t> graphic_ids_ascending() const;
    // A copy of the held graphic, never the held one.
    virtual std::shared_ptr<Graphic> graphic(std::int32_t id) const = 0;
    virtual std::vector<std::shared_ptr<Graphic>> graphics() const = 0;
    // The given object takes the place of the held one under the same id.
    virtual void update_graphic(std::int32_t id, std::shared_ptr<Graphic> graphic) = 0;
    // All or nothing: every id is checked before any graphic changes.
    virtual void update_graphics(const std::map<std::int32_t, std::shared_ptr<Graphic>>& graphics) = 0;
    virtual void remove_graphic(std::int32_t id) = 0;
    // All or nothing, like update_graphics.
    virtual void remove_graphics(const std::vector<std::int32_t>& ids) = 0;
    virtual void remove_all_graphics() = 0;

    virtual bool is_graphic_visible(std::int32_t id) const = 0;
    virtual void set_graphic_visible(std::int32_t id, bool visible) = 0;
    virtual std::int32_t graphic_draw_order(std::int32_t id) const = 0;
    virtual void set_graphic_draw_order(std::int32_t id, std::int32_t draw_order) = 0;
    // Empty while the container holds nothing.
    virtual std::optional<std::int32_t> max_draw_order() = 0;
    virtual std::optional<std::int32_t> min_draw_order() = 0;
    // The id the next added graphic receives.
    std::int32_t next_graphic_id() const;

    virtual std::shared_ptr<Symbol> selection_symbol() const = 0;
    virtual void set_selection_symbol(std::shared_ptr<Symbol> symbol) = 0;
    virtual bool is_graphic_selected(std::int32_t id) const = 0;
    virtual void set_graphic_selected(std::int32_t id, bool selected) = 0;
    // Ids of the public API. One outside the 32-bit range names no graphic
    // and is skipped: narrowing it would select another graphic.
    void select_graphics(const std::vector<std::int64_t>& ids, bool append);
    // Without append the selection is cleared first.
    virtual void select_graphics(const std::vector<std::int32_t>& ids, bool append) = 0;
    virtual bool is_selectable() const = 0;
    virtual void set_selectable(bool selectable) = 0;
    virtual std::vector<std::int32_t> selected_graphic_ids() const = 0;
    virtual void clear_selection() = 0;

    // The anchor of the geometry goes to the point; a NaN coordinate leaves
    // the graphic without a geometry.
    virtual void move_graphic(std::int32_t id, const Geometry::Point_2D& point) = 0;
    // The stored value, or an empty value for an absent name.
    virtual Variant graphic_attribute(std::int32_t id, const std::string& name) const = 0;
    // refresh 2: the drawing is not rebuilt even when the renderer reads the
    // attribute.
    virtual void set_graphic_attribute(std::int32_t id, const std::string& name, const Variant& value, int refresh) = 0;
    virtual std::map<std::string, Variant> graphic_attributes(std::int32_t id) const = 0;
    virtual void set_graphic_attributes(
        std::int32_t id, const std::map<std::string, Variant>& attributes, int refresh, bool replace)
        = 0;
    virtual bool has_graphic_attribute(std::int32_t id, const std::string& name) const = 0;
    virtual void remove_graphic_attribute(std::int32_t id, const std::string& name) = 0;
    virtual void remove_graphic_attributes(std::int32_t id, const std::set<std::string>& names) = 0;
    // -1 without a symbol of its own.
    virtual std::int32_t graphic_symbol_type(std::int32_t id) const = 0;
    virtual void set_graphic_symbol(std::int32_t id, std::shared_ptr<Symbol> symbol) = 0;
    // The graphic's own symbol (shared, not copied); null without one. Here
    // through a copy of the graphic; containers override it with a plain
    // read.
    virtual std::shared_ptr<Symbol> graphic_symbol(std::int32_t id) const;
    // Labelling's read: visits the graphics of ids[0, count) that the
    // container holds, in that order, until a visit answers true, and
    // answers how many ids it went through (the last visited included).
    // Each graphic is the held one, valid only during its visit, which must
    // not call back into the container. Here through copies of the
    // graphics; containers override it to visit in place under one lock, as
    // label data sources read every graphic of every pass and need only a
    // few of its values, and only of the graphics they keep.
    using Graphic_visit = std::function<bool(std::int32_t id, const Graphic& graphic)>;
    virtual std::size_t visit_label_graphics(
        const std::int32_t* ids, std::size_t count, const Graphic_visit& visit) const;
    // 0 without a geometry.
    virtual std::int32_t graphic_geometry_type(std::int32_t id) const = 0;
    // The held geometry, not a copy.
    virtual std::shared_ptr<Geometry::Geometry> graphic_geometry(std::int32_t id) const = 0;
    virtual void set_graphic_geometry(std::int32_t id, std::shared_ptr<Geometry::Geometry> geometry) = 0;
    virtual void set_graphic_texts(std::int32_t id, const std::string& text_a, const std::string& text_b) = 0;
    // text_b first, then text_a.
    virtual std::pair<std::string, std::string> graphic_texts(std::int32_t id) const = 0;
    virtual std::string graphic_text_a(std::int32_t id) const = 0;
    virtual std::string graphic_text_b(std::int32_t id) const = 0;
    // Kept for the container's users; nothing here reads it.
    virtual std::int32_t container_tag() const = 0;
    virtual void set_container_tag(std::int32_t tag) = 0;
    virtual std::string start_time_field() const = 0;
    virtual void set_start_time_field(const std::string& field) = 0;
    virtual std::string end_time_field() const = 0;
    virtual void set_end_time_field(const std::string& field) = 0;
    virtual std::int64_t time_offset() const = 0;
    virtual void set_time_offset(std::int64_t offset) = 0;

    // The container does not own its listeners; a second add is ignored.
    void add_listener(Content_changed_callback* listener);
    void remove_listener(Content_changed_callback* listener);
    // The same with graphics_mutex() held: for renderers that set_renderer
    // attaches and detaches under it.
    void add_listener_(Content_changed_callback* listener) { m_listeners.insert(listener); }
    void remove_listener_(Content_changed_callback* listener) { m_listeners.erase(listener); }

protected:
    // Takes the next id of the process-wide counter.
    static std::int32_t take_graphic_id();
    // The lock that guards the graphics; notifications run under it, so it
    // guards the listener set too.
    virtual std::mutex& graphics_mutex() const = 0;
    // With graphics_mutex held.
    void notify_added(const std::vector<std::int32_t>& ids) const;
    void notify_updated(std::int32_t id) const;
    void notify_removed(const std::vector<std::int32_t>& ids) const;

private:
    std::unordered_set<Content_changed_callback*> m_listeners;
};

} // namespace Vexa_runtimecore::Map_renderer
