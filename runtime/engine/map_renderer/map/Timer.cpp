/*
 * Measures elapsed seconds from performance counter ticks; the constructor uses m_period to set
 * m_start, so m_period must stay declared before it.
 */
#include "map_renderer/map/Timer.h"

#include "map_renderer/display/Performance_counter.h"

namespace Vexa_runtimecore::Map_renderer {

Timer::Timer()
    : m_period(1.0 / static_cast<double>(Performance_counter::frequency()))
    , m_start(static_cast<double>(Performance_counter::ticks()) * m_period)
{ }

double Timer::elapsed_seconds() const
{
    return static_cast<double>(Performance_counter::ticks()) * m_period - m_start;
}

void Timer::restart()
{
    m_start = static_cast<double>(Performance_counter::ticks()) * m_period;
}

} // namespace Vexa_runtimecore::Map_renderer
