#pragma once

class QObject;
class QmlLayer;

namespace VexaRuntimeQt {
class Layer;
} // namespace VexaRuntimeQt

// The QML wrapper of a public layer that reaches QML from the public side
// (a map's layers), chosen by its layer type: the one already registered
// for it, else a new one owned outside the script engine. Types without a
// wrapper class give null.
class QmlLayerFactory
{
public:
    QmlLayerFactory() = delete;

    static QmlLayer* create(VexaRuntimeQt::Layer* layer, QObject* parent = nullptr);
};
