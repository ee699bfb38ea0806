#pragma once

// The brightness, contrast and gamma of a tiled layer, held by its engine
// tile layer, which redraws its tiles when one of them changes.

#include <memory>

namespace Vexa_runtimecore::Map_renderer {
class Layer;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

enum class Tile_adjustment { brightness, contrast, gamma };

// The engine tile layer's value; without one -1 for the brightness, 0 for
// the others.
float tile_adjustment(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer>& layer, Tile_adjustment which);

// Values outside [-100, 100] (and NaN) are ignored, as is a missing engine
// tile layer.
void set_tile_adjustment(
    const std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer>& layer, Tile_adjustment which, float value);

} // namespace VexaRuntimeQt
