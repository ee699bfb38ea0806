#include "data/Geodatabase_sync_task_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "data/Geodatabase.h"
#include "data/Geodatabase_impl.h"
#include "data/job_recovery_files.h"
#include "data/web_url.h"
#include "map/runtime_start_up.h"
#include "network/Network_manager.h"
#include "network/Server_file.h"
#include "network/UserCredentials.h"
#include "query/online_task.h"
#include "query/rest_parameter_encoding.h"
#include "vocabulary/job_recovery_names.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrlQuery>
#include <QVariantMap>

#include <atomic>
#include <cstdio>
#include <optional>

namespace VexaRuntimeQt {

namespace {

std::atomic<qint64> sync_job_poll_interval_ms { 5000 };

// Replies in a row that name no status the task knows before it stops
// following the job: a service that only ever answers errors, or a status
// the task cannot tell final or not, must not be asked for ever. A few
// are borne, since a service may answer one such reply and go on.
constexpr int max_unread_replies = 5;

// The URL as it may be written down: a token the service echoed is taken out.
QString without_token(const QString& text)
{
    QUrl url(text);
    QUrlQuery query(url);
    if (!query.hasQueryItem(QStringLiteral("token")))
        return text;
    query.removeAllQueryItems(QStringLiteral("token"));
    url.setQuery(query);
    return url.toString();
}

// The first bytes every SQLite file, and so every mobile geodatabase, has.
quint32 big_endian(const QByteArray& bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// A SQLite file as its header describes it: whole pages of a valid size,
// and at least as many as the header counts when that count is current.
// A result cut short anywhere but at a page's end, or a header alone, is
// not taken for a geodatabase.
bool is_whole_sqlite_file(const QString& path)
{
    constexpr int header_size = 100;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(header_size);
    if (header.size() < header_size || !header.startsWith(QByteArray("SQLite format 3", 16)))
        return false;
    const quint32 stored = big_endian(header, 16, 2);
    const qint64 page_size = stored == 1 ? 65536 : stored;
    if (page_size < 512 || page_size > 65536 || (page_size & (page_size - 1)) != 0)
        return false;
    const qint64 size = file.size();
    if (size < page_size || size % page_size != 0)
        return false;
    // The page count is current when its "valid for" number equals the
    // change counter.
    const qint64 pages = big_endian(header, 28, 4);
    if (pages > 0 && big_endian(header, 92, 4) == big_endian(header, 24, 4))
        return size >= pages * page_size;
    return true;
}

// The JSON form of the request's identifying items, read back the way a
// stored form is, so that the two compare equal when they say the same.
QString comparable_form(const QString& json)
{
    QVariantMap form;
    if (!json_to_variant_map(form, json))
        return QString();
    form.remove(QStringLiteral("clientTime"));
    return variant_map_to_json(form);
}

} // namespace

Geodatabase_sync_task_impl::Geodatabase_sync_task_impl(
    const QString& url, UserCredentials* credentials, QObject* parent)
    : Object_impl(parent)
    , url_(url)
    , credentials_(credentials ? credentials : new UserCredentials(this))
{
    runtime_start_up();
}

Geodatabase_sync_task_impl::Geodatabase_sync_task_impl(QObject* parent)
    : Object_impl(parent)
    , credentials_(new UserCredentials(this))
{ }

Geodatabase_sync_task_impl::~Geodatabase_sync_task_impl()
{
    ending_.store(true);
    {
        QMutexLocker lock(&mutex_);
        for (const QString& job : qAsConst(active_jobs_))
            if (!cancelled_jobs_.contains(job))
                cancelled_jobs_.append(job);
        for (Server_file* download : qAsConst(downloads_))
            download->cancel();
    }
    // A request on the wire would hold the wait for as long as its server takes.
    requests_.abort_all();
    futures_.wait_for_finished();
}

QString Geodatabase_sync_task_impl::recovery_folder() const
{
    QMutexLocker lock(&mutex_);
    return recovery_folder_;
}

void Geodatabase_sync_task_impl::set_recovery_folder(const QString& folder)
{
    QMutexLocker lock(&mutex_);
    recovery_folder_ = folder;
}

void Geodatabase_sync_task_impl::set_job_poll_interval(std::chrono::milliseconds interval)
{
    sync_job_poll_interval_ms.store(interval.count());
}

std::chrono::milliseconds Geodatabase_sync_task_impl::job_poll_interval()
{
    return std::chrono::milliseconds(sync_job_poll_interval_ms.load());
}

QString Geodatabase_sync_task_impl::generate_job_folder(const GenerateGeodatabaseParameters& parameters) const
{
    const QString name = QString::number(qHash(url_)) + QLatin1Char('-')
        + QString::number(static_cast<uint>(parameters.parametersHash()));
    return QDir(recovery_folder()).filePath(QString(generate_job::folder) + QLatin1Char('/') + name);
}

void Geodatabase_sync_task_impl::report_generate_failure(const QString& text, const QString& details)
{
    emit geodatabase_error(ServiceError(), text);
    emit generate_geodatabase_error(ServiceError(-1, text, details));
}

void Geodatabase_sync_task_impl::generate_geodatabase(const GenerateGeodatabaseParameters& parameters,
    const QString& file_name, const QString& job_folder, bool use_cached_job)
{
    if (file_name.isEmpty()) {
        report_generate_failure(QStringLiteral("A non-empty filename must be specified."));
        return;
    }
    // The old file is replaced only once the new one is whole; here it is
    // only asked whether it can be.
    const QFileInfo target(file_name);
    if (target.exists() && (target.isDir() || !QFileInfo(target.absolutePath()).isWritable())) {
        report_generate_failure(QStringLiteral("Unable to delete geodatabase file: %1").arg(file_name));
        return;
    }
    const QString folder = target.absolutePath();
    if (!QDir().mkpath(folder)) {
        report_generate_failure(QStringLiteral("Unable to create geodatabase folder: %1").arg(folder));
        return;
    }
    QString job = job_folder;
    if (job.isEmpty()) {
        {
            QMutexLocker lock(&mutex_);
            if (recovery_folder_.isEmpty())
                recovery_folder_ = folder;
        }
        job = generate_job_folder(parameters);
    }
    run_online_task(
        futures_,
        [this, parameters, file_name, job, use_cached_job]() {
            generate_worker(parameters, file_name, job, use_cached_job);
        },
        [this](const ServiceError& error) { report_generate_failure(error.message()); });
}

void Geodatabase_sync_task_impl::generate_worker(const GenerateGeodatabaseParameters& parameters,
    const QString& file_name, const QString& job_folder, bool use_cached_job)
{
    GeodatabaseSyncStatusInfo status;
    if (use_cached_job)
        status = recorded_job(parameters, job_folder);
    const bool resumed = !status.updateUrl().isEmpty();
    if (resumed) {
        add_active_job(status.jobId());
    } else {
        status = submit_create_replica(parameters, false);
        if (status.updateUrl().isEmpty())
            return;
        record_job(parameters, file_name, job_folder, status);
    }

    Unread_reply given_up;
    if (!is_final_geodatabase_status(status.status())) {
        Network_manager* manager = requests_.start();
        status = wait_for_job(status, *manager, given_up);
        requests_.finish(manager);
    }
    remove_active_job(status.jobId());

    if (status.status() == GeodatabaseStatusCancelled) {
        // The folder stays: the same request takes the job up again.
        emit geodatabase_status(status);
        return;
    }
    std::optional<QString> path;
    if (status.status() == GeodatabaseStatusCompleted)
        path = download_geodatabase(file_name, status, resumed);
    // The job is over before its end is told: whoever hears it finds no
    // folder of it left.
    QDir(job_folder).removeRecursively();
    QDir().rmdir(QFileInfo(job_folder).absolutePath()); // only when nothing else is left in it
    if (status.status() != GeodatabaseStatusCompleted)
        report_generate_failure(
            QStringLiteral("The geodatabase job ended with the status %1.")
                .arg(given_up.status.isEmpty() ? GeodatabaseSyncStatusInfo::statusToString(status.status())
                                               : given_up.status),
            given_up.reason);
    else if (path)
        emit generate_geodatabase_complete(*path);
}

GeodatabaseSyncStatusInfo Geodatabase_sync_task_impl::recorded_job(
    const GenerateGeodatabaseParameters& parameters, const QString& job_folder) const
{
    const QDir folder(job_folder);
    const QString status_text = read_recovery_file(folder.filePath(generate_job::status_info_file));
    const QString stored_request
        = comparable_form(read_recovery_file(folder.filePath(generate_job::request_parameters_file)));
    // A folder of the same name may hold another request (the names are
    // hashes) or a record cut short: only the same request is taken up.
    if (status_text.isEmpty() || stored_request.isEmpty()
        || stored_request != comparable_form(parameters.identifyingJson()))
        return GeodatabaseSyncStatusInfo();
    GeodatabaseSyncStatusInfo status;
    status.fromJson(status_text);
    if (!is_web_url(QUrl(status.updateUrl())))
        return GeodatabaseSyncStatusInfo();
    return status;
}

void Geodatabase_sync_task_impl::record_job(const GenerateGeodatabaseParameters& parameters, const QString& file_name,
    const QString& job_folder, const GeodatabaseSyncStatusInfo& status) const
{
    QDir(job_folder).removeRecursively();
    if (!make_recovery_folder(job_folder))
        return;
    GeodatabaseSyncStatusInfo stored = status;
    stored.setUpdateUrl(without_token(status.updateUrl()));
    const QDir folder(job_folder);
    write_recovery_file(folder.filePath(generate_job::status_info_file), stored.toJson());
    write_recovery_file(folder.filePath(generate_job::request_parameters_file), parameters.toJson());
    write_recovery_file(folder.filePath(generate_job::geodatabase_path_file), QFileInfo(file_name).absolutePath());
}

GeodatabaseSyncStatusInfo Geodatabase_sync_task_impl::submit_create_replica(
    const GenerateGeodatabaseParameters& parameters, bool register_data)
{
    const QUrl url = url_with_rest_parameters(
        QUrl(url_ + QStringLiteral("/createReplica"), QUrl::TolerantMode), parameters.toRestParameters());
    Network_manager* manager = requests_.start();
    const QString reply
        = fetch_service_reply(*manager, url, credentials_for(url), QStringLiteral("application/x-www-form-urlencoded"));
    requests_.finish(manager);

    // An error beside a job to follow is told as it comes; the job's end is
    // the generate's one end.
    const ServiceError error = online_task_reply_error(reply);
    if (!error.isEmpty())
        emit geodatabase_error(error, QString());
    QVariantMap form;
    json_to_variant_map(form, reply);
    GeodatabaseSyncStatusInfo status;
    if (register_data) {
        if (!error.isEmpty())
            emit generate_geodatabase_error(error);
        status.setResponseType(
            GeodatabaseSyncStatusInfo::responseTypeFromString(form.value(QStringLiteral("responseType")).toString()));
        status.setUpdateUrl(form.value(QStringLiteral("URL")).toString());
        return status;
    }
    const QString status_url = form.value(QStringLiteral("statusUrl")).toString();
    if (status_url.isEmpty() || !is_web_url(QUrl(status_url))) {
        // Without a job to follow nothing more can happen; a reply that
        // says why ends the generate with its error.
        if (!error.isEmpty())
            emit generate_geodatabase_error(error);
        else
            report_generate_failure(status_url.isEmpty()
                    ? QStringLiteral("The service did not return the status URL of the geodatabase job.")
                    : QStringLiteral("The geodatabase job's status URL is not an http or https URL."));
        return status;
    }
    status.setUpdateUrl(status_url);
    const int jobs = status_url.indexOf(QLatin1String("jobs/"));
    if (jobs >= 0) {
        const QString job_id = status_url.mid(jobs + 5);
        status.setJobId(job_id);
        add_active_job(job_id);
    }
    return status;
}

GeodatabaseSyncStatusInfo Geodatabase_sync_task_impl::wait_for_job(
    const GeodatabaseSyncStatusInfo& submitted, Network_manager& manager, Unread_reply& given_up)
{
    GeodatabaseSyncStatusInfo status = submitted;
    Unread_reply unread;
    int unread_replies = poll_job_status(status, manager, unread) ? 0 : 1;
    emit geodatabase_status(status);
    QElapsedTimer since_reply;
    since_reply.start();
    while (!is_final_geodatabase_status(status.status())) {
        // A cancelled job is asked at once: the answer reports it.
        while (since_reply.elapsed() < job_poll_interval().count() && !is_cancelled(status.jobId()))
            QThread::msleep(10);
        unread_replies = poll_job_status(status, manager, unread) ? 0 : unread_replies + 1;
        since_reply.restart();
        if (unread_replies >= max_unread_replies) {
            given_up = unread;
            status.setStatus(GeodatabaseStatusFailed);
            break;
        }
        if (!is_final_geodatabase_status(status.status()))
            emit geodatabase_status(status);
    }
    return status;
}

bool Geodatabase_sync_task_impl::poll_job_status(
    GeodatabaseSyncStatusInfo& status, Network_manager& manager, Unread_reply& unread)
{
    const QString url = status.updateUrl();
    const QString job_id = status.jobId();
    QString reply;
    if (is_web_url(QUrl(url)))
        reply = fetch_service_reply(manager, QUrl(url), credentials_for(QUrl(url)));
    // The job may well go on after an error reply: it is told as a failure
    // along the way, and the job's end decides the operation's end.
    const ServiceError error = online_task_reply_error(reply);
    if (!error.isEmpty())
        emit geodatabase_error(error, error.message());
    QVariantMap form;
    json_to_variant_map(form, reply);
    // An error alone says nothing of the job, nor does a status text this
    // task does not know (read as Pending, it would be polled for ever):
    // the job keeps the status it had. A reply with a status of the job
    // counts.
    const QString status_text = form.value(QStringLiteral("status")).toString();
    const bool unknown = form.contains(QStringLiteral("status")) && !form.contains(QStringLiteral("error"))
        && !form.contains(QStringLiteral("success"))
        && GeodatabaseSyncStatusInfo::statusToString(GeodatabaseSyncStatusInfo::statusFromString(status_text))
            != status_text;
    const bool answered = !unknown
        && (form.contains(QStringLiteral("status")) || form.contains(QStringLiteral("success"))
            || (error.isEmpty() && !form.isEmpty()));
    if (answered) {
        GeodatabaseSyncStatusInfo next;
        next.fromJson(reply);
        if (next.jobId().isEmpty())
            next.setJobId(job_id);
        if (next.updateUrl().isEmpty())
            next.setUpdateUrl(url);
        status = next;
    } else if (unknown) {
        unread = { status_text, QStringLiteral("The job's status %1 is no status this task knows.").arg(status_text) };
    } else {
        unread = { QStringLiteral("Failed"),
            error.isEmpty() ? QStringLiteral("The job's status reply was not understood.") : error.message() };
    }
    if (take_cancelled(job_id) || take_cancelled(status.jobId()))
        status.setStatus(GeodatabaseStatusCancelled);
    return answered || status.status() == GeodatabaseStatusCancelled;
}

std::optional<QString> Geodatabase_sync_task_impl::download_geodatabase(
    const QString& file_name, const GeodatabaseSyncStatusInfo& status, bool resumed)
{
    const QUrl result(status.resultsUrl());
    if (!is_web_url(result)) {
        report_generate_failure(QStringLiteral("The geodatabase job's result URL is not an http or https URL."));
        return QString();
    }
    Server_file file(result.toString());
    file.set_credentials(credentials_for(result));
    {
        QMutexLocker lock(&mutex_);
        downloads_.insert(status.jobId(), &file);
    }
    // The old geodatabase stays until the new one is whole. The result goes
    // under the server's name beside it unless a file of that name is there
    // already (the user's, or a piece of another job's result), which is
    // neither taken for the result nor overwritten: then under a name of
    // the target's own, whose remains only a resumed job continues.
    const QFileInfo target(file_name);
    const QString folder = target.absolutePath();
    const QString named = QDir(folder).filePath(file.name());
    const QString own = target.absoluteFilePath() + QStringLiteral(".download");
    const bool use_named = !file.name().isEmpty() && named != target.absoluteFilePath() && !QFileInfo::exists(named)
        && (resumed || !QFileInfo::exists(named + QStringLiteral(".part")));
    if (!use_named && !resumed) {
        QFile::remove(own);
        QFile::remove(own + QStringLiteral(".part"));
    }
    const QFileInfo downloaded = use_named ? file.download(folder, false) : file.download(own, true);
    {
        QMutexLocker lock(&mutex_);
        for (auto entry = downloads_.begin(); entry != downloads_.end();) {
            if (entry.value() == &file)
                entry = downloads_.erase(entry);
            else
                ++entry;
        }
    }
    // A cancel that came before the transfer started counts as well.
    if (take_cancelled(status.jobId()) || downloaded.filePath().isEmpty()) {
        GeodatabaseSyncStatusInfo cancelled = status;
        cancelled.setStatus(GeodatabaseStatusCancelled);
        emit geodatabase_status(cancelled);
        return QString();
    }
    if (!downloaded.exists()) {
        report_generate_failure(QStringLiteral("Unable to download the geodatabase: %1")
                                    .arg(result.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)));
        return QString();
    }
    if (!is_whole_sqlite_file(downloaded.absoluteFilePath())) {
        QFile::remove(downloaded.absoluteFilePath());
        report_generate_failure(QStringLiteral("The downloaded file is not a geodatabase: %1").arg(file.name()));
        return QString();
    }
    // rename(2) replaces the old file in one step: there is always a whole
    // geodatabase at the path.
    if (std::rename(QFile::encodeName(downloaded.absoluteFilePath()).constData(),
            QFile::encodeName(target.absoluteFilePath()).constData())
        != 0) {
        report_generate_failure(
            QStringLiteral("Unable to rename %1 to %2").arg(downloaded.absoluteFilePath(), target.absoluteFilePath()));
        return std::nullopt;
    }
    return file_name;
}

void Geodatabase_sync_task_impl::register_geodatabase(Geodatabase* geodatabase)
{
    if (!geodatabase || !geodatabase->get_impl()->is_sync_enabled()) {
        emit geodatabase_error(ServiceError(), QStringLiteral("Sync is not enabled on this Geodatabase."));
        return;
    }
    Geodatabase_impl* local = geodatabase->get_impl();
    GenerateGeodatabaseParameters parameters = local->register_parameters();
    parameters.setDataFormat(QStringLiteral("json"));
    GeodatabaseSyncStatusInfo status = submit_create_replica(parameters, true);
    status.setStatus(GeodatabaseStatusFailed);
    const QUrl description(status.updateUrl());
    if (status.responseType() == GeodatabaseResponseTypeInfo && is_web_url(description)) {
        const QString path = QDir(QFileInfo(local->path()).canonicalPath())
                                 .filePath(QStringLiteral("register_%1.json").arg(QDateTime::currentMSecsSinceEpoch()));
        Server_file file(description.toString());
        file.set_credentials(credentials_for(description));
        const QFileInfo downloaded = file.download(path, true);
        GeodatabaseSyncStatusInfo replica;
        if (downloaded.exists()) {
            replica.fromJson(read_recovery_file(path));
            QFile::remove(path);
            // Completed only once the copy carries the service's replica.
            if (local->update_replica(replica))
                status.setStatus(GeodatabaseStatusCompleted);
        }
    }
    emit geodatabase_status(status);
}

void Geodatabase_sync_task_impl::unregister_geodatabase(Geodatabase* geodatabase)
{
    if (!geodatabase) {
        emit geodatabase_error(ServiceError(), QStringLiteral("The specified Geodatabase is null."));
        return;
    }
    const QString replica_id = geodatabase->get_impl()->sync_geodatabase_parameters().replicaId();
    const QUrl url = url_with_rest_items(QUrl(url_ + QStringLiteral("/unRegisterReplica"), QUrl::TolerantMode),
        { { QStringLiteral("replicaID"), replica_id } });
    Network_manager* manager = requests_.start();
    const QString reply
        = fetch_service_reply(*manager, url, credentials_for(url), QStringLiteral("application/x-www-form-urlencoded"));
    requests_.finish(manager);
    const ServiceError error = online_task_reply_error(reply);
    if (!error.isEmpty())
        emit geodatabase_error(error, QString());
    GeodatabaseSyncStatusInfo status;
    status.fromJson(reply);
    emit geodatabase_status(status);
}

void Geodatabase_sync_task_impl::cancel_job(const GeodatabaseSyncStatusInfo& status)
{
    const QString job_id = status.jobId();
    if (job_id.isEmpty())
        return;
    QMutexLocker lock(&mutex_);
    if (!cancelled_jobs_.contains(job_id))
        cancelled_jobs_.append(job_id);
    if (Server_file* download = downloads_.value(job_id))
        download->cancel();
}

UserCredentials* Geodatabase_sync_task_impl::credentials_for(const QUrl& target) const
{
    const QUrl service(url_);
    const auto default_port
        = [](const QUrl& url) { return url.port(url.scheme() == QLatin1String("https") ? 443 : 80); };
    if (target.scheme() != service.scheme() || target.host().compare(service.host(), Qt::CaseInsensitive) != 0
        || default_port(target) != default_port(service))
        return nullptr;
    return credentials_;
}

void Geodatabase_sync_task_impl::add_active_job(const QString& job_id)
{
    if (job_id.isEmpty())
        return;
    QMutexLocker lock(&mutex_);
    active_jobs_.append(job_id);
}

void Geodatabase_sync_task_impl::remove_active_job(const QString& job_id)
{
    QMutexLocker lock(&mutex_);
    active_jobs_.removeAll(job_id);
}

bool Geodatabase_sync_task_impl::take_cancelled(const QString& job_id)
{
    if (job_id.isEmpty())
        return false;
    QMutexLocker lock(&mutex_);
    return cancelled_jobs_.removeAll(job_id) > 0;
}

bool Geodatabase_sync_task_impl::is_cancelled(const QString& job_id) const
{
    QMutexLocker lock(&mutex_);
    return !job_id.isEmpty() && cancelled_jobs_.contains(job_id);
}

} // namespace VexaRuntimeQt
