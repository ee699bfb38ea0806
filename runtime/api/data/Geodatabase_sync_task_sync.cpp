// The sync task's synchronisation of a local geodatabase: the local edits
// uploaded as a client delta, synchronizeReplica followed to its end, the
// upload acknowledged and the replica's generations updated, each step
// recorded for a resume.

#include "data/Geodatabase_sync_task_impl.h"

#include "core/failure_text.h"
#include "core/guarded_call.h"
#include "core/json_to_variant.h"
#include "data/Geodatabase.h"
#include "data/GeodatabaseEditError.h"
#include "data/GeodatabaseFeatureTableEditErrors.h"
#include "data/Geodatabase_impl.h"
#include "data/Sync_job_lock.h"
#include "data/Sync_recovery_record.h"
#include "data/job_recovery_files.h"
#include "data/sync_delta_files.h"
#include "data/web_url.h"
#include "network/Connect_message.h"
#include "network/Network_manager.h"
#include "network/Server_file.h"
#include "query/online_task.h"
#include "query/rest_parameter_encoding.h"
#include "vocabulary/job_recovery_names.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/sync/replica_operations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QVariantMap>

#include <utility>

namespace VexaRuntimeQt {

namespace {

// The job id of a sync: the last part of the status URL's path (empty when
// the path ends in "/").
QString sync_job_id(const QString& status_url)
{
    return QUrl(status_url).path().split(QLatin1Char('/')).last();
}

// Whether a job in the one direction did all that the other asks.
bool covers(SyncDirection done, SyncDirection asked)
{
    const auto uploads = [](SyncDirection direction) { return direction != SyncDirectionDownload; };
    const auto downloads = [](SyncDirection direction) { return direction != SyncDirectionUpload; };
    return (uploads(done) || !uploads(asked)) && (downloads(done) || !downloads(asked));
}

// The parameters with the replica's generations of now.
SyncGeodatabaseParameters with_generations_of(
    SyncGeodatabaseParameters parameters, const SyncGeodatabaseParameters& now)
{
    parameters.setReplicaServerGen(now.replicaServerGen());
    QList<LayerSyncInfo> layers = parameters.syncLayers();
    for (LayerSyncInfo& layer : layers)
        for (const LayerSyncInfo& current : now.syncLayers())
            if (current.layerId() == layer.layerId())
                layer.setServerGen(current.serverGen());
    parameters.setSyncLayers(layers);
    return parameters;
}

// Whether the replica is at the generations the job's status ends with.
bool holds_generations(Geodatabase_impl& geodatabase, const GeodatabaseSyncStatusInfo& status)
{
    const SyncGeodatabaseParameters now = geodatabase.sync_geodatabase_parameters();
    if (geodatabase.sync_model() != SyncModelLayer)
        return status.replicaServerGen() > 0 && now.replicaServerGen() == status.replicaServerGen();
    const QMap<int, qint64> generations = status.layerServerGens();
    if (generations.isEmpty())
        return false;
    for (const LayerSyncInfo& layer : now.syncLayers())
        if (generations.contains(layer.layerId()) && generations.value(layer.layerId()) != layer.serverGen())
            return false;
    return true;
}

} // namespace

QString Geodatabase_sync_task_impl::sync_job_folder(const SyncGeodatabaseParameters& parameters) const
{
    const QString name = parameters.replicaId() + QLatin1Char('-') + QString::number(qHash(url_));
    return QDir(recovery_folder()).filePath(QString(sync_job::folder) + QLatin1Char('/') + name);
}

void Geodatabase_sync_task_impl::report_sync_failure(
    const QString& text, const QString& message, const QString& details)
{
    emit geodatabase_error(ServiceError(), text);
    emit sync_geodatabase_error(ServiceError(-1, message, details));
}

void Geodatabase_sync_task_impl::on_upload_status(const Upload_response& response)
{
    GeodatabaseSyncStatusInfo status;
    status.setStatus(GeodatabaseStatusUploadingDelta);
    status.setResponseType(GeodatabaseResponseTypeData);
    status.setDeltaSize(response.total_bytes);
    status.setDeltaUploadProgress(response.bytes_sent);
    emit geodatabase_status(status);
}

void Geodatabase_sync_task_impl::sync_geodatabase(
    const SyncGeodatabaseParameters& parameters, Geodatabase* geodatabase, const QString& job_folder)
{
    if (!geodatabase) {
        emit sync_geodatabase_error(ServiceError(-1, QStringLiteral("The specified Geodatabase is null."), QString()));
        return;
    }
    Geodatabase_impl* local = geodatabase->get_impl();
    const QString not_enabled = QStringLiteral("Sync is not enabled on this Geodatabase.");
    // The replica id names the job's folder: only a GUID's characters.
    static const QRegularExpression guid_text(QStringLiteral("^\\{?[0-9A-Fa-f-]{32,36}\\}?$"));
    if (!local->is_sync_enabled() || !guid_text.match(parameters.replicaId()).hasMatch()) {
        // A replica that cannot be read (a full disk, say) is not one that
        // is missing.
        const QString unreadable = local->replica_read_error();
        const QString text = unreadable.isEmpty() ? not_enabled : unreadable;
        report_sync_failure(text, text);
        return;
    }
    QString job = job_folder;
    if (job.isEmpty()) {
        {
            QMutexLocker lock(&mutex_);
            if (recovery_folder_.isEmpty())
                recovery_folder_ = QFileInfo(local->path()).canonicalPath();
        }
        job = sync_job_folder(parameters);
    }
    run_online_task(
        futures_, [this, parameters, local, job]() { sync_worker(parameters, local, job); },
        [this](const ServiceError& error) { report_sync_failure(error.message(), error.message()); });
}

void Geodatabase_sync_task_impl::sync_worker(
    const SyncGeodatabaseParameters& parameters, Geodatabase_impl* geodatabase, const QString& job_folder)
{
    // Held until the worker ends: a job folder that another sync holds is
    // a running job, never an interrupted one to take up.
    std::unique_ptr<Sync_job_lock> lock;
    QString failure;
    bool waited = false;
    const Sync_job_lock::Outcome taken = Sync_job_lock::take(
        geodatabase->path(), job_folder,
        [this, &waited] {
            waited = true;
            emit geodatabase_error(
                ServiceError(), QStringLiteral("A sync of this replica is running; this sync waits for it to end."));
        },
        [this] { return ending_.load(); }, lock, failure);
    if (taken == Sync_job_lock::Outcome::stopped)
        return;
    if (taken == Sync_job_lock::Outcome::failed) {
        report_sync_failure(failure, failure);
        return;
    }
    // One manager for the sync's requests: its connection to the service
    // carries them all.
    Network_manager* manager = requests_.start();
    const auto end_requests = qScopeGuard([&] { requests_.finish(manager); });
    GeodatabaseFeatureTableEditErrors* errors = nullptr;
    const auto drop_errors = qScopeGuard([&] { delete errors; });

    const QString record_path = QDir(job_folder).filePath(sync_job::process_recovery_info);
    if (!QFileInfo::exists(record_path)
        && !QDir(job_folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        // The record is written before the job's first step: without it the
        // job did nothing, and the call's sync starts afresh.
        remove_unrecorded_client_deltas(geodatabase, job_folder);
        clear_sync_job_folder(job_folder);
        emit geodatabase_error(ServiceError(),
            QStringLiteral("The interrupted sync job in %1 had no record of its steps; it was removed with the client "
                           "deltas no job names.")
                .arg(job_folder));
    } else if (QFileInfo::exists(record_path) && !Sync_recovery_record(record_path).readable()) {
        // Emptied or spoilt: the steps it named are unknown, the delta it
        // may have named too.
        remove_unrecorded_client_deltas(geodatabase, job_folder);
        clear_sync_job_folder(job_folder);
        emit geodatabase_error(ServiceError(),
            QStringLiteral("The record of the interrupted sync job in %1 cannot be read; the job was removed with the "
                           "client deltas no job names, and the local edits go in a new one.")
                .arg(job_folder));
    }
    if (QFileInfo::exists(record_path) && acknowledged_unsubmitted(geodatabase, record_path)) {
        // The record could not take the job's submission, but the job went
        // on to its end: what it names is done, and submitted again its
        // upload would be applied twice.
        remove_job_deltas(geodatabase, job_folder);
        clear_sync_job_folder(job_folder);
        emit geodatabase_error(ServiceError(),
            QStringLiteral("The interrupted sync job in %1 had its upload acknowledged, though its record does not "
                           "name its submission: it was finished, and it was removed.")
                .arg(job_folder));
    }
    // The generations the call was given are behind what the sync it
    // waited for left.
    SyncGeodatabaseParameters asked
        = waited ? with_generations_of(parameters, geodatabase->sync_geodatabase_parameters()) : parameters;
    if (QFileInfo::exists(record_path)) {
        // An earlier sync of the replica was interrupted: its job goes on as
        // it began (the service may hold its upload), whatever this call asks.
        const std::optional<SyncGeodatabaseParameters> recorded = recorded_sync_job(geodatabase, job_folder);
        if (!recorded)
            return;
        const bool covered = covers(recorded->syncDirection(), asked.syncDirection());
        // Kept, emptied, for the job that follows: the folder is the one
        // locked.
        if (run_sync_job(*recorded, geodatabase, job_folder, !covered, *manager, errors) != Sync_job_end::completed)
            return;
        if (covered) {
            emit sync_geodatabase_complete(hand_over_result(std::exchange(errors, nullptr), this, true));
            return;
        }
        // What the call asks beyond that job runs from where the job left
        // the replica: the generations the call was given are behind now.
        asked = with_generations_of(asked, geodatabase->sync_geodatabase_parameters());
    }
    GeodatabaseFeatureTableEditErrors* more = nullptr;
    const auto drop_more = qScopeGuard([&] { delete more; });
    if (!start_sync_job(asked, geodatabase, job_folder)
        || run_sync_job(asked, geodatabase, job_folder, false, *manager, more) != Sync_job_end::completed)
        return;
    if (errors && more) {
        for (const GeodatabaseEditError& error : more->featureEditErrors())
            errors->add_error(error);
        for (const GeodatabaseEditError& error : more->attachmentEditErrors())
            errors->add_error(error);
    } else if (more) {
        errors = std::exchange(more, nullptr);
    }
    emit sync_geodatabase_complete(hand_over_result(std::exchange(errors, nullptr), this, true));
}

Geodatabase_sync_task_impl::Sync_job_end Geodatabase_sync_task_impl::run_sync_job(
    const SyncGeodatabaseParameters& parameters, Geodatabase_impl* geodatabase, const QString& job_folder,
    bool keep_folder, Network_manager& manager, GeodatabaseFeatureTableEditErrors*& errors)
{
    Sync_recovery_record record(QDir(job_folder).filePath(sync_job::process_recovery_info));
    QString upload_id;
    if (parameters.syncDirection() != SyncDirectionDownload) {
        // The service never got the edits when this fails: nothing may be
        // taken as uploaded, let alone acknowledged.
        const std::optional<QString> uploaded = upload_client_delta(geodatabase, record, manager);
        if (!uploaded)
            return Sync_job_end::stopped;
        upload_id = *uploaded;
    } else if (!record.created_client_delta() && !record.uploaded_client_delta()) {
        if (!recorded(record.set_upload_id(QString()), record))
            return Sync_job_end::stopped;
    }

    GeodatabaseSyncStatusInfo status = submit_synchronize_replica(parameters, upload_id, record, manager);
    if (status.updateUrl().isEmpty())
        return Sync_job_end::stopped;
    Unread_reply given_up;
    if (!is_final_geodatabase_status(status.status()))
        status = wait_for_job(status, manager, given_up);
    if (status.status() == GeodatabaseStatusCancelled) {
        remove_active_job(status.jobId());
        // The folder and its record stay: the same sync resumes.
        emit geodatabase_status(status);
        return Sync_job_end::stopped;
    }
    const Sync_job_end end = finish_sync(
        status, parameters, geodatabase, record, !upload_id.isEmpty(), given_up, job_folder, manager, errors);
    if (end == Sync_job_end::stopped)
        return end;
    // The job is over: nothing of it may stay beside the geodatabase.
    remove_job_deltas(geodatabase, job_folder);
    if (!(keep_folder ? clear_sync_job_folder(job_folder) : remove_sync_job_folder(job_folder))) {
        // A record left behind takes the job up again at the next sync. A
        // job that failed has told its end already.
        const QString text = QStringLiteral("The sync job's folder %1 could not be removed; the next sync takes the "
                                            "job up again.")
                                 .arg(job_folder);
        if (end == Sync_job_end::failed)
            emit geodatabase_error(ServiceError(), text);
        else
            report_sync_failure(text, text);
        return Sync_job_end::failed;
    }
    if (end == Sync_job_end::completed && !record.write_error().isEmpty()) {
        const QString text = record.write_error()
            + QStringLiteral(" The job was followed to its end without it, and its folder is removed.");
        report_sync_failure(text, text);
        return Sync_job_end::failed;
    }
    return end;
}

bool Geodatabase_sync_task_impl::acknowledged_unsubmitted(Geodatabase_impl* geodatabase, const QString& record_path)
{
    // Every upload a job makes waits for its acknowledgement until that
    // job's end: none waiting means this one's was taken.
    const Sync_recovery_record record(record_path);
    return record.uploaded_client_delta() && !record.upload_id().isEmpty() && !record.sync_complete()
        && geodatabase->upload_awaits_acknowledgement() == std::optional<bool>(false);
}

bool Geodatabase_sync_task_impl::recorded(bool written, const Sync_recovery_record& record)
{
    if (written)
        return true;
    const QString text
        = record.write_error() + QStringLiteral(" The sync stopped; what it did is kept for the next sync.");
    report_sync_failure(text, text);
    return false;
}

std::optional<QString> Geodatabase_sync_task_impl::upload_client_delta(
    Geodatabase_impl* geodatabase, Sync_recovery_record& record, Network_manager& manager)
{
    if (record.uploaded_client_delta())
        return record.upload_id();
    const auto unable = [this](const QString& why) {
        report_sync_failure(QStringLiteral("Unable to sync geodatabase") + (why.isEmpty() ? QString() : ": " + why),
            QStringLiteral("Sync failed. Unable to upload local changes."), why);
        return std::nullopt;
    };
    const QString folder = QFileInfo(geodatabase->path()).canonicalPath();
    QString delta = record.created_client_delta() ? record.accepted_client_delta(folder) : QString();
    if (delta.isEmpty() || !QFileInfo::exists(delta)) {
        // What a crash left of a delta named but not yet written.
        if (!record.created_client_delta())
            remove_sync_delta(record.accepted_client_delta(folder));
        // A delta written before and lost (a crash before the record named
        // it) holds edits that count as uploaded until acknowledged: they go
        // again in the new one.
        const std::optional<bool> edits = geodatabase->unacknowledged_edits();
        if (!edits)
            return unable(QStringLiteral("The geodatabase cannot tell whether it has local edits."));
        if (!*edits) {
            if (!recorded(record.set_upload_id(QString()), record))
                return std::nullopt;
            return QString();
        }
        delta = new_sync_delta_path(folder, sync_delta::client_prefix);
        if (!recorded(record.plan_client_delta(delta), record))
            return std::nullopt;
        QString why;
        if (!guarded(
                [&] {
                    namespace Gdb = Vexa_runtimecore::Geodatabase;
                    // Closed at once: the engine keeps the thread's databases open,
                    // and the file must be whole on disk before it is sent.
                    Gdb::create_upload_delta(
                        geodatabase->engine_cache()->database(), delta.toStdString(), Gdb::Create_mode::fail_existing)
                        ->close();
                },
                [&](const char*) { why = failure_text(); })) {
            remove_sync_delta(delta);
            return unable(QStringLiteral("Unable to write the client delta %1: %2").arg(delta, why));
        }
        if (!recorded(record.set_client_delta(delta), record)) {
            remove_sync_delta(delta);
            return std::nullopt;
        }
    }

    QFile file(delta);
    if (!file.open(QIODevice::ReadOnly))
        return unable(QStringLiteral("Unable to read the client delta %1: %2").arg(delta, file.errorString()));
    // Reported from this thread: the status signal reaches the caller queued.
    const QMetaObject::Connection progress = connect(
        &manager, &Network_manager::upload_status, &manager,
        [this](const Upload_response& response) { on_upload_status(response); }, Qt::DirectConnection);
    const QUrl service(url_);
    const Connect_message message(0, service, credentials_for(service), &file, QStringLiteral("file"),
        QStringLiteral("application/octet-stream"), true);
    const QString reply = QString::fromUtf8(manager.execute_connect_message(message));
    disconnect(progress);
    file.close();
    const Upload_response response = Upload_response::from_json(reply);
    const ServiceError error = online_task_reply_error(reply);
    if (!error.isEmpty() || !response.success || response.item_id.isEmpty())
        return unable(QString()); // the delta stays for the next attempt
    // Recorded before the delta goes: a crash between the two leaves a
    // delta that the end of the job removes, never a record of a delta
    // that is gone. Unrecorded, the delta stays for the next sync to send
    // again: the service applies an upload only with its submission.
    if (!recorded(record.set_upload_id(response.item_id), record))
        return std::nullopt;
    remove_sync_delta(delta);
    emit submit_upload_for_sync_job_complete(response.item_id);
    return response.item_id;
}

GeodatabaseSyncStatusInfo Geodatabase_sync_task_impl::submit_synchronize_replica(
    const SyncGeodatabaseParameters& parameters, const QString& upload_id, Sync_recovery_record& record,
    Network_manager& manager)
{
    GeodatabaseSyncStatusInfo status;
    if (record.sync_complete() && is_web_url(QUrl(record.sync_status_url()))) {
        status.setUpdateUrl(record.sync_status_url());
        status.setJobId(sync_job_id(record.sync_status_url()));
        add_active_job(status.jobId());
        return status;
    }
    // The record must take the job's status URL once it is submitted: a
    // record that cannot be written now is not submitted at all.
    if (!recorded(record.rewrite(), record))
        return status;
    QVariantMap form = parameters.toRestParameters();
    if (!upload_id.isEmpty())
        form.insert(QStringLiteral("editsUploadId"), upload_id);
    const QUrl url
        = url_with_rest_parameters(QUrl(url_ + QStringLiteral("/synchronizeReplica"), QUrl::TolerantMode), form);
    const QString reply
        = fetch_service_reply(manager, url, credentials_for(url), QStringLiteral("application/x-www-form-urlencoded"));
    const ServiceError error = online_task_reply_error(reply);
    QVariantMap answer;
    json_to_variant_map(answer, reply);
    const QString status_url = answer.value(QStringLiteral("statusUrl")).toString();
    if (!is_web_url(QUrl(status_url))) {
        if (!error.isEmpty()) {
            // The one order of the two signals that is reversed, as published.
            emit sync_geodatabase_error(error);
            emit geodatabase_error(error, QString());
        } else {
            report_sync_failure(QString(), QStringLiteral("Sync failed. Unable to import changes to server."));
        }
        return status;
    }
    // Beside a job to follow an error is only told: the job's end is the
    // sync's one end.
    if (!error.isEmpty())
        emit geodatabase_error(error, QString());
    status.setUpdateUrl(status_url);
    status.setJobId(sync_job_id(status_url));
    add_active_job(status.jobId());
    emit geodatabase_status(status);
    // Unrecorded, the job is followed to its end all the same: stopped now,
    // the next sync would submit its upload again. The record's error ends
    // the sync.
    (void)record.set_sync_status_url(status_url);
    return status;
}

bool Geodatabase_sync_task_impl::acknowledge_apart(Geodatabase_impl* geodatabase)
{
    if (geodatabase->acknowledge_upload())
        return true;
    report_sync_failure(
        QStringLiteral("Unable to sync geodatabase"), QStringLiteral("Sync failed. Unable to acknowledge upload."));
    return false;
}

Geodatabase_sync_task_impl::Sync_job_end Geodatabase_sync_task_impl::finish_sync(GeodatabaseSyncStatusInfo status,
    const SyncGeodatabaseParameters& parameters, Geodatabase_impl* geodatabase, Sync_recovery_record& record,
    bool uploaded, const Unread_reply& given_up, const QString& job_folder, Network_manager& manager,
    GeodatabaseFeatureTableEditErrors*& errors)
{
    remove_active_job(status.jobId());
    if (status.status() != GeodatabaseStatusCompleted) {
        report_sync_failure(
            QString(), QStringLiteral("Sync failed. Unable to import changes to server."), given_up.reason);
        return Sync_job_end::failed;
    }
    // Only what was uploaded is acknowledged, once, and in the transaction
    // of the write that ends the sync (the import, or the new generations):
    // a crash leaves the upload acknowledged with that write or pending
    // without it, and the job's record, which names the submitted job, lets
    // a resumed sync take it up without sending the edits again.
    bool acknowledged = false;
    bool* acknowledgement = uploaded && !record.acknowledged_upload() ? &acknowledged : nullptr;
    if (acknowledgement && !record.write_error().isEmpty()) {
        // The record could not name the submitted job, and a resume would
        // submit its upload again: the upload is acknowledged now, so that
        // whatever follows the next sync knows it as the service's.
        if (!acknowledge_apart(geodatabase))
            return Sync_job_end::stopped;
        acknowledgement = nullptr;
    }
    // A job taken up after its import committed (the crash came before its
    // folder went) finds the replica at the job's generations already: the
    // same delta imported again would double the service's adds.
    const bool downloads = status.responseType() == GeodatabaseResponseTypeEdits
        && parameters.syncDirection() != SyncDirectionUpload && !holds_generations(*geodatabase, status);
    if (downloads) {
        QString delta;
        const std::optional<QFileInfo> fetched = download_server_delta(status, geodatabase, job_folder, manager, delta);
        if (!fetched)
            return Sync_job_end::stopped;
        const QFileInfo& downloaded = *fetched;
        if (downloaded.filePath().isEmpty()) {
            // The mark is spent on this download: the same job taken up
            // again must not end cancelled at once.
            take_cancelled(status.jobId());
            // The job took the upload and its folder stays: the upload is
            // acknowledged now, and so recorded, whatever the resumed sync's
            // direction.
            if (acknowledgement) {
                if (!acknowledge_apart(geodatabase) || !recorded(record.set_acknowledged(), record))
                    return Sync_job_end::stopped;
            }
            status.setStatus(GeodatabaseStatusCancelled);
            emit geodatabase_status(status);
            return Sync_job_end::stopped;
        }
        errors = downloaded.exists() ? geodatabase->import_server_delta(downloaded.absoluteFilePath(), acknowledgement)
                                     : nullptr;
        remove_sync_delta(delta);
    }
    const bool updated = downloads || geodatabase->update_replica(status, acknowledgement);
    // A write that failed took the acknowledgement back with it, but the
    // service has the edits all the same: they must not go again. The job's
    // folder goes next, so the record need not say it.
    if (acknowledgement && !acknowledged && !acknowledge_apart(geodatabase))
        return Sync_job_end::stopped;
    if (downloads && !errors) {
        report_sync_failure(QString(), QStringLiteral("Sync failed. Unable to import changes from server."));
        return Sync_job_end::failed;
    }
    if (!updated) {
        report_sync_failure(QString(), QStringLiteral("Sync failed. Unable to update the replica."));
        return Sync_job_end::failed;
    }
    return Sync_job_end::completed;
}

std::optional<QFileInfo> Geodatabase_sync_task_impl::download_server_delta(const GeodatabaseSyncStatusInfo& status,
    Geodatabase_impl* geodatabase, const QString& job_folder, Network_manager& manager, QString& delta)
{
    // Named in the job's folder before any byte comes: a resumed job
    // continues the same file, and whoever ends the job removes it.
    const QString folder = QFileInfo(geodatabase->path()).canonicalPath();
    const QString named = QDir(job_folder).filePath(sync_job::server_delta_file);
    delta = accepted_sync_delta(read_recovery_file(named), folder, sync_delta::server_prefix);
    if (delta.isEmpty()) {
        delta = new_sync_delta_path(folder, sync_delta::server_prefix);
        QString why;
        if (!write_recovery_file(named, delta, Recovery_write::written, &why)) {
            // Unnamed, the delta would be left for ever by a crash. The job
            // stays as its record says, for the next sync to finish.
            const QString text = QStringLiteral("Unable to write the sync job's file %1: %2. The sync stopped; what "
                                                "it did is kept for the next sync.")
                                     .arg(named, why);
            report_sync_failure(text, text);
            return std::nullopt;
        }
    }
    const QUrl result(status.resultsUrl());
    Server_file file(result.toString());
    file.set_credentials(credentials_for(result));
    file.set_network_manager(&manager);
    {
        QMutexLocker lock(&mutex_);
        downloads_.insert(status.jobId(), &file);
    }
    const QFileInfo downloaded = is_web_url(result) ? file.download(delta, true) : QFileInfo(delta);
    {
        QMutexLocker lock(&mutex_);
        downloads_.remove(status.jobId());
    }
    return downloaded;
}

} // namespace VexaRuntimeQt
