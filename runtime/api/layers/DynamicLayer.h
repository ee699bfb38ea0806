#pragma once

#include "map/Layer.h"

namespace VexaRuntimeQt {

class Dynamic_layer_impl;

// The public base of the layers that show one server-drawn picture per view,
// made only by its subclasses, each over a new implementation.
class DynamicLayer : public Layer
{
    Q_OBJECT

public:
    DynamicLayer(Dynamic_layer_impl* impl, QObject* parent);
    ~DynamicLayer() override;

    // A new picture on the engine's next pass, even for an unchanged view.
    virtual void refresh();
    // Each in [-100, 100]; other values are ignored.
    virtual float brightness() const;
    virtual void setBrightness(const float& brightness);
    virtual float contrast() const;
    virtual void setContrast(const float& contrast);
    virtual float gamma() const;
    virtual void setGamma(const float& gamma);

protected:
    Dynamic_layer_impl* dynamic_impl() const;
};

} // namespace VexaRuntimeQt
