#pragma once

#include "core/QmlObject.h"

#include "features/Query.h"

#include <QList>
#include <QQmlListProperty>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class QmlGeometry;
class QmlOutStatistics;
class QmlSpatialReference;
class QmlTimeExtent;

// One attribute and spatial query in the form of the feature-service REST
// query. Every property forwards to the one public query value it holds;
// tables, layers and tasks take either this object or its JSON map through
// rtQuery(), so a query they start is a copy that later changes here never
// reach.
class QmlQuery : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QString where READ where WRITE setWhere NOTIFY whereChanged)
    Q_PROPERTY(bool returnGeometry READ returnGeometry WRITE setReturnGeometry NOTIFY returnGeometryChanged)
    Q_PROPERTY(bool returnZ READ returnZ WRITE setReturnZ NOTIFY returnZChanged)
    Q_PROPERTY(bool returnM READ returnM WRITE setReturnM NOTIFY returnMChanged)
    Q_PROPERTY(bool returnIdsOnly READ returnIdsOnly WRITE setReturnIdsOnly NOTIFY returnIdsOnlyChanged)
    Q_PROPERTY(bool returnCountOnly READ returnCountOnly WRITE setReturnCountOnly NOTIFY returnCountOnlyChanged)
    Q_PROPERTY(bool returnDistinctValues READ returnDistinctValues WRITE setReturnDistinctValues NOTIFY
            returnDistinctValuesChanged)
    Q_PROPERTY(int maxFeatures READ maxFeatures WRITE setMaxFeatures NOTIFY maxFeaturesChanged)
    Q_PROPERTY(
        double maxAllowableOffset READ maxAllowableOffset WRITE setMaxAllowableOffset NOTIFY maxAllowableOffsetChanged)
    Q_PROPERTY(QStringList objectIds READ objectIds WRITE setObjectIds NOTIFY objectIdsChanged)
    Q_PROPERTY(QStringList outFields READ outFields WRITE setOutFields NOTIFY outFieldsChanged)
    Q_PROPERTY(QmlGeometry* geometry READ geometry WRITE setGeometry NOTIFY geometryChanged)
    Q_PROPERTY(int geometryPrecision READ geometryPrecision WRITE setGeometryPrecision NOTIFY geometryPrecisionChanged)
    Q_PROPERTY(QmlSpatialReference* outSpatialReference READ outSpatialReference WRITE setOutSpatialReference NOTIFY
            outSpatialReferenceChanged)
    Q_PROPERTY(QmlEnums::SpatialRelationship spatialRelationship READ spatialRelationship WRITE setSpatialRelationship
            NOTIFY spatialRelationshipChanged)
    Q_PROPERTY(QString spatialRelationshipString READ spatialRelationshipString NOTIFY spatialRelationshipChanged)
    Q_PROPERTY(
        QmlObject* dynamicLayerInfo READ dynamicLayerInfo WRITE setDynamicLayerInfo NOTIFY dynamicLayerInfoChanged)
    Q_PROPERTY(QmlTimeExtent* timeExtent READ timeExtent WRITE setTimeExtent NOTIFY timeExtentChanged)
    Q_PROPERTY(
        QString geodatabaseVersion READ geodatabaseVersion WRITE setGeodatabaseVersion NOTIFY geodatabaseVersionChanged)
    Q_PROPERTY(QQmlListProperty<QmlOutStatistics> outStatistics READ outStatistics NOTIFY outStatisticsChanged)
    Q_PROPERTY(QStringList groupByFieldsForStatistics READ groupByFieldsForStatistics WRITE
            setGroupByFieldsForStatistics NOTIFY groupByFieldsForStatisticsChanged)
    Q_PROPERTY(QVariantList orderByFields READ orderByFields WRITE setOrderByFields NOTIFY orderByFieldsChanged)

