// What the location display does with each fix and compass reading: the
// symbol, the accuracy circle, the ping, the animated moves and the map's
// auto-pan.

#include "map_renderer/graphics_layers/Location_display.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Point.h"
#include "geometry/operators/Operator_factory_local.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Unit.h"
#include "geometry/topology_operators/buffer/Operator_buffer.h"
#include "map_renderer/graphic/Graphic.h"
#include "map_renderer/graphics_layers/Graphic_animator.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/map/Animation_manager.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/map/Map_animator.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Added to the size of a pixel, this keeps rounding from turning a shift of exactly one pixel into
// a move. It is also the least change in accuracy that rebuilds the circle.
constexpr double coordinate_tolerance = 2e-13;
constexpr double metres_per_degree = 111194.87222222223;
constexpr std::int32_t ease_linear = 0;
constexpr std::int32_t ease_quadratic_out = 2;
constexpr std::int32_t ease_quadratic_in_out = 3;
constexpr std::int32_t ease_sine_in_out = 15;

// The ring starts small and almost opaque and grows as it fades.
constexpr std::int32_t ping_start_alpha = 225;
constexpr float ping_start_scale = 0.1f;
constexpr float ping_end_scale = 0.75f;
constexpr float ping_seconds = 2.1f;

// Points on the border count as inside. NaN coordinates fail every comparison, so a fix not yet
// known lies outside any extent.
bool inside_closed(const Geometry::Envelope_2D& extent, const Geometry::Point_2D& point)
{
    return point.x >= extent.xmin && point.x <= extent.xmax && point.y >= extent.ymin && point.y <= extent.ymax;
}

Geometry::Point_2D point_of(const Location_fix& fix)
{
    return { fix.x, fix.y };
}

// Position sources report a missing or failed accuracy as NaN or a negative
// number; neither is a radius.
double usable_accuracy(double accuracy)
{
    // Infinity is turned into 0 as well. Storing 0 rather than NaN keeps the later comparison of
    // two accuracies meaningful, and update_accuracy_circle takes 0 as no circle.
    return std::isfinite(accuracy) && accuracy > 0 ? accuracy : 0;
}

// The accuracy in the units of the reference; NaN for a reference whose unit
// is neither linear nor angular.
double accuracy_in_map_units(double metres, const Geometry::Spatial_reference& reference)
{
    const auto unit = reference.get_unit();
    if (!unit)
        return Location_fix::nan;
    switch (unit->get_unit_type()) {
    case Geometry::Unit::linear:
        // The factor counts metres per unit: 30.48 metres in a unit of 0.3048 metres give 100
        // units.
        return metres / unit->get_factor();
    case Geometry::Unit::angular:
        // An accuracy of 50 metres becomes about 0.00045 degrees.
        return metres / metres_per_degree;
    default:
        return Location_fix::nan;
    }
}

} // namespace

// Rewrites the coordinates of m_fix in place, from the reference remembered by initialize to the
// one the map has now. It must run before anything else reads the new fix. Accuracy, direction and
// speed are left alone. On false the caller puts the previous fix back.
bool Location_display::project_location()
{
    if (!m_sp_spatial_reference)
        return true;
    const auto map = m_map.lock();
    if (!map)
        return false;
    const auto map_reference = map->spatial_reference();
    if (map_reference && m_sp_spatial_reference->equals(*map_reference))
        return true;
    try {
        const auto transformation = Geometry::Projection_transformation::create(m_sp_spatial_reference, map_reference);
        const auto project = std::static_pointer_cast<Geometry::Operator_project>(
            Geometry::Operator_factory_local::get_instance()->get_operator(Geometry::Operator_type::Project));
        const auto projected
            = project->execute(std::make_shared<Geometry::Point>(m_fix.x, m_fix.y), transformation, nullptr);
        const auto* point = dynamic_cast<const Geometry::Point*>(projected.get());
        // An empty result means the position has no place in the map's reference, so the fix is
        // refused like one that threw.
        if (!point || point->is_empty())
            return false;
        m_fix.x = point->get_xy().x;
        m_fix.y = point->get_xy().y;
        return true;
    } catch (const std::exception&) {
        // No way between the two references: the fix is refused.
        return false;
    }
}

