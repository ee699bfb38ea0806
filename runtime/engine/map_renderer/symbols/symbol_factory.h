#pragma once

#include <memory>

namespace Vexa_runtimecore::Common {
class JSON_parser;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::Map_renderer {

class Symbol;

// A new default symbol of the type code; empty for a code that names no
// symbol kind made here.
std::shared_ptr<Symbol> create_symbol(int type_code);

// The symbol of the JSON object at the parser's current token, whose kind
// its "type" member names wherever it stands in the object. Empty, with the
// parser back at the object's start, for a token that is not an object, an
// object without "type" or with a "type" naming no kind, and for a symbol
// nested more than 64 deep inside the symbol being read. The symbol's own
// reader reads the whole object; its exceptions pass to the caller.
std::shared_ptr<Symbol> read_symbol(Common::JSON_parser& parser);

} // namespace Vexa_runtimecore::Map_renderer
