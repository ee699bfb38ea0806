/*
 * Hands the set-up on to the dictionary renderer's installer, its only step.
 */
#include "map_renderer/renderers/initialize_map_renderer.h"

#include "map_renderer/renderers/Dictionary_renderer.h"

namespace Vexa_runtimecore::Map_renderer {

void initialize_map_renderer()
{
    install_dictionary_renderer();
}

} // namespace Vexa_runtimecore::Map_renderer
