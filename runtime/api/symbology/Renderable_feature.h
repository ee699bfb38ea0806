#pragma once

#include <QString>
#include <QVariant>

#include <memory>

namespace Vexa_runtimecore::Map_renderer {
class Graphic;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

// What a renderer reads of a feature or graphic to choose its symbol: its
// attribute values and the engine graphic that carries them. The public
// features and graphics of the packages above derive from it.
class Renderable_feature
{
public:
    virtual ~Renderable_feature() = default;

    // The attribute's value; invalid when the feature has no such attribute.
    virtual QVariant attributeValue(const QString& name) const = 0;
    // The engine graphic the engine renderers are asked with; may be null.
    virtual std::shared_ptr<Vexa_runtimecore::Map_renderer::Graphic> engine_graphic() const = 0;

protected:
    Renderable_feature() = default;
    Renderable_feature(const Renderable_feature&) = default;
    Renderable_feature& operator=(const Renderable_feature&) = default;
};

} // namespace VexaRuntimeQt
