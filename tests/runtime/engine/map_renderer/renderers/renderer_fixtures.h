#pragma once

#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/symbols/Symbol.h"

#include <memory>
#include <string>

// What the renderers' tests draw with: graphics holding only attributes and
// solid fills told apart by their red channel.

inline std::shared_ptr<Vexa_runtimecore::Map_renderer::Graphic> graphic_with(
    const Vexa_runtimecore::Map_renderer::Attribute_map& attributes)
{
    auto graphic = Vexa_runtimecore::Map_renderer::Graphic_2D::create();
    graphic->set_attributes(attributes);
    return graphic;
}

// Solid fill symbol JSON of that red.
inline std::string fill(int red)
{
    return R"({"type":"vexaSFS","style":"vexaSFSSolid","color":[)" + std::to_string(red) + R"(,0,0,255]})";
}

// The red channel of the symbol's colour, -1 without a symbol.
inline int red_of(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol)
{
    return symbol ? symbol->color().red() : -1;
}
