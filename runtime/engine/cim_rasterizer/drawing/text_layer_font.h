#pragma once

#include "cim_rasterizer/drawing/Font_description.h"

namespace Vexa_runtimecore::Cim_rasterizer {

class Text_layer;

// The font a text layer writes with: its family, size and style flags.
Font_description text_layer_font(const Text_layer& layer);

} // namespace Vexa_runtimecore::Cim_rasterizer
