#include "symbology/SymbolType.h"

#include <iterator>

namespace VexaRuntimeQt {

namespace {

struct Type_code
{
    int type;
    int engine_code;
};

// Public code and engine code; the engine's second byte names the family
// (1 markers, 2 lines, 4 fills, 0x21 multi-layer).
constexpr Type_code type_codes[] = {
    { 0, 0 },
    { 1, 0x100 },
    { 2, 0x200 },
    { 3, 0x400 },
    { 4, 0x800 },
    { 5, 0x2100 },
    { 6, 0x1000 },
    { 7, 0x102 },
    { 8, 0x103 },
    { 9, 0x105 },
    { 10, 0x104 },
    { 11, 0x201 },
    { 12, 0x401 },
    { 13, 0x402 },
};

} // namespace

int engine_symbol_type_code(int type)
{
    for (const Type_code& code : type_codes) {
        if (code.type == type)
            return code.engine_code;
    }
    return 0;
}

int public_symbol_type(int engine_code)
{
    // Texture font markers draw text: they are handled as text symbols.
    if (engine_code == 0x105)
        return SymbolTypeTextSymbol;
    for (const Type_code& code : type_codes) {
        if (code.engine_code == engine_code)
            return code.type;
    }
    return 0;
}

} // namespace VexaRuntimeQt
