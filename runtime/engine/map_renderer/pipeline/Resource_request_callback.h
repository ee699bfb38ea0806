#pragma once

#include <string>

namespace Vexa_runtimecore::Map_renderer {

// The host's fetcher of named resources (pictures behind URLs). `request`
// starts fetching and returns at once; the answer comes back later through
// Resource_request_manager::resource_received.
class Resource_request_callback
{
public:
    virtual ~Resource_request_callback() = default;
    virtual void request(const std::string& key) = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
