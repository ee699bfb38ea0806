#pragma once

#include "layers/QmlDynamicLayer.h"

namespace VexaRuntimeQt {
class WmsDynamicMapServiceLayer;
} // namespace VexaRuntimeQt

// The layer of a WMS service, drawn from its GetMap requests.
class QmlWmsDynamicMapServiceLayer : public QmlDynamicLayer
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)

public:
    // Declared in QML: a new public layer of its own.
    explicit QmlWmsDynamicMapServiceLayer(QObject* parent = nullptr);
    // For a public layer (not owned).
    QmlWmsDynamicMapServiceLayer(QObject* rtObject, QObject* parent);
    ~QmlWmsDynamicMapServiceLayer() override;

    // Only a different url is set and signalled.
    void setUrl(const QString& url);
};
