#pragma once

namespace Vexa_runtimecore::Map_renderer {

// Installs the creators of the layers that a map makes for itself from the
// packages that build them; call it before the first map is made.
void initialize_map_renderer();

} // namespace Vexa_runtimecore::Map_renderer
