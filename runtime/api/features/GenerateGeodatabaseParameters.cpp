/*
 * Collects the choices for a geodatabase generation request and turns them into the form a service
 * is sent. The form is built in layers: selection() gives what to copy, form_without_time() adds
 * how to deliver it, and toRestParameters() adds the client time. The hash uses the first layer
 * and the identifying text the second, so neither changes with the clock. All state sits in one
 * record, which copies duplicate and move assignment swaps.
 */
#include "features/GenerateGeodatabaseParameters.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "features/layer_query_form.h"
#include "geometry/geometry_json.h"
#include "geometry/geometry_type_names.h"
#include "vocabulary/latin1_literal.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String replica_name_key { "replicaName"_latin1 };
constexpr QLatin1String replica_options_key { "replicaOptions"_latin1 };
constexpr QLatin1String layers_key { "layers"_latin1 };
constexpr QLatin1String layer_queries_key { "layerQueries"_latin1 };
constexpr QLatin1String geometry_key { "geometry"_latin1 };
constexpr QLatin1String geometry_type_key { "geometryType"_latin1 };
constexpr QLatin1String in_sr_key { "inSR"_latin1 };
constexpr QLatin1String replica_sr_key { "replicaSR"_latin1 };
constexpr QLatin1String return_attachments_key { "returnAttachments"_latin1 };
constexpr QLatin1String sync_model_key { "syncModel"_latin1 };
constexpr QLatin1String async_key { "async"_latin1 };
constexpr QLatin1String transport_type_key { "transportType"_latin1 };
constexpr QLatin1String data_format_key { "dataFormat"_latin1 };
constexpr QLatin1String client_time_key { "clientTime"_latin1 };

constexpr QLatin1String sqlite_format { "sqlite"_latin1 };
constexpr QLatin1String json_format { "json"_latin1 };

// The form carries flags as the words "true" and "false", not as JSON booleans.
QString bool_text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

struct GenerateGeodatabaseParameters::Record
{
    QList<int> layer_ids;
    QList<LayerQuery> layer_queries;
    Geometry extent;
    SpatialReference out_spatial_reference;
    bool return_attachments = false;
    SyncModel sync_model = SyncModelGeodatabase;
    // Tells a chosen model from the default, so that "syncModel" is written only after it was set
    // or read.
    bool sync_model_set = false;
    QString replica_name;
    QString replica_options;
    bool has_replica_options = false;
    QString data_format = sqlite_format;

    // The items that say which data the job copies, in the form's shape.
    QVariantMap selection() const
    {
        QVariantMap form;
        if (!replica_name.isEmpty())
            form.insert(replica_name_key, replica_name);
        // With replica options, the form holds only these and the name; layers, queries, extent
        // and the rest are left out even when set.
        if (has_replica_options) {
            form.insert(replica_options_key, replica_options);
            return form;
        }
        if (!layer_ids.isEmpty()) {
            // Sent as one comma-separated text: ids 0, 2 and 5 become "0,2,5".
            QStringList ids;
            for (int id : layer_ids)
                ids << QString::number(id);
            form.insert(layers_key, ids.join(QLatin1Char(',')));
        }
        if (!layer_queries.isEmpty()) {
            // A later query of the same layer replaces the earlier one.
            QVariantMap queries;
            // Keyed by the layer id as text, so the map orders the keys as text, with "10" before
            // "2".
            for (const LayerQuery& query : layer_queries)
                queries.insert(QString::number(query.layerId()), layer_query_form(query));
            form.insert(layer_queries_key, queries);
        }
        if (!extent.isEmpty()) {
            // Parsed into a map so that the geometry nests as an object and not as quoted text.
            QVariantMap geometry;
            json_to_variant_map(geometry, geometry_to_json(extent));
            form.insert(geometry_key, geometry);
            form.insert(geometry_type_key, geometry_type_to_string(extent.geometryType()));
        }
        // Tested apart from the extent's own emptiness, so "inSR" can be present without
        // "geometry". Only the numeric wkid is sent, here and for "replicaSR".
        if (!extent.spatialReference().isEmpty())
            form.insert(in_sr_key, extent.spatialReference().wkid());
        if (!out_spatial_reference.isEmpty())
            form.insert(replica_sr_key, out_spatial_reference.wkid());
        form.insert(return_attachments_key, bool_text(return_attachments));
        if (sync_model_set)
            form.insert(sync_model_key, syncModelToString(sync_model));
        return form;
    }

