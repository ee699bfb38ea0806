#pragma once

#include "map_renderer/map/Animation.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

namespace Vexa_runtimecore::Map_renderer {

// One queue of animations per channel; the first of each queue runs. Each
// step advances every channel once. The callbacks of a step run under the
// manager's lock and must not call back into the manager; animations it
// drops are released after the lock, so what their release sets off never
// runs under it.
class Animation_manager
{
public:
    // By the animation's policy: 1 ends the channel's animations first, 3
    // drops the waiting ones, 4 retargets a running one instead of queueing;
    // the others queue behind.
    void add(const std::shared_ptr<Animation>& animation);
    void step();
    bool is_animating(std::int32_t channel) const;
    // Ends the running animation and drops the channel's queue.
    void stop(std::int32_t channel);
    // Stops every channel.
    void stop_all();

private:
    using Queue = std::deque<std::shared_ptr<Animation>>;
    using Released = std::vector<std::shared_ptr<Animation>>;

    // Under the lock.
    void stop_locked(std::int32_t channel, Released& released);
    static void step_queue(Queue& queue, Released& released);

    mutable std::mutex m_mutex;
    std::map<std::int32_t, Queue> m_queues;
};

} // namespace Vexa_runtimecore::Map_renderer
