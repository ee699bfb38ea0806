#pragma once

#include <string>

namespace Vexa_runtimecore::Map_renderer {

// Whether a name taken relative to a cache root (with "/" or "\" between its
// parts) could reach outside that root: it starts at a separator or a drive
// ("c:"), or one of its parts is "..". Names inside packages and caches are
// outside input; such a name is never looked up.
bool leaves_its_root(const std::string& name);

} // namespace Vexa_runtimecore::Map_renderer
