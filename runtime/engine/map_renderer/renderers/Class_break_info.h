#pragma once

#include <limits>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

class Symbol;

// One range of a class breaks renderer, up to and including its maximum;
// NaN where the JSON gave no bound.
struct Class_break_info
{
    double min_value = std::numeric_limits<double>::quiet_NaN();
    double max_value = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<Symbol> symbol;
    std::string label;
    std::string description;
};

} // namespace Vexa_runtimecore::Map_renderer
