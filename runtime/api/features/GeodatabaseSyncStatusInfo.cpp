#include "features/GeodatabaseSyncStatusInfo.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "features/json_text.h"
#include "vocabulary/latin1_literal.h"
#include "vocabulary/value_text_table.h"

#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

constexpr Value_text status_texts[] = {
    { GeodatabaseStatusPending, "Pending" },
    { GeodatabaseStatusInProgress, "InProgress" },
    { GeodatabaseStatusUploadingDelta, "UploadingDelta" },
    { GeodatabaseStatusCompleted, "Completed" },
    { GeodatabaseStatusCancelled, "Cancelled" },
    { GeodatabaseStatusFailed, "Failed" },
    { GeodatabaseStatusFailedImportChanges, "FailedImportChanges" },
    { GeodatabaseStatusExportChanges, "ExportChanges" },
    { GeodatabaseStatusExportingData, "ExportingData" },
    { GeodatabaseStatusExportingSnapshot, "ExportingSnapshot" },
    { GeodatabaseStatusExportAttachments, "ExportAttachments" },
    { GeodatabaseStatusImportAttachments, "ImportAttachments" },
    { GeodatabaseStatusProvisioningReplica, "ProvisioningReplica" },
    // The capital R is the service's; spelled as published, do not correct.
    { GeodatabaseStatusUnregisteringReplica, "UnRegisteringReplica" },
    { GeodatabaseStatusCompletedWithErrors, "CompletedWithErrors" },
};

constexpr Value_text response_type_texts[] = {
    { GeodatabaseResponseTypeData, "vexaReplicaResponseTypeData" },
    { GeodatabaseResponseTypeInfo, "vexaReplicaResponseTypeInfo" },
    { GeodatabaseResponseTypeEdits, "vexaReplicaResponseTypeEdits" },
    { GeodatabaseResponseTypeNoEdits, "vexaReplicaResponseTypeNoEdits" },
};

namespace status_json {

constexpr QLatin1String replica_name { "replicaName"_latin1 };
constexpr QLatin1String replica_id { "replicaID"_latin1 };
constexpr QLatin1String replica_server_gen { "replicaServerGen"_latin1 };
constexpr QLatin1String layer_server_gens { "layerServerGens"_latin1 };
constexpr QLatin1String id { "id"_latin1 };
constexpr QLatin1String server_gen { "serverGen"_latin1 };
constexpr QLatin1String submission_time { "submissionTime"_latin1 };
constexpr QLatin1String last_updated_time { "lastUpdatedTime"_latin1 };
constexpr QLatin1String status { "status"_latin1 };
constexpr QLatin1String result_url { "resultUrl"_latin1 };
constexpr QLatin1String update_url { "updateUrl"_latin1 };
constexpr QLatin1String response_type { "responseType"_latin1 };
constexpr QLatin1String job_id { "jobId"_latin1 };
constexpr QLatin1String error { "error"_latin1 };
constexpr QLatin1String success { "success"_latin1 };
constexpr QLatin1String delta_size { "deltaSize"_latin1 };
constexpr QLatin1String delta_upload_progress { "deltaUploadProgress"_latin1 };

} // namespace status_json

QDateTime status_time_of(const QVariantMap& form, QLatin1String key)
{
    const auto value = form.constFind(key);
    if (value == form.constEnd())
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(variant_to_int64(*value));
}

} // namespace

bool is_final_geodatabase_status(GeodatabaseStatus status)
{
    switch (status) {
    case GeodatabaseStatusCompleted:
    case GeodatabaseStatusCancelled:
    case GeodatabaseStatusFailed:
    case GeodatabaseStatusFailedImportChanges:
    case GeodatabaseStatusCompletedWithErrors:
        return true;
    default:
        return false;
    }
}

struct GeodatabaseSyncStatusInfo::Record
{
    QString geodatabase_name;
    QString replica_id;
    QDateTime submission_time;
    QDateTime last_updated_time;
    GeodatabaseStatus status = GeodatabaseStatusPending;
    QString results_url;
    QString update_url;
    GeodatabaseResponseType response_type = GeodatabaseResponseTypeData;
    qint64 replica_server_gen = -1;
    QMap<int, qint64> layer_server_gens;
    QString job_id;
    qint64 delta_size = 0;
    qint64 delta_upload_progress = 0;
};

