/*
 * Gives text symbols the texture_font type through the protected Text_symbol constructor and
 * leaves measuring, setters and conversion to that base.
 */
#include "map_renderer/symbols/Texture_font_symbol.h"

#include <utility>

namespace Vexa_runtimecore::Map_renderer {

Texture_font_symbol::Texture_font_symbol()
    : Texture_font_symbol(std::string(), Text_font(), Text_properties())
{ }

Texture_font_symbol::Texture_font_symbol(std::string text, const Text_font& font, const Text_properties& properties)
    : Text_symbol(Symbol_type::texture_font, std::move(text), font, properties)
{ }

std::shared_ptr<Symbol> Texture_font_symbol::clone() const
{
    // The base clone would make a plain Text_symbol, so this class makes its own kind and lets the
    // inherited assign copy the state.
    auto copy = std::make_shared<Texture_font_symbol>();
    copy->assign(*this);
    return copy;
}

std::shared_ptr<Texture_font_symbol> Texture_font_symbol::make()
{
    return std::make_shared<Texture_font_symbol>();
}

std::shared_ptr<Texture_font_symbol> Texture_font_symbol::make(
    std::string text, const Text_font& font, const Text_properties& properties)
{
    return std::make_shared<Texture_font_symbol>(std::move(text), font, properties);
}

} // namespace Vexa_runtimecore::Map_renderer
