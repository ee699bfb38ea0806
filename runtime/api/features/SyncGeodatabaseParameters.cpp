#include "features/SyncGeodatabaseParameters.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "features/GenerateGeodatabaseParameters.h"
#include "vocabulary/latin1_literal.h"

#include <QVariantList>

namespace VexaRuntimeQt {

namespace {

namespace sync_form {

constexpr QLatin1String async { "async"_latin1 };
constexpr QLatin1String replica_id { "replicaID"_latin1 };
constexpr QLatin1String replica_server_gen { "replicaServerGen"_latin1 };
constexpr QLatin1String sync_direction { "syncDirection"_latin1 };
constexpr QLatin1String sync_model { "syncModel"_latin1 };
constexpr QLatin1String sync_layers { "syncLayers"_latin1 };
constexpr QLatin1String edits_upload_format { "editsUploadFormat"_latin1 };
constexpr QLatin1String data_format { "dataFormat"_latin1 };

} // namespace sync_form

// A null text would be written as JSON null.
QString sync_form_text(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

struct SyncGeodatabaseParameters::Record
{
    QString replica_id;
    qint64 replica_server_gen = -1;
    SyncModel sync_model = SyncModelLayer;
    // Left unset, a new set would carry whatever the memory held; both ways
    // is what a replica syncs unless told otherwise.
    SyncDirection sync_direction = SyncDirectionBidirectional;
    QList<LayerSyncInfo> sync_layers;

    QVariantList layers_form() const
    {
        QVariantList layers;
        for (const LayerSyncInfo& layer : sync_layers) {
            QVariantMap object;
            json_to_variant_map(object, layer.toJson());
            layers.append(object);
        }
        return layers;
    }
};

SyncGeodatabaseParameters::SyncGeodatabaseParameters()
    : m_record(std::make_unique<Record>())
{ }

SyncGeodatabaseParameters::SyncGeodatabaseParameters(const SyncGeodatabaseParameters& other)
    : m_record(std::make_unique<Record>(*other.m_record))
{ }

SyncGeodatabaseParameters& SyncGeodatabaseParameters::operator=(const SyncGeodatabaseParameters& other)
{
    if (this != &other)
        *m_record = *other.m_record;
    return *this;
}

SyncGeodatabaseParameters& SyncGeodatabaseParameters::operator=(SyncGeodatabaseParameters&& other) noexcept
{
    std::swap(m_record, other.m_record);
    return *this;
}

SyncGeodatabaseParameters::~SyncGeodatabaseParameters() = default;

SyncDirection SyncGeodatabaseParameters::syncDirection() const
{
    return m_record->sync_direction;
}

void SyncGeodatabaseParameters::setSyncDirection(SyncDirection direction)
{
    m_record->sync_direction = direction;
}

QList<LayerSyncInfo> SyncGeodatabaseParameters::syncLayers() const
{
    return m_record->sync_layers;
}

void SyncGeodatabaseParameters::setSyncLayers(const QList<LayerSyncInfo>& layers)
{
    if (&layers != &m_record->sync_layers)
        m_record->sync_layers = layers;
}

QString SyncGeodatabaseParameters::replicaId() const
{
    return m_record->replica_id;
}

void SyncGeodatabaseParameters::setReplicaId(const QString& id)
{
    m_record->replica_id = id;
}

qint64 SyncGeodatabaseParameters::replicaServerGen() const
{
    return m_record->replica_server_gen;
}

void SyncGeodatabaseParameters::setReplicaServerGen(qint64 generation)
{
    m_record->replica_server_gen = generation;
}

SyncModel SyncGeodatabaseParameters::syncModel() const
{
    return m_record->sync_model;
}

void SyncGeodatabaseParameters::setSyncModel(SyncModel model)
{
    m_record->sync_model = model;
}

void SyncGeodatabaseParameters::fromJson(const QString& json)
{
    QVariantMap form;
    json_to_variant_map(form, json);
    Record& record = *m_record;
    record.replica_id = form.value(sync_form::replica_id).toString();
    record.replica_server_gen = variant_to_int64(form.value(sync_form::replica_server_gen));
    record.sync_direction = syncDirectionFromString(form.value(sync_form::sync_direction).toString());
    record.sync_model
        = GenerateGeodatabaseParameters::syncModelFromString(form.value(sync_form::sync_model).toString());
    record.sync_layers.clear();
    for (const QVariant& element : form.value(sync_form::sync_layers).toList()) {
        LayerSyncInfo layer;
        layer.setJson(variant_to_json(element));
        if (!layer.isEmpty())
            record.sync_layers.append(layer);
    }
}

QString SyncGeodatabaseParameters::toJson() const
{
    const Record& record = *m_record;
    QVariantMap form {
        { sync_form::replica_id, sync_form_text(record.replica_id) },
        { sync_form::replica_server_gen, record.replica_server_gen },
        { sync_form::sync_direction, sync_form_text(syncDirectionToString(record.sync_direction)) },
        { sync_form::sync_model, GenerateGeodatabaseParameters::syncModelToString(record.sync_model) },
    };
    if (!record.sync_layers.isEmpty())
        form.insert(sync_form::sync_layers, record.layers_form());
    return variant_map_to_json(form);
}

QVariantMap SyncGeodatabaseParameters::toRestParameters() const
{
    const Record& record = *m_record;
    QVariantMap form {
        { sync_form::async, QStringLiteral("true") },
        { sync_form::replica_id, sync_form_text(record.replica_id) },
        { sync_form::sync_direction, sync_form_text(syncDirectionToString(record.sync_direction)) },
        { sync_form::edits_upload_format, QStringLiteral("sqlite") },
        { sync_form::data_format, QStringLiteral("sqlite") },
    };
    // A per-layer replica keeps its generations in its layers.
    if (record.sync_model == SyncModelGeodatabase)
        form.insert(sync_form::replica_server_gen, QString::number(record.replica_server_gen));
    if (!record.sync_layers.isEmpty())
        form.insert(sync_form::sync_layers, record.layers_form());
    return form;
}

SyncDirection SyncGeodatabaseParameters::syncDirectionFromString(const QString& text)
{
    return sync_direction_from_string(text);
}

QString SyncGeodatabaseParameters::syncDirectionToString(SyncDirection direction)
{
    return sync_direction_to_string(direction);
}

} // namespace VexaRuntimeQt
