#pragma once

#include "layers/QmlLayerSource.h"

namespace VexaRuntimeQt {
class LayerMapSource;
} // namespace VexaRuntimeQt

// A sub-layer drawn from an existing layer of the service.
class QmlLayerMapSource : public QmlLayerSource
{
    Q_OBJECT
    Q_PROPERTY(int layerId READ layerId WRITE setLayerId NOTIFY layerIdChanged)
    Q_PROPERTY(QString versionName READ versionName WRITE setVersionName NOTIFY versionNameChanged)

public:
    // Declared in QML: a new public source of its own (layer id -1).
    explicit QmlLayerMapSource(QObject* parent = nullptr);
    // For a public source (not owned).
    QmlLayerMapSource(QObject* rtObject, QObject* parent);
    ~QmlLayerMapSource() override;

    int layerId() const;
    void setLayerId(int layerId);
    QString versionName() const;
    void setVersionName(const QString& versionName);

signals:
    void layerIdChanged();
    void versionNameChanged();

private:
    VexaRuntimeQt::LayerMapSource* layerMapSource() const;
};
