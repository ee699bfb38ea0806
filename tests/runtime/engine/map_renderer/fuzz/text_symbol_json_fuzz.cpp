// Fuzz entry: text symbol JSON as services send it, read as a "vexaTS"
// object whatever its "type" says. Reading gives the symbol or an engine
// error; a symbol read writes its JSON (or refuses an alignment), measures
// its envelope and converts into its rasterizer symbol, within bounded time
// and memory.

#include "common/errors/Exception.h"
#include "common/json/JSON_parser.h"
#include "map_renderer/symbols/Texture_font_symbol.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Vexa_runtimecore;
    Map_renderer::Texture_font_symbol symbol;
    try {
        Common::JSON_parser parser(std::string(reinterpret_cast<const char*>(data), size));
        symbol.read_json(parser);
    } catch (const Common::Exception&) {
        return 0;
    }
    try {
        symbol.write_json();
    } catch (const Common::Exception&) {
    }
    try {
        symbol.envelope();
    } catch (const Common::Exception&) {
    }
    symbol.rasterizer_symbol(0);
    return 0;
}
