#pragma once

namespace VexaRuntimeQt {

// The kind of a public symbol, as its implementation reports it. Code 4 has
// no public class; no symbol of this API reports it.
enum SymbolType : int {
    SymbolTypeSymbol = 0,
    SymbolTypeMarkerSymbol = 1,
    SymbolTypeLineSymbol = 2,
    SymbolTypeFillSymbol = 3,
    SymbolTypeMultiLayerSymbol = 5,
    SymbolTypeCompositeSymbol = 6,
    SymbolTypeSimpleMarkerSymbol = 7,
    SymbolTypePictureMarkerSymbol = 8,
    SymbolTypeTextureFontMarkerSymbol = 9,
    SymbolTypeTextSymbol = 10,
    SymbolTypeSimpleLineSymbol = 11,
    SymbolTypeSimpleFillSymbol = 12,
    SymbolTypePictureFillSymbol = 13,
};

// The engine type code of a public code; 0 for a code outside the table.
int engine_symbol_type_code(int type);
// The public code of an engine type code; the texture font code 261 reads as
// a text symbol (10), and any code outside the table as 0.
int public_symbol_type(int engine_code);

} // namespace VexaRuntimeQt
