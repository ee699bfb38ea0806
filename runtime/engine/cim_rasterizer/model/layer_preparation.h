#pragma once

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

class Fill_layer;
class Marker_layer;
class Stroke_layer;
class Symbol_layer;

// Substitutes for layers whose pattern repeats: a fill layer with a texture
// pattern, or a stroke layer whose stroke carries a tile marker, the tile
// being one period of the pattern drawn as a Vector_marker named
// "<layer index>_0". Null when the layer has no substitute, or a piece it
// needs is missing. The substitute shares the layer's effect, stroke, marker
// and symbol objects where it uses them as they are.
std::shared_ptr<Fill_layer> prepare_fill_layer(const Fill_layer& layer, int layer_index);
std::shared_ptr<Stroke_layer> prepare_stroke_layer(const Stroke_layer& layer, int layer_index);
// A fill layer for markers inside polygons, a stroke layer for markers along
// lines.
std::shared_ptr<Symbol_layer> prepare_marker_layer(const Marker_layer& layer, int layer_index);

} // namespace Vexa_runtimecore::Cim_rasterizer
