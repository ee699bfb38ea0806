#pragma once

#include "layers/QmlDynamicLayer.h"

namespace VexaRuntimeQt {
class TerrixImageServiceLayer;
} // namespace VexaRuntimeQt

// The layer of an image service, drawn from its export requests.
class QmlTerrixImageServiceLayer : public QmlDynamicLayer
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)

public:
    // Declared in QML: a new public layer of its own.
    explicit QmlTerrixImageServiceLayer(QObject* parent = nullptr);
    // For a public layer (not owned).
    QmlTerrixImageServiceLayer(QObject* rtObject, QObject* parent);
    ~QmlTerrixImageServiceLayer() override;

    // Only a different url is set and signalled.
    void setUrl(const QString& url);
};
