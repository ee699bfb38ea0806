#include "symbology/Renderer_impl.h"

#include "symbology/Renderable_feature.h"
#include "symbology/RendererType.h"
#include "symbology/engine_errors.h"

#include "map_renderer/graphic/Graphic.h"
#include "map_renderer/renderers/Renderer.h"

namespace VexaRuntimeQt {

Renderer_impl::Renderer_impl() = default;

Renderer_impl::Renderer_impl(std::shared_ptr<Vexa_runtimecore::Map_renderer::Renderer> renderer)
    : renderer_(std::move(renderer))
{ }

Renderer_impl::~Renderer_impl() = default;

int Renderer_impl::renderer_type() const
{
    if (!renderer_)
        return RendererTypeNone;
    const int kind = renderer_->kind();
    return kind >= RendererTypeSimple && kind <= RendererTypeDictionary ? kind : RendererTypeNone;
}

Symbol Renderer_impl::symbol(const Renderable_feature*) const
{
    return Symbol();
}

QString Renderer_impl::to_json() const
{
    if (!renderer_)
        return QString();
    return with_public_errors([&] { return QString::fromStdString(renderer_->write_json()); });
}

void Renderer_impl::from_json(const QString& json)
{
    if (!renderer_)
        return;
    with_public_errors([&] { renderer_->from_json_text(json.toStdString()); });
}

Renderer_impl* Renderer_impl::clone() const
{
    return new Renderer_impl(cloned_engine_renderer());
}

std::shared_ptr<Vexa_runtimecore::Map_renderer::Renderer> Renderer_impl::cloned_engine_renderer() const
{
    return renderer_ ? renderer_->clone() : nullptr;
}

std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> Renderer_impl::engine_symbol_for(
    const Renderable_feature* feature) const
{
    if (!feature || !renderer_)
        return nullptr;
    const auto graphic = feature->engine_graphic();
    return graphic ? renderer_->symbol_for_attributes(graphic.get()) : nullptr;
}

} // namespace VexaRuntimeQt
