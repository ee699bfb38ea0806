#pragma once

// A label symbol that measures as the label engine fixtures' symbol and
// draws with a Texture_font_symbol, for tests and benchmarks of the label
// layer.

#include "labeling/classes/Label_class_.h"
#include "labeling/engine/engine_fixtures.h"
#include "map_renderer/symbols/Text_symbol_carrier.h"
#include "map_renderer/symbols/Texture_font_symbol.h"

#include <memory>

namespace label_layer_fixture {

class Carrier_symbol : public labeling_engine_fixtures::Test_symbol,
                       public Vexa_runtimecore::Map_renderer::Text_symbol_carrier
{
public:
    Carrier_symbol()
        : text(Vexa_runtimecore::Map_renderer::Texture_font_symbol::make("",
            Vexa_runtimecore::Map_renderer::Text_font { "DejaVu Sans", 10 },
            Vexa_runtimecore::Map_renderer::Text_properties()))
    { }
    std::shared_ptr<Vexa_runtimecore::Labeling::Label_symbol_interface> clone() const override
    {
        return std::make_shared<Carrier_symbol>(*this);
    }
    std::shared_ptr<const Vexa_runtimecore::Map_renderer::Text_symbol> carried_text_symbol() const override { return text; }

    std::shared_ptr<Vexa_runtimecore::Map_renderer::Texture_font_symbol> text;
};

// Point labels above right of their points, without conflict tests.
inline std::shared_ptr<Vexa_runtimecore::Labeling::Label_class_> carrier_class()
{
    auto label_class
        = std::make_shared<Vexa_runtimecore::Labeling::Label_class_>(std::make_shared<Carrier_symbol>(), "[NAME]");
    label_class->set_placement(8);
    label_class->set_conflict_buffer(0);
    label_class->set_conflict_flag(0);
    return label_class;
}

} // namespace label_layer_fixture
