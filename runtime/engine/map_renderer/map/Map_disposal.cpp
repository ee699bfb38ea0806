/*
 * Holds GPU resources in a queue until they can be freed. dispose adds a reference,
 * free_disposed_resources drops entries that have no other holder, and report_leaks prints and
 * empties what remains. The functions share the queue under m_resource_mutex.
 */
#include "hal/resources/Graphics_hardware_resource.h"
#include "map_renderer/map/Map.h"

#include <EGL/egl.h>

#include <algorithm>

#include <cstdio>
#include <sstream>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Resources of maps destroyed on a thread without a current GL context:
// their destructors would call GL there, so their handles are abandoned,
// kept reachable for the rest of the process.
std::vector<std::shared_ptr<HAL::Graphics_hardware_resource>>& abandoned_resources()
{
    // Allocated with new and never deleted, so static destruction at exit does not run the
    // resources' destructors either.
    static auto& resources = *new std::vector<std::shared_ptr<HAL::Graphics_hardware_resource>>;
    return resources;
}

std::mutex& abandoned_resources_mutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

void Map::dispose(std::shared_ptr<HAL::Graphics_hardware_resource> resource)
{
    if (!resource)
        return;
    std::lock_guard lock(m_resource_mutex);
    m_disposal_queue.push_back(std::move(resource));
}

void Map::free_disposed_resources()
{
    std::lock_guard lock(m_resource_mutex);
    auto& queue = m_disposal_queue;
    // A use count of 1 means the queue holds the last reference. A resource somebody still shares,
    // say with a count of 2, stays for a later call.
    queue.erase(
        std::remove_if(queue.begin(), queue.end(), [](const auto& r) { return r.use_count() == 1; }), queue.end());
}

std::size_t Map::disposal_queue_size() const
{
    std::lock_guard lock(m_resource_mutex);
    return m_disposal_queue.size();
}

void Map::report_leaks()
{
    std::lock_guard lock(m_resource_mutex);
    std::ostringstream text;
    for (const auto& resource : m_disposal_queue)
        resource->print(text);
    if (const std::string leaks = text.str(); !leaks.empty())
        std::fprintf(stderr, "Map instance, GPU resource leaks: \r\n%s\n", leaks.c_str());
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) {
        std::lock_guard abandoned_lock(abandoned_resources_mutex());
        auto& abandoned = abandoned_resources();
        // Moving leaves null pointers behind, so the clear below destroys nothing in this case.
        // With a current context the clear drops the references itself.
        abandoned.insert(abandoned.end(), std::make_move_iterator(m_disposal_queue.begin()),
            std::make_move_iterator(m_disposal_queue.end()));
    }
    m_disposal_queue.clear();
}

} // namespace Vexa_runtimecore::Map_renderer
