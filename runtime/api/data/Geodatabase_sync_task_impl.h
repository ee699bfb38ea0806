#pragma once

#include "core/Future_synchronizer.h"
#include "core/Object_impl.h"
#include "core/ServiceError.h"
#include "data/GeodatabaseFeatureTableEditErrors.h"
#include "features/GenerateGeodatabaseParameters.h"
#include "features/GeodatabaseSyncStatusInfo.h"
#include "features/SyncGeodatabaseParameters.h"
#include "network/Running_requests.h"
#include "network/Upload_response.h"

#include <QFileInfo>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <optional>

namespace VexaRuntimeQt {

class Geodatabase;
class Geodatabase_impl;
class Sync_recovery_record;
class Network_manager;
class Server_file;
class UserCredentials;

// The server jobs of a GeodatabaseSyncTask: a replica created on the
// service ("/createReplica"), its job followed until it ends and its result
// downloaded, with a recovery folder per job so that an interrupted one is
// taken up again. Work runs on Qt's global pool and reports by signals from
// there; destruction marks every job cancelled, stops the downloads and
// waits for the work.
class Geodatabase_sync_task_impl : public Object_impl
{
    Q_OBJECT

public:
    // Credentials null: the task makes its own, as its child.
    Geodatabase_sync_task_impl(const QString& url, UserCredentials* credentials, QObject* parent);
    explicit Geodatabase_sync_task_impl(QObject* parent);
    ~Geodatabase_sync_task_impl() override;

    UserCredentials* credentials() const { return credentials_; }
    QString url() const { return url_; }
    QString recovery_folder() const;
    void set_recovery_folder(const QString& folder);

    // Checks on the caller's thread (a name, a file that can be replaced, a
    // folder that exists or can be made), then the job on the pool. An
    // empty job folder is the one of the task's URL and the parameters.
    void generate_geodatabase(const GenerateGeodatabaseParameters& parameters, const QString& file_name,
        const QString& job_folder, bool use_cached_job);
    // Checks on the caller's thread, the sync on the pool
    // (Geodatabase_sync_task_sync.cpp): the local edits uploaded as a
    // client delta, synchronizeReplica followed to its end, the upload
    // acknowledged and the replica's generations updated; each step
    // recorded so that an interrupted sync resumes at the first step not
    // done. An empty job folder is the one of the replica and the task's URL.
    void sync_geodatabase(
        const SyncGeodatabaseParameters& parameters, Geodatabase* geodatabase, const QString& job_folder);
    // "<recovery folder>/SyncGeodatabaseRequest/<replica id>-<qHash(url)>".
    QString sync_job_folder(const SyncGeodatabaseParameters& parameters) const;

    // On the caller's thread, blocking. A copy of a sync-enabled
    // geodatabase told to the service as a replica of its own: the replica
    // takes the service's description (Completed), or stays as it was
    // (Failed).
    void register_geodatabase(Geodatabase* geodatabase);
    // The service forgets the geodatabase's replica; its answer comes as
    // one status.
    void unregister_geodatabase(Geodatabase* geodatabase);
    // The job named by the status is reported Cancelled at its next poll,
    // its download stopped.
    void cancel_job(const GeodatabaseSyncStatusInfo& status);

    // "<recovery folder>/GenerateGeodatabaseRequest/<qHash(url)>-<hash>",
    // both decimal and unsigned.
    QString generate_job_folder(const GenerateGeodatabaseParameters& parameters) const;

