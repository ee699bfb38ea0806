/*
 * Holds the data of a query and converts it to REST parameters and back. to_parameter_map() writes
 * the members that are set, and read_json() takes the same keys from JSON text. The layer info and
 * the time extent may belong to the caller or to this object: a flag records it for the layer
 * info, the parent for the time extent, and the release methods delete only what is owned. An
 * order that could not be read is kept as its raw member beside an error, and takes precedence
 * when writing.
 */
#include "features/Query_impl.h"

#include "core/TimeExtent.h"
#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "features/DynamicLayerInfo.h"
#include "features/SpatialRelationship.h"
#include "features/feature_json_values.h"
#include "geometry/geometry_json.h"
#include "geometry/geometry_type_names.h"
#include "map/service_json_members.h"
#include "vocabulary/latin1_literal.h"

#include <QDateTime>
#include <QVector>

namespace VexaRuntimeQt {

namespace {

// The writer and the reader share these keys, so a changed spelling stays consistent between them.
// The geometry type is only written; the reader takes the type from the geometry itself.
constexpr QLatin1String query_layer_key { "layer"_latin1 };
constexpr QLatin1String query_text_key { "text"_latin1 };
constexpr QLatin1String query_where_key { "where"_latin1 };
constexpr QLatin1String query_geometry_key { "geometry"_latin1 };
constexpr QLatin1String query_in_sr_key { "inSR"_latin1 };
constexpr QLatin1String query_geometry_type_key { "geometryType"_latin1 };
constexpr QLatin1String query_spatial_rel_key { "spatialRel"_latin1 };
constexpr QLatin1String query_out_sr_key { "outSR"_latin1 };
constexpr QLatin1String query_max_allowable_offset_key { "maxAllowableOffset"_latin1 };
constexpr QLatin1String query_return_geometry_key { "returnGeometry"_latin1 };
constexpr QLatin1String query_return_ids_only_key { "returnIdsOnly"_latin1 };
constexpr QLatin1String query_out_fields_key { "outFields"_latin1 };
constexpr QLatin1String query_object_ids_key { "objectIds"_latin1 };
constexpr QLatin1String query_time_key { "time"_latin1 };
constexpr QLatin1String query_return_z_key { "returnZ"_latin1 };
constexpr QLatin1String query_return_m_key { "returnM"_latin1 };
constexpr QLatin1String query_order_by_fields_key { "orderByFields"_latin1 };
constexpr QLatin1String query_group_by_key { "groupByFieldsForStatistics"_latin1 };
constexpr QLatin1String query_out_statistics_key { "outStatistics"_latin1 };
constexpr QLatin1String query_return_distinct_values_key { "returnDistinctValues"_latin1 };
constexpr QLatin1String query_return_count_only_key { "returnCountOnly"_latin1 };
constexpr QLatin1String query_geometry_precision_key { "geometryPrecision"_latin1 };
constexpr QLatin1String query_gdb_version_key { "gdbVersion"_latin1 };

// Joins the entries with commas and skips those without a field name: of three entries with the
// second unnamed, two parts and one comma remain. If no entry has a name the text is empty, and
// the caller then leaves the key out.
QString query_order_by_text(const QList<OrderByField>& fields)
{
    QStringList parts;
    for (const OrderByField& field : fields) {
        if (!field.first.isEmpty())
            parts.append(field.first + QLatin1Char(' ') + order_by_fields_to_text(field.second));
    }
    return parts.join(QLatin1Char(','));
}

// The milliseconds of one part of a "time" text, or nothing when the part is
// not a whole number.
bool query_time_part(const QStringRef& part, qint64& msecs)
{
    bool ok = false;
    // Surrounding blanks are accepted, so " 1000 " reads as 1000; an empty part, "null" or a
    // number beyond 64 bits fails.
    msecs = part.trimmed().toLongLong(&ok, 10);
    return ok;
}

// The truncated number, or 0 where it does not fit an int.
int query_truncated_int(double value)
{
    // For example 2.9 gives 2, while 3000000000 exceeds an int and gives 0.
    return bounded_int32(value, Fraction::truncate).value_or(0);
}

} // namespace

Query_impl::Query_impl() = default;

Query_impl::~Query_impl()
{
    // Only the layer info needs releasing by hand. An owned time extent is a child of this object,
    // and Qt deletes it with its parent.
    release_dynamic_layer_info();
}

DynamicLayerInfo* Query_impl::dynamic_layer_info() const
{
    return dynamic_layer_info_.data();
}

TimeExtent* Query_impl::time_extent() const
{
    return time_extent_.data();
}

// Returns a new object that the caller must delete. Fields are copied one by one, so a field added
// to the class must be added here too, or copies will silently hold its default.
Query_impl* Query_impl::clone() const
{
    auto* copy = new Query_impl();
    copy->text = text;
    copy->where = where;
    copy->geometry = geometry;
    copy->spatial_relationship = spatial_relationship;
    copy->out_spatial_reference = out_spatial_reference;
    copy->return_geometry = return_geometry;
    copy->out_fields = out_fields;
    copy->object_ids = object_ids;
    copy->return_ids_only = return_ids_only;
    copy->max_allowable_offset = max_allowable_offset;
    copy->max_features = max_features;
    copy->return_z = return_z;
    copy->return_m = return_m;
    copy->out_statistics = out_statistics;
    copy->group_by_fields_for_statistics = group_by_fields_for_statistics;
    copy->order_by_fields = order_by_fields;
    // The raw member and its error travel with the order, so a copy reports the same error and
    // writes the same member.
    copy->unread_order_by_fields = unread_order_by_fields;
    copy->order_by_fields_error = order_by_fields_error;
    copy->return_distinct_values = return_distinct_values;
    copy->return_count_only = return_count_only;
    copy->geometry_precision = geometry_precision;
    copy->geodatabase_version = geodatabase_version;
    // The clone has no parent, so it must be adopted to be deleted later. The copy owns its clone
    // even where this object merely borrows the caller's info.
    if (dynamic_layer_info_)
        copy->adopt_dynamic_layer_info(static_cast<DynamicLayerInfo*>(dynamic_layer_info_->clone(nullptr)));
    // Passing the copy as parent is what marks the extent as owned by it.
    if (time_extent_)
        copy->time_extent_ = time_extent_->clone(copy);
    return copy;
}

void Query_impl::set_dynamic_layer_info(DynamicLayerInfo* info)
{
    // Setting the info already held must change nothing: releasing it first could delete it, and
    // the deleted pointer would then be stored.
    if (info == dynamic_layer_info_.data())
        return;
    release_dynamic_layer_info();
    // The release has cleared the ownership flag, so the new info counts as the caller's.
    dynamic_layer_info_ = info;
}

// Takes ownership, unlike set_dynamic_layer_info(). The info must not be the one already held,
// because that one is released first.
void Query_impl::adopt_dynamic_layer_info(DynamicLayerInfo* info)
{
    release_dynamic_layer_info();
    dynamic_layer_info_ = info;
    // Set after the release, which clears the flag; null is never marked as owned.
    owns_dynamic_layer_info_ = info != nullptr;
}

void Query_impl::release_dynamic_layer_info()
{
    // Info that was given a parent in the meantime is left to that parent, as deleting it here
    // would take it from its new owner.
    if (owns_dynamic_layer_info_ && dynamic_layer_info_ && !dynamic_layer_info_->parent())
        delete dynamic_layer_info_.data();
    dynamic_layer_info_ = nullptr;
    owns_dynamic_layer_info_ = false;
}

void Query_impl::set_time_extent(TimeExtent* extent)
{
    // Guards calls such as setting the extent just fetched from this query, which would otherwise
    // be deleted and then stored.
    if (extent == time_extent_.data())
        return;
    release_time_extent();
    time_extent_ = extent;
}

void Query_impl::release_time_extent()
{
    // The parent decides ownership: an extent made here has this object as parent, and one that
    // was moved to another parent is left alone.
    if (time_extent_ && time_extent_->parent() == this)
        delete time_extent_.data();
    time_extent_ = nullptr;
}

QVariantMap Query_impl::to_parameter_map() const
{
    QVariantMap map;
    if (dynamic_layer_info_) {
        // Parsed back into a map so that the layer appears as a nested object, not as a quoted
        // string.
        QVariantMap layer;
        json_to_variant_map(layer, dynamic_layer_info_->toJson());
        map.insert(query_layer_key, layer);
    }
    if (!text.isEmpty())
        map.insert(query_text_key, text);
    if (!where.isEmpty())
        map.insert(query_where_key, where);
    // The reference, type and relationship describe the geometry, so they are written only with
    // it.
    if (!geometry.isEmpty()) {
        map.insert(query_geometry_key, geometry_to_json(geometry));
        const SpatialReference in_sr = geometry.spatialReference();
        if (!in_sr.isEmpty())
            map.insert(query_in_sr_key, QString::number(in_sr.wkid()));
        map.insert(query_geometry_type_key, geometry_type_to_string(geometry.geometryType()));
        map.insert(query_spatial_rel_key, spatialRelationshipToString(spatial_relationship));
    }
    if (!out_spatial_reference.isEmpty())
        map.insert(query_out_sr_key, QString::number(out_spatial_reference.wkid()));
    // Zero and negative offsets are left out, as is NaN, for which the comparison is false.
    if (max_allowable_offset > 0.0)
        map.insert(query_max_allowable_offset_key, max_allowable_offset);
    map.insert(query_return_geometry_key, return_geometry);
    map.insert(query_return_ids_only_key, return_ids_only);
    if (!out_fields.isEmpty())
        map.insert(query_out_fields_key, out_fields.join(QLatin1Char(',')));
    if (!object_ids.isEmpty())
        map.insert(query_object_ids_key, ids_text(object_ids));
    if (time_extent_)
        map.insert(query_time_key, time_extent_->toString());
    map.insert(query_return_z_key, return_z);
    map.insert(query_return_m_key, return_m);
    // The raw member comes first because the parsed order is empty after a failed read; writing
    // that instead would lose the order that was asked for.
    if (unread_order_by_fields.isValid()) {
        map.insert(query_order_by_fields_key, unread_order_by_fields);
    } else {
        // The text is tested, not the list: a list of unnamed fields is not empty but yields no
        // text.
        const QString order_by = query_order_by_text(order_by_fields);
        if (!order_by.isEmpty())
            map.insert(query_order_by_fields_key, order_by);
    }
    if (!group_by_fields_for_statistics.isEmpty())
        map.insert(query_group_by_key, group_by_fields_for_statistics.join(QLatin1Char(',')));
    if (!out_statistics.isEmpty()) {
        QVariantList statistics;
        for (const OutStatistics& statistic : out_statistics) {
            QVariantMap object;
            json_to_variant_map(object, statistic.toJson());
            statistics.append(object);
        }
        map.insert(query_out_statistics_key, statistics);
    }
    map.insert(query_return_distinct_values_key, return_distinct_values);
    map.insert(query_return_count_only_key, return_count_only);
    if (geometry_precision != -1)
        map.insert(query_geometry_precision_key, geometry_precision);
    if (!geodatabase_version.isEmpty())
        map.insert(query_gdb_version_key, geodatabase_version);
    return map;
}

void Query_impl::read_order_by_fields(const QVariant& member)
{
    // No order given (absent, null or a blank text): the order stays.
    if (!member.isValid() || member.userType() == QMetaType::Nullptr
        || (member.userType() == QMetaType::QString && member.toString().trimmed().isEmpty()))
        return;
    Order_by_fields_reading reading = order_by_fields_from_json(member);
    order_by_fields = reading.fields;
    order_by_fields_error = reading.error;
    // Kept only on failure. A successful read clears it, so that an older unreadable member cannot
    // hide the new order when writing.
    unread_order_by_fields = reading.error.isEmpty() ? QVariant() : member;
}

void Query_impl::set_order_by_fields(const QList<OrderByField>& fields)
{
    order_by_fields = fields;
    // to_parameter_map() looks at this member first; left in place, it would override the order
    // just set.
    unread_order_by_fields = QVariant();
    order_by_fields_error.clear();
}

void Query_impl::read_json(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);

