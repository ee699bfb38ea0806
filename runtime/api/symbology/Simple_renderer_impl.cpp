#include "symbology/Simple_renderer_impl.h"

#include "symbology/RendererType.h"
#include "symbology/Symbol_impl.h"
#include "symbology/symbol_from_engine.h"

#include "map_renderer/renderers/Simple_renderer.h"
#include "map_renderer/symbols/Symbol.h"

namespace VexaRuntimeQt {

using Vexa_runtimecore::Map_renderer::Simple_renderer;

Simple_renderer_impl::Simple_renderer_impl()
    : Renderer_impl(std::make_shared<Simple_renderer>())
{ }

Simple_renderer_impl::Simple_renderer_impl(const Symbol& symbol)
    : Simple_renderer_impl()
{
    const Symbol_impl* impl = symbol.get_impl();
    if (impl && !impl->is_empty())
        edit_as<Simple_renderer>([&](Simple_renderer& r) { r.set_symbol(impl->engine_symbol()); });
}

Simple_renderer_impl::Simple_renderer_impl(std::shared_ptr<Vexa_runtimecore::Map_renderer::Renderer> renderer)
    : Renderer_impl(std::move(renderer))
{ }

int Simple_renderer_impl::renderer_type() const
{
    return RendererTypeSimple;
}

Symbol Simple_renderer_impl::symbol(const Renderable_feature* feature) const
{
    if (auto chosen = engine_symbol_for(feature))
        return symbol_from_engine(std::move(chosen));
    const Simple_renderer* renderer = engine_as<Simple_renderer>();
    return renderer ? symbol_from_engine(renderer->symbol()) : Symbol();
}

Renderer_impl* Simple_renderer_impl::clone() const
{
    return new Simple_renderer_impl(cloned_engine_renderer());
}

} // namespace VexaRuntimeQt