void Location_display::update_symbol()
{
    // The compass mode wins whatever the speed. Otherwise a speed above 0 picks a moving symbol:
    // at 1.4 the navigation mode takes the upright clone and the other modes the course symbol. A
    // speed of 0 or NaN keeps the default one.
    std::shared_ptr<Symbol> wanted = m_sp_default_symbol;
    if (m_mode == mode_compass)
        wanted = m_sp_compass_symbol;
    else if (m_fix.speed > 0)
        wanted = m_mode == mode_navigation ? m_sp_navigation_symbol : m_sp_course_symbol;
    if (wanted == m_sp_current_symbol)
        return;
    // Turns and scalings begun for the old symbol would otherwise carry on and distort the new
    // one.
    for (const auto kind : { Graphic_animator::rotate_by_angle, Graphic_animator::rotate_to_angle,
             Graphic_animator::scale_by_factor, Graphic_animator::scale_to_value })
        m_sp_location_animator->cancel(kind);
    m_sp_current_symbol = wanted;
    m_sp_location_layer->set_graphic_symbol(m_sp_location_graphic->id(), wanted);
    // This must come before the comparisons below: a null symbol would equal an unset navigation
    // or compass symbol and start a turn for nothing.
    if (!wanted)
        return;
    // Upright symbols stand straight up on the screen; the course symbol
    // points along the course.
    if (wanted == m_sp_navigation_symbol || wanted == m_sp_compass_symbol)
        m_sp_location_animator->rotate_to_with_options(0, { 0, 0.25f, ease_quadratic_out, Animation::policy_replace });
    else if (wanted == m_sp_course_symbol)
        m_sp_location_animator->rotate_to(static_cast<float>(m_fix.direction), 0.25f);
}

// Builds the circle around the point where the location graphic stands, not around m_fix, so that
// both graphics start the coming move together. On the first fix the graphics must therefore have
// been placed before this is called, or there is no centre to buffer.
void Location_display::update_accuracy_circle()
{
    const std::int32_t accuracy_id = m_sp_accuracy_graphic->id();
    const auto map = m_map.lock();
    const auto reference = map ? map->spatial_reference() : nullptr;
    std::shared_ptr<Geometry::Geometry> circle;
    if (m_fix.accuracy > 0 && reference) {
        try {
            const double radius = accuracy_in_map_units(m_fix.accuracy, *reference);
            const auto centre = m_sp_location_layer->graphic_geometry(m_sp_location_graphic->id());
            // A NaN radius, from a unit that is neither linear nor angular, ends here without a
            // circle.
            if (std::isfinite(radius) && centre && !centre->is_empty()) {
                const auto buffer = std::static_pointer_cast<Geometry::Operator_buffer>(
                    Geometry::Operator_factory_local::get_instance()->get_operator(Geometry::Operator_type::Buffer));
                circle = buffer->execute(centre, reference, radius, nullptr);
            }
        } catch (const std::exception&) {
            // A circle that cannot be made is not drawn.
            circle.reset();
        }
    }
    // Set in every case: a null circle takes away the one drawn for an earlier accuracy.
    m_sp_location_layer->set_graphic_geometry(accuracy_id, std::move(circle));
}

void Location_display::apply_auto_pan()
{
    if (!m_sp_location_layer->is_graphic_visible(m_sp_location_graphic->id()))
        return;
    const auto map = m_map.lock();
    if (!map)
        return;
    const float width = static_cast<float>(map->width());
    const float height = static_cast<float>(map->height());
    // Screen heights count from the top, so a view 800 high with a factor of 0.125 puts the anchor
    // at 700, which is 100 above the bottom edge. Other modes set it back to the centre, or the
    // navigation anchor would outlast its mode.
    if (m_mode == mode_navigation)
        map->set_screen_anchor(width * 0.5f, height - height * m_navigation_point_height_factor);
    else
        map->set_screen_anchor(width * 0.5f, height * 0.5f);
    // A pan or turn begun by the previous mode would otherwise run on after following was switched
    // off.
    if (m_mode == mode_off) {
        map->animator()->cancel_pan();
        map->animator()->cancel_rotation();
        return;
    }
    pan_to_location();
}

