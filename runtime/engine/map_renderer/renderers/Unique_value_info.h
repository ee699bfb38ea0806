#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Symbol;

// One class of a unique value renderer: the value's parts, one per field,
// and the symbol of the graphics and rows that hold them.
struct Unique_value_info
{
    std::vector<std::string> values;
    std::shared_ptr<Symbol> symbol;
    std::string description;
    std::string label;
};

} // namespace Vexa_runtimecore::Map_renderer
