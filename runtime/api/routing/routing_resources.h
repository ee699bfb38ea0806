#pragma once

namespace VexaRuntimeQt {

// Registers the directions documents compiled into the library under
// ":/routing/res/na/" (once per process; any thread). A static library's
// resources are not registered by loading it.
void register_routing_resources();

} // namespace VexaRuntimeQt
