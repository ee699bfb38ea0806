/*
 * Runs an opacity ramp by the clock: reset() sets its length, start() gives it a timer, and
 * update() computes the opacity from the elapsed time until the ramp is over.
 */
#include "map_renderer/tiles/Fade.h"

#include <algorithm>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

Fade::Fade()
    : m_opacity(std::numeric_limits<float>::quiet_NaN())
{ }

void Fade::reset(float start_opacity, double duration)
{
    const float a = std::clamp(start_opacity, 0.0f, 1.0f);
    m_duration = duration;
    m_start_opacity = a;
    // Only the remaining part takes time: from 0.25 with a duration of 2 the ramp lasts 1.5.
    m_ramp_time = (1.0 - a) * duration;
    m_opacity = std::numeric_limits<float>::quiet_NaN();
    m_direction = 0;
    set_timer(nullptr);
}

void Fade::start()
{
    if (m_ramp_time > 0) {
        set_timer(std::make_shared<Timer>());
        m_opacity = m_start_opacity;
    } else {
        // With no ramp to run, as from a start opacity of 1, the end value applies at once.
        m_opacity = m_direction == 0 ? 1.0f : 0.0f;
    }
}

void Fade::update()
{
    const auto running = timer();
    if (!running)
        return;
    const double t = running->elapsed_seconds();
    if (t >= m_ramp_time)
        set_timer(nullptr);
    const double s = m_start_opacity;
    // Fading in from 0.25 over 1.5, t = 0.75 gives 0.625. Past the end, the clamp holds the final
    // value.
    const double opacity = m_direction == 1 ? s - s * t / m_ramp_time : (1 - s) * t / m_ramp_time + s;
    m_opacity = static_cast<float>(std::clamp(opacity, 0.0, 1.0));
}

std::shared_ptr<Timer> Fade::timer() const
{
    std::lock_guard lock(m_mutex);
    return m_timer;
}

void Fade::set_timer(std::shared_ptr<Timer> timer)
{
    std::lock_guard lock(m_mutex);
    m_timer = std::move(timer);
}

} // namespace Vexa_runtimecore::Map_renderer
