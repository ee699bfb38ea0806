/*
 * Calls the map's pulse in a loop on its own thread, sleeping for what is left of each interval.
 * pause, resume and the loop agree through m_running and m_pause_requested under m_mutex, and the
 * loop signals idle as its last act.
 */
#include "map_renderer/map/Pulse_thread.h"

#include "map_renderer/display/Performance_counter.h"

#include <chrono>

namespace Vexa_runtimecore::Map_renderer {

Map::Pulse_thread::Pulse_thread(Map& map)
    : Common::Thread("Pulse")
    , m_map(map)
{ }

Map::Pulse_thread::~Pulse_thread()
{
    {
        std::lock_guard lock(m_mutex);
        m_pause_requested = true;
    }
    // The loop reads this object's members: it must end before they go.
    stop();
}

void Map::Pulse_thread::pause()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_running)
            return;
        m_pause_requested = true;
        if (m_loop_thread == std::this_thread::get_id())
            return;
    }
    // Waits with m_mutex released, because the loop needs it in take_pause_request to end.
    idle.wait();
}

void Map::Pulse_thread::resume()
{
    {
        std::lock_guard lock(m_mutex);
        m_pause_requested = false;
        if (m_running)
            return;
        // Set before the thread starts, so a second resume does not start it twice.
        m_running = true;
    }
    start();
}

bool Map::Pulse_thread::take_pause_request()
{
    std::lock_guard lock(m_mutex);
    if (!m_pause_requested)
        return false;
    m_pause_requested = false;
    m_running = false;
    m_loop_thread = std::thread::id();
    return true;
}

std::uint32_t Map::Pulse_thread::sleep_after(double start_seconds, double end_seconds)
{
    const double elapsed_ms = (end_seconds - start_seconds) * 1000.0;
    // A pulse of 5 ms leaves 11, one of 20 ms leaves 0; a negative elapsed time counts as 0.
    const auto elapsed = elapsed_ms > 0 ? static_cast<std::uint32_t>(elapsed_ms) : 0u;
    return elapsed < interval_milliseconds ? interval_milliseconds - elapsed : 0;
}

void Map::Pulse_thread::run()
{
    {
        std::lock_guard lock(m_mutex);
        m_loop_thread = std::this_thread::get_id();
    }
    std::uint32_t sleep = interval_milliseconds;
    for (;;) {
        if (sleep != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(sleep));
        if (take_pause_request())
            break;
        const double start = Performance_counter::seconds();
        m_map.pulse();
        sleep = sleep_after(start, Performance_counter::seconds());
    }
    idle.set();
}

} // namespace Vexa_runtimecore::Map_renderer
