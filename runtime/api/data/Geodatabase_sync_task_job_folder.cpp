// The sync task's job folder: made with its files before a job's first
// step, read back when an interrupted job is taken up, removed record first.

#include "data/Geodatabase_sync_task_impl.h"

#include "core/json_to_variant.h"
#include "data/Geodatabase_impl.h"
#include "data/Sync_recovery_record.h"
#include "data/job_recovery_files.h"
#include "data/sync_delta_files.h"
#include "vocabulary/job_recovery_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

// A GUID's text without its braces.
QString bare_guid(QString text)
{
    // Works on its own copy and drops every brace, wherever it stands; letter case is kept, so
    // "{AB-12}" becomes "AB-12" and a comparison has to ignore case itself.
    return text.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
}

} // namespace

bool Geodatabase_sync_task_impl::clear_sync_job_folder(const QString& job_folder)
{
    const QDir folder(job_folder);
    const QString record = folder.filePath(sync_job::process_recovery_info);
    // A record that cannot be deleted ends the clearing before anything else is touched, so it
    // still has its parameters beside it for a resume.
    if (QFileInfo::exists(record) && !QFile::remove(record))
        return false;
    bool cleared = true;
    // Hidden and system entries count too: sync_worker looks for leftovers with the same filters,
    // and one missed here would look like an interrupted job without a record.
    for (const QFileInfo& entry :
        folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        // A link to a directory also answers true to isDir(), so it is told apart and only the
        // link is removed, not what it points to. The removal stands before "&& cleared" so that
        // one failure does not stop the rest from being tried.
        if (entry.isDir() && !entry.isSymLink())
            cleared = QDir(entry.absoluteFilePath()).removeRecursively() && cleared;
        else
            cleared = QFile::remove(entry.absoluteFilePath()) && cleared;
    }
    return cleared;
}

bool Geodatabase_sync_task_impl::remove_sync_job_folder(const QString& job_folder)
{
    // A folder that does not exist counts as removed: there is nothing to clear and rmdir is not
    // tried.
    if (!clear_sync_job_folder(job_folder) || (QFileInfo::exists(job_folder) && !QDir().rmdir(job_folder)))
        return false;
    QDir().rmdir(QFileInfo(job_folder).absolutePath()); // only when nothing else is left in it
    return true;
}

void Geodatabase_sync_task_impl::remove_job_deltas(Geodatabase_impl* geodatabase, const QString& job_folder)
{
    const QString folder = QFileInfo(geodatabase->path()).canonicalPath();
    const QDir job(job_folder);
    // Both delta names are read from files in the job folder, so this has to run before the folder
    // is cleared; afterwards nothing would lead to the deltas.
    remove_sync_delta(
        Sync_recovery_record(job.filePath(sync_job::process_recovery_info)).accepted_client_delta(folder));
    remove_sync_delta(accepted_sync_delta(
        read_recovery_file(job.filePath(sync_job::server_delta_file)), folder, sync_delta::server_prefix));
}

void Geodatabase_sync_task_impl::remove_unrecorded_client_deltas(
    Geodatabase_impl* geodatabase, const QString& job_folder)
{
    const QString folder = QFileInfo(geodatabase->path()).canonicalPath();
    QSet<QString> named;
    const QDir jobs = QFileInfo(job_folder).absoluteDir();
    for (const QString& other : jobs.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The job's own folder gives no names: its delta is among those to be removed, while the
        // deltas of the other jobs must survive for their resume.
        if (jobs.filePath(other) == QFileInfo(job_folder).absoluteFilePath())
            continue;
        const Sync_recovery_record record(QDir(jobs.filePath(other)).filePath(sync_job::process_recovery_info));
        named.insert(record.accepted_client_delta(folder));
    }
    // A delta's journals and pieces are found by the delta's own name.
    static const QRegularExpression left(QStringLiteral("(-journal|-wal|-shm|\\.part|\\.part\\.redirect)$"));
    QSet<QString> deltas;
    // Each file name is cut back to its delta's name, so "D", "D-wal" and "D.part.redirect" all
    // give one entry "D". A journal or piece is thus found even when the delta itself is gone.
    for (const QString& name : QDir(folder).entryList(
             { sync_delta::client_prefix + QStringLiteral("*") }, QDir::Files | QDir::Hidden | QDir::System))
        deltas.insert(
            accepted_sync_delta(QDir(folder).filePath(QString(name).remove(left)), folder, sync_delta::client_prefix));
    // Names that were not accepted came back empty and are passed over here.
    for (const QString& delta : qAsConst(deltas))
        if (!delta.isEmpty() && !named.contains(delta))
            remove_sync_delta(delta);
}

