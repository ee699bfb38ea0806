#pragma once

class QObject;
class QmlLayerSource;

namespace VexaRuntimeQt {
class LayerSource;
} // namespace VexaRuntimeQt

// The QML layer source of a public one, by its kind: a new wrapper on every
// call (sources keep no registry entry), owned by the script engine; null
// for null and for a kind it does not know.
class QmlLayerSourceFactory
{
public:
    static QmlLayerSource* create(VexaRuntimeQt::LayerSource* source, QObject* parent);
};
