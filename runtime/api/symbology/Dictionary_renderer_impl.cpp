/*
 * Connects the public renderer to an engine dictionary renderer, turning the engine symbol built
 * for a feature into a public one and wrapping a cloned engine renderer when copied.
 */
#include "symbology/Dictionary_renderer_impl.h"

#include "symbology/MultiLayerSymbol.h"
#include "symbology/symbol_from_engine.h"

#include "map_renderer/renderers/Dictionary_renderer.h"
#include "map_renderer/symbols/Symbol.h"

namespace VexaRuntimeQt {

Dictionary_renderer_impl::Dictionary_renderer_impl()
    : Renderer_impl(std::make_shared<Vexa_runtimecore::Map_renderer::Dictionary_renderer>())
{ }

Dictionary_renderer_impl::Dictionary_renderer_impl(std::shared_ptr<Vexa_runtimecore::Map_renderer::Renderer> renderer)
    : Renderer_impl(std::move(renderer))
{ }

Symbol Dictionary_renderer_impl::symbol(const Renderable_feature* feature) const
{
    // A null result covers both no feature and no symbol built, so callers get a MultiLayerSymbol
    // either way.
    if (auto built = engine_symbol_for(feature))
        return symbol_from_engine(std::move(built));
    return MultiLayerSymbol();
}

Renderer_impl* Dictionary_renderer_impl::clone() const
{
    return new Dictionary_renderer_impl(cloned_engine_renderer());
}

} // namespace VexaRuntimeQt