GeodatabaseSyncStatusInfo::GeodatabaseSyncStatusInfo()
    : m_record(std::make_unique<Record>())
{ }

GeodatabaseSyncStatusInfo::GeodatabaseSyncStatusInfo(const GeodatabaseSyncStatusInfo& other)
    : m_record(std::make_unique<Record>(*other.m_record))
{ }

GeodatabaseSyncStatusInfo& GeodatabaseSyncStatusInfo::operator=(const GeodatabaseSyncStatusInfo& other)
{
    if (this != &other)
        *m_record = *other.m_record;
    return *this;
}

GeodatabaseSyncStatusInfo& GeodatabaseSyncStatusInfo::operator=(GeodatabaseSyncStatusInfo&& other) noexcept
{
    std::swap(m_record, other.m_record);
    return *this;
}

GeodatabaseSyncStatusInfo::~GeodatabaseSyncStatusInfo() = default;

QString GeodatabaseSyncStatusInfo::geodatabaseName() const
{
    return m_record->geodatabase_name;
}
QString GeodatabaseSyncStatusInfo::replicaId() const
{
    return m_record->replica_id;
}
QDateTime GeodatabaseSyncStatusInfo::submissionTime() const
{
    return m_record->submission_time;
}
QDateTime GeodatabaseSyncStatusInfo::lastUpdatedTime() const
{
    return m_record->last_updated_time;
}
GeodatabaseStatus GeodatabaseSyncStatusInfo::status() const
{
    return m_record->status;
}
void GeodatabaseSyncStatusInfo::setStatus(GeodatabaseStatus status)
{
    m_record->status = status;
}
QString GeodatabaseSyncStatusInfo::resultsUrl() const
{
    return m_record->results_url;
}
QString GeodatabaseSyncStatusInfo::updateUrl() const
{
    return m_record->update_url;
}
void GeodatabaseSyncStatusInfo::setUpdateUrl(const QString& url)
{
    m_record->update_url = url;
}
GeodatabaseResponseType GeodatabaseSyncStatusInfo::responseType() const
{
    return m_record->response_type;
}
void GeodatabaseSyncStatusInfo::setResponseType(GeodatabaseResponseType type)
{
    m_record->response_type = type;
}
qint64 GeodatabaseSyncStatusInfo::replicaServerGen() const
{
    return m_record->replica_server_gen;
}
QMap<int, qint64> GeodatabaseSyncStatusInfo::layerServerGens() const
{
    return m_record->layer_server_gens;
}
QString GeodatabaseSyncStatusInfo::jobId() const
{
    return m_record->job_id;
}
void GeodatabaseSyncStatusInfo::setJobId(const QString& id)
{
    m_record->job_id = id;
}
qint64 GeodatabaseSyncStatusInfo::deltaSize() const
{
    return m_record->delta_size;
}
void GeodatabaseSyncStatusInfo::setDeltaSize(qint64 size)
{
    m_record->delta_size = size;
}
qint64 GeodatabaseSyncStatusInfo::deltaUploadProgress() const
{
    return m_record->delta_upload_progress;
}
void GeodatabaseSyncStatusInfo::setDeltaUploadProgress(qint64 progress)
{
    m_record->delta_upload_progress = progress;
}

