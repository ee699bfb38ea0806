#pragma once

#include "core/QmlObject.h"

#include "tasks/FindParameters.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QStringList>

class QmlLayerInfo;
class QmlSpatialReference;

namespace VexaRuntimeQt {
class LayerInfo;
} // namespace VexaRuntimeQt

// What a find task searches: the text, whether a value must contain it or
// equal it, the fields and layers, per-layer definition expressions and what
// to return. Every setting lives in the public value; setters that compare
// write and emit only on a change.
//
// layerDefinitions is the public map turned round: scripts write
// {expression: layerId}, so two layers sharing an expression read back as
// one entry with the higher id.
//
// dynamicLayers refers to the public infos of the LayerInfo objects appended
// (not copies). The script engine may collect one of them: the list keeps
// guarded references and hands the public value only the infos still alive,
// so a request never reads a freed info.
class QmlFindParameters : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool containsSearchText READ containsSearchText WRITE setContainsSearchText NOTIFY
            containsSearchTextChanged)
    Q_PROPERTY(QStringList searchFields READ searchFields WRITE setSearchFields NOTIFY searchFieldsChanged)
    Q_PROPERTY(QmlSpatialReference* outputSpatialRef READ outputSpatialRef WRITE setOutputSpatialRef NOTIFY
            outputSpatialRefChanged)
    Q_PROPERTY(QVariantMap layerDefinitions READ layerDefinitions WRITE setLayerDefinitions NOTIFY
            layerDefinitionsChanged)
    Q_PROPERTY(QList<int> layerIds READ layerIds WRITE setLayerIds NOTIFY layerIdsChanged)
    Q_PROPERTY(bool returnGeometry READ returnGeometry WRITE setReturnGeometry NOTIFY returnGeometryChanged)
    Q_PROPERTY(double maxAllowableOffset READ maxAllowableOffset WRITE setMaxAllowableOffset NOTIFY
            maxAllowableOffsetChanged)
    Q_PROPERTY(int geometryPrecision READ geometryPrecision WRITE setGeometryPrecision NOTIFY
            geometryPrecisionChanged)
    Q_PROPERTY(QQmlListProperty<QmlLayerInfo> dynamicLayers READ dynamicLayers NOTIFY dynamicLayersChanged)
    Q_PROPERTY(bool returnZ READ returnZ WRITE setReturnZ NOTIFY returnZChanged)
    Q_PROPERTY(bool returnM READ returnM WRITE setReturnM NOTIFY returnMChanged)
    Q_PROPERTY(QString geodatabaseVersion READ geodatabaseVersion WRITE setGeodatabaseVersion NOTIFY
            geodatabaseVersionChanged)
    Q_PROPERTY(QVariantMap json READ json)

public:
    explicit QmlFindParameters(QObject* parent = nullptr);
    ~QmlFindParameters() override;

    // A copy of the value of a FindParameters object; a script map read as
    // the request's JSON into new parameters; anything else (null included)
    // default parameters.
    static VexaRuntimeQt::FindParameters parametersFromVariant(const QVariant& value);
    // The FindParameters object a variant holds, or null.
    static QmlFindParameters* fromVariant(const QVariant& value);
    // The public value as a request would send it.
    VexaRuntimeQt::FindParameters rtParameters() const;

    QVariantMap json() const override;
    // Reads the map as the request's JSON and emits every change signal in
    // declaration order.
    void setJson(const QVariantMap& json) override;

    QString searchText() const;
    void setSearchText(const QString& searchText);
    bool containsSearchText() const;
    void setContainsSearchText(bool contains);
    QStringList searchFields() const;
    void setSearchFields(const QStringList& fields);
    // A new wrapper per read.
    QmlSpatialReference* outputSpatialRef() const;
    // Null warns and sets the default spatial reference; always emits.
    void setOutputSpatialRef(QmlSpatialReference* spatialReference);
    QVariantMap layerDefinitions() const;
    // Values that are no number name layer 0; always emits.
    void setLayerDefinitions(const QVariantMap& definitions);
    QList<int> layerIds() const;
    void setLayerIds(const QList<int>& ids);
    bool returnGeometry() const;
    void setReturnGeometry(bool returnGeometry);
    double maxAllowableOffset() const;
    // Compared with !=, so while the offset is NaN every write emits.
    void setMaxAllowableOffset(double offset);
    int geometryPrecision() const;
    void setGeometryPrecision(int precision);
    QQmlListProperty<QmlLayerInfo> dynamicLayers();
    bool returnZ() const;
    void setReturnZ(bool returnZ);
    bool returnM() const;
    void setReturnM(bool returnM);
    QString geodatabaseVersion() const;
    void setGeodatabaseVersion(const QString& version);

signals:
    void searchTextChanged();
    void containsSearchTextChanged();
    void searchFieldsChanged();
    void outputSpatialRefChanged();
    void layerDefinitionsChanged();
    void layerIdsChanged();
    void returnGeometryChanged();
    void maxAllowableOffsetChanged();
    void geometryPrecisionChanged();
    void dynamicLayersChanged();
    void returnZChanged();
    void returnMChanged();
    void geodatabaseVersionChanged();

private:
    static void appendDynamicLayer(QQmlListProperty<QmlLayerInfo>* list, QmlLayerInfo* info);
    static int dynamicLayerCount(QQmlListProperty<QmlLayerInfo>* list);
    static QmlLayerInfo* dynamicLayerAt(QQmlListProperty<QmlLayerInfo>* list, int index);
    static void clearDynamicLayers(QQmlListProperty<QmlLayerInfo>* list);

    // The cache, filled from the public value when empty, without the infos
    // freed since; the public value keeps only those alive.
    const QList<QPointer<VexaRuntimeQt::LayerInfo>>& liveDynamicLayers() const;
    void storeDynamicLayers() const;

    mutable VexaRuntimeQt::FindParameters m_parameters;
    mutable QList<QPointer<VexaRuntimeQt::LayerInfo>> m_dynamicLayers;
};
