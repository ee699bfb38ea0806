#include "routing/routing_resources.h"

#include <QResource>

#include <mutex>

namespace VexaRuntimeQt {

// The directions documents as an rcc file (generated from the engine's
// directions resources).
extern const unsigned char routing_directions_data[];

void register_routing_resources()
{
    static std::once_flag registered;
    std::call_once(registered, [] { QResource::registerResource(routing_directions_data); });
}

} // namespace VexaRuntimeQt
