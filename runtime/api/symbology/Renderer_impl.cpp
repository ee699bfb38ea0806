/*
 * Holds a shared engine renderer and keeps pace with the copies that edits may put in its place.
 * Reads start from engine_renderer(), which moves to the newest successor, and writes go through
 * edit_engine(). Engine failures while writing or reading JSON pass through with_public_errors.
 */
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

std::shared_ptr<Vexa_runtimecore::Map_renderer::Renderer> Renderer_impl::engine_renderer() const
{
    // The member is mutable so that this const read can store the successor, and the next lookup
    // starts from there.
    renderer_ = Vexa_runtimecore::Map_renderer::Renderer::newest(renderer_);
    return renderer_;
}

void Renderer_impl::edit_engine(const std::function<void(Vexa_runtimecore::Map_renderer::Renderer&)>& change)
{
    // Moved on before the change runs: a throwing change (a reader stopping
    // part way) leaves what it did in the successor, which is then read.
    renderer_ = Vexa_runtimecore::Map_renderer::Renderer::newest(renderer_);
    // The edit may return a different object, so the result must be stored; references taken
    // earlier can point to the older renderer.
    renderer_ = Vexa_runtimecore::Map_renderer::Renderer::edit(renderer_, change);
}

int Renderer_impl::renderer_type() const
{
    const auto renderer = engine_renderer();
    if (!renderer)
        return RendererTypeNone;
    const int kind = renderer->kind();
    // For example, kind 4 is returned as it is, while 5 or -1 becomes RendererTypeNone.
    return kind >= RendererTypeSimple && kind <= RendererTypeDictionary ? kind : RendererTypeNone;
}

Symbol Renderer_impl::symbol(const Renderable_feature*) const
{
    return Symbol();
}

QString Renderer_impl::to_json() const
{
    const auto renderer = engine_renderer();
    if (!renderer)
        return QString();
    return with_public_errors([&] { return QString::fromStdString(renderer->write_json()); });
}

void Renderer_impl::from_json(const QString& json)
{
    // edit_engine() makes no null check of its own, so the empty case has to end here.
    if (!engine_renderer())
        return;
    // Converted before the edit starts, which keeps this work out of the lock the change runs
    // under.
    const std::string text = json.toStdString();
    with_public_errors([&] {
        edit_engine([&](Vexa_runtimecore::Map_renderer::Renderer& renderer) { renderer.from_json_text(text); });
    });
}

Renderer_impl* Renderer_impl::clone() const
{
    return new Renderer_impl(cloned_engine_renderer());
}

std::shared_ptr<Vexa_runtimecore::Map_renderer::Renderer> Renderer_impl::cloned_engine_renderer() const
{
    const auto renderer = engine_renderer();
    return renderer ? renderer->clone() : nullptr;
}

std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> Renderer_impl::engine_symbol_for(
    const Renderable_feature* feature) const
{
    const auto renderer = engine_renderer();
    if (!feature || !renderer)
        return nullptr;
    const auto graphic = feature->engine_graphic();
    // The local shared pointer keeps the graphic alive while the engine works with the raw one.
    return graphic ? renderer->symbol_for_attributes(graphic.get()) : nullptr;
}

} // namespace VexaRuntimeQt
