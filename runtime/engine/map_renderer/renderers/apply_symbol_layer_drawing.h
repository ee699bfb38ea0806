#pragma once

namespace Vexa_runtimecore::Common {
class JSON_object;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Map_renderer {

class Renderer;

// Applies a layer's "symbolLayerDrawing" object: its "symbolLayers" list
// names symbol layers by "symbolReferenceName" and "symbolLayerName", the
// first listed drawn last. Each matching layer of the renderer's rasterizer
// symbols (the symbol's name followed by the layer's) gets its number as its
// drawing order, n for the first of n entries. Entries that are no object or
// lack a name take no number.
void apply_symbol_layer_drawing(const Renderer& renderer, const Common::JSON_object& drawing);

} // namespace Vexa_runtimecore::Map_renderer
