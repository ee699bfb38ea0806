// The map's touch gestures: one- and two-finger pan with flick, pinch zoom
// and rotation, double tap, two-finger tap and snap to north. Each touch is
// also reported as a synthesized mouse event, so one set of mouse handlers
// serves both.

#include "map/Map_impl.h"

#include "map/MapView.h"

#include "map_renderer/map/Map.h"
#include "map_renderer/map/Map_animator.h"

#include <QLineF>
#include <QTouchEvent>

#include <cmath>

namespace VexaRuntimeQt {

namespace {

using Touch_points = QList<QTouchEvent::TouchPoint>;

constexpr qint64 two_finger_tap_milliseconds = 150;
constexpr qint64 double_tap_milliseconds = 500;
// Compared for each axis on its own and in item coordinates, before any scaling to device pixels.
constexpr double tap_distance = 30;
// Spread is the current finger distance divided by the starting one, so a pinch starts after a
// change of 0.05 in that ratio and then follows in steps of more than 0.01.
constexpr double pinch_start_spread = 0.05;
constexpr double pinch_step_spread = 0.01;
constexpr double rotation_start_degrees = 18.5;
constexpr double rotation_step_degrees = 0.2;
constexpr double snap_to_north_degrees = 12.5;
constexpr double flick_speed = 300;
constexpr float flick_seconds = 1.0f;
constexpr std::int32_t tap_zoom_curve = 8;
constexpr std::int32_t flick_curve = 11;
constexpr std::int32_t snap_curve = 2;

QPointF midpoint(const QPointF& a, const QPointF& b)
{
    return (a + b) / 2;
}

// A finger's start position stays the same for as long as it is down, so touch_pinch uses it to
// recognise a finger again. The tiny margin only absorbs floating-point noise.
bool near_start(const QPointF& point, const QPointF& start)
{
    return std::abs(point.x() - start.x()) < 1e-12 && std::abs(point.y() - start.y()) < 1e-12;
}

QMouseEvent mouse_event_from(
    QEvent::Type type, const QTouchEvent::TouchPoint& point, Qt::MouseButton button = Qt::LeftButton)
{
    // The button is passed both as the cause and as the held state, so a synthesized move reads as
    // a drag with that button down.
    return QMouseEvent(type, point.pos(), point.scenePos(), point.screenPos(), button, button, Qt::NoModifier);
}

// Qt's line angle (degrees counter-clockwise) brought into (-180, 180].
double finger_line_angle(const QPointF& a, const QPointF& b)
{
    const double angle = QLineF(a, b).angle();
    // Qt measures from 0 up to 360, so 270 becomes -90 while 180 stays as it is.
    return angle > 180 ? angle - 360 : angle;
}

} // namespace

void Map_impl::touch_event(QTouchEvent* event, bool accepted)
{
    if (event == nullptr)
        return;
    // Cleared before the signal, so that isAccepted() afterwards tells whether a handler of the
    // signal took the event. The accepted argument carries the caller's own verdict from before.
    event->setAccepted(false);
    emit touch(*event);
    if (accepted || event->isAccepted()) {
        cancel_press_and_hold();
        return;
    }
    if (m_view != nullptr && !m_view->is_touch_enabled())
        event->accept();
    switch (event->type()) {
    case QEvent::TouchBegin:
        touch_begin(*event);
        break;
    case QEvent::TouchUpdate:
        touch_update(*event);
        break;
    case QEvent::TouchEnd:
        touch_end(*event);
        break;
    default:
        // Any other type, such as a cancelled touch, ends the gesture without a tap, click or
        // flick.
        reset_touch();
        break;
    }
}

// Drops what the previous touch left behind, except the time and place of the last tap: double_tap
// needs them to pair this touch with the one before.
void Map_impl::touch_begin(QTouchEvent& event)
{
    m_touch_active = true;
    m_pinching = false;
    m_dragging = false;
    m_rotating = false;
    // No real finger count is 0, so the first pan step of the touch takes a fresh reference point.
    m_last_touch_count = 0;
    m_velocity_x = m_velocity_y = 0;
    m_velocity_time = no_time;
    // -1 means that no spread has been measured yet; a real spread is positive.
    m_pinch_ratio = -1;
    m_pinch_finger_one_start.reset();
    m_pinch_finger_two_start.reset();
    if (m_animator)
        m_animator->cancel_pan();
    m_touch_start_time = no_time;
    // NaN stands for "no angle yet" and makes touch_pinch start from the angle between the
    // fingers' start positions.
    m_rotation_reference_angle = std::numeric_limits<double>::quiet_NaN();
    m_two_finger_start.reset();
    m_two_finger_end.reset();
    cancel_press_and_hold();

    const Touch_points& points = event.touchPoints();
    // Only the first finger that is down is offered as a mouse press. If a handler takes it, the
    // whole touch is consumed: touch_update does nothing more with it and touch_end only resets.
    for (const auto& point : points) {
        if (point.state() == Qt::TouchPointReleased)
            continue;
        QMouseEvent press = mouse_event_from(QEvent::MouseButtonPress, point);
        if (offer_mouse(press, false, &Map_impl::mouse_press)) {
            m_touch_consumed = true;
            return;
        }
        break;
    }
    m_velocity_time = now();
    m_touch_start_time = m_velocity_time;
    if (points.size() == 2 && points[0].state() == Qt::TouchPointPressed
        && points[1].state() == Qt::TouchPointPressed) {
        // Two fingers landing together are no second tap, so an earlier single tap must not pair
        // with what follows.
        m_last_tap_time = no_time;
        m_two_finger_start = Touch_midpoint { midpoint(points[0].pos(), points[1].pos()),
            midpoint(points[0].scenePos(), points[1].scenePos()),
            midpoint(points[0].screenPos(), points[1].screenPos()) };
    } else if (points.size() == 1) {
        start_press_and_hold(points[0].pos());
    }
}

void Map_impl::touch_update(QTouchEvent& event)
{
    if (m_view != nullptr && m_view->is_touch_enabled())
        event.accept();
    if (m_touch_consumed)
        return;
    const Touch_points& points = event.touchPoints();
    Touch_points active;
    for (const auto& point : points) {
        if (point.state() != Qt::TouchPointReleased)
            active.append(point);
    }
    // Every finger is up: a pending press and hold ends here with a release made from the first
    // point.
    if (active.isEmpty() && !points.isEmpty()) {
        QMouseEvent release = mouse_event_from(QEvent::MouseButtonRelease, points[0]);
        // While the held press claims the movement, it goes out as a mouse move only; the return
        // keeps the map from zooming, turning or panning under it.
        end_press_and_hold(release);
    } else if (!active.isEmpty() && move_while_held(active[0].pos())) {
        QMouseEvent move = mouse_event_from(QEvent::MouseMove, active[0]);
        if (offer_mouse(move, false, &Map_impl::mouse_move))
            end_press_and_hold(move);
        return;
    }
    // Pinch and pan both run for the same event, so two fingers can zoom, turn and shift the map
    // at once.
    if (active.size() > 1)
        touch_pinch(active);
    if (!active.isEmpty())
        touch_pan(active, points.size());
    // Takes the unfiltered points, because a finger that has just been lifted is what completes
    // the tap.
    if (points.size() == 2)
        track_two_finger_tap(points);
}

void Map_impl::touch_pinch(const Touch_points& active)
{
    Touch_points fingers;
    // The first call picks two fingers, and later calls look for the same two by their start
    // positions, whatever their order in the list. An extra finger cannot take over, and once one
    // of the pair is lifted the pinch stops until the next touch begins.
    if (!m_pinch_finger_one_start && !m_pinch_finger_two_start) {
        m_pinch_finger_one_start = active[0].startPos();
        m_pinch_finger_two_start = active[1].startPos();
        fingers = active;
    } else {
        for (const auto& point : active) {
            if ((m_pinch_finger_one_start && near_start(point.startPos(), *m_pinch_finger_one_start))
                || (m_pinch_finger_two_start && near_start(point.startPos(), *m_pinch_finger_two_start)))
                fingers.append(point);
        }
    }
    if (fingers.size() < 2 || !m_engine_map)
        return;
    const QTouchEvent::TouchPoint& one = fingers[0];
    const QTouchEvent::TouchPoint& two = fingers[1];
    const QPointF centre = midpoint(one.pos(), two.pos());
    const float device_x = static_cast<float>(centre.x() * m_device_pixel_ratio);
    const float device_y = static_cast<float>(centre.y() * m_device_pixel_ratio);
    // Fingers 100 apart at the start and 150 apart now give a spread of 1.5.
    const double spread = QLineF(one.pos(), two.pos()).length() / QLineF(one.startPos(), two.startPos()).length();
    // Fingers that started at one point give no spread.
    if (std::isfinite(spread) && spread > 0) {
        if (!m_pinching) {
            // The first spread is only remembered. With 1.02 stored, pinching starts above 1.07 or
            // below 0.97, which keeps a slightly unsteady two-finger pan from zooming.
            if (m_pinch_ratio == -1) {
                m_pinch_ratio = spread;
            } else if (zoom_by_pinching_enabled && std::abs(m_pinch_ratio - spread) > pinch_start_spread) {
                m_pinching = true;
                m_pinch_start_resolution = m_engine_map->resolution();
                m_pinch_time = now();
                // Makes the step check below fail in this same call, so zooming begins with the
                // next noticeable change.
                m_pinch_ratio = spread;
            }
        }
        if (m_pinching && m_pinch_ratio != -1 && std::abs(m_pinch_ratio - spread) > pinch_step_spread) {
            // Computed from the resolution at the start of the pinch and the whole spread, not
            // from the previous step, so rounding does not build up. A start resolution of 12 and
            // a spread of 1.5 ask for 8.
            m_engine_map->zoom_to_resolution_at(m_pinch_start_resolution / spread, device_x, device_y);
            m_pinch_ratio = spread;
            m_pinch_time = now();
            // With no time stamp, sample_velocity ignores the steps of a pan already under way, so
            // lifting the fingers after a zoom does not flick the map.
            m_velocity_x = m_velocity_y = 0;
            m_velocity_time = no_time;
        }
    }
    if (!rotation_by_pinching_enabled)
        return;
    const double current = finger_line_angle(one.pos(), two.pos());
    double reference = m_rotation_reference_angle;
    // The first turn is measured from where the fingers touched down, later ones from the last
    // angle applied.
    if (std::isnan(reference))
        reference = QLineF(one.startPos(), two.startPos()).angle();
    if (reference > 180)
        reference -= 360;
    double delta = reference - current;
    if (delta >= 360)
        delta = 0;
    if (!std::isfinite(delta))
        return;
    // A turn needs more than 18.5 degrees to start, so an ordinary pinch does not rotate the map;
    // once turning, more than 0.2 degrees is enough.
    if (!((m_rotating && std::abs(delta) > rotation_step_degrees) || std::abs(delta) > rotation_start_degrees))
        return;
    if (!m_rotating) {
        // The first degrees only start the turn.
        m_rotating = true;
        // Without this the map would jump by the whole threshold: a delta of 20 turns it by 1.5
        // degrees, and -20 by -1.5.
        delta += delta > 0 ? -rotation_start_degrees : rotation_start_degrees;
    }
    // Moved only when a turn is applied, so changes too small for a step add up until they exceed
    // it.
    m_rotation_reference_angle = current;
    m_engine_map->rotate_around(m_engine_map->rotation_0_360() - delta, device_x, device_y);
}

// The active points exclude lifted fingers while point_count includes them; a difference between
// the two shows that a finger went up in this very event.
void Map_impl::touch_pan(const Touch_points& active, int point_count)
{
    const int n = active.size();
    // Two fingers pan by their midpoint; any other number pans by the first finger alone.
    const QPointF position = n == 2 ? midpoint(active[0].pos(), active[1].pos()) : active[0].pos();
    QMouseEvent move = mouse_event_from(QEvent::MouseMove, active[0]);
    if (offer_mouse(move, false, &Map_impl::mouse_move) || !m_engine_map)
        return;
    // One- and two-finger pans keep separate references, since a finger and a midpoint lie in
    // different places.
    QPointF& reference = n == 2 ? m_last_pan_point_two : m_last_pan_point_one;
    if (!m_dragging) {
        for (int i = 0; i < std::min(n, 2); ++i) {
            // Measured against the previous event, not the start of the touch. Either of the first
            // two fingers can start the drag.
            const QPointF moved = active[i].pos() - active[i].lastPos();
            if (std::abs(moved.x()) >= pan_tolerance || std::abs(moved.y()) >= pan_tolerance) {
                m_dragging = true;
                reference = position;
                m_velocity_time = now();
                break;
            }
        }
    }
    if (!m_dragging)
        return;
    // Fingers added or lifted: the pan goes on from the new reference.
    if (n != m_last_touch_count || n != point_count) {
        // Makes this step zero. With fingers at x 100 and 200 the midpoint is 150, so going on
        // with the one at 100 would otherwise shift the map by 50.
        reference = position;
        m_last_touch_count = n;
    }
    const QPointF step = position - reference;
    reference = position;
    m_engine_map->pan(
        static_cast<float>(step.x() * m_device_pixel_ratio), static_cast<float>(step.y() * m_device_pixel_ratio));
    stop_auto_pan();
    sample_velocity(step);
}

// Keeps the speed of the latest step only, in item pixels per second: 6 pixels in 12 ms give 500.
// Steps under 5 ms after the last sample are skipped, which also rules out a division by zero.
void Map_impl::sample_velocity(const QPointF& step)
{
    const qint64 milliseconds = elapsed_since(m_velocity_time);
    if (m_velocity_time == no_time || milliseconds < 5)
        return;
    m_velocity_time = now();
    m_velocity_x = step.x() / static_cast<double>(milliseconds) * 1000;
    m_velocity_y = step.y() / static_cast<double>(milliseconds) * 1000;
}

// Notes where a two-finger tap starts and ends while the fingers may still come and go one at a
// time; two_finger_tap decides at the end of the touch.
void Map_impl::track_two_finger_tap(const Touch_points& points)
{
    const Touch_midpoint middle { midpoint(points[0].pos(), points[1].pos()),
        midpoint(points[0].scenePos(), points[1].scenePos()), midpoint(points[0].screenPos(), points[1].screenPos()) };
    const bool quick = elapsed_since(m_touch_start_time) < two_finger_tap_milliseconds;
    const auto both = [&points](Qt::TouchPointStates states) {
        return (points[0].state() & states) && (points[1].state() & states);
    };
    // Also covers a second finger that lands after the touch began. A midpoint at exactly (0, 0)
    // counts as not set.
    if (!m_two_finger_start || m_two_finger_start->pos.isNull()) {
        if (quick && both(Qt::TouchPointPressed | Qt::TouchPointStationary))
            m_two_finger_start = middle;
        return;
    }
    const QPointF moved = middle.pos - m_two_finger_start->pos;
    // A stationary finger is accepted beside a lifted one, since two fingers seldom leave in the
    // same event.
    if (std::abs(moved.x()) < tap_distance && std::abs(moved.y()) < tap_distance
        && both(Qt::TouchPointReleased | Qt::TouchPointStationary) && quick)
        m_two_finger_end = middle;
}

// Fingers lifted one after the other leave a single released point here, so the end stored by
// track_two_finger_tap is used; fingers lifted together are compared with the start. The mirror
// image of double_tap: right button instead of left, zoom factor 0.5 instead of 2.
bool Map_impl::two_finger_tap(const Touch_points& points)
{
    std::optional<Touch_midpoint> tap;
    if (m_two_finger_end && points.size() == 1 && points[0].state() == Qt::TouchPointReleased) {
        tap = m_two_finger_end;
    } else if (m_two_finger_start && points.size() == 2 && points[0].state() == Qt::TouchPointReleased
        && points[1].state() == Qt::TouchPointReleased) {
        const QPointF moved = midpoint(points[0].pos(), points[1].pos()) - m_two_finger_start->pos;
        if (std::abs(moved.x()) < tap_distance && std::abs(moved.y()) < tap_distance)
            tap = m_two_finger_start;
    }
    if (!tap)
        return false;
    m_last_tap_time = no_time;
    QMouseEvent double_click(QEvent::MouseButtonDblClick, tap->pos, tap->scene_pos, tap->screen_pos, Qt::RightButton,
        Qt::RightButton, Qt::NoModifier);
    emit mouse_release(double_click);
    m_double_click_seen = true;
    if (!offer_mouse(double_click, false, &Map_impl::mouse_double_click) && m_animator)
        m_animator->zoom_by(0.5f, static_cast<float>(tap->pos.x() * m_device_pixel_ratio),
            static_cast<float>(tap->pos.y() * m_device_pixel_ratio), 0.5f, tap_zoom_curve);
    return true;
}

// Needs at least one point. A tap that is too late or too far away to match becomes the first tap
// of a new pair, and the false result lets touch_end treat it as a single tap.
bool Map_impl::double_tap(const Touch_points& points)
{
    const QPointF position = points[0].pos();
    if (m_last_tap_time != no_time && elapsed_since(m_last_tap_time) <= double_tap_milliseconds
        && std::abs(position.x() - m_last_tap_point.x()) <= tap_distance
        && std::abs(position.y() - m_last_tap_point.y()) <= tap_distance) {
        // Forgotten once used, so a quick third tap starts a new pair instead of making a second
        // double tap.
        m_last_tap_time = no_time;
        QMouseEvent double_click = mouse_event_from(QEvent::MouseButtonDblClick, points[0]);
        emit mouse_release(double_click);
        m_double_click_seen = true;
        if (!offer_mouse(double_click, false, &Map_impl::mouse_double_click) && m_animator)
            m_animator->zoom_by(2.0f, static_cast<float>(position.x() * m_device_pixel_ratio),
                static_cast<float>(position.y() * m_device_pixel_ratio), static_cast<float>(animation_duration),
                tap_zoom_curve);
        return true;
    }
    m_last_tap_time = now();
    m_last_tap_point = position;
    return false;
}

// The cases are tried in a fixed order, and the first that applies ends the touch: consumed by a
// handler, press and hold, two-finger tap, double tap, then the plain release with its click, snap
// and flick.
void Map_impl::touch_end(QTouchEvent& event)
{
    if (m_touch_consumed) {
        m_touch_consumed = false;
        reset_touch();
        return;
    }
    const Touch_points& points = event.touchPoints();
    QTouchEvent::TouchPoint first = points.isEmpty() ? QTouchEvent::TouchPoint() : points[0];
    QMouseEvent release = mouse_event_from(QEvent::MouseButtonRelease, first);
    if (end_press_and_hold(release)) {
        reset_touch();
        return;
    }
    // Once the fingers have dragged, zoomed or turned the map, lifting them is no tap of either
    // kind.
    const bool gesture = m_dragging || m_pinching || m_rotating;
    if (!gesture && elapsed_since(m_touch_start_time) < two_finger_tap_milliseconds && two_finger_tap(points)) {
        reset_touch();
        return;
    }
    if (!gesture && points.size() == 1 && double_tap(points)) {
        reset_touch();
        return;
    }
    if (!points.isEmpty()) {
        const bool taken = offer_mouse(release, false, &Map_impl::mouse_release);
        // The click is not sent from here: the point is stored and the click timer started, even
        // when a handler took the release.
        if (std::abs(first.pos().x() - first.startPos().x()) < pan_tolerance
            && std::abs(first.pos().y() - first.startPos().y()) < pan_tolerance) {
            m_pending_tap_point = first;
            m_pending_click_is_touch = true;
            start_click_timer();
        }
        if (!taken && m_engine_map && m_animator) {
            m_rotation_reference_angle = std::numeric_limits<double>::quiet_NaN();
            double rotation = m_engine_map->rotation_0_360();
            // Signed, so that both sides of north are near 0: 350 becomes -10 and snaps back,
            // while 20 stays.
            if (rotation > 180)
                rotation -= 360;
            if (std::abs(rotation) < snap_to_north_degrees)
                m_animator->rotate_to(0, static_cast<float>(animation_duration), snap_curve);
            if (std::abs(m_velocity_x) > flick_speed || std::abs(m_velocity_y) > flick_speed) {
                // The distance a motion starting at v covers in half a
                // second while slowing uniformly to rest.
                const double seconds = 0.5;
                // Works out to a quarter of the speed: 800 pixels per second carry the map 200
                // pixels. The half second sets only this distance; the animation is given
                // flick_seconds.
                const double sx = m_velocity_x * seconds - (2 * m_velocity_x) * seconds * seconds * 0.5;
                const double sy = m_velocity_y * seconds - (2 * m_velocity_y) * seconds * seconds * 0.5;
                m_animator->cancel_pan();
                m_animator->pan_by(static_cast<float>(sx * m_device_pixel_ratio),
                    static_cast<float>(sy * m_device_pixel_ratio), flick_seconds, flick_curve);
            }
        }
    }
    reset_touch();
}

// Clears the velocity, so it has to run after the flick has been computed. The last tap is left
// alone, as double_tap still needs it.
void Map_impl::reset_touch()
{
    m_velocity_x = m_velocity_y = 0;
    m_velocity_time = now();
    m_touch_active = false;
    m_pinching = false;
    m_dragging = false;
    m_rotating = false;
    if (m_view != nullptr)
        m_view->ungrab_mouse();
}

} // namespace VexaRuntimeQt
