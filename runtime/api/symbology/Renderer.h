#pragma once

#include "symbology/RendererType.h"
#include "symbology/Symbol.h"

#include "core/Object.h"

namespace VexaRuntimeQt {

class Renderable_feature;
class Renderer_impl;

// Decides which symbol draws each feature or graphic of a layer. Everything
// it holds lives in its engine renderer, which the layer draws with: a
// change through any renderer wrapping it is seen by all of them.
class Renderer : public Object
{
    Q_OBJECT

public:
    // Adopts the implementation (this becomes its Qt parent).
    Renderer(Renderer_impl* impl, QObject* parent);
    ~Renderer() override;

    // A new renderer of the same class over a copy of the engine renderer.
    virtual Renderer* clone(QObject* parent = nullptr) const;
    virtual int type() const;
    // A RendererType code.
    virtual int rendererType() const;
    // The symbol the renderer gives the feature (null: no feature).
    virtual Symbol symbol(const Renderable_feature* feature) const;
    // The renderer JSON. Throws Exception with the engine writer's text when
    // it cannot name a value.
    virtual QString toJson() const;
    // Replaces the content from renderer JSON. Throws Exception with the
    // engine reader's text; what was read before the failure stays.
    virtual void fromJson(const QString& json);

    // For the API's other packages: the layers hand its engine renderer on.
    Renderer_impl* get_impl() const { return m_impl; }

protected:
    Renderer_impl* m_impl;
};

} // namespace VexaRuntimeQt
