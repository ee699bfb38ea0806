#pragma once

#include "symbology/Renderer.h"

namespace VexaRuntimeQt {

class Simple_renderer_impl;

// Draws every feature with one symbol, the engine's default simple marker
// unless one is given. It has no symbol setter: a new renderer is made for
// another symbol.
class SimpleRenderer : public Renderer
{
    Q_OBJECT

public:
    explicit SimpleRenderer(QObject* parent = nullptr);
    // The symbol's engine symbol, shared; an empty symbol keeps the default.
    SimpleRenderer(const Symbol& symbol, QObject* parent);
    // Adopts the implementation.
    SimpleRenderer(Simple_renderer_impl* impl, QObject* parent);
    ~SimpleRenderer() override;

    Renderer* clone(QObject* parent = nullptr) const override;
    int rendererType() const override;
};

} // namespace VexaRuntimeQt
