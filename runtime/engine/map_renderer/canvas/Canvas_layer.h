#pragma once

#include "common/threads/Message_queue.h"
#include "geometry/base/Envelope_2D.h"
#include "map_renderer/labels/Refresh_throttle.h"
#include "map_renderer/map/Layer_2D.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

class Display_properties;
class Symbol;

// The base of the 2D layers rasterised into bitmaps on worker threads: it
// records the map area to draw again, holds the extent and the reference
// scale that scales symbol sizes, and fixes the hooks through which the
// canvas pipeline asks a layer for its drawing items.
class Canvas_layer : public Layer_2D
{
public:
    // One geometry drawn with one symbol; a message so that it can travel to
    // a background drawing task, which ends at an item without geometry.
    struct Item : Common::Message_queue::Message
    {
        // Where a layer hands its items: to a rendering thread or drawn at once.
        class Queue
        {
        public:
            virtual ~Queue() = default;
            virtual void submit(const std::shared_ptr<Item>& item) = 0;
            virtual std::shared_ptr<Item> acquire() = 0;
        };

        void clear() { *this = Item(); }

        // Map-space translation of the world copy the item is drawn in.
        Geometry::Point_2D offset { std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::quiet_NaN() };
        // The map extent of the view the item is drawn into.
        Geometry::Envelope_2D extent;
        std::shared_ptr<Geometry::Geometry> geometry;
        std::shared_ptr<Symbol> symbol;
        // Degrees.
        float angle = 0.0f;
        bool selected = false;
    };
    class Render_properties;

    // What the pipeline takes in one step: the area and whether the layer
    // was marked changed meanwhile.
    struct Dirty_state
    {
        Geometry::Envelope_2D area;
        bool changed = false;
    };

    explicit Canvas_layer(std::shared_ptr<Spatial_reference_status_callback> callback);
    ~Canvas_layer() override = default;

    // The canvas drawable that takes the layer in asks for its redraw.
    using Layer::mark_changed;

    // Edits made while a layer was unbound, hidden or out of scale left no
    // dirty area, so binding it, showing it or changing its scale range marks
    // everything it may draw. These run under the map's display lock too, so
    // they record without consulting the display.
    bool on_bind() override;

    // In points about a symbol's anchor; (0, 0, 0, 0) is not empty.
    virtual Geometry::Envelope_2D symbol_extent() const { return { 0, 0, 0, 0 }; }
    virtual bool has_selection() const { return false; }
    virtual bool has_content() const { return true; }
    virtual void prepare(const Display_properties& /*display*/) { }
    // The base hands one item over unchanged: it draws nothing.
    virtual void draw_items(Item::Queue& queue, const Render_properties& render_properties,
        const std::vector<Geometry::Envelope_2D>& regions);
    // Items for a background drawing task, each with its world copy's offset
    // and view extent; the last has no geometry and ends the stream. The base
    // sends only that end, so that the task never waits for a stream that
    // does not come.
    virtual void draw_items_in_background(Item::Queue& queue, const Render_properties& render_properties);
    virtual void draw_hook(void* /*first*/, void* /*second*/) { }

    // The initialised extent when it is a proper rectangle, else none.
    const Geometry::Envelope_2D* extent() const override;
    // Asks the map for a full redraw only when the layer moves between the
    // display's resolution and a reduced one.
    void set_dpi(float dpi) override;
    void on_visibility_changed() override;
    void on_max_scale_changed() override;
    void on_min_scale_changed() override;

    // Records that `area` (map units) must be drawn again, unless the layer is
    // unbound, hidden or out of scale.
    void invalidate(const Geometry::Envelope_2D& area);
    Dirty_state take_dirty_state();
    Geometry::Envelope_2D dirty_area() const;

    // Symbol growth at map scale `scale`: reference / scale within [0.01, 15].
    double reference_scale_ratio(double scale) const;
    static double clamped_scale_ratio(double reference_scale, double scale);
    // Map units per point at the current display; 0 without one.
    double map_units_per_point() const;
    // A copy of the map's display properties; null when unbound or unset.
    std::shared_ptr<Display_properties> current_display_state() const;
    // Whether symbols are drawn anti-aliased: never in mode 1, always in
    // modes other than 0 and 1; automatic (0) up to an effective 240 DPI, so
    // denser displays draw without it.
    bool anti_aliased() const;

