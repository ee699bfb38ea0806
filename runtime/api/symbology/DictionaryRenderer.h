#pragma once

#include "symbology/Renderer.h"

namespace VexaRuntimeQt {

class Dictionary_renderer_impl;

// Draws each feature with the symbol a symbol dictionary assembles from its
// attributes; the dictionary comes from the layer the renderer wraps or from
// renderer JSON (fromJson). Without one it writes no JSON and gives a new
// multi-layer symbol.
class DictionaryRenderer : public Renderer
{
    Q_OBJECT

public:
    explicit DictionaryRenderer(QObject* parent = nullptr);
    // Adopts the implementation.
    DictionaryRenderer(Dictionary_renderer_impl* impl, QObject* parent);
    ~DictionaryRenderer() override;

    Renderer* clone(QObject* parent = nullptr) const override;
    int rendererType() const override;
};

} // namespace VexaRuntimeQt
