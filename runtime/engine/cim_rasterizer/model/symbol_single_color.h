#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Cim_rasterizer {

class Symbol;

// Whether every visible part of the symbol has one colour, and which: its
// strokes decide when they have an opaque colour, else its fills, else its
// markers; two different colours of the deciding kind give none.
bool get_symbol_single_color(const Symbol& symbol, std::uint32_t& color);

} // namespace Vexa_runtimecore::Cim_rasterizer
