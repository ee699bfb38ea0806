/*
 * Joins requests for one key into a single host fetch while it is pending. `request` files the
 * handler under the key's pending entry, and only the call that creates the entry starts the host;
 * `resource_received` takes the entry out and calls its handlers. Both call out after releasing
 * the mutex. A callback must be set first, or `request` throws.
 */
#include "map_renderer/pipeline/Resource_request_manager.h"

#include "common/errors/Common_exceptions.h"
#include "common/errors/report_internal_error.h"
#include "map_renderer/pipeline/Resource_request_callback.h"

#include <pplx/pplxtasks.h>

#include <exception>
#include <utility>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// The host's request runs on a task of its own, never under the manager's
// lock; the task holds its own references to the callback and the key.
void start_host_request(std::shared_ptr<Resource_request_callback> callback, std::string key)
{
    pplx::create_task([callback = std::move(callback), key = std::move(key)] {
        // Nobody waits on this task, and an exception that is never observed ends the process in
        // PPL, so none may leave the lambda.
        try {
            callback->request(key);
        } catch (const std::exception& e) {
            Common::report_internal_error(std::string("Resource request failed: ") + e.what());
        } catch (...) {
            Common::report_internal_error("Resource request failed");
        }
    });
}

} // namespace

void Resource_request_manager::set_request_callback(std::shared_ptr<Resource_request_callback> callback)
{
    std::lock_guard<std::mutex> lock(mutex);
    // The first callback stays; later ones are ignored.
    if (!request_callback)
        request_callback = std::move(callback);
}

Resource_request_manager::Resource Resource_request_manager::request(
    const std::string& key, const std::shared_ptr<Resource_received_handler>& handler)
{
    std::shared_ptr<Resource_request_callback> callback;
    Resource answer;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!request_callback)
            throw Common::Internal_error_exception(
                "Request manager is not initialized", Common::facility_map_rendering);
        const auto stored = results.find(key);
        if (stored != results.end()) {
            answer = stored->second;
            // An unavailable answer is still returned, but the key is also asked for again unless
            // a fetch is already pending.
            if (!answer.unavailable)
                return answer;
        }
        auto entry = pending.find(key);
        if (entry == pending.end()) {
            entry = pending.emplace(key, Waiting {}).first;
            callback = request_callback;
        }
        if (handler)
            entry->second.emplace(handler->identity(), handler);
    }
    if (callback)
        start_host_request(std::move(callback), key);
    return answer;
}

void Resource_request_manager::resource_received(const std::string& key, const Resource& resource)
{
    Waiting waiting;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto entry = pending.find(key);
        // No request is pending for the key, so the resource is neither stored nor delivered.
        if (entry == pending.end())
            return;
        waiting = std::move(entry->second);
        pending.erase(entry);
        results.emplace(key, resource);
    }
    // Runs outside the lock because a handler that calls `request` would otherwise block on the
    // mutex its own thread holds.
    for (const auto& entry : waiting)
        entry.second->on_resource_received(key, resource);
}

} // namespace Vexa_runtimecore::Map_renderer