void Location_display::pan_to_location()
{
    const auto map = m_map.lock();
    if (!map)
        return;
    const auto point = point_of(m_fix);
    // The map and the three graphics travel to the same point over the same second with the same
    // linear easing. With differing times or easings the symbol would slide across the screen
    // while the map moves.
    map->animator()->pan_to_with_options(point, { 0, 1.0f, ease_linear, Animation::policy_take_over });
    for (const auto& animator : { m_sp_location_animator, m_sp_accuracy_animator, m_sp_ping_animator })
        animator->move_to_with_options(point, { 0, 1.0f, ease_linear, Animation::policy_replace });
}

void Location_display::jump_graphics_to(const Geometry::Point_2D& point)
{
    for (const auto& graphic : { m_sp_location_graphic, m_sp_accuracy_graphic, m_sp_ping_graphic })
        m_sp_location_layer->move_graphic(graphic->id(), point);
}

bool Location_display::course_symbol_shown() const
{
    // Without the null test, an unset course symbol would equal an empty current symbol and count
    // as shown.
    return m_sp_course_symbol && m_sp_current_symbol == m_sp_course_symbol;
}

// Only ever shows graphics; hiding them is left to the setters. The ping is absent because
// start_ping shows it.
void Location_display::show_fixed_graphics()
{
    if (m_show_location)
        m_sp_location_layer->set_graphic_visible(m_sp_location_graphic->id(), true);
    if (m_show_accuracy)
        m_sp_location_layer->set_graphic_visible(m_sp_accuracy_graphic->id(), true);
}

void Location_display::start_ping()
{
    const std::int32_t ping_id = m_sp_ping_graphic->id();
    // The ring fades in proportion to the display's opacity: 255 starts it at 225, and 128 at 112,
    // the fraction being cut off. Alpha and scale are set back before the ring is shown, because
    // the last ring left it large and faded.
    const auto alpha = static_cast<std::uint8_t>(m_opacity / 255.0 * ping_start_alpha);
    m_sp_location_layer->set_graphic_alpha(ping_id, alpha);
    m_sp_location_layer->set_graphic_scale(ping_id, ping_start_scale);
    if (!m_sp_location_layer->is_graphic_visible(ping_id))
        m_sp_location_layer->set_graphic_visible(ping_id, true);
    // Growth and fading share one duration, so the ring vanishes just as it reaches its full size.
    m_sp_ping_animator->scale_to_with_options(
        ping_end_scale, { 0, ping_seconds, ease_quadratic_in_out, Animation::policy_queue });
    m_sp_ping_animator->fade_out({ 0, ping_seconds, ease_linear, Animation::policy_queue });
}

void Location_display::recentre_if_wandered(Map& map, const Geometry::Point_2D& point)
{
    // A factor of 0 skips the test of the view altogether, so every move pans.
    if (m_wander_extent_factor > 0) {
        Geometry::Envelope_2D extent;
        if (!map.visible_extent(extent))
            return;
        const auto centre = extent.get_center();
        // The factor scales the half sizes about the centre: in a view 1000 wide, 0.5 lets the
        // position wander 250 to either side, and 1 allows the whole view.
        const double half_width = extent.get_width() * 0.5 * m_wander_extent_factor;
        const double half_height = (extent.ymax - extent.ymin) * 0.5 * m_wander_extent_factor;
        const Geometry::Envelope_2D wander { centre.x - half_width, centre.y - half_height, centre.x + half_width,
            centre.y + half_height };
        if (inside_closed(wander, point))
            return;
    }
    map.animator()->pan_to(point, 0.5f, ease_quadratic_out);
}

