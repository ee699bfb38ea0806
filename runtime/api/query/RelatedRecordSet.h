#pragma once

#include "core/Object.h"
#include "features/Field.h"
#include "features/RelatedRecordGroup.h"
#include "geometry/SpatialReference.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class Related_record_set_impl;

// The reply of a related-records query: one group per source feature with
// related records, and the schema of those records. Owns its implementation
// as its Qt child.
class RelatedRecordSet : public Object
{
    Q_OBJECT

public:
    explicit RelatedRecordSet(QObject* parent = nullptr);
    ~RelatedRecordSet() override;

    QList<Field> fields() const;
    // Copies of the groups; each copy holds clones of its records.
    QList<RelatedRecordGroup> relatedRecordGroups() const;
    SpatialReference spatialReference() const;
    // The service's geometry type literal as the reply gives it.
    QString geometryType() const;

    // Reads a "queryRelatedRecords" reply, appending its fields and groups
    // (in reply order, a group without id and records dropped) to those held.
    void setJson(const QString& json);

    // For the API's other packages.
    Related_record_set_impl* get_impl() const { return m_impl; }

private:
    Related_record_set_impl* m_impl;
};

} // namespace VexaRuntimeQt
