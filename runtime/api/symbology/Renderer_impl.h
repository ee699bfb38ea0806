#pragma once

#include "symbology/Symbol.h"

#include "core/Object_impl.h"

#include <QString>

#include <functional>
#include <memory>

namespace Vexa_runtimecore::Map_renderer {
class Renderer;
class Symbol;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

class Renderable_feature;

// The implementation behind a public renderer: the engine renderer a layer
// draws with, shared, and nothing else, so every wrapper of one engine
// renderer sees every change. The render thread reads what a layer took
// while the application edits: edits go through Renderer::edit, which
// writes a copy once a layer has taken the renderer, and every wrapper
// reads the newest successor. Only a base implementation may hold none; the
// subclasses always hold one of their kind.
class Renderer_impl : public Object_impl
{
    Q_OBJECT

public:
    // Without an engine renderer.
    Renderer_impl();
    // Shares the engine renderer.
    explicit Renderer_impl(std::shared_ptr<Vexa_runtimecore::Map_renderer::Renderer> renderer);
    ~Renderer_impl() override;

    // The engine renderer's code when it is 1-4, else 0.
    virtual int renderer_type() const;
    // An empty symbol here; each kind answers by its own rule.
    virtual Symbol symbol(const Renderable_feature* feature) const;
    // The engine writer's text; empty without an engine renderer. Throws the
    // public Exception with the writer's text when it refuses.
    virtual QString to_json() const;
    // The engine reader replaces the renderer's content; nothing without an
    // engine renderer. Throws the public Exception with the reader's text.
    virtual void from_json(const QString& json);
    // Of the same class, without a Qt parent, over the engine's copy of the
    // engine renderer.
    virtual Renderer_impl* clone() const;

    // The newest of the engine renderer's successors.
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Renderer> engine_renderer() const;

protected:
    // Read only: the renderer a layer took is shared with the render thread.
    template <typename Engine_class>
    const Engine_class* engine_as() const
    {
        return dynamic_cast<const Engine_class*>(engine_renderer().get());
    }
    // Runs the change on the engine renderer as its own class, or on the
    // copy that replaces it (Renderer::edit); nothing without one of that
    // class. The change runs under the lock the layers take renderers with:
    // what it needs from elsewhere (a symbol's engine symbol) is fetched
    // before.
    template <typename Engine_class, typename Change>
    void edit_as(Change change)
    {
        if (!engine_as<Engine_class>())
            return;
        edit_engine(
            [&](Vexa_runtimecore::Map_renderer::Renderer& renderer) { change(static_cast<Engine_class&>(renderer)); });
    }
    void edit_engine(const std::function<void(Vexa_runtimecore::Map_renderer::Renderer&)>& change);
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Renderer> cloned_engine_renderer() const;
    // The engine's symbol for the feature's graphic; null without a feature,
    // graphic or engine renderer.
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> engine_symbol_for(const Renderable_feature* feature) const;

private:
    // Moved on to the newest successor as it is read.
    mutable std::shared_ptr<Vexa_runtimecore::Map_renderer::Renderer> renderer_;
};

} // namespace VexaRuntimeQt
