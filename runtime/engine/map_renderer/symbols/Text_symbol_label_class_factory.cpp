/*
 * Fills in a missing symbol before the base factory reads the JSON. A symbol from the caller goes
 * through untouched; otherwise each call makes a new one, so classes do not share it.
 */
#include "map_renderer/symbols/Text_symbol_label_class_factory.h"

#include "map_renderer/symbols/Label_text_symbol_impl.h"
#include "map_renderer/symbols/Texture_font_symbol.h"

namespace Vexa_runtimecore::Map_renderer {

std::shared_ptr<Labeling::Label_class> Text_symbol_label_class_factory::create_from_json(
    const std::string& json, std::shared_ptr<Labeling::Label_symbol_interface> symbol) const
{
    if (!symbol)
        symbol = std::make_shared<Label_text_symbol_impl<Texture_font_symbol>>();
    return Label_class_factory_2D::create_from_json(json, std::move(symbol));
}

} // namespace Vexa_runtimecore::Map_renderer
