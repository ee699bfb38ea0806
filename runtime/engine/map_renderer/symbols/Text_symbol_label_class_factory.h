#pragma once

#include "labeling/engine/Label_class_factory_2D.h"

namespace Vexa_runtimecore::Map_renderer {

// The engine's label-class factory for classes read from layer JSON: where
// the caller hands no symbol, each class gets a text symbol of its own over
// texture fonts, which reads the class's "symbol" and draws its labels.
// Without one every class would lack a symbol and be refused.
class Text_symbol_label_class_factory : public Labeling::Label_class_factory_2D
{
public:
    std::shared_ptr<Labeling::Label_class> create_from_json(
        const std::string& json, std::shared_ptr<Labeling::Label_symbol_interface> symbol) const override;
};

} // namespace Vexa_runtimecore::Map_renderer
