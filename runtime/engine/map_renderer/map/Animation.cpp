/*
 * Takes an animation through delay, start, updates and end, one step per call. Both step and
 * interrupt set m_finished before on_finished, so a call back into either returns at once.
 */
#include "map_renderer/map/Animation.h"

namespace Vexa_runtimecore::Map_renderer {

void Animation::step()
{
    if (m_finished)
        return;
    if (!m_started) {
        if (m_delay > 0) {
            // The delay counts from the first step, not from when the animation was made.
            if (!m_delay_clock) {
                m_delay_clock = std::make_unique<Timer>();
                return;
            }
            if (m_delay_clock->elapsed_seconds() < m_delay)
                return;
        }
        m_clock = std::make_unique<Timer>();
        if (m_sp_callback)
            m_sp_callback->on_started(*this);
        m_started = true;
    }
    const double t = m_clock->elapsed_seconds();
    update(t);
    if (m_sp_callback)
        m_sp_callback->on_step(*this);
    // on_step may have interrupted the animation; the second test keeps on_finished from being
    // told twice.
    if (past_end(t) && !m_finished) {
        m_finished = true;
        m_interrupted = false;
        if (m_sp_callback)
            m_sp_callback->on_finished(*this);
    }
}

void Animation::retarget(const Animation& other)
{
    m_duration = other.m_duration;
    m_easing = other.m_easing;
    continue_to(other);
    // The new start value belongs to t = 0; on the old time the eased value would jump ahead.
    if (m_clock)
        m_clock->restart();
}

void Animation::interrupt()
{
    if (m_finished)
        return;
    m_finished = true;
    m_interrupted = true;
    if (m_started && m_sp_callback)
        m_sp_callback->on_finished(*this);
}

} // namespace Vexa_runtimecore::Map_renderer
