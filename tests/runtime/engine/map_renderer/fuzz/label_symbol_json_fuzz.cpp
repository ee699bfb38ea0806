// Fuzz entry: the "symbol" value of a label class as services send it, read
// by the label symbol: a text symbol, a CIM symbol's first text layer, or
// the fallback. Reading gives the symbol or an engine error and leaves the
// parser past the object; the symbol then measures texts whole and per
// grapheme, within bounded time and memory.

#include "common/errors/Exception.h"
#include "common/json/JSON_parser.h"
#include "map_renderer/symbols/Label_text_symbol_impl.h"
#include "map_renderer/symbols/Texture_font_symbol.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Vexa_runtimecore;
    Map_renderer::Label_text_symbol_impl<Map_renderer::Texture_font_symbol> symbol;
    try {
        Common::JSON_parser parser(std::string(reinterpret_cast<const char*>(data), size));
        parser.next_token();
        symbol.read_json(parser);
    } catch (const Common::Exception&) {
        return 0;
    }
    for (const char* text : { "Ab", "e\xCC\x81 x\n\ny" }) {
        symbol.measure(text);
        symbol.grapheme_metrics(text);
    }
    symbol.font_metric_a();
    symbol.font_metric_b();
    symbol.halo_size_pixels();
    return 0;
}
