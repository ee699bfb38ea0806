#pragma once

namespace Vexa_runtimecore::Map_renderer {

// Installs the creators that the map renderer's lower packages reach its
// higher ones through: the layers a map makes for itself (the location
// layer, the label layer with its engine), the location display, the
// dictionary and temporal renderers of Renderer::create, the canvas drawables that show
// canvas layers and the tessellator the label points of polygons
// triangulate with. Idempotent; called by engine_init, before the first map
// is made.
void initialize_map_renderer();

} // namespace Vexa_runtimecore::Map_renderer
