#pragma once

#include "features/OrderByFields.h"
#include "features/OutStatistics.h"
#include "features/SpatialRelationship.h"
#include "geometry/Geometry.h"
#include "geometry/SpatialReference.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace VexaRuntimeQt {

class DynamicLayerInfo;
class Query_impl;
class TimeExtent;

// One attribute and spatial query of a feature service layer or table: a
// where clause, a geometry with its relationship, the fields and ids wanted,
// order, statistics and output options; by default geometry returned,
// relationship Intersects, precision -1 (not sent), all features. Copies are
// deep: a copy owns a clone of the dynamic layer info and of the time extent.
class Query
{
public:
    Query();
    Query(const Query& other);
    Query& operator=(const Query& other);
    ~Query();

    QString text() const;
    void setText(const QString& text);
    QString where() const;
    void setWhere(const QString& where);
    Geometry geometry() const;
    void setGeometry(const Geometry& geometry);
    SpatialRelationship spatialRelationship() const;
    void setSpatialRelationship(SpatialRelationship relationship);
    // The wire literal of the relationship.
    QString spatialRelationshipString() const;
    SpatialReference outSpatialReference() const;
    void setOutSpatialReference(const SpatialReference& spatialReference);
    bool returnGeometry() const;
    void setReturnGeometry(bool returnGeometry);
    QStringList outFields() const;
    void setOutFields(const QStringList& fields);
    QList<qint64> objectIds() const;
    void setObjectIds(const QList<qint64>& ids);
    bool returnIdsOnly() const;
    void setReturnIdsOnly(bool returnIdsOnly);
    double maxAllowableOffset() const;
    void setMaxAllowableOffset(double offset);
    // The most features a reply is read into (-1: all); never sent.
    int maxFeatures() const;
    void setMaxFeatures(int count);
    bool returnZ() const;
    void setReturnZ(bool returnZ);
    bool returnM() const;
    void setReturnM(bool returnM);
    // A caller's info stays the caller's; one this query made (read from JSON
    // or cloned by a copy) is deleted with it unless given a parent.
    DynamicLayerInfo* dynamicLayerInfo() const;
    void setDynamicLayerInfo(DynamicLayerInfo* info);
    TimeExtent* timeExtent() const;
    void setTimeExtent(TimeExtent* extent);
    QList<OutStatistics> outStatistics() const;
    void setOutStatistics(const QList<OutStatistics>& statistics);
    QStringList groupByFieldsForStatistics() const;
    void setGroupByFieldsForStatistics(const QStringList& fields);
    QList<OrderByField> orderByFields() const;
    void setOrderByFields(const QList<OrderByField>& fields);
    // The order as the JSON member "orderByFields" gives it, text or list
    // (order_by_fields_from_json); an absent, null or blank member leaves the
    // order as it is. An entry that cannot be read leaves no order and sets
    // orderByFieldsError(); the member is then written back as it came.
    void setOrderByFieldsFromJson(const QVariant& member);
    // The message naming the order entry last read that cannot be read;
    // empty when the order was read or set. Tables and the query task refuse
    // a query holding one with this message, rather than run it in another
    // order.
    QString orderByFieldsError() const;
    bool returnDistinctValues() const;
    void setReturnDistinctValues(bool returnDistinctValues);
    bool returnCountOnly() const;
    void setReturnCountOnly(bool returnCountOnly);
    int geometryPrecision() const;
    void setGeometryPrecision(int precision);
    QString geodatabaseVersion() const;
    void setGeodatabaseVersion(const QString& version);

    // The REST parameters of a feature-service query, keys in ascending
    // order: the six flags "returnCountOnly", "returnDistinctValues",
    // "returnGeometry", "returnIdsOnly", "returnM", "returnZ" always, every
    // other member only when set ("geometry" as its JSON text with "inSR",
    // "geometryType" and "spatialRel"; "outStatistics" a list of objects).
    QVariantMap toParameterMap() const;
    // That map as JSON text.
    QString toJson() const;
    // Reads such JSON back. A missing scalar reads false, 0 or empty, not
    // its default; "spatialRel" counts only beside a "geometry" (an object
    // or its JSON text); "inSR" and "outSR" may be objects, numbers or texts
    // of numbers; "orderByFields" is read as setOrderByFieldsFromJson reads
    // it; the lists given replace those held.
    void setJson(const QString& json);

private:
    std::unique_ptr<Query_impl> m_impl;
};

} // namespace VexaRuntimeQt
