#pragma once

#include "core/Object_impl.h"
#include "features/OrderByFields.h"
#include "features/OutStatistics.h"
#include "geometry/Geometry.h"
#include "geometry/SpatialReference.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace VexaRuntimeQt {

class DynamicLayerInfo;
class TimeExtent;

// The record of a Query. A dynamic layer info is deleted with the record
// only when the record made it (a copy's clone, or one read from JSON) and
// no one gave it a parent; one a caller set stays the caller's. A time
// extent the record made is its Qt child.
class Query_impl : public Object_impl
{
    Q_OBJECT

public:
    Query_impl();
    ~Query_impl() override;

    // Every member copied: the dynamic layer info cloned (owned by the copy),
    // the time extent cloned as the copy's child.
    Query_impl* clone() const;

    DynamicLayerInfo* dynamic_layer_info() const;
    // Takes a caller's info, not owned.
    void set_dynamic_layer_info(DynamicLayerInfo* info);
    TimeExtent* time_extent() const;
    // Takes a caller's extent, not owned.
    void set_time_extent(TimeExtent* extent);

    QVariantMap to_parameter_map() const;
    void read_json(const QString& json);
    // The order of a JSON "orderByFields" member, text or list.
    void read_order_by_fields(const QVariant& member);
    void set_order_by_fields(const QList<OrderByField>& fields);

    QString text;
    QString where;
    Geometry geometry;
    int spatial_relationship = 4;
    SpatialReference out_spatial_reference;
    bool return_geometry = true;
    QStringList out_fields;
    QList<qint64> object_ids;
    bool return_ids_only = false;
    double max_allowable_offset = 0.0;
    int max_features = -1;
    bool return_z = false;
    bool return_m = false;
    QList<OutStatistics> out_statistics;
    QStringList group_by_fields_for_statistics;
    QList<OrderByField> order_by_fields;
    // An "orderByFields" member with an entry that cannot be read, kept as it
    // came so that it is written back unchanged, with the message naming the
    // entry; a query holding one is refused rather than run in another order.
    QVariant unread_order_by_fields;
    QString order_by_fields_error;
    bool return_distinct_values = false;
    bool return_count_only = false;
    int geometry_precision = -1;
    QString geodatabase_version;

private:
    // Drops the held info, deleting it when this record owns it.
    void release_dynamic_layer_info();
    void adopt_dynamic_layer_info(DynamicLayerInfo* info);
    // Drops the held extent, deleting it when it is this record's child.
    void release_time_extent();

    QPointer<DynamicLayerInfo> dynamic_layer_info_;
    bool owns_dynamic_layer_info_ = false;
    QPointer<TimeExtent> time_extent_;
};

} // namespace VexaRuntimeQt
