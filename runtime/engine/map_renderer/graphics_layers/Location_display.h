#pragma once

#include "geometry/base/Point_2D.h"
#include "map_renderer/graphics_layers/Location_fix.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {

class Graphic;
class Graphic_animator;
class Graphics_layer;
class Map;
class Symbol;

// The device's position on a map: a location symbol, an accuracy circle and
// a ping ring that pulses at each fix, three graphics of the map's location
// layer, each moved, turned, scaled and faded by an animator of its own.
// Depending on its mode it makes the map follow the position and turn with
// the heading. Made by the map when it is initialised, stepped by its
// periodic step; it holds the map weakly and ignores positions once the map
// is gone. Called on one thread (the map's owner) besides pulse; it has no
// lock of its own, the map, layer and animators lock themselves.
class Location_display
{
public:
    // Auto-pan modes.
    static constexpr std::int32_t mode_off = 0;
    // Re-centres when the position wanders out of the middle of the view.
    static constexpr std::int32_t mode_default = 1;
    // Follows the position near the bottom of the view, turned to the course.
    static constexpr std::int32_t mode_navigation = 2;
    // Follows the position, turned to the compass.
    static constexpr std::int32_t mode_compass = 3;

    // Null when the map has no location layer to draw in.
    static std::shared_ptr<Location_display> create(const std::shared_ptr<Map>& map);
    Location_display() = default;
    // Ends the animations still queued: each holds its animator.
    ~Location_display();
    Location_display(const Location_display&) = delete;
    Location_display& operator=(const Location_display&) = delete;

    // Makes the three hidden graphics and adds them to the map's location
    // layer: accuracy, ping, location, in ascending ids. False for a null
    // map or one without a location layer.
    bool initialize(const std::shared_ptr<Map>& map);
    // False when the fix cannot be brought into the map's spatial reference
    // (the previous fix stays) or the map is gone. An accuracy that is not a
    // positive number draws no circle.
    bool on_position_changed(const Location_fix& fix);
    void on_compass_reading(float azimuth);
    float compass_azimuth() const { return m_compass_azimuth; }
    // Steps the three animators.
    void pulse();

    void set_mode(std::int32_t mode);
    std::int32_t mode() const { return m_mode; }
    // Within [0, 1]: the part of the view, about its centre, the position
    // may wander in before the default mode re-centres; 0 re-centres on
    // every move.
    void set_wander_extent_factor(float factor);
    float wander_extent_factor() const { return m_wander_extent_factor; }
    // How far above the bottom edge, as a part of the view's height, the
    // navigation mode shows the position.
    void set_navigation_point_height_factor(float factor);
    float navigation_point_height_factor() const { return m_navigation_point_height_factor; }
    // Of the location and accuracy graphics.
    void set_opacity(std::uint8_t opacity);
    std::uint8_t opacity() const { return m_opacity; }
    // Off hides the ring at once; on shows it from the next fix.
    void set_show_ping(bool show);
    bool show_ping() const { return m_show_ping; }
    void set_show_accuracy(bool show);
    bool show_accuracy() const { return m_show_accuracy; }
    void set_show_location(bool show);
    bool show_location() const { return m_show_location; }

    // The location graphic shows the compass symbol in the compass mode,
    // the course symbol while moving (turned to the direction with the map)
    // and the default symbol otherwise; in the navigation mode the course
    // symbol stands upright on the screen. Markers are changed in place:
    // the default and compass ones align with the screen, the course one
    // with the map.
    void set_default_symbol(std::shared_ptr<Symbol> symbol);
    const std::shared_ptr<Symbol>& default_symbol() const { return m_sp_default_symbol; }
    void set_course_symbol(std::shared_ptr<Symbol> symbol);
    const std::shared_ptr<Symbol>& course_symbol() const { return m_sp_course_symbol; }
    void set_compass_symbol(std::shared_ptr<Symbol> symbol);
    const std::shared_ptr<Symbol>& compass_symbol() const { return m_sp_compass_symbol; }
    void set_accuracy_symbol(std::shared_ptr<Symbol> symbol);
    // Null unless the accuracy graphic shows a fill symbol.
    std::shared_ptr<Symbol> accuracy_symbol() const;
    void set_ping_symbol(std::shared_ptr<Symbol> symbol);
    // Null unless the ping graphic shows a marker symbol.
    std::shared_ptr<Symbol> ping_symbol() const;

    // Where the location graphic stands now; Empty_geometry_exception
    // before it has a point.
    Geometry::Point_2D location_point() const;
    const Location_fix& fix() const { return m_fix; }

private:
    bool project_location();
    void update_symbol();
    void update_accuracy_circle();
    void apply_auto_pan();
    void pan_to_location();
    // The three graphics moved at once, without animation.
    void jump_graphics_to(const Geometry::Point_2D& point);
    bool course_symbol_shown() const;
    void show_fixed_graphics();
    void start_ping();
    void recentre_if_wandered(Map& map, const Geometry::Point_2D& point);
    // Replaces `old_symbol` on the location graphic when it shows it.
    void replace_shown_symbol(const std::shared_ptr<Symbol>& old_symbol, const std::shared_ptr<Symbol>& symbol);

    float m_compass_azimuth = 0;
    float m_wander_extent_factor = 0.5f;
    float m_navigation_point_height_factor = 0.125f;
    bool m_show_ping = true;
    bool m_show_accuracy = true;
    bool m_show_location = true;
    std::uint8_t m_opacity = 255;
    std::int32_t m_mode = mode_off;
    Location_fix m_fix;
    // The fix of the last update that counted as a move.
    Location_fix m_anchored_fix;
    std::weak_ptr<Map> m_map;
    std::shared_ptr<Symbol> m_sp_current_symbol;
    std::shared_ptr<Graphic> m_sp_location_graphic;
    std::shared_ptr<Graphics_layer> m_sp_location_layer;
    std::shared_ptr<Graphic_animator> m_sp_location_animator;
    std::shared_ptr<Symbol> m_sp_default_symbol;
    std::shared_ptr<Symbol> m_sp_course_symbol;
    std::shared_ptr<Symbol> m_sp_compass_symbol;
    // The course symbol upright on the screen, for the navigation mode.
    std::shared_ptr<Symbol> m_sp_navigation_symbol;
    std::shared_ptr<Graphic> m_sp_accuracy_graphic;
    std::shared_ptr<Graphic_animator> m_sp_accuracy_animator;
    std::shared_ptr<Graphic> m_sp_ping_graphic;
    std::shared_ptr<Graphic_animator> m_sp_ping_animator;
    std::shared_ptr<Geometry::Spatial_reference> m_sp_spatial_reference;
};

} // namespace Vexa_runtimecore::Map_renderer
