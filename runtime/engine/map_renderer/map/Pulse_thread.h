#pragma once

#include "common/threads/Thread.h"
#include "map_renderer/map/Map.h"

#include <cstdint>
#include <mutex>
#include <thread>

namespace Vexa_runtimecore::Map_renderer {

// Runs Map::pulse about every 16 ms while started: a pulse that takes
// longer than the interval is followed at once. The map owns it and
// destroys it first.
class Map::Pulse_thread : public Common::Thread
{
public:
    static constexpr std::uint32_t interval_milliseconds = 16;

    explicit Pulse_thread(Map& map);
    // Ends a running loop after its current sleep or pulse, then joins.
    ~Pulse_thread() override;

    // Blocks until the running loop has ended; returns at once when idle.
    // On the pulse thread itself (an owner releasing graphics from a draw
    // callback) it only asks the loop to end, as waiting there never ends.
    void pause();
    // Starts the loop, or keeps a loop running that was asked to pause and
    // has not ended yet.
    void resume();
    bool is_idle() const { return idle.is_set(); }

    // The sleep before the next pulse: what is left of the interval after a
    // pulse that ran from start to end (seconds), 0 once it is used up.
    static std::uint32_t sleep_after(double start_seconds, double end_seconds);

protected:
    void run() override;

private:
    // Whether the loop ends, decided under m_mutex so that a resume either
    // keeps it running or finds it ended.
    bool take_pause_request();

    Map& m_map;
    std::mutex m_mutex;
    bool m_running = false;
    bool m_pause_requested = false;
    std::thread::id m_loop_thread;
};

} // namespace Vexa_runtimecore::Map_renderer