    QVariantMap form_without_time() const
    {
        QVariantMap form = selection();
        // A request with replica options runs synchronously, any other one asynchronously.
        form.insert(async_key, has_replica_options ? QStringLiteral("false") : QStringLiteral("true"));
        form.insert(transport_type_key, QStringLiteral("vexaTransportTypeUrl"));
        form.insert(data_format_key, data_format);
        return form;
    }
};

GenerateGeodatabaseParameters::GenerateGeodatabaseParameters()
    : m_record(std::make_unique<Record>())
{ }

// Duplicates the whole record, so later changes to either object do not reach the other.
GenerateGeodatabaseParameters::GenerateGeodatabaseParameters(const GenerateGeodatabaseParameters& other)
    : m_record(std::make_unique<Record>(*other.m_record))
{ }

GenerateGeodatabaseParameters& GenerateGeodatabaseParameters::operator=(const GenerateGeodatabaseParameters& other)
{
    if (this != &other)
        *m_record = *other.m_record;
    return *this;
}

GenerateGeodatabaseParameters& GenerateGeodatabaseParameters::operator=(GenerateGeodatabaseParameters&& other) noexcept
{
    // The swap hands this object's former record to the other one, so neither is left with a null
    // record, which every method here would dereference.
    std::swap(m_record, other.m_record);
    return *this;
}

GenerateGeodatabaseParameters::~GenerateGeodatabaseParameters() = default;

QList<int> GenerateGeodatabaseParameters::layerIds() const
{
    return m_record->layer_ids;
}

void GenerateGeodatabaseParameters::setLayerIds(const QList<int>& ids)
{
    m_record->layer_ids = ids;
}

QList<LayerQuery> GenerateGeodatabaseParameters::layerQueries() const
{
    return m_record->layer_queries;
}

void GenerateGeodatabaseParameters::setLayerQueries(const QList<LayerQuery>& queries)
{
    m_record->layer_queries = queries;
}

Geometry GenerateGeodatabaseParameters::extent() const
{
    return m_record->extent;
}

void GenerateGeodatabaseParameters::setExtent(const Geometry& extent)
{
    m_record->extent = extent;
}

SpatialReference GenerateGeodatabaseParameters::outSpatialReference() const
{
    return m_record->out_spatial_reference;
}

void GenerateGeodatabaseParameters::setOutSpatialReference(const SpatialReference& spatialReference)
{
    m_record->out_spatial_reference = spatialReference;
}

bool GenerateGeodatabaseParameters::returnAttachments() const
{
    return m_record->return_attachments;
}

void GenerateGeodatabaseParameters::setReturnAttachments(bool value)
{
    m_record->return_attachments = value;
}

SyncModel GenerateGeodatabaseParameters::syncModel() const
{
    return m_record->sync_model;
}

// Setting the default model still counts as a choice and makes the key appear in the form.
void GenerateGeodatabaseParameters::setSyncModel(SyncModel model)
{
    m_record->sync_model = model;
    m_record->sync_model_set = true;
}

QString GenerateGeodatabaseParameters::replicaName() const
{
    return m_record->replica_name;
}

void GenerateGeodatabaseParameters::setReplicaName(const QString& name)
{
    m_record->replica_name = name;
}

QString GenerateGeodatabaseParameters::dataFormat() const
{
    return m_record->data_format;
}

void GenerateGeodatabaseParameters::setDataFormat(const QString& format)
{
    // Any other text is ignored without notice and the current format stays. The comparison is
    // case-sensitive, so "JSON" changes nothing.
    if (format == sqlite_format || format == json_format)
        m_record->data_format = format;
}