public:
    // The DynamicLayerInfo type stands in the layers package above this one,
    // which installs the maker of its wrappers (null for null).
    using LayerInfoMaker = QmlObject* (*)(QObject* rtInfo);
    static void setDynamicLayerInfoMaker(LayerInfoMaker maker);

    explicit QmlQuery(QObject* parent = nullptr);
    QmlQuery(const VexaRuntimeQt::Query& query, QObject* parent);
    ~QmlQuery() override;

    const VexaRuntimeQt::Query& query() const { return m_query; }

    // A copy of a Query object's value, a query read from a JSON map (keys it
    // lacks keep a new query's values), or an empty query for anything else.
    static VexaRuntimeQt::Query rtQuery(const QVariant& value);

    QString toText() const override;
    QString runtimeJsonText() const override;
    // Every key the REST query knows, also those not set, so that what is
    // read here and written back is the same query.
    QVariantMap json() const override;
    void setJson(const QVariantMap& json) override;

    QString text() const;
    void setText(const QString& text);
    QString where() const;
    void setWhere(const QString& where);
    bool returnGeometry() const;
    void setReturnGeometry(bool value);
    bool returnZ() const;
    void setReturnZ(bool value);
    bool returnM() const;
    void setReturnM(bool value);
    bool returnIdsOnly() const;
    void setReturnIdsOnly(bool value);
    bool returnCountOnly() const;
    void setReturnCountOnly(bool value);
    bool returnDistinctValues() const;
    void setReturnDistinctValues(bool value);
    int maxFeatures() const;
    void setMaxFeatures(int count);
    double maxAllowableOffset() const;
    void setMaxAllowableOffset(double offset);
    QStringList objectIds() const;
    void setObjectIds(const QStringList& ids);
    QStringList outFields() const;
    void setOutFields(const QStringList& fields);
    // New wrappers on every read, owned by the script engine.
    QmlGeometry* geometry() const;
    void setGeometry(QmlGeometry* geometry);
    int geometryPrecision() const;
    void setGeometryPrecision(int precision);
    QmlSpatialReference* outSpatialReference() const;
    void setOutSpatialReference(QmlSpatialReference* spatialReference);
    QmlEnums::SpatialRelationship spatialRelationship() const;
    void setSpatialRelationship(QmlEnums::SpatialRelationship relationship);
    QString spatialRelationshipString() const;
    // A DynamicLayerInfo (without the layers package's maker: null).
    QmlObject* dynamicLayerInfo() const;
    void setDynamicLayerInfo(QmlObject* info);
    QmlTimeExtent* timeExtent() const;
    void setTimeExtent(QmlTimeExtent* extent);
    QString geodatabaseVersion() const;
    void setGeodatabaseVersion(const QString& version);
    // Appending or clearing writes the whole list into the query; elements
    // read are new copies.
    QQmlListProperty<QmlOutStatistics> outStatistics();
    QStringList groupByFieldsForStatistics() const;
    void setGroupByFieldsForStatistics(const QStringList& fields);
    // [{"fieldName": text, "order": OrderByFields}, ...]; written also with
    // "order" as "ASC" or "DESC" (any letter case, absent: ascending) or with
    // entry texts ("NAME DESC"). An element that cannot be read raises a
    // property error naming it and leaves the query without an order, which
    // tables and tasks then refuse.
    QVariantList orderByFields() const;
    void setOrderByFields(const QVariantList& fields);

signals:
    void textChanged();
    void whereChanged();
    void returnGeometryChanged();
    void returnZChanged();
    void returnMChanged();
    void returnIdsOnlyChanged();
    void returnCountOnlyChanged();
    void returnDistinctValuesChanged();
    void maxFeaturesChanged();
    void maxAllowableOffsetChanged();
    void objectIdsChanged();
    void outFieldsChanged();
    void geometryChanged();
    void geometryPrecisionChanged();
    void outSpatialReferenceChanged();
    void spatialRelationshipChanged();
    void dynamicLayerInfoChanged();
    void timeExtentChanged();
    void geodatabaseVersionChanged();
    void outStatisticsChanged();
    void groupByFieldsForStatisticsChanged();
    void orderByFieldsChanged();

private:
    static void appendStatistic(QQmlListProperty<QmlOutStatistics>* list, QmlOutStatistics* statistic);
    static int statisticCount(QQmlListProperty<QmlOutStatistics>* list);
    static QmlOutStatistics* statisticAt(QQmlListProperty<QmlOutStatistics>* list, int index);
    static void clearStatistics(QQmlListProperty<QmlOutStatistics>* list);
    void fillStatistics();

    VexaRuntimeQt::Query m_query;
    // Filled from the query on a read while empty; a json write does not
    // refresh it.
    QList<VexaRuntimeQt::OutStatistics> m_statistics;
};
