#pragma once

#include "geometry/SpatialReference.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace VexaRuntimeQt {

class Query_related_records_parameters_impl;

// What a related-records query asks for: the source features' object ids,
// the relationship (-1 until set), the related rows' fields, geometry options
// (geometry returned, no z or m, no offset, precision -1 not sent) and filter.
// Copies are independent.
class QueryRelatedRecordsParameters
{
public:
    QueryRelatedRecordsParameters();
    QueryRelatedRecordsParameters(const QueryRelatedRecordsParameters& other);
    QueryRelatedRecordsParameters& operator=(const QueryRelatedRecordsParameters& other);
    ~QueryRelatedRecordsParameters();

    QList<qint64> objectIds() const;
    void setObjectIds(const QList<qint64>& ids);
    int relationshipId() const;
    void setRelationshipId(int id);
    QStringList outFields() const;
    void setOutFields(const QStringList& fields);
    double maxAllowableOffset() const;
    void setMaxAllowableOffset(double offset);
    SpatialReference outSpatialReference() const;
    void setOutSpatialReference(const SpatialReference& spatialReference);
    bool returnGeometry() const;
    void setReturnGeometry(bool returnGeometry);
    QString definitionExpression() const;
    void setDefinitionExpression(const QString& expression);
    bool returnZ() const;
    void setReturnZ(bool returnZ);
    bool returnM() const;
    void setReturnM(bool returnM);
    int geometryPrecision() const;
    void setGeometryPrecision(int precision);
    QString geodatabaseVersion() const;
    void setGeodatabaseVersion(const QString& version);

    // The request items of "queryRelatedRecords" (keys in ascending order).
    QVariantMap toVariantMap() const;
    // That map as JSON text; fromJson reads it back equal.
    QString toJson() const;
    void fromJson(const QString& json);

private:
    std::shared_ptr<Query_related_records_parameters_impl> m_impl;
};

} // namespace VexaRuntimeQt
