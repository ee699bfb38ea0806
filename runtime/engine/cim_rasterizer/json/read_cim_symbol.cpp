/*
 * Both Symbol entry points end in read_cim_symbol, which checks that the parser stands on an
 * object before a fresh Cim_json_reader takes over. Empty text gives null, while text that does
 * not start with an object throws.
 */
#include "cim_rasterizer/json/read_cim_symbol.h"

#include "cim_rasterizer/json/Cim_json_reader.h"
#include "cim_rasterizer/model/Symbol.h"
#include "common/json/JSON_parser.h"

#include <stdexcept>

namespace Vexa_runtimecore::Cim_rasterizer {

using Common::JSON_token;

std::shared_ptr<Symbol> read_cim_symbol(Common::JSON_parser& parser)
{
    // A parser already in use keeps its current token, so a symbol nested in a larger document can
    // be read in place.
    if (parser.current_token() == JSON_token::none)
        parser.next_token();
    if (parser.current_token() != JSON_token::start_object)
        throw std::invalid_argument("Invalid JSON. Current token is not a start object");
    return Cim_json_reader().read_symbol(parser);
}

std::shared_ptr<Symbol> Symbol::from_json_text(const std::string& text)
{
    if (text.empty())
        return nullptr;
    Common::JSON_parser parser(text);
    return read_cim_symbol(parser);
}

std::shared_ptr<Symbol> Symbol::from_json(Common::JSON_parser& parser)
{
    return read_cim_symbol(parser);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
