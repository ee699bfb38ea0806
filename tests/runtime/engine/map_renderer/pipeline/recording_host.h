#pragma once

#include "map_renderer/pipeline/Resource_request_callback.h"
#include "map_renderer/pipeline/Resource_request_manager.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace recording_host {

// A host that records the keys it is asked for. With a manager, each request
// also asks that manager for a key of its own, which would deadlock were the
// host called under the manager's lock.
class Recording_host : public Vexa_runtimecore::Map_renderer::Resource_request_callback
{
public:
    explicit Recording_host(Vexa_runtimecore::Map_renderer::Resource_request_manager* manager = nullptr)
        : manager(manager)
    { }

    void request(const std::string& key) override
    {
        if (manager)
            manager->request("probe", nullptr);
        std::lock_guard<std::mutex> lock(mutex);
        keys.push_back(key);
        changed.notify_all();
    }

    // Waits until `count` requests have arrived, then a little longer for
    // any that should not arrive.
    std::vector<std::string> keys_after(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(10), [&] { return keys.size() >= count; });
        changed.wait_for(lock, std::chrono::milliseconds(50), [&] { return keys.size() > count; });
        return keys;
    }

private:
    Vexa_runtimecore::Map_renderer::Resource_request_manager* manager;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> keys;
};

} // namespace recording_host
