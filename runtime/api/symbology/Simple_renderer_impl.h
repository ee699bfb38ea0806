#pragma once

#include "symbology/Renderer_impl.h"

namespace VexaRuntimeQt {

// An engine simple renderer: one symbol for every feature.
class Simple_renderer_impl : public Renderer_impl
{
    Q_OBJECT

public:
    // A new engine simple renderer with the engine's default symbol.
    Simple_renderer_impl();
    // The same, then the symbol's engine symbol, shared, unless it is empty.
    explicit Simple_renderer_impl(const Symbol& symbol);
    explicit Simple_renderer_impl(std::shared_ptr<Vexa_runtimecore::Map_renderer::Renderer> renderer);

    int renderer_type() const override;
    // The engine's choice for the feature's graphic, else the one symbol.
    Symbol symbol(const Renderable_feature* feature) const override;
    Renderer_impl* clone() const override;
};

} // namespace VexaRuntimeQt
