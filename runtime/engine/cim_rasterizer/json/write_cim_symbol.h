#pragma once

#include <memory>
#include <string>

namespace Vexa_runtimecore::Cim_rasterizer {

class Symbol;

// Appends the CIM JSON of the symbol, compact, without white space: wrapped
// in a "CIMSymbolReference" when it is marked as one, and named by its kind,
// or for kind 0 after the first geometry type it fits (a lone text layer
// making a text symbol). Returns false, having written nothing, for a
// symbol that has no JSON form: none fits, the kind is unknown, or a text
// symbol's first layer is not a text layer.
bool write_cim_symbol(const Symbol& symbol, std::string& text);
bool write_cim_symbol(const std::shared_ptr<Symbol>& symbol, std::string& text);
// Appends the symbol as a "CIMPolygonSymbol", whatever its kind: the
// glyph-filling symbols of text layers and character markers.
void write_polygon_symbol(const Symbol& symbol, std::string& text);
// `"<type>"` with the symbol's effects and its layers top-down.
void write_multi_layer_symbol(const Symbol& symbol, const char* type, std::string& text);

} // namespace Vexa_runtimecore::Cim_rasterizer