    const QString layer = member_object_json(map, query_layer_key);
    // Without a layer in the text, the info already held stays.
    if (!layer.isEmpty()) {
        auto* info = new DynamicLayerInfo(nullptr);
        info->fromJson(layer);
        adopt_dynamic_layer_info(info);
    }

    // These two are assigned even when absent, which clears them, whereas the lists further down
    // keep their contents when their member is missing.
    text = map.value(query_text_key).toString();
    where = map.value(query_where_key).toString();

    // The writer sends the geometry as its JSON text and its reference apart
    // as "inSR": both forms are read, so written JSON reads back equal.
    const QVariant geometry_member = map.value(query_geometry_key);
    // Accepts a non-empty object, or a text whose first character after blanks is an opening
    // brace. With anything else both the geometry and the relationship stay as they are.
    const bool has_geometry = (geometry_member.userType() == QMetaType::QVariantMap
                                  && !geometry_member.toMap().isEmpty())
        || (geometry_member.userType() == QMetaType::QString
            && geometry_member.toString().trimmed().startsWith(QLatin1Char('{')));
    if (has_geometry) {
        geometry = geometry_from_member(geometry_member);
        // A reference inside the geometry wins; "inSR" only fills the gap when there is none.
        if (!geometry.isEmpty() && geometry.spatialReference().isEmpty()) {
            const SpatialReference in_sr = spatial_reference_from_member(map.value(query_in_sr_key));
            if (!in_sr.isEmpty())
                geometry.setSpatialReference(in_sr);
        }
        spatial_relationship = spatialRelationshipFromString(map.value(query_spatial_rel_key).toString());
    }

