#pragma once

namespace Vexa_runtimecore::Map_renderer {

class Symbol;

// The size a label engine keeps clear round a feature's symbol: the larger
// side of the symbol's bounds, in pixels at the display's resolution; 0 for
// a symbol without bounds.
double label_symbol_size(Symbol& symbol);

} // namespace Vexa_runtimecore::Map_renderer
