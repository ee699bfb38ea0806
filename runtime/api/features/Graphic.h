#pragma once

#include "features/Feature.h"

namespace VexaRuntimeQt {

class Graphic_impl;

// A feature that draws on a graphics layer. Its setters change its own
// engine graphic, which a layer holding it shares; they notify no layer.
class Graphic : public Feature
{
    Q_OBJECT

public:
    // Draw order 0, visible, not selected, id -1.
    explicit Graphic(QObject* parent = nullptr);
    Graphic(const Geometry& geometry, const Symbol& symbol, QObject* parent = nullptr);
    Graphic(const Geometry& geometry, const Symbol& symbol, const QVariantMap& attributes, QObject* parent = nullptr);
    // Takes the implementation, which no other feature holds.
    Graphic(Graphic_impl* impl, QObject* parent);
    ~Graphic() override;

    Feature* createInstance(QObject* parent = nullptr) const override;

    // -1 without engine graphic.
    int drawOrder() const;
    void setDrawOrder(int drawOrder);
    // False without engine graphic.
    bool isVisible() const;
    void setVisible(bool visible);
    bool isSelected() const;
    void setSelected(bool selected);
    void setSymbol(const Symbol& symbol);

    // For the API's other packages.
    Graphic_impl* get_graphic_impl() const;
};

} // namespace VexaRuntimeQt