    const SpatialReference out_sr = spatial_reference_from_member(map.value(query_out_sr_key));
    if (!out_sr.isEmpty())
        out_spatial_reference = out_sr;
    max_allowable_offset = member_double(map, query_max_allowable_offset_key);
    // An absent flag reads false, so JSON without "returnGeometry" turns geometry off although a
    // new query has it on.
    return_geometry = json_flag(map.value(query_return_geometry_key));
    return_ids_only = json_flag(map.value(query_return_ids_only_key));

    const QString fields = map.value(query_out_fields_key).toString();
    // Names are not trimmed: "NAME,AGE" gives two clean names, but "NAME, AGE" gives a second one
    // with a leading blank.
    if (!fields.isEmpty())
        out_fields = fields.split(QLatin1Char(','));
    // Replaced, not appended: reading the same text twice gives the same ids.
    const QString ids = map.value(query_object_ids_key).toString();
    if (!ids.isEmpty())
        object_ids = ids_from_text(ids);

    const QString time = map.value(query_time_key).toString();
    if (!time.isEmpty()) {
        const QVector<QStringRef> parts = time.splitRef(QLatin1Char(','));
        qint64 start = 0;
        qint64 end = 0;
        // A part that is no number names no instant: the extent stays.
        if (query_time_part(parts.at(0), start) && (parts.size() == 1 || query_time_part(parts.at(1), end))) {
            // Done only after the parts have been read, so an unreadable text does not cost the
            // query its extent. "1000" gives the instant one second after the epoch, "1000,2000"
            // the span up to two seconds after it, and "1000," changes nothing.
            release_time_extent();
            if (parts.size() == 1)
                time_extent_ = new TimeExtent(QDateTime::fromMSecsSinceEpoch(start, Qt::UTC), this);
            else
                time_extent_ = new TimeExtent(QDateTime::fromMSecsSinceEpoch(start, Qt::UTC),
                    QDateTime::fromMSecsSinceEpoch(end, Qt::UTC), this);
        }
    }

