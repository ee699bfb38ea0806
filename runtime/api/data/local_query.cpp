#include "data/local_query.h"

#include "core/variant_to_json.h"
#include "data/Local_query_filter.h"
#include "features/OutStatistics.h"
#include "features/Query.h"

#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/values/Bound_row_value.h"
#include "map_renderer/features/Data_source.h"

#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

namespace gdb = Vexa_runtimecore::Geodatabase;

QString field_type_name(int type)
{
    switch (type) {
    case 0:
    case 5:
    case 6:
        return QStringLiteral("vexaFieldTypeDouble");
    case 1:
    case 2:
    case 3:
        return QStringLiteral("vexaFieldTypeInteger");
    case 4:
        return QStringLiteral("vexaFieldTypeGUID");
    case 7:
        return QStringLiteral("vexaFieldTypeDate");
    case 8:
        return QStringLiteral("vexaFieldTypeString");
    case 9:
        return QStringLiteral("vexaFieldTypeOID");
    case 10:
        return QStringLiteral("vexaFieldTypeGlobalID");
    case 11:
        return QStringLiteral("vexaFieldTypeBlob");
    case 12:
        return QStringLiteral("vexaFieldTypeGeometry");
    case 13:
        return QStringLiteral("vexaFieldTypeRaster");
    case 14:
        return QStringLiteral("vexaFieldTypeXML");
    default:
        return QString();
    }
}

QVariant engine_value_to_variant(gdb::Value_type type, const gdb::Bound_row_value& value)
{
    if (value.is_null())
        return QVariant();
    switch (type) {
    case gdb::Value_type::none:
        return QString::fromStdString(value.get_string());
    case gdb::Value_type::int16:
        return QVariant::fromValue<qint16>(value.get_int16());
    case gdb::Value_type::int32:
        return QVariant::fromValue<qint32>(value.get_int32());
    case gdb::Value_type::int64:
    case gdb::Value_type::object_id:
        return QVariant::fromValue<qint64>(value.get_int64());
    case gdb::Value_type::guid:
    case gdb::Value_type::global_id:
        return QString::fromStdString(Local_source::guid_to_text(value.get_guid()));
    case gdb::Value_type::float32:
    case gdb::Value_type::float64:
        return value.get_double();
    case gdb::Value_type::date:
        return QVariant::fromValue<qint64>(value.get_date().milliseconds());
    case gdb::Value_type::string:
    case gdb::Value_type::xml:
        return QString::fromStdString(value.get_string());
    default:
        return QVariant();
    }
}

QList<qint64> query_local_object_ids(Local_source& source, const Query& query)
{
    Local_query_filter local = Local_query_filter::from_query(source, query);
    local.filter.set_subfields(local.object_id_field);
    gdb::Row_cursor cursor = source.query(local.filter);
    QList<qint64> ids;
    while (cursor && cursor->next_row())
        ids.append(cursor->get_object_id());
    return ids;
}

gdb::Row_cursor query_local_cursor(Local_source& source, const Query& query)
{
    Local_query_filter local = Local_query_filter::from_query(source, query);
    return source.query(local.filter);
}

QString query_local_statistics_json(Local_source& source, const Query& query)
{
    Local_query_filter local = Local_query_filter::from_query(source, query);
    const gdb::Table_definition& definition = source.table()->definition();
    // The columns the statistics select: the group-by fields with their own
    // types, a count as an integer, every other statistic as a double.
    struct Column
    {
        std::string name;
        gdb::Value_type type;
    };
    std::vector<Column> columns;
    for (const QString& name : query.groupByFieldsForStatistics()) {
        for (const gdb::Field_definition& field : definition.fields()) {
            if (QString::fromStdString(field.name()).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                columns.push_back({ field.name(), field.type() });
        }
    }
    for (const OutStatistics& statistic : query.outStatistics()) {
        columns.push_back({ statistic.outStatisticFieldName().toStdString(),
            statistic.statisticsType() == StatisticsTypeCount ? gdb::Value_type::int64 : gdb::Value_type::float64 });
    }
    QVariantList fields;
    for (const Column& column : columns) {
        fields.append(QVariantMap { { QStringLiteral("name"), QString::fromStdString(column.name) },
            { QStringLiteral("type"), field_type_name(int(column.type)) } });
    }
    QVariantList features;
    gdb::Row_cursor cursor = source.query(local.filter);
    while (cursor && cursor->next_row()) {
        QVariantMap attributes;
        for (const Column& column : columns) {
            const QVariant value = engine_value_to_variant(column.type, cursor->bound_value(column.name));
            if (value.isValid())
                attributes.insert(QString::fromStdString(column.name), value);
        }
        features.append(QVariantMap { { QStringLiteral("attributes"), attributes } });
    }
    return variant_map_to_json(QVariantMap { { QStringLiteral("displayFieldName"), QString() },
        { QStringLiteral("fields"), fields }, { QStringLiteral("features"), features } });
}

} // namespace VexaRuntimeQt
