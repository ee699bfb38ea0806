#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Resource_request_callback;

// Between the symbols that refer to resources by name and the host that
// fetches them: each name is asked of the host once while its request is
// outstanding, the answers are kept, and every party waiting for a name is
// told when it arrives.
class Resource_request_manager
{
public:
    struct Resource
    {
        // As received; for images the encoded file.
        std::vector<std::uint8_t> data;
        bool unavailable = true;
    };

    // A party waiting for a resource. Two handlers of one identity count as
    // the same party.
    class Resource_received_handler : public std::enable_shared_from_this<Resource_received_handler>
    {
    public:
        virtual ~Resource_received_handler() = default;
        virtual std::int32_t identity() const = 0;
        virtual void on_resource_received(const std::string& key, const Resource& resource) = 0;
        // Called by the handler's owner when the resource cannot be used.
        virtual void on_failed(const std::string& key) = 0;
    };

    Resource_request_manager() = default;
    Resource_request_manager(const Resource_request_manager&) = delete;
    Resource_request_manager& operator=(const Resource_request_manager&) = delete;

    // The first callback set stays; later calls change nothing.
    void set_request_callback(std::shared_ptr<Resource_request_callback> callback);

    // The stored resource of `key` when it is available: no handler is kept
    // and nothing is started. Otherwise `handler` waits for the answer and
    // the host is asked, on an asynchronous task, unless a request for the
    // key is already outstanding; the answer is then the stored unavailable
    // value, or an unavailable empty one. Throws Internal_error_exception
    // "Request manager is not initialized" before the callback is set.
    Resource request(const std::string& key, const std::shared_ptr<Resource_received_handler>& handler);

    // The host's answer: stored unless the key already has a stored value,
    // then handed to every handler waiting for the key, in identity order,
    // with no lock held. An answer for a key that nobody waits for is
    // dropped.
    void resource_received(const std::string& key, const Resource& resource);

private:
    // A host that never answers keeps its handlers until the manager goes
    // with its map: handlers hold the map's objects weakly, so nothing holds
    // the map.
    using Waiting = std::map<std::int32_t, std::shared_ptr<Resource_received_handler>>;

    std::shared_ptr<Resource_request_callback> request_callback;
    std::unordered_map<std::string, Waiting> pending;
    std::unordered_map<std::string, Resource> results;
    std::mutex mutex;
};

} // namespace Vexa_runtimecore::Map_renderer