    return_z = json_flag(map.value(query_return_z_key));
    return_m = json_flag(map.value(query_return_m_key));

    // The lists below are replaced as the ids are: a second read of the same
    // text must not double them.
    read_order_by_fields(map.value(query_order_by_fields_key));
    const QString group_by = map.value(query_group_by_key).toString();
    if (!group_by.isEmpty())
        group_by_fields_for_statistics = group_by.split(QLatin1Char(','));
    const QVariant statistics_member = map.value(query_out_statistics_key);
    // An empty list clears the statistics; a missing member, or one that is no list, leaves them.
    if (statistics_member.userType() == QMetaType::QVariantList) {
        out_statistics.clear();
        for (const QVariant& element : statistics_member.toList()) {
            OutStatistics statistic;
            // The element is already parsed, but fromJson() takes text, so it is turned back into
            // JSON first.
            statistic.fromJson(variant_to_json(element));
            if (!statistic.isEmpty())
                out_statistics.append(statistic);
        }
    }

    return_distinct_values = json_flag(map.value(query_return_distinct_values_key));
    return_count_only = json_flag(map.value(query_return_count_only_key));
    // A missing member gives 0, not -1, so the precision is then written as 0 by
    // to_parameter_map().
    geometry_precision = query_truncated_int(member_double(map, query_geometry_precision_key));
    geodatabase_version = map.value(query_gdb_version_key).toString();
}

} // namespace VexaRuntimeQt
