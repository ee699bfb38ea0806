#pragma once

#include "routing/QmlNAFeatures.h"

#include "routing/NAFeaturesAsLayer.h"

#include <QPointer>

class QmlSpatialFilter;

// A solve's input as a layer of the routing service, chosen by a where
// clause and a spatial filter.
class QmlNAFeaturesAsLayer : public QmlNAFeatures
{
    Q_OBJECT
    Q_PROPERTY(QString layerName READ layerName WRITE setLayerName NOTIFY layerNameChanged)
    Q_PROPERTY(QString where READ where WRITE setWhere NOTIFY whereChanged)
    Q_PROPERTY(QmlSpatialFilter* spatialFilter READ spatialFilter WRITE setSpatialFilter NOTIFY spatialFilterChanged)
    Q_PROPERTY(bool doNotLocateOnRestrictedElements READ doNotLocateOnRestrictedElements WRITE
            setDoNotLocateOnRestrictedElements NOTIFY doNotLocateOnRestrictedElementsChanged)

public:
    explicit QmlNAFeaturesAsLayer(QObject* parent = nullptr);
    // For a public object (not owned).
    QmlNAFeaturesAsLayer(VexaRuntimeQt::NAFeaturesAsLayer* features, QObject* parent);
    ~QmlNAFeaturesAsLayer() override;

    VexaRuntimeQt::NAFeatures* naFeatures() override;
    const VexaRuntimeQt::NAFeatures* naFeatures() const override;
    QObject* rtObject() override;
    const QObject* rtObject() const override;

    QString layerName() const;
    void setLayerName(const QString& layerName);
    QString where() const;
    void setWhere(const QString& where);
    // A new filter on every read, owned by the script engine; a write
    // always emits, null (with the warning) sets an empty filter.
    QmlSpatialFilter* spatialFilter() const;
    void setSpatialFilter(QmlSpatialFilter* filter);
    bool doNotLocateOnRestrictedElements() const;
    void setDoNotLocateOnRestrictedElements(bool doNotLocate);

signals:
    void layerNameChanged();
    void whereChanged();
    void spatialFilterChanged();
    void doNotLocateOnRestrictedElementsChanged();

private:
    QPointer<VexaRuntimeQt::NAFeaturesAsLayer> m_features;
};
