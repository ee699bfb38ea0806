#pragma once

#include <memory>

namespace Vexa_runtimecore::Common {
class JSON_parser;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Cim_rasterizer {

class Symbol;

// The checked entry of the symbol reader: reads the first token when the
// parser has read none, requires a start of object (else
// std::invalid_argument "Invalid JSON. Current token is not a start
// object") and reads the symbol there; null when it makes none.
std::shared_ptr<Symbol> read_cim_symbol(Common::JSON_parser& parser);

} // namespace Vexa_runtimecore::Cim_rasterizer