    // How long a job waits between two status requests, counted from the
    // previous reply: 5000 ms unless a test sets it (process-wide).
    static void set_job_poll_interval(std::chrono::milliseconds interval);
    static std::chrono::milliseconds job_poll_interval();

public slots:
    // The progress of a client delta's upload, as an UploadingDelta status.
    void on_upload_status(const VexaRuntimeQt::Upload_response& response);

signals:
    void geodatabase_status(const VexaRuntimeQt::GeodatabaseSyncStatusInfo& status);
    void generate_geodatabase_complete(const QString& geodatabase);
    void submit_upload_for_sync_job_complete(const QString& uploadID);
    void submit_sync_job_complete(const VexaRuntimeQt::GeodatabaseSyncStatusInfo& status);
    void sync_geodatabase_complete(VexaRuntimeQt::GeodatabaseFeatureTableEditErrors* edit_results);
    void geodatabase_error(const VexaRuntimeQt::ServiceError& error, const QString& error_string);
    void generate_geodatabase_error(const VexaRuntimeQt::ServiceError& error);
    void sync_geodatabase_error(const VexaRuntimeQt::ServiceError& error);

private:
    void generate_worker(const GenerateGeodatabaseParameters& parameters, const QString& file_name,
        const QString& job_folder, bool use_cached_job);
    // The status recorded in the job folder when it belongs to the same
    // request and names a job to follow; else an empty status.
    GeodatabaseSyncStatusInfo recorded_job(
        const GenerateGeodatabaseParameters& parameters, const QString& job_folder) const;
    void record_job(const GenerateGeodatabaseParameters& parameters, const QString& file_name,
        const QString& job_folder, const GeodatabaseSyncStatusInfo& status) const;
    GeodatabaseSyncStatusInfo submit_create_replica(
        const GenerateGeodatabaseParameters& parameters, bool register_data);
    // A reply that named no status the task knows: the service's status
    // text ("Failed" when there was none) and what came instead.
    struct Unread_reply
    {
        QString status;
        QString reason;
    };
    // The job followed to its last status. One the task stops following,
    // after max_unread_replies replies in a row that name no status it
    // knows (error objects, pages that are no JSON, status texts it does
    // not know), ends Failed with `given_up` the last of them; a job that
    // ends by itself leaves it empty. Errors along the way go only to
    // geodatabase_error: the operation's own error signal ends the
    // operation, once, after this returns.
    GeodatabaseSyncStatusInfo wait_for_job(
        const GeodatabaseSyncStatusInfo& submitted, Network_manager& manager, Unread_reply& given_up);
    // One status request: false when the reply named no status the task
    // knows, which keeps the status it had; `unread` then says what came.
    bool poll_job_status(GeodatabaseSyncStatusInfo& status, Network_manager& manager, Unread_reply& unread);
    // The path of the new geodatabase; empty when the download was
    // cancelled or failed (reported); none when the new file could not take
    // the old one's place (reported). Only a resumed job continues what an
    // earlier download left.
    std::optional<QString> download_geodatabase(
        const QString& file_name, const GeodatabaseSyncStatusInfo& status, bool resumed);
    // How a sync job ended: completed (its edit errors not yet handed on),
    // failed (told, its folder removed), or stopped with its folder kept
    // for a resume (told).
    enum class Sync_job_end { completed, failed, stopped };
    // A job folder of an earlier sync is finished first, as its own
    // parameters say; what the call asks beyond that job then runs as a
    // job of its own. One completion ends it all.
    void sync_worker(
        const SyncGeodatabaseParameters& parameters, Geodatabase_impl* geodatabase, const QString& job_folder);
    // The parameters of the job a folder records, when its files can be
    // read and belong to the geodatabase; else none, the reason told and
    // the folder set aside, nothing acknowledged.
    std::optional<SyncGeodatabaseParameters> recorded_sync_job(
        Geodatabase_impl* geodatabase, const QString& job_folder);
    // The job's folder, its record first: a crash while it goes leaves a
    // folder that tells of no step, never a record without its parameters.
    // False when the record or anything else of it is left.
    static bool remove_sync_job_folder(const QString& job_folder);
    // All in the job's folder, record first; the folder itself stays, as
    // the one its lock holds. False when anything is left.
    static bool clear_sync_job_folder(const QString& job_folder);
    // The job's client delta and server delta, as its folder names them,
    // with all a crash may leave of them.
    static void remove_job_deltas(Geodatabase_impl* geodatabase, const QString& job_folder);
    // The client deltas beside the geodatabase that no record of a job
    // folder beside this one names: what a job whose record is gone or
    // spoilt left (a job names its delta before it writes it).
    static void remove_unrecorded_client_deltas(Geodatabase_impl* geodatabase, const QString& job_folder);
    // The job's folder with its parameters, geodatabase and an empty record.
    bool start_sync_job(
        const SyncGeodatabaseParameters& parameters, Geodatabase_impl* geodatabase, const QString& job_folder);
    // The job from the first step its record does not mark to its end; the
    // folder goes (or is only emptied, to keep) unless the job stopped.
    // `errors` is the import's.
    Sync_job_end run_sync_job(const SyncGeodatabaseParameters& parameters, Geodatabase_impl* geodatabase,
        const QString& job_folder, bool keep_folder, Network_manager& manager,
        GeodatabaseFeatureTableEditErrors*& errors);
    // Whether the record names an upload but not its submission while the
    // replica has no upload waiting for acknowledgement: a job that went on
    // unrecorded (its record could not be written) and ended.
    static bool acknowledged_unsubmitted(Geodatabase_impl* geodatabase, const QString& record_path);
    // Whether the record was written; when not, the sync's failure told
    // with the record's error.
    bool recorded(bool written, const Sync_recovery_record& record);
    // The upload id ("" when there was nothing to upload); none, the
    // failure told, when the delta could not be written or recorded or the
    // service did not take it.
    std::optional<QString> upload_client_delta(
        Geodatabase_impl* geodatabase, Sync_recovery_record& record, Network_manager& manager);
    GeodatabaseSyncStatusInfo submit_synchronize_replica(const SyncGeodatabaseParameters& parameters,
        const QString& upload_id, Sync_recovery_record& record, Network_manager& manager);
    // The upload acknowledged in a transaction of its own; false after the
    // error signals.
    bool acknowledge_apart(Geodatabase_impl* geodatabase);
    // `given_up` as wait_for_job left it.
    Sync_job_end finish_sync(GeodatabaseSyncStatusInfo status, const SyncGeodatabaseParameters& parameters,
        Geodatabase_impl* geodatabase, Sync_recovery_record& record, bool uploaded, const Unread_reply& given_up,
        const QString& job_folder, Network_manager& manager, GeodatabaseFeatureTableEditErrors*& errors);
    // The server delta downloaded under the name the job folder records
    // (a resumed job continues it); empty when the download was cancelled;
    // none, told, when the job's folder cannot take the delta's name.
    std::optional<QFileInfo> download_server_delta(const GeodatabaseSyncStatusInfo& status,
        Geodatabase_impl* geodatabase, const QString& job_folder, Network_manager& manager, QString& delta);
    // Both error signals of a sync: an empty error with the text, then code
    // -1 with the message and the details.
    void report_sync_failure(const QString& text, const QString& message, const QString& details = QString());
    // Both error signals of a generate: the text, and code -1 with it and
    // the details.
    void report_generate_failure(const QString& text, const QString& details = QString());

    // The credentials where they may go: the service's own scheme, host and
    // port (an https service's token never over plain http); none elsewhere.
    UserCredentials* credentials_for(const QUrl& target) const;

    void add_active_job(const QString& job_id);
    void remove_active_job(const QString& job_id);
    // Whether the job was cancelled; the mark is taken away.
    bool take_cancelled(const QString& job_id);
    bool is_cancelled(const QString& job_id) const;

    const QString url_;
    UserCredentials* credentials_;
    // Guards the recovery folder, the job lists and the downloads, which the
    // caller's thread (cancel, destruction) and the workers share.
    mutable QMutex mutex_;
    QString recovery_folder_;
    QStringList active_jobs_;
    QStringList cancelled_jobs_;
    QMap<QString, Server_file*> downloads_;
    Running_requests requests_;
    // Set by the destructor: a sync waiting for another of its replica
    // gives up.
    std::atomic<bool> ending_ { false };
    Future_synchronizer futures_;
};

} // namespace VexaRuntimeQt
