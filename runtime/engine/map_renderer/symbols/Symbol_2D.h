#pragma once

#include "map_renderer/symbols/Symbol.h"

namespace Vexa_runtimecore::Map_renderer {

// The base of the symbols drawn on the map plane: markers, lines, fills and
// CIM symbols. Drawing into draw items, swatches and bitmaps joins it with
// the canvas drawing of symbols.
class Symbol_2D : public Symbol
{
protected:
    using Symbol::Symbol;
};

} // namespace Vexa_runtimecore::Map_renderer
