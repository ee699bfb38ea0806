// Fuzz entry: display symbol JSON as services send it. Reading gives a
// symbol, none or an engine error; a symbol read writes its JSON (or refuses
// a style with an engine error) and converts into both rasterizer symbols,
// within bounded time and memory.

#include "common/errors/Exception.h"
#include "common/json/JSON_parser.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Vexa_runtimecore;
    std::shared_ptr<Map_renderer::Symbol> symbol;
    try {
        Common::JSON_parser parser(std::string(reinterpret_cast<const char*>(data), size));
        symbol = Map_renderer::read_symbol(parser);
    } catch (const Common::Exception&) {
        return 0;
    }
    if (!symbol)
        return 0;
    try {
        symbol->write_json();
    } catch (const Common::Exception&) {
    }
    symbol->rasterizer_symbol(0);
    symbol->rasterizer_symbol(1);
    return 0;
}
