#pragma once

#include "core/Future_synchronizer.h"
#include "core/Object_impl.h"
#include "map/MapServiceInfo.h"
#include "network/Running_requests.h"
#include "tasks/ExportTileCacheParameters.h"
#include "tasks/ExportTileCacheStatus.h"
#include "tasks/GPJobResource.h"

#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWaitCondition>

#include <memory>

namespace VexaRuntimeQt {

class Server_file;
class Server_folder;
class UserCredentials;

// The work of an ExportTileCacheTask: export and estimate jobs of one tiled
// map service, submitted, followed every status_interval_ms and fetched on
// Qt's global pool. An export keeps its job in a recovery folder from its
// submission to its end, so that a later export with the same parameters
// and recovery folder takes the job up again. Destruction marks the jobs
// cancelled, ends every request and folder walk of the workers, running or
// to come, cancels file downloads and waits for the workers.
class Export_tile_cache_task_impl : public Object_impl
{
    Q_OBJECT

public:
    static constexpr int status_interval_ms = 5000;

    // Credentials null: the task makes its own, as its child.
    Export_tile_cache_task_impl(const QString& url, UserCredentials* credentials, QObject* parent);
    explicit Export_tile_cache_task_impl(QObject* parent);
    ~Export_tile_cache_task_impl() override;

    QString url() const { return url_; }
    UserCredentials* credentials() const { return credentials_; }
    // Set by the first export: the folder holding its destination.
    QString recovery_folder() const;
    void set_recovery_folder(const QString& folder);
    // "<recovery folder>/<request hash>".
    QString job_recovery_folder(const ExportTileCacheParameters& parameters) const;

    void estimate_tile_cache_size(const ExportTileCacheParameters& parameters);
    void export_tile_cache(const ExportTileCacheParameters& parameters, const QString& tile_cache_path);

    // The workers, on the calling thread: the local path of the export
    // (empty on failure) and the size estimated (-1 on failure).
    QString run_export(
        const ExportTileCacheParameters& parameters, const QString& tile_cache_path, const QString& recovery_folder);
    qint64 run_estimate(const ExportTileCacheParameters& parameters);

signals:
    void tile_cache_job_status(const VexaRuntimeQt::ExportTileCacheStatus& status);
    void export_tile_cache_complete(const QString& tileCachePath);
    void export_tile_cache_error(const QStringList& errorStrings);
    void estimate_tile_cache_size_complete(const qint64& size);

private:
    // Emits the reply's service error, if it has one; true when it had one.
    bool emit_reply_error(const QString& reply);
    QString fetch(const QString& url, UserCredentials* credentials);
    // "/estimateExportTilesSize" or "/exportTiles".
    static QString operation(bool estimate);

    // service_error: whether the reply's error was emitted.
    ExportTileCacheStatus submit(const ExportTileCacheParameters& parameters, bool estimate, bool& service_error);
    // The levels as the service's own level ids or scales in the range.
    void refine_levels(QVariantMap& request);
    MapServiceInfo service_info();
    GPJobResource follow(const QString& job_id, bool estimate);
    GPJobResource request_status(const QString& job_id, bool estimate);
    // The output folder of a finished export; empty after an error signal.
    std::shared_ptr<Server_folder> fetch_results(const ExportTileCacheStatus& status);
    // The result from the folder's tree, whose walk the task's destruction
    // cancels.
    QString download(const QString& tile_cache_path, Server_folder& folder, const QString& job_id);
    QString download_walk(const QString& tile_cache_path, Server_folder& folder, const QString& job_id);
    // The task's credentials for a URL of the service's own scheme, host
    // and port; null for anywhere else.
    UserCredentials* credentials_for(const QString& url) const;

    const QString url_;
    UserCredentials* credentials_;
    QString recovery_folder_;
    MapServiceInfo service_info_;
    bool service_info_fetched_ = false;
    QStringList submitted_jobs_;
    QStringList cancelled_jobs_;
    // Set by the destructor: a job submitted while it runs is cancelled too,
    // so that no worker follows it for ever, and no status is asked any more.
    bool destroying_ = false;
    // Woken by the destructor: a worker waiting for its next status poll.
    QWaitCondition destroyed_;
    QMap<QString, std::shared_ptr<Server_file>> downloads_;
    // The result folders whose trees the workers walk.
    QList<Server_folder*> walks_;
    mutable QMutex mutex_;
    QMutex service_info_mutex_;
    Running_requests requests_;
    Future_synchronizer futures_;
};

} // namespace VexaRuntimeQt
