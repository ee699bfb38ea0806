/*
 * Runs feature queries against a local table and converts values between the engine and Qt. A
 * query becomes a Local_query_filter, the source runs it, and the caller gets ids, an open cursor
 * or a JSON feature set. Cursor and statistics queries first go through over_selected_rows, which
 * may run an id query of its own to replace a spatial relation with a list of ids. The statistics
 * also need a type for each result column, since the values are read from the cursor by type.
 */
#include "data/local_query.h"

#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "data/Local_query_filter.h"
#include "features/OutStatistics.h"
#include "features/Query.h"
#include "geometry/Geometry.h"

#include "common/errors/Exception.h"
#include "common/text/Date_time.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/values/Bound_row_value.h"
#include "map_renderer/features/Data_source.h"

#include <QDateTime>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

namespace gdb = Vexa_runtimecore::Geodatabase;

// Takes the numeric value of a Value_type, as query_local_statistics_json casts it, so the cases
// must stay in step with that enum's numbers. Several numbers share a name: 1, 2 and 3 all answer
// the integer name. A number outside 0 to 14 gives a null string.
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

// Guids come out as text and dates as a qint64 of milliseconds, not as a QDateTime. A null value
// and a type without a case both give an invalid QVariant, which query_local_statistics_json
// leaves out of its attributes.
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

// Two results must be told apart: a null QVariant gives a default Row_value inside the optional,
// while nullopt means that the value cannot be stored in a field of this type.
std::optional<gdb::Row_value> variant_to_engine_value(gdb::Value_type type, const QVariant& value)
{
    if (value.isNull())
        return gdb::Row_value();
    bool ok = false;
    switch (type) {
    case gdb::Value_type::int16: {
        const std::optional<int> number = bounded_int32(value);
        // Checked before the cast, which would wrap: 40000 is refused here instead of being stored
        // as -25536.
        if (!number || *number < -32768 || *number > 32767)
            return std::nullopt;
        return gdb::Row_value(std::int16_t(*number));
    }
    case gdb::Value_type::int32: {
        const std::optional<int> number = bounded_int32(value);
        return number ? std::optional<gdb::Row_value>(gdb::Row_value(std::int32_t(*number))) : std::nullopt;
    }
    case gdb::Value_type::int64:
    case gdb::Value_type::object_id: {
        const std::optional<qint64> number = bounded_int64(value);
        return number ? std::optional<gdb::Row_value>(gdb::Row_value(std::int64_t(*number))) : std::nullopt;
    }
    case gdb::Value_type::guid:
    case gdb::Value_type::global_id: {
        QUuid uuid;
        if (value.userType() == QMetaType::QUuid)
            uuid = value.toUuid();
        else if (value.userType() == QMetaType::QString)
            uuid = QUuid(value.toString());
        else
            return std::nullopt;
        // QUuid turns text it cannot parse into the null id, so a null id made from text counts as
        // a failed conversion.
        if (uuid.isNull() && value.userType() == QMetaType::QString)
            return std::nullopt;
        // The RFC 4122 form is 16 bytes, most significant first; Guid must have room for all of
        // them.
        const QByteArray bytes = uuid.toRfc4122();
        gdb::Guid guid {};
        std::copy(bytes.begin(), bytes.end(), guid.begin());
        return gdb::Row_value(guid);
    }
    case gdb::Value_type::float32: {
        const double number = value.toDouble(&ok);
        return ok ? std::optional<gdb::Row_value>(gdb::Row_value(float(number))) : std::nullopt;
    }
    case gdb::Value_type::float64: {
        const double number = value.toDouble(&ok);
        return ok ? std::optional<gdb::Row_value>(gdb::Row_value(number)) : std::nullopt;
    }
    case gdb::Value_type::date: {
        // Tried first, so that a QDateTime, or text that reads as one, is stored as its UTC
        // milliseconds: one second after the start of 1970 in UTC gives 1000. Anything else must
        // be an integer, taken as milliseconds already.
        if (value.canConvert<QDateTime>() && value.toDateTime().isValid())
            return gdb::Row_value(Vexa_runtimecore::Common::Date_time(value.toDateTime().toMSecsSinceEpoch()));
        const std::optional<qint64> milliseconds = bounded_int64(value);
        return milliseconds
            ? std::optional<gdb::Row_value>(gdb::Row_value(Vexa_runtimecore::Common::Date_time(*milliseconds)))
            : std::nullopt;
    }
    case gdb::Value_type::string:
    case gdb::Value_type::xml:
        if (!value.canConvert<QString>())
            return std::nullopt;
        return gdb::Row_value(value.toString().toStdString());
    default:
        return std::nullopt;
    }
}

