#include "symbology/renderer_from_engine.h"

#include "symbology/ClassBreaksRenderer.h"
#include "symbology/Class_breaks_renderer_impl.h"
#include "symbology/DictionaryRenderer.h"
#include "symbology/Dictionary_renderer_impl.h"
#include "symbology/SimpleRenderer.h"
#include "symbology/Simple_renderer_impl.h"
#include "symbology/UniqueValueRenderer.h"
#include "symbology/Unique_value_renderer_impl.h"

#include "map_renderer/renderers/Renderer.h"

namespace VexaRuntimeQt {

namespace Engine = Vexa_runtimecore::Map_renderer;

Renderer* renderer_from_engine(std::shared_ptr<Engine::Renderer> renderer, QObject* parent)
{
    if (!renderer)
        return nullptr;
    switch (renderer->kind()) {
    case Engine::Renderer::simple:
        return new SimpleRenderer(new Simple_renderer_impl(std::move(renderer)), parent);
    case Engine::Renderer::unique_value:
        return new UniqueValueRenderer(new Unique_value_renderer_impl(std::move(renderer)), parent);
    case Engine::Renderer::class_breaks:
        return new ClassBreaksRenderer(new Class_breaks_renderer_impl(std::move(renderer)), parent);
    case Engine::Renderer::dictionary:
        return new DictionaryRenderer(new Dictionary_renderer_impl(std::move(renderer)), parent);
    default:
        return nullptr;
    }
}

} // namespace VexaRuntimeQt
