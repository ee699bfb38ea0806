#pragma once

#include "map_renderer/symbols/Text_symbol.h"

namespace Vexa_runtimecore::Map_renderer {

// The text symbol that labels and grids draw from glyph textures: a text
// symbol of type 261, the one create_symbol and "vexaTS" make.
class Texture_font_symbol : public Text_symbol
{
public:
    Texture_font_symbol();
    Texture_font_symbol(std::string text, const Text_font& font, const Text_properties& properties);

    // A Texture_font_symbol with this one's text-symbol state.
    std::shared_ptr<Symbol> clone() const override;

    static std::shared_ptr<Texture_font_symbol> make();
    static std::shared_ptr<Texture_font_symbol> make(
        std::string text, const Text_font& font, const Text_properties& properties);
};

} // namespace Vexa_runtimecore::Map_renderer
