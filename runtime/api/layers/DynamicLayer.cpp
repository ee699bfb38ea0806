/*
 * Forwards the public calls to the Dynamic_layer_impl held by the base Layer and keeps no picture
 * state of its own, so range checks and the missing-layer answers are the implementation's.
 */
#include "layers/DynamicLayer.h"

#include "layers/Dynamic_layer_impl.h"

namespace VexaRuntimeQt {

DynamicLayer::DynamicLayer(Dynamic_layer_impl* impl, QObject* parent)
    : Layer(impl, parent)
{ }

DynamicLayer::~DynamicLayer() = default;

void DynamicLayer::refresh()
{
    dynamic_impl()->refresh();
}

float DynamicLayer::brightness() const
{
    return dynamic_impl()->brightness();
}

void DynamicLayer::setBrightness(const float& brightness)
{
    dynamic_impl()->set_brightness(brightness);
}

float DynamicLayer::contrast() const
{
    return dynamic_impl()->contrast();
}

void DynamicLayer::setContrast(const float& contrast)
{
    dynamic_impl()->set_contrast(contrast);
}

float DynamicLayer::gamma() const
{
    return dynamic_impl()->gamma();
}

void DynamicLayer::setGamma(const float& gamma)
{
    dynamic_impl()->set_gamma(gamma);
}

Dynamic_layer_impl* DynamicLayer::dynamic_impl() const
{
    // The cast is unchecked. It holds because the constructor takes nothing but a
    // Dynamic_layer_impl and hands that to Layer.
    return static_cast<Dynamic_layer_impl*>(implementation());
}

} // namespace VexaRuntimeQt