    double reference_scale() const { return m_reference_scale; }
    void set_reference_scale(double reference_scale) { m_reference_scale = reference_scale; }
    std::int32_t render_mode() const { return m_render_mode; }
    void set_render_mode(std::int32_t render_mode) { m_render_mode = render_mode; }
    bool use_symbol_layer_drawing() const { return m_use_symbol_layer_drawing; }
    void set_use_symbol_layer_drawing(bool use) { m_use_symbol_layer_drawing = use; }
    // Points of highlight around selected symbols; 0 or less for the default.
    void set_highlight_width(float width) { m_highlight_width = width; }
    // The width set when above 0; else, on a map, 4 pixels in points
    // truncated (3 at the default 72 and 96 DPI), and 7 off a map.
    float highlight_width() const;
    // The selection colour as an engine colour (red in the low byte).
    std::uint32_t highlight_colour() const;
    // Items are recorded into a display list and played back with the glow
    // of the selected ones.
    bool uses_display_list() const { return m_uses_display_list; }
    void set_uses_display_list(bool uses) { m_uses_display_list = uses; }
    // A layer drawing in background shows snapshots while it draws.
    bool progressive() const { return m_progressive; }
    void set_progressive(bool progressive) { m_progressive = progressive; }
    bool refresh_pending() const { return m_refresh_pending; }
    void set_refresh_pending(bool pending) { m_refresh_pending = pending; }
    // Spaces out the redraws a canvas drawable makes while the display
    // changes; off by default, so a layer redraws at once.
    Refresh_throttle& refresh_throttle() { return m_refresh_throttle; }
    const Refresh_throttle& refresh_throttle() const { return m_refresh_throttle; }

    // How the layer shares canvas drawables with its neighbours.
    enum Drawing_flag : std::int32_t {
        // Starts a drawable of its own.
        own_drawable = 1,
        // No later layer joins its drawable.
        closes_drawable = 2
    };
    std::int32_t drawing_flags() const { return m_drawing_flags; }
    void set_drawing_flags(std::int32_t flags) { m_drawing_flags = flags; }
    // Drawn on the drawing task itself rather than through an item stream
    // filled on another task.
    bool synchronous() const { return m_synchronous; }
    void set_synchronous(bool synchronous) { m_synchronous = synchronous; }
    // The canvas drawable draws only the layers that set this when they are
    // made (feature layers and graphics canvas layers); the bare base, whose
    // items draw nothing, is passed over and its slot left empty.
    bool canvas_drawn() const { return m_canvas_drawn; }
    void set_canvas_drawn(bool drawn) { m_canvas_drawn = drawn; }
    // While the map animates the drawable redraws the whole view for it.
    bool full_redraw_when_animating() const { return m_full_redraw_when_animating; }
    void set_full_redraw_when_animating(bool full) { m_full_redraw_when_animating = full; }
    // Whether its items are drawn once per world copy of a wrapping map.
    virtual bool supports_wrap_around() const { return true; }

protected:
    void set_full_extent(const Geometry::Envelope_2D& extent) { m_canvas_full_extent = extent; }

private:
    // Everything the layer may draw: its extent, or the whole plane without one.
    void invalidate_all();

    mutable std::mutex m_dirty_mutex;
    Geometry::Envelope_2D m_dirty_area;
    Refresh_throttle m_refresh_throttle;
    Geometry::Envelope_2D m_canvas_full_extent;
    double m_reference_scale = 0.0;
    std::int32_t m_render_mode = 0;
    bool m_use_symbol_layer_drawing = false;
    bool m_refresh_pending = false;
    bool m_progressive = false;
    bool m_uses_display_list = false;
    float m_highlight_width = 0.0f;
    std::int32_t m_drawing_flags = 0;
    bool m_synchronous = false;
    bool m_canvas_drawn = false;
    bool m_full_redraw_when_animating = false;
};

} // namespace Vexa_runtimecore::Map_renderer