void GeodatabaseSyncStatusInfo::fromJson(const QString& json)
{
    QVariantMap form;
    json_to_variant_map(form, json);
    Record& record = *m_record;
    record.geodatabase_name = form.value(status_json::replica_name).toString();
    record.replica_id = form.value(status_json::replica_id).toString();
    record.replica_server_gen = variant_to_int64(form.value(status_json::replica_server_gen));

    record.layer_server_gens.clear();
    for (const QVariant& element : form.value(status_json::layer_server_gens).toList()) {
        const QVariantMap entry = element.toMap();
        int layer_id = -1;
        qint64 generation = -1;
        // The service writes ids as numbers, the records as texts.
        if (entry.contains(status_json::id))
            layer_id = entry.value(status_json::id).toString().toInt();
        if (entry.contains(status_json::server_gen))
            generation = variant_to_int64(entry.value(status_json::server_gen));
        record.layer_server_gens.insert(layer_id, generation);
    }

    record.submission_time = status_time_of(form, status_json::submission_time);
    record.last_updated_time = status_time_of(form, status_json::last_updated_time);

    record.status = GeodatabaseStatusPending;
    if (form.contains(status_json::status))
        record.status = statusFromString(form.value(status_json::status).toString());
    record.results_url = form.value(status_json::result_url).toString();
    record.update_url = form.value(status_json::update_url).toString();
    record.response_type = GeodatabaseResponseTypeData;
    if (form.contains(status_json::response_type))
        record.response_type = responseTypeFromString(form.value(status_json::response_type).toString());
    record.job_id = form.value(status_json::job_id).toString();

    // A job succeeded only when the service says so and reports no error: a
    // refused request ("success": false) or an error beside a success flag
    // must not pass for a finished job.
    if (form.contains(status_json::error))
        record.status = GeodatabaseStatusFailed;
    else if (form.contains(status_json::success))
        record.status
            = form.value(status_json::success).toBool() ? GeodatabaseStatusCompleted : GeodatabaseStatusFailed;
}

QString GeodatabaseSyncStatusInfo::toJson() const
{
    const Record& record = *m_record;
    QVariantMap form;
    form.insert(status_json::response_type, json_text(responseTypeToString(record.response_type)));
    if (record.replica_server_gen >= 0)
        form.insert(status_json::replica_server_gen, record.replica_server_gen);
    if (!record.layer_server_gens.isEmpty()) {
        QVariantList generations;
        for (auto entry = record.layer_server_gens.constBegin(); entry != record.layer_server_gens.constEnd(); ++entry)
            generations.append(QVariantMap {
                { status_json::id, QString::number(entry.key()) }, { status_json::server_gen, entry.value() } });
        form.insert(status_json::layer_server_gens, generations);
    }
    form.insert(status_json::result_url, json_text(record.results_url));
    form.insert(status_json::replica_name, json_text(record.geodatabase_name));
    form.insert(status_json::replica_id, json_text(record.replica_id));
    form.insert(status_json::update_url, json_text(record.update_url));
    form.insert(status_json::job_id, json_text(record.job_id));
    // An unknown time stays unknown when read back.
    if (record.submission_time.isValid())
        form.insert(status_json::submission_time, record.submission_time.toMSecsSinceEpoch());
    if (record.last_updated_time.isValid())
        form.insert(status_json::last_updated_time, record.last_updated_time.toMSecsSinceEpoch());
    form.insert(status_json::status, statusToString(record.status));
    if (record.status == GeodatabaseStatusUploadingDelta) {
        form.insert(status_json::delta_size, record.delta_size);
        form.insert(status_json::delta_upload_progress, record.delta_upload_progress);
    }
    return variant_map_to_json(form);
}

GeodatabaseStatus GeodatabaseSyncStatusInfo::statusFromString(const QString& text)
{
    return static_cast<GeodatabaseStatus>(value_of(status_texts, text, GeodatabaseStatusPending));
}

QString GeodatabaseSyncStatusInfo::statusToString(GeodatabaseStatus status)
{
    const QString text = text_of(status_texts, status);
    return text.isEmpty() ? QStringLiteral("Pending") : text;
}

GeodatabaseResponseType GeodatabaseSyncStatusInfo::responseTypeFromString(const QString& text)
{
    return static_cast<GeodatabaseResponseType>(value_of(response_type_texts, text, GeodatabaseResponseTypeData));
}

QString GeodatabaseSyncStatusInfo::responseTypeToString(GeodatabaseResponseType type)
{
    return text_of(response_type_texts, type);
}

} // namespace VexaRuntimeQt
