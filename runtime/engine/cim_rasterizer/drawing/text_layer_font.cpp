/*
 * Copies a text layer's family, size and flags into a new font description as they stand, with no
 * checks or defaults.
 */
#include "cim_rasterizer/drawing/text_layer_font.h"

#include "cim_rasterizer/model/Text_layer.h"

namespace Vexa_runtimecore::Cim_rasterizer {

Font_description text_layer_font(const Text_layer& layer)
{
    Font_description font;
    font.family = layer.fontFamilyName;
    font.size = layer.font_size;
    font.flags = layer.text_flags;
    return font;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
