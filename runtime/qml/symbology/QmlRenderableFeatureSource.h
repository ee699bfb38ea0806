#pragma once

namespace VexaRuntimeQt {
class Renderable_feature;
} // namespace VexaRuntimeQt

// What a QML feature or graphic (a package above this one) offers a
// renderer asked for its symbol: the public feature it wraps.
class QmlRenderableFeatureSource
{
public:
    virtual ~QmlRenderableFeatureSource() = default;
    virtual const VexaRuntimeQt::Renderable_feature* renderableFeature() const = 0;
};
