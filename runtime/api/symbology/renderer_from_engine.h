#pragma once

#include <QObject>

#include <memory>

namespace Vexa_runtimecore::Map_renderer {
class Renderer;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

class Renderer;

// A new public renderer of the engine renderer's kind (codes 1-4) sharing it,
// with the Qt parent: the layers wrap their engine renderer so. Null for a
// null renderer and any other code.
Renderer* renderer_from_engine(std::shared_ptr<Vexa_runtimecore::Map_renderer::Renderer> renderer, QObject* parent);

} // namespace VexaRuntimeQt
