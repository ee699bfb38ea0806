#pragma once

#include "symbology/Renderer_impl.h"

namespace VexaRuntimeQt {

// An engine dictionary renderer: symbols a symbol dictionary assembles from
// each feature's attributes. Its dictionary comes from the engine, from the
// layer it wraps or from renderer JSON.
class Dictionary_renderer_impl : public Renderer_impl
{
    Q_OBJECT

public:
    // A new engine dictionary renderer without a dictionary.
    Dictionary_renderer_impl();
    explicit Dictionary_renderer_impl(std::shared_ptr<Vexa_runtimecore::Map_renderer::Renderer> renderer);

    // The symbol the dictionary builds for the feature's graphic; a new
    // multi-layer symbol without a feature or when it builds none.
    Symbol symbol(const Renderable_feature* feature) const override;
    Renderer_impl* clone() const override;
};

} // namespace VexaRuntimeQt
