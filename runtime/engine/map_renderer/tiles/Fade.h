#pragma once

#include "map_renderer/map/Timer.h"

#include <memory>
#include <mutex>

namespace Vexa_runtimecore::Map_renderer {

// A time-based opacity ramp on the graphics stack's clock: from the start
// opacity to 1 (fading in) or to 0 (fading out) over the part of the
// duration that the start opacity leaves. Idle (opacity NaN, no timer)
// after reset until it is started; running while it holds a timer. The
// timer is read and replaced under the fade's mutex, so one thread may
// start or update the fade while another reads it.
class Fade
{
public:
    Fade();
    Fade(const Fade&) = delete;
    Fade& operator=(const Fade&) = delete;

    // start_opacity is clamped to [0, 1].
    void reset(float start_opacity, double duration);
    void start();
    // Advances the opacity; the timer goes once the ramp has run.
    void update();

    float opacity() const { return m_opacity; }
    int direction() const { return m_direction; }
    std::shared_ptr<Timer> timer() const;
    void set_timer(std::shared_ptr<Timer> timer);

private:
    double m_duration = 0;
    double m_ramp_time = 0;
    float m_start_opacity = 0;
    float m_opacity;
    int m_direction = 0; // 0 fades in, 1 fades out
    mutable std::mutex m_mutex;
    std::shared_ptr<Timer> m_timer;
};

} // namespace Vexa_runtimecore::Map_renderer
