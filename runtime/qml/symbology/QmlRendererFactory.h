#pragma once

#include <QString>
#include <QVariantMap>

class QObject;
class QmlRenderer;

namespace VexaRuntimeQt {
class Renderer;
} // namespace VexaRuntimeQt

// The QML object of a public renderer, for the layers and layer
// descriptions that hand renderers to QML, and renderers made from JSON.
class QmlRendererFactory
{
public:
    // A new object wrapping the renderer (not owning it), with the parent and
    // owned by the script engine; null for null and for kinds without a QML
    // class (dictionary).
    static QmlRenderer* create(VexaRuntimeQt::Renderer* renderer, QObject* parent);
    // For the type name "Renderer" exactly: the renderer the JSON map
    // describes, a child of the new object that wraps it; null for any other
    // name and for a map of no QML kind.
    static QmlRenderer* createFromJson(const QString& typeName, const QVariantMap& json);
};
