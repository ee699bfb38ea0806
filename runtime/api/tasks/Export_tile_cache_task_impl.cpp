/*
 * Runs exports and size estimates as jobs on a service: submits a request, polls the job's page
 * until the status is final, then reads the result. An export goes on to list the output folder
 * and download it. Its job id lies in a recovery folder named after the parameters' hash, so that
 * a later run can follow the same job. The work runs in futures_, and mutex_ guards what it shares
 * with the destructor: the job lists, downloads, walks and the flag that the task is going.
 */
#include "tasks/Export_tile_cache_task_impl.h"

#include "core/guarded_call.h"
#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "map/LOD.h"
#include "map/TileInfo.h"
#include "map/runtime_start_up.h"
#include "network/Connect_message.h"
#include "network/Network_manager.h"
#include "network/Server_file.h"
#include "network/Server_folder.h"
#include "network/UserCredentials.h"
#include "query/online_task.h"
#include "query/rest_parameter_encoding.h"
#include "tasks/GPParameter.h"
#include "tasks/GPString.h"
#include "vocabulary/job_recovery_names.h"
#include "vocabulary/latin1_literal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String error_message_type { "vexaJobMessageTypeError"_latin1 };

// The text goes to a temporary file that replaces the target on commit, so a process that ends
// midway leaves the earlier file or none, not half a text. False when opening or committing fails.
bool write_text_file(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

// A file that cannot be opened and an empty one both give an empty string.
QString read_text_file(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Compares scheme, host and port, with a missing port filled in from the scheme: https without a
// port equals https with port 443, while http and https on one host differ.
bool same_origin(const QUrl& a, const QUrl& b)
{
    const int default_a = a.scheme() == QLatin1String("https") ? 443 : 80;
    const int default_b = b.scheme() == QLatin1String("https") ? 443 : 80;
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(default_a) == b.port(default_b);
}

// Every folder of the listed tree, this one first.
void for_each_folder(Server_folder& folder, const std::function<void(Server_folder&)>& visit)
{
    // Goes level by level: a root with children A and B, where A holds C, is visited as root, A,
    // B, C. The queue holds plain pointers, so the tree must keep its folders alive during the
    // walk.
    QList<Server_folder*> pending { &folder };
    while (!pending.isEmpty()) {
        Server_folder* current = pending.takeFirst();
        visit(*current);
        for (const std::shared_ptr<Server_folder>& child : current->folders())
            pending.append(child.get());
    }
}

} // namespace

Export_tile_cache_task_impl::Export_tile_cache_task_impl(
    const QString& url, UserCredentials* credentials, QObject* parent)
    : Object_impl(parent)
    , url_(url)
    , credentials_(credentials ? credentials : new UserCredentials(this))
{
    runtime_start_up();
}

Export_tile_cache_task_impl::Export_tile_cache_task_impl(QObject* parent)
    : Object_impl(parent)
    , credentials_(new UserCredentials(this))
{ }

Export_tile_cache_task_impl::~Export_tile_cache_task_impl()
{
    {
        // download() checks destroying_ and enters its folder in walks_ under this same mutex. A
        // walk is therefore either in the list cancelled here or sees the flag and cancels itself.
        QMutexLocker lock(&mutex_);
        destroying_ = true;
        cancelled_jobs_.append(submitted_jobs_);
        for (const std::shared_ptr<Server_file>& file : downloads_)
            file->cancel();
        for (Server_folder* folder : qAsConst(walks_))
            folder->cancel();
        // Ends the pause between two polls in follow(), which could otherwise last for the rest of
        // the interval.
        destroyed_.wakeAll();
    }
    // A request on the wire, or one a worker was about to make (its next
    // status poll), would hold the wait for as long as its server takes: a
    // reply that drips, up to the transfer deadline. None goes out now; the
    // worker reads its job as cancelled.
    requests_.abort_all();
    // The work uses this object's members, so they may go only after it has ended. The lock above
    // is released first because workers take mutex_ on their way out.
    futures_.wait_for_finished();
}

QString Export_tile_cache_task_impl::recovery_folder() const
{
    QMutexLocker lock(&mutex_);
    return recovery_folder_;
}

void Export_tile_cache_task_impl::set_recovery_folder(const QString& folder)
{
    QMutexLocker lock(&mutex_);
    recovery_folder_ = folder;
}

QString Export_tile_cache_task_impl::job_recovery_folder(const ExportTileCacheParameters& parameters) const
{
    // Equal parameters give the same folder, which is how a repeated export finds its job: a
    // recovery folder "out" and a hash of 42 give "out/42".
    return recovery_folder() + QDir::separator() + QString::number(parameters.requestHash());
}

void Export_tile_cache_task_impl::estimate_tile_cache_size(const ExportTileCacheParameters& parameters)
{
    // The parameters are captured by value, so the caller may change or drop its own while the job
    // runs.
    run_online_task(
        futures_, [this, parameters]() { run_estimate(parameters); },
        [this](const ServiceError& error) { emit export_tile_cache_error({ error.message() }); });
}

void Export_tile_cache_task_impl::export_tile_cache(
    const ExportTileCacheParameters& parameters, const QString& tile_cache_path)
{
    if (parameters.isEmpty()) {
        emit export_tile_cache_error({ QStringLiteral("No parameters provided for exporting tile cache.") });
        return;
    }
    {
        QMutexLocker lock(&mutex_);
        // Only an empty folder is filled in. An export to /maps/a.tpk sets /maps, and a later one
        // to /other/b.tpk still keeps its state under /maps.
        if (recovery_folder_.isEmpty())
            recovery_folder_ = QFileInfo(tile_cache_path).absolutePath();
    }
    // Worked out before the work starts, so a later set_recovery_folder does not move the state of
    // an export under way.
    const QString job_folder = job_recovery_folder(parameters);
    run_online_task(
        futures_,
        [this, parameters, tile_cache_path, job_folder]() { run_export(parameters, tile_cache_path, job_folder); },
        [this](const ServiceError& error) { emit export_tile_cache_error({ error.message() }); });
}

// Follows the job named in the status file, or submits one and records it, then downloads the
// result. Returns the local path, or an empty string when there is none.
QString Export_tile_cache_task_impl::run_export(
    const ExportTileCacheParameters& parameters, const QString& tile_cache_path, const QString& recovery_folder)
{
    const QDir job_dir(recovery_folder);
    const QString status_path = job_dir.filePath(export_tile_cache_job::status_file);
    ExportTileCacheStatus status;
    bool resumed = false;
    if (QFileInfo::exists(status_path)) {
        status.fromJson(read_text_file(status_path));
        // A status file naming no job cannot be followed: submitted anew.
        resumed = !status.jobId().isEmpty();
    }
    if (!resumed) {
        bool service_error = false;
        status = submit(parameters, false, service_error);
        // Without a job there is nothing to follow or to resume.
        if (status.jobId().isEmpty()) {
            // When service_error is true, submit has already emitted the service's own message, so
            // the general one is left out.
            if (!service_error)
                emit export_tile_cache_error({ QStringLiteral("Unable to send request to export tile cache.") });
            return QString();
        }
        // Written before the job is followed, so that a process ending during the polls or the
        // download leaves the job id behind. Resuming reads the status file alone.
        QDir().mkpath(recovery_folder);
        write_text_file(status_path, status.toJson());
        write_text_file(job_dir.filePath(export_tile_cache_job::request_parameters_file), parameters.toJson());
        write_text_file(job_dir.filePath(export_tile_cache_job::tile_cache_path_file), tile_cache_path);
    }
    QString local_path;
    const std::shared_ptr<Server_folder> folder = fetch_results(status);
    // A null folder needs no message here: fetch_results has emitted an error for it.
    if (folder && !folder->is_empty()) {
        local_path = download(tile_cache_path, *folder, status.jobId());
        emit export_tile_cache_complete(local_path);
    }
    // Reached after success and failure alike, so the next export with these parameters submits a
    // new job. An exception from the steps above skips it and leaves the state for another try.
    QDir(recovery_folder).removeRecursively();
    const QFileInfo root(QFileInfo(recovery_folder).absolutePath());
    // The folder above goes too, but only when empty: the state of another export or a tile cache
    // stored there keeps it.
    if (root.isDir() && QDir(root.absoluteFilePath()).isEmpty())
        QDir().rmdir(root.absoluteFilePath());
    return local_path;
}

// Returns the size in bytes, or -1 when no job was started or the job did not succeed.
qint64 Export_tile_cache_task_impl::run_estimate(const ExportTileCacheParameters& parameters)
{
    if (parameters.isEmpty()) {
        emit export_tile_cache_error({ QStringLiteral("No parameters provided for estimating tile cache size.") });
        return -1;
    }
    bool service_error = false;
    const ExportTileCacheStatus status = submit(parameters, true, service_error);
    if (status.jobId().isEmpty()) {
        // Also when the service answered without a job id: following "/jobs/"
        // would only read a page that is not this job's.
        emit export_tile_cache_error({ QStringLiteral("Unable to send request to estimate tile cache size.") });
        return -1;
    }
    const GPJobResource resource = follow(status.jobId(), true);
    if (resource.jobStatus() != JobStatus::JobStatusSucceeded) {
        emit export_tile_cache_error({ QStringLiteral("Unable to estimate tile cache size") });
        return -1;
    }
    const QString reply = fetch(url_ + operation(true) + QStringLiteral("/jobs/") + status.jobId()
            + QStringLiteral("/results") + QStringLiteral("/out_service_url"),
        credentials_);
    emit_reply_error(reply);
    qint64 size = 0;
    // Parsed without a parent, so the unique_ptr owns the result. The size arrives as text:
    // "1048576" gives 1048576, while text that is no whole number, or a parameter of another type,
    // gives 0.
    std::unique_ptr<GPParameter> result(GPParameter::fromJson(reply, nullptr));
    if (auto* text = qobject_cast<GPString*>(result.get()))
        size = text->value().toLongLong();
    emit estimate_tile_cache_size_complete(size);
    return size;
}

// Submission, polling and results share this path segment, so the flag used to follow a job must
// be the one it was submitted with.
QString Export_tile_cache_task_impl::operation(bool estimate)
{
    return estimate ? QStringLiteral("/estimateExportTilesSize") : QStringLiteral("/exportTiles");
}

// Emits the error a reply carries, if there is one, and tells whether it did. Only submit uses the
// answer; the other callers go on to parse the reply.
bool Export_tile_cache_task_impl::emit_reply_error(const QString& reply)
{
    const ServiceError error = online_task_reply_error(reply);
    if (error.isEmpty())
        return false;
    emit export_tile_cache_error({ error.message() });
    return true;
}

QString Export_tile_cache_task_impl::fetch(const QString& url, UserCredentials* credentials)
{
    // Taken from requests_ so that abort_all in the destructor can reach the request while it is
    // on the wire.
    Network_manager* manager = requests_.start();
    const QString reply = fetch_service_reply(*manager, QUrl(url, QUrl::TolerantMode), credentials);
    requests_.finish(manager);
    return reply;
}

// Returns a status with the new job's id, or with an empty id when the reply names none or the
// task is going. service_error tells whether a message from the service was already emitted.
ExportTileCacheStatus Export_tile_cache_task_impl::submit(
    const ExportTileCacheParameters& parameters, bool estimate, bool& service_error)
{
    QVariantMap request = parameters.requestMap();
    // Has to come before the URL is built, since the URL carries the request's items.
    refine_levels(request);
    const QUrl url = url_with_rest_parameters(
        QUrl(url_ + operation(estimate) + QStringLiteral("/submitJob"), QUrl::TolerantMode), request);
    {
        // A job submitted now would only be cancelled (the levels' page may
        // have been on the wire when the task went): nothing goes out.
        QMutexLocker lock(&mutex_);
        if (destroying_) {
            service_error = false;
            return ExportTileCacheStatus();
        }
    }
    Network_manager* manager = requests_.start();
    const QString reply = QString::fromUtf8(manager->execute_connect_message(Connect_message(
        0, url, credentials_, 0, QByteArray(), QStringLiteral("application/x-www-form-urlencoded"))));
    requests_.finish(manager);
    service_error = emit_reply_error(reply);
    QVariantMap map;
    json_to_variant_map(map, reply);
    const QString job_id = map.value(QStringLiteral("jobId")).toString();
    {
        // The destructor copies this list into cancelled_jobs_, where request_status looks for the
        // id.
        QMutexLocker lock(&mutex_);
        submitted_jobs_.append(job_id);
    }
    const ExportTileCacheStatus status(job_id, url_);
    // Only an export is announced here. follow() reports both kinds of job, from its second poll
    // on.
    if (!estimate && !job_id.isEmpty())
        emit tile_cache_job_status(status);
    return status;
}

MapServiceInfo Export_tile_cache_task_impl::service_info()
{
    // Held during the request, so a second export waits for the answer instead of asking again. It
    // is not mutex_, so the destructor can still take that one and abort the request.
    QMutexLocker lock(&service_info_mutex_);
    if (!service_info_fetched_) {
        // Set before the request, so a failure counts as well: later calls return the same info,
        // even an empty one, without asking again.
        service_info_fetched_ = true;
        if (!guarded(
                [&] {
                    const QString reply = fetch(url_, credentials_);
                    if (online_task_reply_error(reply).isEmpty())
                        service_info_ = MapServiceInfo::fromJson(reply, url_);
                },
                report_nothing))
            service_info_ = MapServiceInfo();
    }
    return service_info_;
}

// Replaces the two bounds in "levels" with the service's own levels between them, ends included.
// With exportBy "levelId", bounds "5;3" and a service listing levels 0 to 10, the result is
// "3;4;5". With an exportBy other than "scale" and "levelId", "levels" becomes empty.
void Export_tile_cache_task_impl::refine_levels(QVariantMap& request)
{
    const QString by = request.value(QStringLiteral("exportBy")).toString();
    QStringList contributions;
    if (by == QLatin1String("scale") || by == QLatin1String("levelId")) {
        const QStringList bounds = request.value(QStringLiteral("levels")).toString().split(QLatin1Char(';'));
        // A missing bound reads as 0, so a lone "4" stands for the range 0 to 4.
        const double first = bounds.value(0).toDouble();
        const double second = bounds.value(1).toDouble();
        // The bounds in either order: reversed ones would match nothing and
        // let the service export every level.
        const double lower = std::min(first, second);
        const double upper = std::max(first, second);
        const QList<LOD> lods = service_info().tileInfo().lods();
        for (const LOD& lod : lods) {
            const double value = by == QLatin1String("scale") ? lod.scale() : double(lod.level());
            if (value < lower || value > upper)
                continue;
            // Fixed notation keeps the digits of large scales: 591657527.591555 stays as it is,
            // where the default format would give 5.91658e+08.
            contributions.append(by == QLatin1String("scale") ? QString::number(lod.scale(), 'f', 6)
                                                              : QString::number(lod.level()));
        }
    }
    request.insert(QStringLiteral("levels"), contributions.join(QLatin1Char(';')));
}

GPJobResource Export_tile_cache_task_impl::request_status(const QString& job_id, bool estimate)
{
    GPJobResource resource;
    // Set first so that a cancelled result, which returns without reading a reply, still names its
    // job.
    resource.setJobId(job_id);
    // The job of a task that goes is cancelled, whatever the service would
    // say: it is not asked, and the error of a request the destruction
    // ended is none of the job's.
    const auto cancelled = [&] {
        QMutexLocker lock(&mutex_);
        // removeAll also takes the id out, so an entry in the list counts for one check, while
        // destroying_ holds for every later one.
        if (cancelled_jobs_.removeAll(job_id) == 0 && !destroying_)
            return false;
        resource.setJobStatus(JobStatus::JobStatusCancelled);
        return true;
    };
    if (cancelled())
        return resource;
    const QString reply = fetch(url_ + operation(estimate) + QStringLiteral("/jobs/") + job_id, credentials_);
    // Checked again because the task may have begun to go while the request was on the wire.
    if (cancelled())
        return resource;
    emit_reply_error(reply);
    resource.fromJson(reply);
    if (resource.jobId().isEmpty())
        resource.setJobId(job_id);
    return resource;
}

// Polls until the status is final. The first request goes out at once, so a resumed job that has
// already ended is not waited for.
GPJobResource Export_tile_cache_task_impl::follow(const QString& job_id, bool estimate)
{
    QElapsedTimer since_request;
    since_request.start();
    GPJobResource resource = request_status(job_id, estimate);
    while (!jobStatusIsFinal(resource.jobStatus())) {
        {
            // Woken when the task goes: its next poll reads the job as
            // cancelled at once.
            QMutexLocker lock(&mutex_);
            // The interval runs from the start of one request to the start of the next: with 5000
            // ms and a reply that took 1200 ms, 3800 ms remain. After a reply slower than the
            // interval there is no pause.
            qint64 remaining = status_interval_ms - since_request.elapsed();
            while (remaining > 0 && !destroying_) {
                // Releases mutex_ while waiting, which lets the destructor set the flag. A wait
                // can also end early without cause, hence the loop and the new remaining time.
                destroyed_.wait(&mutex_, static_cast<unsigned long>(remaining));
                remaining = status_interval_ms - since_request.elapsed();
            }
        }
        since_request.restart();
        resource = request_status(job_id, estimate);
        emit tile_cache_job_status(ExportTileCacheStatus(resource, url_));
    }
    return resource;
}

// Null for a URL whose origin is not the service's. The listing request and each listed file are
// checked with it.
UserCredentials* Export_tile_cache_task_impl::credentials_for(const QString& url) const
{
    return same_origin(QUrl(url, QUrl::TolerantMode), QUrl(url_, QUrl::TolerantMode)) ? credentials_ : nullptr;
}

// Goes from the job's page to its result parameter, from there to the output URL held as text, and
// then to the listing at that URL. Null means that an error was emitted.
std::shared_ptr<Server_folder> Export_tile_cache_task_impl::fetch_results(const ExportTileCacheStatus& status)
{
    const GPJobResource resource = follow(status.jobId(), false);
    if (resource.jobStatus() != JobStatus::JobStatusSucceeded) {
        QStringList errors;
        // Only descriptions of error messages are passed on. A job that failed without one gives
        // an empty list, which is emitted all the same.
        for (const GPMessage& message : resource.messages()) {
            if (message.type() == error_message_type)
                errors.append(message.description());
        }
        emit export_tile_cache_error(errors);
        return nullptr;
    }
    const QString reply = fetch(url_ + operation(false) + QStringLiteral("/jobs/") + status.jobId()
            + QStringLiteral("/results/") + QStringLiteral("out_service_url"),
        credentials_);
    emit_reply_error(reply);
    QString output_url;
    std::unique_ptr<GPParameter> result(GPParameter::fromJson(reply, nullptr));
    if (auto* text = qobject_cast<GPString*>(result.get()))
        output_url = text->value();
    if (output_url.isEmpty()) {
        emit export_tile_cache_error({ QStringLiteral("Invalid URL.") });
        return nullptr;
    }
    UserCredentials* credentials = credentials_for(output_url);
    const QString listing = fetch(output_url, credentials);
    // The last segment of the decoded path, without any query: a path ending in "/Cache%20A" gives
    // "Cache A".
    const QString name = QFileInfo(QUrl(output_url, QUrl::TolerantMode).path(QUrl::FullyDecoded)).fileName();
    return std::make_shared<Server_folder>(Server_folder::from_listing(listing, name, credentials));
}

// Keeps the folder in walks_ while it is downloaded, so that the destructor can cancel it. The
// entry is a plain pointer, valid only as long as the caller holds the folder.
QString Export_tile_cache_task_impl::download(const QString& tile_cache_path, Server_folder& folder, const QString& job_id)
{
    {
        QMutexLocker lock(&mutex_);
        if (destroying_)
            folder.cancel();
        walks_.append(&folder);
    }
    const QString local_path = download_walk(tile_cache_path, folder, job_id);
    QMutexLocker lock(&mutex_);
    walks_.removeOne(&folder);
    return local_path;
}

QString Export_tile_cache_task_impl::download_walk(
    const QString& tile_cache_path, Server_folder& folder, const QString& job_id)
{
    // Listing comes first, since the pass below reaches only folders and files already listed.
    folder.list(true);
    // The token goes only where the service itself is.
    for_each_folder(folder, [this](Server_folder& each) {
        for (const std::shared_ptr<Server_file>& file : each.files()) {
            if (!credentials_for(file->url()))
                file->set_credentials(nullptr);
        }
    });
    // Files directly in the folder mean a package, and the first one is taken. Otherwise the
    // folder that holds conf.cdi is fetched as a cache.
    if (folder.has_files()) {
        const std::shared_ptr<Server_file> file = folder.files().first();
        // The entry lets the destructor cancel this file while it is being transferred; without a
        // job id there is no key to enter it under.
        if (!job_id.isEmpty()) {
            QMutexLocker lock(&mutex_);
            downloads_.insert(job_id, file);
        }
        const QFileInfo target = file->download(tile_cache_path, true);
        {
            QMutexLocker lock(&mutex_);
            downloads_.remove(job_id);
        }
        return target.exists() ? target.absoluteFilePath() : QString();
    }
    const std::shared_ptr<Server_file> configuration = folder.find_file(QStringLiteral("conf.cdi"));
    if (!configuration)
        return QString();
    Server_folder holder = configuration->parent_folder();
    if (holder.is_empty())
        return QString();
    holder.download(true, true, tile_cache_path);
    // The holder's name is added to the destination: /maps and a holder named Layers give
    // /maps/Layers.
    return QDir(tile_cache_path).absoluteFilePath(holder.name());
}

} // namespace VexaRuntimeQt
