/*
 * Declares the factory that hands out `Label_class_` objects behind the `Label_class` interface;
 * it adds no state of its own, so nothing carries over from one call to the next.
 */
#pragma once

#include "labeling/engine/Label_class_factory.h"

namespace Vexa_runtimecore::Labeling {

class Label_class_factory_2D : public Label_class_factory
{
public:
    std::shared_ptr<Label_class> create_from_json(
        const std::string& json, std::shared_ptr<Label_symbol_interface> symbol) const override;
    std::shared_ptr<Label_class> create(std::shared_ptr<Label_symbol_interface> symbol, const std::string& expression,
        const std::string& where_clause) const override;
    std::shared_ptr<Label_class> create(
        std::shared_ptr<Label_symbol_interface> symbol, const std::string& expression) const override;
};

} // namespace Vexa_runtimecore::Labeling
