#pragma once

#include "geometry/SpatialReference.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace VexaRuntimeQt {

// The record of a related-records query: the source features' ids, the
// relationship to follow, and the fields, geometry options and filter of the
// related rows.
class Query_related_records_parameters_impl
{
public:
    std::shared_ptr<Query_related_records_parameters_impl> clone() const;

    // The items of a "queryRelatedRecords" request, keys in ascending order:
    // "relationshipId", "returnGeometry", "returnZ", "returnM" always, the
    // others only when set.
    QVariantMap to_rest_parameters() const;
    // The JSON text of exactly to_rest_parameters().
    QString to_json() const;
    // Reads such text back: "objectIds" replaces the ids, "outSR" is read as
    // an object, a well-known id number or its text; members the writer always
    // sends, when missing, keep their value, while the offset, the definition
    // expression and the version are always assigned.
    void from_json(const QString& json);

    QList<qint64> object_ids;
    int relationship_id = -1;
    QStringList out_fields;
    double max_allowable_offset = 0.0;
    SpatialReference out_spatial_reference;
    bool return_geometry = true;
    QString definition_expression;
    bool return_z = false;
    bool return_m = false;
    int geometry_precision = -1;
    QString geodatabase_version;
};

} // namespace VexaRuntimeQt
