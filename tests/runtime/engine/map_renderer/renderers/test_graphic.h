/*
 * Provides a graphic for tests that need attributes to read and a place to keep a symbol, with no
 * geometry set up.
 */
#pragma once

#include "map_renderer/graphic/Graphic_base.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace Vexa_runtimecore::Map_renderer {
// The declaration is enough here, since the class is used just through shared pointers and
// references to them.
class Symbol;
} // namespace Vexa_runtimecore::Map_renderer

// A graphic that is only its attributes, as the renderers read them.
class Test_graphic : public Vexa_runtimecore::Map_renderer::Graphic_base
{
public:
    using Variant = Vexa_runtimecore::Map_renderer::Variant;

    Test_graphic() = default;
    Test_graphic(std::initializer_list<std::pair<const std::string, Variant>> attributes)
    {
        set_attributes(attributes);
    }

    const std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol>& symbol() const override { return symbol_; }
    void set_symbol(std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> symbol) override
    {
        symbol_ = std::move(symbol);
    }

private:
    // Null until set_symbol is called; symbol() returns a reference to this member, which is valid
    // as long as the graphic lives.
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> symbol_;
};