bool Geodatabase_sync_task_impl::start_sync_job(
    const SyncGeodatabaseParameters& parameters, Geodatabase_impl* geodatabase, const QString& job_folder)
{
    const QDir folder(job_folder);
    // The parameters are what a resumed sync finishes the job by: on the
    // disk before the job can be submitted. The record comes last, so a
    // folder with a record has all its files.
    QString why;
    // The chain stops at the first write that fails, which leaves its reason in `why` and the
    // later files unwritten.
    if (make_recovery_folder(job_folder, &why)
        && write_recovery_file(
            folder.filePath(sync_job::parameters_file), parameters.toJson(), Recovery_write::flushed, &why)
        && write_recovery_file(
            folder.filePath(sync_job::geodatabase_file), geodatabase->path(), Recovery_write::written, &why)
        && write_recovery_file(folder.filePath(sync_job::process_recovery_info),
            Sync_recovery_record(folder.filePath(sync_job::process_recovery_info)).to_json(), Recovery_write::written,
            &why))
        return true;
    // Files left without a record would be taken by the next sync for an interrupted job.
    clear_sync_job_folder(job_folder);
    const QString text
        = QStringLiteral("Unable to write the sync job's recovery files in %1: %2.").arg(job_folder, why);
    report_sync_failure(text, text);
    return false;
}

std::optional<SyncGeodatabaseParameters> Geodatabase_sync_task_impl::recorded_sync_job(
    Geodatabase_impl* geodatabase, const QString& job_folder)
{
    const QDir folder(job_folder);
    const QString geodatabase_folder = QFileInfo(geodatabase->path()).canonicalPath();
    const QString record_path = folder.filePath(sync_job::process_recovery_info);
    Sync_recovery_record record(record_path);
    // The text is read in two ways: as a map, which shows whether it is JSON and keeps the
    // direction as written, and as the parameters the job will run by.
    const QString stored_text = read_recovery_file(folder.filePath(sync_job::parameters_file));
    QVariantMap stored;
    const bool readable = json_to_variant_map(stored, stored_text);
    SyncGeodatabaseParameters parameters;
    parameters.fromJson(stored_text);
    const QString direction = stored.value(QStringLiteral("syncDirection")).toString();
    QString reason;
    // The replica ids are compared without braces and case, so "{ab-12}" matches "AB-12". The
    // direction is turned into its enum value and back: a text that does not come back unchanged
    // is no known direction, and the job must not run in whatever direction it was converted to.
    if (!readable
        || bare_guid(parameters.replicaId())
                .compare(bare_guid(geodatabase->sync_geodatabase_parameters().replicaId()), Qt::CaseInsensitive)
            != 0
        || SyncGeodatabaseParameters::syncDirectionToString(
               SyncGeodatabaseParameters::syncDirectionFromString(direction))
            != direction) {
        reason = QStringLiteral(
            "The parameters of the interrupted sync job in %1 cannot be read or are another replica's.");
    } else if (record.created_client_delta() && !record.uploaded_client_delta()
        && !record.accepted_client_delta(geodatabase_folder).isEmpty()
        && !QFileInfo::exists(record.accepted_client_delta(geodatabase_folder))) {
        // Only a delta not yet uploaded has to exist, since upload_client_delta removes the file
        // once the upload id is recorded. A recorded name that is not accepted does not end the
        // job here: upload_client_delta then writes a new delta.
        reason = QStringLiteral("The client delta of the interrupted sync job in %1 is gone.");
    }
    if (reason.isEmpty())
        return parameters;
    // Nothing of the job is acknowledged: its edits stay pending, and the
    // next sync starts afresh.
    remove_job_deltas(geodatabase, job_folder);
    // If the record cannot be removed, the next sync finds it and comes through these checks
    // again.
    remove_sync_job_folder(job_folder);
    const QString text
        = reason.arg(job_folder) + QStringLiteral(" It was set aside; the local edits stay for the next sync.");
    report_sync_failure(text, text);
    // sync_worker returns on this without starting a new job, so the failure just reported is the
    // one end of the call.
    return std::nullopt;
}

} // namespace VexaRuntimeQt