void GenerateGeodatabaseParameters::setRegisterExistingData(const QString& json)
{
    m_record->has_replica_options = true;
    // The argument is spliced in as it stands, so it has to be a complete JSON value: [1] gives
    // {"registerExistingData":[1]}.
    m_record->replica_options = QStringLiteral("{\"registerExistingData\":") + json + QLatin1Char('}');
}

void GenerateGeodatabaseParameters::fromJson(const QString& json)
{
    QVariantMap form;
    json_to_variant_map(form, json);
    Record& record = *m_record;
    record.replica_name = form.value(replica_name_key).toString();
    record.replica_options = form.value(replica_options_key).toString();
    if (!record.replica_options.isEmpty())
        record.has_replica_options = true;

    record.layer_ids.clear();
    for (const QVariant& id : form.value(layers_key).toList())
        record.layer_ids.append(variant_to_int32(id));

    record.layer_queries.clear();
    for (const QVariant& element : form.value(layer_queries_key).toList()) {
        // Elements that are not objects, and empty objects, add no query.
        if (element.type() != QVariant::Map || element.toMap().isEmpty())
            continue;
        LayerQuery query;
        query.fromJson(variant_map_to_json(element.toMap()));
        record.layer_queries.append(query);
    }

    const QVariant geometry = form.value(geometry_key);
    // Without a non-empty geometry object the current extent is kept; the output spatial reference
    // below is kept in the same way when its key is missing.
    if (geometry.type() == QVariant::Map && !geometry.toMap().isEmpty())
        record.extent = geometry_from_json(variant_map_to_json(geometry.toMap()));

    if (form.contains(replica_sr_key))
        record.out_spatial_reference = SpatialReference(variant_to_int32(form.value(replica_sr_key)));

    // Unlike the extent, this falls back to false when the key is missing. toBool() also reads the
    // words that bool_text writes: the text "false" gives false.
    record.return_attachments = false;
    if (form.contains(return_attachments_key))
        record.return_attachments = form.value(return_attachments_key).toBool();

    // Without the key only the flag is cleared. syncModel() still returns the earlier model, but
    // the form no longer carries it.
    record.sync_model_set = false;
    if (form.contains(sync_model_key)) {
        record.sync_model = syncModelFromString(form.value(sync_model_key).toString());
        record.sync_model_set = true;
    }
}

QVariantMap GenerateGeodatabaseParameters::toRestParameters() const
{
    QVariantMap form = m_record->form_without_time();
    // Only the sqlite format carries the client's time, in milliseconds since the epoch. Two calls
    // with equal parameters can therefore differ, and so can two results of toJson().
    if (m_record->data_format == sqlite_format)
        form.insert(client_time_key, QString::number(QDateTime::currentMSecsSinceEpoch()));
    return form;
}

QString GenerateGeodatabaseParameters::toJson() const
{
    return variant_map_to_json(toRestParameters());
}

// Covers the selection alone, so parameters that differ only in data format hash alike. The seed
// is fixed at 0 to keep the result independent of Qt's per-process seed, and the cast can make it
// negative.
int GenerateGeodatabaseParameters::parametersHash() const
{
    return static_cast<int>(qHash(variant_map_to_json(m_record->selection()), 0));
}

// Leaves out the client time, so equal parameters give equal text whenever it is asked for. Unlike
// the hash, it does include the data format.
QString GenerateGeodatabaseParameters::identifyingJson() const
{
    return variant_map_to_json(m_record->form_without_time());
}

QString GenerateGeodatabaseParameters::syncModelToString(SyncModel model)
{
    switch (model) {
    case SyncModelGeodatabase:
        return QStringLiteral("perReplica");
    case SyncModelLayer:
        return QStringLiteral("perLayer");
    }
    // Reached only by a value outside the enumerators, for instance one cast from an integer.
    return QString();
}

SyncModel GenerateGeodatabaseParameters::syncModelFromString(const QString& text)
{
    // Everything but the exact text "perLayer" reads as the geodatabase model, including an empty
    // text or another letter case.
    return text == QLatin1String("perLayer") ? SyncModelLayer : SyncModelGeodatabase;
}

} // namespace VexaRuntimeQt
