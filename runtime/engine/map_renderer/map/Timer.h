#pragma once

namespace Vexa_runtimecore::Map_renderer {

// Seconds since it was made (or restarted), on the graphics stack's clock.
class Timer
{
public:
    Timer();
    double elapsed_seconds() const;
    void restart();

private:
    // Seconds per counter tick.
    double m_period;
    double m_start;
};

} // namespace Vexa_runtimecore::Map_renderer