namespace {

// The query over the ids of the rows its spatial relation picks, without
// the geometry: an aggregate, a group or a distinct list selects no shape
// to test the relation on, so the rows are picked first (their where
// clause and id list included) and the rest runs over them.
Query over_selected_rows(Local_source& source, const Query& query)
{
    if (!selects_by_geometry(query))
        return query;
    // For a where clause "A > 5" and a polygon that together pick rows 3 and 8, the result has the
    // ids 3 and 8, no geometry and no where clause. The clause can go because the selection has
    // already applied it; grouping and statistics stay in the copy.
    Query selection;
    selection.setWhere(query.where());
    selection.setObjectIds(query.objectIds());
    selection.setGeometry(query.geometry());
    selection.setSpatialRelationship(query.spatialRelationship());
    const QList<qint64> ids = query_local_object_ids(source, selection);
    Query over(query);
    over.setGeometry(Geometry());
    over.setObjectIds(ids);
    // No id list means every row: no picked row means none.
    over.setWhere(ids.isEmpty() ? QStringLiteral("0") : QString());
    return over;
}

std::optional<gdb::Value_type> field_type_of(const gdb::Table_definition& definition, const QString& name)
{
    for (const gdb::Field_definition& field : definition.fields()) {
        // Names match without regard to case or outer spaces, so " Pop " finds the field "POP".
        if (QString::fromStdString(field.name()).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return field.type();
    }
    return std::nullopt;
}

// What a statistic answers: a count an integer, a least or greatest value
// one of its field's own, every other a double.
gdb::Value_type statistic_type(const gdb::Table_definition& definition, const OutStatistics& statistic)
{
    switch (statistic.statisticsType()) {
    case StatisticsTypeCount:
        return gdb::Value_type::int64;
    case StatisticsTypeMin:
    case StatisticsTypeMax:
        // A name that matches no field of the table falls back to a double.
        return field_type_of(definition, statistic.onStatisticField()).value_or(gdb::Value_type::float64);
    default:
        return gdb::Value_type::float64;
    }
}

} // namespace

QList<qint64> query_local_object_ids(Local_source& source, const Query& query)
{
    Local_query_filter local = Local_query_filter::from_query(source, query);
    // Only the id column is read, as nothing else of the row is used.
    local.filter.set_subfields(local.object_id_field);
    gdb::Row_cursor cursor = source.query(local.filter);
    QList<qint64> ids;
    // The limit is tested before next_row(), so a limit of 2 stops after the second id without
    // fetching a third row. A limit of 0 means none, and a null cursor gives an empty list.
    while ((local.row_limit == 0 || ids.size() < local.row_limit) && cursor && cursor->next_row())
        ids.append(cursor->get_object_id());
    return ids;
}

gdb::Row_cursor query_local_cursor(Local_source& source, const Query& query)
{
    // Any id selection has finished before this cursor is opened.
    Local_query_filter local = Local_query_filter::from_query(source, over_selected_rows(source, query));
    return source.query(local.filter);
}

QString query_local_statistics_json(Local_source& source, const Query& asked)
{
    const Query query = over_selected_rows(source, asked);
    Local_query_filter local = Local_query_filter::from_query(source, query);
    const gdb::Table_definition& definition = source.table()->definition();
    // The columns the statistics select: the group-by fields and the
    // statistics with their types.
    struct Column
    {
        std::string name;
        gdb::Value_type type;
    };
    std::vector<Column> columns;
    for (const QString& name : query.groupByFieldsForStatistics()) {
        for (const gdb::Field_definition& field : definition.fields()) {
            // The column takes the table's own spelling of the name, which is then used both to
            // read the cursor and as the key in the JSON. A group-by name that matches no field
            // adds no column.
            if (QString::fromStdString(field.name()).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                columns.push_back({ field.name(), field.type() });
        }
    }
    // Statistics are read under their output names, so these must be the names the filter gives
    // its result columns.
    for (const OutStatistics& statistic : query.outStatistics())
        columns.push_back({ statistic.outStatisticFieldName().toStdString(), statistic_type(definition, statistic) });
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
            // A null leaves its key out: a group with a count of 4 and a null maximum has only the
            // count among its attributes.
            if (value.isValid())
                attributes.insert(QString::fromStdString(column.name), value);
        }
        features.append(QVariantMap { { QStringLiteral("attributes"), attributes } });
    }
    return variant_map_to_json(QVariantMap { { QStringLiteral("displayFieldName"), QString() },
        { QStringLiteral("fields"), fields }, { QStringLiteral("features"), features } });
}

// Must be given a non-null exception pointer, as rethrow_exception requires one. An engine
// exception without a message is described by its code, and whatever still leaves the text empty,
// such as a thrown type not derived from either handler's, gets the general text, so the answer is
// never empty.
QString local_failure_text(std::exception_ptr failure)
{
    QString text;
    try {
        std::rethrow_exception(failure);
    } catch (const Vexa_runtimecore::Common::Exception& error) {
        text = QString::fromStdString(error.message());
        if (text.isEmpty())
            text = QStringLiteral("The geodatabase failed with code %1").arg(error.code());
    } catch (const std::exception& error) {
        text = QString::fromUtf8(error.what());
    } catch (...) { }
    return text.isEmpty() ? QStringLiteral("Unknown query error") : text;
}

} // namespace VexaRuntimeQt
