#pragma once

namespace Vexa_runtimecore::Map_renderer {

// Installs the creators that the map renderer's lower packages reach
// through: the dictionary renderer's for Renderer::create. Idempotent;
// called by engine_init.
void initialize_map_renderer();

} // namespace Vexa_runtimecore::Map_renderer
