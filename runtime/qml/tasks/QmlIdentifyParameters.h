#pragma once

#include "core/QmlEnums.h"
#include "core/QmlObject.h"

#include "tasks/IdentifyParameters.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>

class QmlEnvelope;
class QmlGeometry;
class QmlLayerInfo;
class QmlLayerTimeOptions;
class QmlTimeExtent;

namespace VexaRuntimeQt {
class LayerInfo;
class LayerTimeOptions;
} // namespace VexaRuntimeQt

// What an identify asks: a geometry, the map's extent and size, a tolerance
// in pixels, which layers and what to return. Every setting lives in the
// public value.
//
// layerDefinitions is the public map turned round ({expression: layerId}),
// as for the find task. The two lists read the public value's time options
// and dynamic layer infos through guarded references: an info freed by its
// owner drops out of the list and out of the request.
class QmlIdentifyParameters : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QmlGeometry* geometry READ geometry WRITE setGeometry NOTIFY geometryChanged)
    Q_PROPERTY(QmlEnvelope* mapExtent READ mapExtent WRITE setMapExtent NOTIFY mapExtentChanged)
    Q_PROPERTY(QmlEnums::LayerMode layerMode READ layerMode WRITE setLayerMode NOTIFY layerModeChanged)
    Q_PROPERTY(QList<int> layers READ layers WRITE setLayers NOTIFY layersChanged)
    Q_PROPERTY(int mapWidth READ mapWidth WRITE setMapWidth NOTIFY mapWidthChanged)
    Q_PROPERTY(int mapHeight READ mapHeight WRITE setMapHeight NOTIFY mapHeightChanged)
    Q_PROPERTY(int DPI READ DPI WRITE setDPI NOTIFY DPIChanged)
    Q_PROPERTY(double tolerance READ tolerance WRITE setTolerance NOTIFY toleranceChanged)
    Q_PROPERTY(int geometryPrecision READ geometryPrecision WRITE setGeometryPrecision NOTIFY
            geometryPrecisionChanged)
    Q_PROPERTY(bool returnGeometry READ returnGeometry WRITE setReturnGeometry NOTIFY returnGeometryChanged)
    Q_PROPERTY(bool returnZ READ returnZ WRITE setReturnZ NOTIFY returnZChanged)
    Q_PROPERTY(bool returnM READ returnM WRITE setReturnM NOTIFY returnMChanged)
    Q_PROPERTY(QVariantMap layerDefinitions READ layerDefinitions WRITE setLayerDefinitions NOTIFY
            layerDefinitionsChanged)
    Q_PROPERTY(QmlTimeExtent* timeExtent READ timeExtent WRITE setTimeExtent NOTIFY timeExtentChanged)
    Q_PROPERTY(QQmlListProperty<QmlLayerTimeOptions> layerTimeOptions READ layerTimeOptions NOTIFY
            layerTimeOptionsChanged)
    Q_PROPERTY(QQmlListProperty<QmlLayerInfo> dynamicLayers READ dynamicLayers NOTIFY dynamicLayersChanged)
    Q_PROPERTY(QString geodatabaseVersion READ geodatabaseVersion WRITE setGeodatabaseVersion NOTIFY
            geodatabaseVersionChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlIdentifyParameters(QObject* parent = nullptr);
    ~QmlIdentifyParameters() override;

    // A copy of the value of an IdentifyParameters object; anything else
    // default parameters.
    static VexaRuntimeQt::IdentifyParameters parametersFromVariant(const QVariant& value);
    VexaRuntimeQt::IdentifyParameters rtParameters() const;

    QString runtimeJsonText() const override;
    // Emits the eight signals of the settings the JSON form holds, in order.
    void setJson(const QVariantMap& json) override;

    // A new wrapper per read; null for the empty geometry.
    QmlGeometry* geometry() const;
    // Null stores an empty geometry; always emits.
    void setGeometry(QmlGeometry* geometry);
    QmlEnvelope* mapExtent() const;
    void setMapExtent(QmlEnvelope* extent);
    QmlEnums::LayerMode layerMode() const;
    // Always emits.
    void setLayerMode(QmlEnums::LayerMode mode);
    QList<int> layers() const;
    // Always emits.
    void setLayers(const QList<int>& layers);
    int mapWidth() const;
    void setMapWidth(int width);
    int mapHeight() const;
    void setMapHeight(int height);
    int DPI() const;
    void setDPI(int dpi);
    // Whole pixels: a write that differs from the stored whole number is
    // truncated toward zero, so 3.9 reads 3.0 and writing 3.9 again emits
    // again.
    double tolerance() const;
    void setTolerance(double tolerance);
    int geometryPrecision() const;
    void setGeometryPrecision(int precision);
    bool returnGeometry() const;
    void setReturnGeometry(bool returnGeometry);
    bool returnZ() const;
    void setReturnZ(bool returnZ);
    bool returnM() const;
    void setReturnM(bool returnM);
    QVariantMap layerDefinitions() const;
    // Values that are no number name layer 0; always emits.
    void setLayerDefinitions(const QVariantMap& definitions);
    // A new wrapper per read; null when none.
    QmlTimeExtent* timeExtent() const;
    // Null warns and stores none; always emits.
    void setTimeExtent(QmlTimeExtent* timeExtent);
    QQmlListProperty<QmlLayerTimeOptions> layerTimeOptions();
    QQmlListProperty<QmlLayerInfo> dynamicLayers();
    QString geodatabaseVersion() const;
    void setGeodatabaseVersion(const QString& version);

signals:
    void geometryChanged();
    void mapExtentChanged();
    void layerModeChanged();
    void layersChanged();
    void mapWidthChanged();
    void mapHeightChanged();
    void DPIChanged();
    void toleranceChanged();
    void geometryPrecisionChanged();
    void returnGeometryChanged();
    void returnZChanged();
    void returnMChanged();
    void layerDefinitionsChanged();
    void timeExtentChanged();
    void layerTimeOptionsChanged();
    void dynamicLayersChanged();
    void geodatabaseVersionChanged();

private:
    static int timeOptionsCount(QQmlListProperty<QmlLayerTimeOptions>* list);
    static QmlLayerTimeOptions* timeOptionsAt(QQmlListProperty<QmlLayerTimeOptions>* list, int index);
    static int dynamicLayerCount(QQmlListProperty<QmlLayerInfo>* list);
    static QmlLayerInfo* dynamicLayerAt(QQmlListProperty<QmlLayerInfo>* list, int index);

    // The caches filled from the public value when empty, without the
    // entries freed since; the public value keeps only those alive.
    const QList<QPointer<VexaRuntimeQt::LayerTimeOptions>>& liveTimeOptions() const;
    const QList<QPointer<VexaRuntimeQt::LayerInfo>>& liveDynamicLayers() const;

    mutable VexaRuntimeQt::IdentifyParameters m_parameters;
    mutable QList<QPointer<VexaRuntimeQt::LayerTimeOptions>> m_timeOptions;
    mutable QList<QPointer<VexaRuntimeQt::LayerInfo>> m_dynamicLayers;
};
