#pragma once

#include "labeling/classes/Label_class.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Labeling {

// Builds label classes for the engine; every operation gives an empty
// pointer for a class that is not valid (no label expression, or no symbol
// that reports itself usable).
class Label_class_factory
{
public:
    virtual ~Label_class_factory() = default;
    // The JSON is read with the symbol; an empty text leaves the default class.
    virtual std::shared_ptr<Label_class> create_from_json(
        const std::string& json, std::shared_ptr<Label_symbol_interface> symbol) const = 0;
    virtual std::shared_ptr<Label_class> create(std::shared_ptr<Label_symbol_interface> symbol,
        const std::string& expression, const std::string& where_clause) const = 0;
    virtual std::shared_ptr<Label_class> create(
        std::shared_ptr<Label_symbol_interface> symbol, const std::string& expression) const = 0;
};

} // namespace Vexa_runtimecore::Labeling
