#pragma once

#include "layers/QmlLayerSource.h"

class QmlDataSource;

namespace VexaRuntimeQt {
class LayerDataSource;
} // namespace VexaRuntimeQt

// A sub-layer drawn from data of the service's workspaces.
class QmlLayerDataSource : public QmlLayerSource
{
    Q_OBJECT
    Q_PROPERTY(QmlDataSource* dataSource READ dataSource WRITE setDataSource NOTIFY dataSourceChanged)

public:
    // Declared in QML: a new public source of its own.
    explicit QmlLayerDataSource(QObject* parent = nullptr);
    // For a public source (not owned).
    QmlLayerDataSource(QObject* rtObject, QObject* parent);
    ~QmlLayerDataSource() override;

    // A new wrapper per read; null without a data source.
    QmlDataSource* dataSource() const;
    // The public source keeps its own copy; null clears it (with a warning).
    void setDataSource(QmlDataSource* dataSource);

signals:
    void dataSourceChanged();

private:
    VexaRuntimeQt::LayerDataSource* layerDataSource() const;
};
