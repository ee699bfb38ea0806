// The map's answer to keys, mouse and wheel: each event is offered to the
// application first (the map's signals), and only one nobody took moves the
// map. Press-and-hold shows the magnifier; single clicks are reported once
// the double-click interval has passed.

#include "map/Map_impl.h"

#include "map/MapView.h"

#include "hal/targets/Magnifier.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/map/Map_animator.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>

namespace VexaRuntimeQt {

namespace {

constexpr int press_and_hold_milliseconds = 800;
// Wheel degrees that make one zoom step.
constexpr int wheel_step_degrees = 15;
constexpr float magnifier_pan_seconds = 0.5f;
constexpr std::int32_t magnifier_pan_curve = 14;

// A square test, not a distance: with a tolerance of 5 an offset of (4, 4) is within, although it
// is about 5.7 long. The comparison is strict, so exactly 5 is outside.
bool within(const QPointF& a, const QPointF& b, double tolerance)
{
    return std::abs(a.x() - b.x()) < tolerance && std::abs(a.y() - b.y()) < tolerance;
}

} // namespace

// An empty function installs the default clock, which counts milliseconds from this call. The
// lambda shares ownership of the timer, so the timer lives as long as any copy of the clock.
void Map_impl::set_input_clock(std::function<qint64()> clock)
{
    if (clock) {
        m_clock = std::move(clock);
        return;
    }
    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    m_clock = [steady] { return steady->elapsed(); };
}

qint64 Map_impl::now() const
{
    return m_clock();
}

// A time never recorded counts as endlessly long ago, so a test for a short interval fails by
// itself. Subtracting no_time, the smallest qint64, could overflow.
qint64 Map_impl::elapsed_since(qint64 time) const
{
    return time == no_time ? std::numeric_limits<qint64>::max() : now() - time;
}

// The flag is cleared first, so after the emit it holds the listeners' answer. The signal goes out
// even when accepted is already true, and only a slot that runs within the emit can take the
// event.
bool Map_impl::offer_mouse(QMouseEvent& event, bool accepted, Mouse_signal signal)
{
    event.setAccepted(false);
    emit(this->*signal)(event);
    return accepted || event.isAccepted();
}

void Map_impl::key_press_event(QKeyEvent& event, bool accepted)
{
    event.setAccepted(false);
    emit key_press(event);
    if (accepted || event.isAccepted() || !keyboard_enabled || !m_engine_map)
        return;
    const int width = m_engine_map->width();
    const int height = m_engine_map->height();
    switch (event.key()) {
    case Qt::Key_Plus:
        zoom_step(QPointF(width / 2.0, height / 2.0), true);
        break;
    case Qt::Key_Minus:
        zoom_step(QPointF(width / 2.0, height / 2.0), false);
        break;
    // Quarters of the engine viewport, which pan_by scales by the ratio
    // once more.
    case Qt::Key_Left:
        pan_by(static_cast<float>(width / 4), 0);
        break;
    case Qt::Key_Right:
        pan_by(static_cast<float>(-(width / 4)), 0);
        break;
    case Qt::Key_Up:
        pan_by(0, static_cast<float>(height / 4));
        break;
    case Qt::Key_Down:
        pan_by(0, static_cast<float>(-(height / 4)));
        break;
    default:
        break;
    }
}

void Map_impl::key_release_event(QKeyEvent& event, bool)
{
    event.setAccepted(false);
    emit key_release(event);
}

void Map_impl::mouse_press_event(QMouseEvent& event, bool accepted)
{
    // During a touch sequence the short circuit drops the event before the application hears of
    // it.
    if (m_touch_active || offer_mouse(event, accepted, &Map_impl::mouse_press))
        return;
    // Clears what an earlier hold left behind; a stale fired flag would send the next move to the
    // magnifier instead of panning.
    cancel_press_and_hold();
    const QPointF position = event.localPos();
    if (event.button() == Qt::LeftButton) {
        m_last_drag_point = position;
        start_press_and_hold(position);
    } else {
        // Without a drag reference mouse_move_event does not pan, so only the left button drags.
        m_last_drag_point.reset();
        m_panned = false;
    }
    m_press_point = position;
}

void Map_impl::mouse_move_event(QMouseEvent& event, bool accepted)
{
    if (m_touch_active || offer_mouse(event, accepted, &Map_impl::mouse_move) || !m_engine_map)
        return;
    const QPointF position = event.localPos();
    // The engine viewport is in device pixels: so is the position compared
    // with it.
    const double device_x = position.x() * m_device_pixel_ratio;
    const double device_y = position.y() * m_device_pixel_ratio;
    // Written as a negated range so that a NaN position is refused too. A pointer outside the
    // viewport leaves the drag reference alone, and the first move back inside covers the whole
    // distance since then.
    if (!(device_x >= 0 && device_x <= m_engine_map->width() && device_y >= 0 && device_y <= m_engine_map->height()))
        return;
    if (move_while_held(position) || !m_last_drag_point)
        return;
    const QPointF step = position - *m_last_drag_point;
    // Small moves add up: the reference stays until the tolerance is passed.
    if (pan_tolerance_enabled && within(step, QPointF(), pan_tolerance))
        return;
    // With a tolerance of 5 and moves of 2 pixels along x, the first two leave the reference in
    // place and the third pans all 6 pixels at once.
    m_last_drag_point = position;
    m_panned = true;
    m_dragging = true;
    m_engine_map->pan(
        static_cast<float>(step.x() * m_device_pixel_ratio), static_cast<float>(step.y() * m_device_pixel_ratio));
    stop_auto_pan();
    // The extent is reported at the release, not during the drag.
    m_cached_extent = Envelope();
}

void Map_impl::mouse_release_event(QMouseEvent& event, bool accepted)
{
    if (m_touch_active)
        return;
    // The click test below runs whether or not the application took the release; only the map's
    // own reaction depends on that.
    const bool taken = offer_mouse(event, accepted, &Map_impl::mouse_release);
    const QPointF position = event.localPos();
    if (m_press_point) {
        // With a tolerance of 5, a press at x 100 released at 104 is a click, and one released at
        // 105 is not.
        const bool click
            = pan_tolerance_enabled ? within(position, *m_press_point, pan_tolerance) : position == *m_press_point;
        if (click) {
            m_pending_click_event = event;
            start_click_timer();
        }
    }
    m_press_point.reset();
    m_dragging = false;
    if (taken)
        return;
    end_press_and_hold(event);
    if (event.button() == Qt::LeftButton && m_panned) {
        m_panned = false;
        emit extent_changed();
    }
    m_last_drag_point.reset();
}

void Map_impl::mouse_double_click_event(QMouseEvent& event, bool accepted)
{
    if (m_touch_active)
        return;
    // Set before the offer, so the pending single click is dropped even when the application takes
    // the double click.
    m_double_click_seen = true;
    if (offer_mouse(event, accepted, &Map_impl::mouse_double_click) || m_press_and_hold_fired)
        return;
    hide_magnifier();
    const QPointF position = event.localPos();
    if (!(position.x() > 0 && position.y() > 0))
        return;
    if (event.button() == Qt::LeftButton)
        zoom_step(position, true);
    else if (event.button() == Qt::RightButton)
        zoom_step(position, false);
}

void Map_impl::wheel_event(QWheelEvent& event, bool accepted)
{
    if (m_touch_active)
        return;
    event.setAccepted(false);
    emit mouse_wheel(event);
    if (accepted || event.isAccepted())
        return;
    // The angle comes in eighths of a degree: the usual wheel notch of 120 gives 15, one full
    // step. A device sending 30 gives 4 after rounding, so its fourth event reaches 16 and zooms.
    const long degrees = std::lround(event.angleDelta().y() / 8.0);
    // Magnitudes add up regardless of direction; the event that completes the step decides whether
    // it zooms in or out.
    m_wheel_accumulator += static_cast<int>(std::labs(degrees));
    if (m_wheel_accumulator < wheel_step_degrees)
        return;
    m_wheel_accumulator = 0;
    const QPointF position = event.position();
    if (!(position.x() > 0 && position.y() > 0))
        return;
    const bool in
        = (degrees > 0 && mouse_wheel_zoom_direction == 0) || (degrees <= 0 && mouse_wheel_zoom_direction == 1);
    zoom_step(position, in);
}

void Map_impl::start_press_and_hold(const QPointF& point)
{
    m_press_and_hold_point = point;
    m_press_and_hold_timer.start(press_and_hold_milliseconds);
}

void Map_impl::cancel_press_and_hold()
{
    m_press_and_hold_fired = false;
    m_press_and_hold_point.reset();
    m_press_and_hold_timer.stop();
}

void Map_impl::on_press_and_hold_timer()
{
    // move_while_held abandons a hold by clearing the point and leaves the timer running, so the
    // timer can still fire with nothing to do.
    if (m_press_and_hold_fired || !m_press_and_hold_point)
        return;
    const QPointF point = *m_press_and_hold_point;
    QMouseEvent press(
        QEvent::MouseButtonPress, QPointF(point.toPoint()), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    if (offer_mouse(press, false, &Map_impl::mouse_press_and_hold)) {
        cancel_press_and_hold();
        return;
    }
    show_magnifier(point);
    // From here move_while_held claims the moves until the release, so they no longer pan as a
    // drag.
    m_press_and_hold_fired = true;
    m_press_and_hold_timer.stop();
}

void Map_impl::show_magnifier(const QPointF& point)
{
    if (!m_magnifier || !magnifier_on_press_and_hold_enabled)
        return;
    m_magnifier->set_position(
        static_cast<float>(point.x() * m_device_pixel_ratio), static_cast<float>(point.y() * m_device_pixel_ratio));
    m_magnifier->set_visible(true);
}

void Map_impl::hide_magnifier()
{
    if (m_magnifier)
        m_magnifier->set_visible(false);
}

bool Map_impl::move_while_held(const QPointF& point)
{
    if (m_press_and_hold_point && m_press_and_hold_fired) {
        m_press_and_hold_point = point;
        magnifier_follows(point);
        return true;
    }
    // Jitter up to and including the tolerance keeps the hold pending, whether or not
    // pan_tolerance_enabled is set. The result is still false, so the same move can pan the map.
    if (m_press_and_hold_point && std::abs(point.x() - m_press_and_hold_point->x()) <= pan_tolerance
        && std::abs(point.y() - m_press_and_hold_point->y()) <= pan_tolerance)
        return false;
    // Moved away: the pending hold is abandoned.
    m_press_and_hold_fired = false;
    m_press_and_hold_point.reset();
    return false;
}

void Map_impl::magnifier_follows(const QPointF& point)
{
    if (!m_magnifier || !magnifier_on_press_and_hold_enabled)
        return;
    show_magnifier(point);
    if (!map_panning_by_magnifier_enabled || !m_engine_map || !m_animator)
        return;
    // Worked in logical pixels: a radius of 50 and an engine viewport of 800 by 600 at ratio 2
    // give a view of 400 by 300 and an inner area from (50, 100) to (350, 275).
    const double r = m_magnifier_radius;
    const double width = m_engine_map->width() / static_cast<double>(m_device_pixel_ratio);
    const double height = m_engine_map->height() / static_cast<double>(m_device_pixel_ratio);
    // The lens sits above the pointer: the band is twice as deep at the top.
    const QRectF inner(QPointF(r, 2 * r), QPointF(width - r, height + r / 2 - r));
    // No new pan starts while the map animates, so the steps follow one another rather than pile
    // up.
    if (inner.contains(point) || m_engine_map->is_animating())
        return;
    const auto radius = static_cast<float>(r);
    if (point.x() < inner.left())
        m_animator->pan_by(radius, 0, magnifier_pan_seconds, magnifier_pan_curve);
    else if (point.x() > inner.right())
        m_animator->pan_by(-radius, 0, magnifier_pan_seconds, magnifier_pan_curve);
    else if (point.y() < inner.top())
        m_animator->pan_by(0, radius, magnifier_pan_seconds, magnifier_pan_curve);
    else
        m_animator->pan_by(0, -radius, magnifier_pan_seconds, magnifier_pan_curve);
}

// Returns whether a hold had fired. The state is cleared before the signals go out, so a listener
// finds the hold already over.
bool Map_impl::end_press_and_hold(QMouseEvent& event)
{
    m_press_and_hold_timer.stop();
    if (!m_press_and_hold_fired)
        return false;
    m_press_and_hold_fired = false;
    m_press_and_hold_point.reset();
    // mouse_release_event returns early during touch, so a touch gets its release signal here; on
    // the mouse path it has already been emitted.
    if (m_touch_active)
        emit mouse_release(event);
    // The lifted position is reported as a click.
    if (m_magnifier && magnifier_on_press_and_hold_enabled)
        emit mouse_press_release(event);
    hide_magnifier();
    return true;
}

void Map_impl::start_click_timer()
{
    // One window at a time: a second click inside it does not restart the timer, and
    // on_double_click_timer opens the way for the next.
    if (!m_click_armed)
        return;
    m_click_armed = false;
    m_click_timer.setSingleShot(true);
    m_click_timer.start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void Map_impl::on_double_click_timer()
{
    if (!m_double_click_seen) {
        if (m_pending_click_is_touch) {
            // A tap has no mouse event to keep, so a left-button release is built from the stored
            // touch point, and listeners get taps and clicks through the same signal.
            QMouseEvent release(QEvent::MouseButtonRelease, m_pending_tap_point.pos(), m_pending_tap_point.scenePos(),
                m_pending_tap_point.screenPos(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            emit mouse_press_release(release);
        } else {
            emit mouse_press_release(m_pending_click_event);
        }
    }
    m_click_armed = true;
    m_double_click_seen = false;
    m_pending_click_is_touch = false;
}

} // namespace VexaRuntimeQt