bool Location_display::on_position_changed(const Location_fix& fix)
{
    // The previous fix is kept for three uses: to restore m_fix if projecting fails, to recognise
    // the first fix, and to tell whether accuracy changed or the old position was in view.
    const Location_fix previous = m_fix;
    m_fix = fix;
    m_fix.accuracy = usable_accuracy(fix.accuracy);
    if (!project_location()) {
        m_fix = previous;
        return false;
    }
    update_symbol();
    const auto map = m_map.lock();
    if (!map)
        return false;
    Geometry::Envelope_2D visible;
    const bool has_view = map->visible_extent(visible);
    const auto point = point_of(m_fix);

    // The first fix places the graphics where it is at once; auto-pan
    // needs the location shown.
    const bool first_fix = std::isnan(previous.x) || std::isnan(previous.y);
    if (first_fix)
        jump_graphics_to(point);
    show_fixed_graphics();
    // A mode set while the location was still hidden had no effect on the map, as apply_auto_pan
    // returned early; it takes hold here.
    if (first_fix)
        apply_auto_pan();
    // An unchanged accuracy keeps its circle, which simply moves along with the other graphics
    // instead of being buffered anew.
    if (std::abs(m_fix.accuracy - previous.accuracy) > coordinate_tolerance)
        update_accuracy_circle();

    // Distance is measured from the last fix that counted as a move, not from the previous one, so
    // slow drift adds up. At a resolution of 2, a step of 1.5 is no move, but a second one makes 3
    // and is. Jitter within a pixel starts no animations.
    const double one_pixel = map->resolution() + coordinate_tolerance;
    const bool moved = first_fix || std::abs(m_fix.x - m_anchored_fix.x) > one_pixel
        || std::abs(m_fix.y - m_anchored_fix.y) > one_pixel;
    if (moved)
        m_anchored_fix = m_fix;

    // Far from the view the graphics jump: nobody sees them travel there.
    const bool jumped = (m_mode == mode_off || m_mode == mode_default)
        && !(has_view && (inside_closed(visible, point) || inside_closed(visible, point_of(previous))));
    // The navigation and compass modes do not jump, since there the map travels with the position.
    // In the other two, having either the old or the new position in view is enough to animate.
    if (jumped) {
        jump_graphics_to(point);
        if (course_symbol_shown())
            m_sp_location_layer->set_graphic_angle(m_sp_location_graphic->id(), static_cast<float>(m_fix.direction));
    } else if (m_show_ping && !m_sp_ping_animator->is_animating(Graphic_animator::scale_by_factor)
        && !m_sp_ping_animator->is_animating(Graphic_animator::scale_to_value)
        && !m_sp_ping_animator->is_animating(Graphic_animator::fade_to_alpha)) {
        // Reached only when the last ring has finished both growing and fading. The animations are
        // queued, so starting one at each fix would pile up rings: with a fix every second and a
        // ring of 2.1 seconds, every third fix starts one.
        start_ping();
    }

    switch (m_mode) {
    case mode_off:
    case mode_default:
        // A first fix or a jump has already put the graphics in place.
        if (moved && !first_fix && !jumped)
            for (const auto& animator : { m_sp_location_animator, m_sp_accuracy_animator, m_sp_ping_animator })
                animator->move_to(point, 1.0f);
        // The turn does not depend on having moved, because the direction can change on the spot.
        if (course_symbol_shown() && !jumped)
            m_sp_location_animator->rotate_to(static_cast<float>(m_fix.direction), 0.25f);
        if (m_mode == mode_default && moved)
            recentre_if_wandered(*map, point);
        break;
    case mode_navigation:
        if (moved)
            pan_to_location();
        // Here the map turns to the course and the symbol stays upright on the screen, even when
        // the position has not moved.
        map->animator()->rotate_to(static_cast<float>(m_fix.direction), 1.0f, ease_linear);
        break;
    case mode_compass:
        // Turning the map is left to on_compass_reading in this mode.
        if (moved)
            pan_to_location();
        break;
    default:
        break;
    }
    return true;
}

void Location_display::on_compass_reading(float azimuth)
{
    // Stored in every mode, so that compass_azimuth gives the latest reading even while the map
    // does not follow it.
    m_compass_azimuth = azimuth;
    if (m_mode != mode_compass)
        return;
    const auto map = m_map.lock();
    if (!map)
        return;
    // Picks up a compass symbol set after the mode was entered with none, which
    // replace_shown_symbol leaves alone.
    update_symbol();
    map->animator()->rotate_to_with_options(azimuth, { 0, 0.75f, ease_sine_in_out, Animation::policy_supersede });
    Geometry::Envelope_2D visible;
    if (!map->visible_extent(visible))
        return;
    const auto centre = visible.get_center();
    const double one_pixel = map->resolution() + coordinate_tolerance;
    // Pans back when the view's centre has strayed more than a pixel from the fix. Without the
    // check for a running pan, every reading would restart the one-second move. Before the first
    // fix the coordinates are NaN, both comparisons fail and nothing pans.
    if ((std::abs(centre.x - m_fix.x) > one_pixel || std::abs(centre.y - m_fix.y) > one_pixel)
        && !map->animator()->is_panning())
        pan_to_location();
}

} // namespace Vexa_runtimecore::Map_renderer
