#pragma once

#include "core/Object_impl.h"
#include "features/Field.h"
#include "features/RelatedRecordGroup.h"
#include "geometry/SpatialReference.h"

#include <QList>
#include <QString>

class QThread;

namespace VexaRuntimeQt {

// The data of a RelatedRecordSet.
class Related_record_set_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Related_record_set_impl(QObject* parent = nullptr);
    ~Related_record_set_impl() override;

    // Appends the reply's fields and groups to those held (a second read of
    // one reply doubles them); a non-empty "spatialReference" replaces the
    // reference, "geometryType" always the type.
    void read_json(const QString& json);
    // The records (parentless objects of the thread that read them) follow
    // the set to another thread.
    void move_records_to_thread(QThread* thread);

    QList<Field> fields;
    QList<RelatedRecordGroup> related_record_groups;
    SpatialReference spatial_reference;
    QString geometry_type;
};

} // namespace VexaRuntimeQt
