/*
 * Passes calls on to an implementation object and relays that object's signals as its own. Both
 * constructors build the implementation with this task as its parent and then run connect_impl, so
 * the relays stand before a caller can start any work.
 */
#include "tasks/ExportTileCacheTask.h"

#include "query/online_task.h"
#include "tasks/Export_tile_cache_task_impl.h"

namespace VexaRuntimeQt {

ExportTileCacheTask::ExportTileCacheTask(const QString& url, UserCredentials* credentials, QObject* parent)
    : Object(parent)
    , m_impl(new Export_tile_cache_task_impl(url, credentials, this))
{
    connect_impl();
}

ExportTileCacheTask::ExportTileCacheTask(QObject* parent)
    : Object(parent)
    , m_impl(new Export_tile_cache_task_impl(this))
{
    connect_impl();
}

// m_impl is a plain pointer and is not deleted here: it was built with this task as its parent.
ExportTileCacheTask::~ExportTileCacheTask() = default;

void ExportTileCacheTask::connect_impl()
{
    // Registered before the relays and under the qualified name the signal declaration spells: the
    // signals are emitted from background work, and Qt needs the argument's type registered to
    // queue it to another thread.
    register_task_type<ExportTileCacheStatus>("VexaRuntimeQt::ExportTileCacheStatus");
    register_service_error_type();
    relay_signal(m_impl, &Export_tile_cache_task_impl::tile_cache_job_status, this,
        &ExportTileCacheTask::tileCacheJobStatus);
    relay_signal(m_impl, &Export_tile_cache_task_impl::export_tile_cache_complete, this,
        &ExportTileCacheTask::exportTileCacheComplete);
    relay_signal(m_impl, &Export_tile_cache_task_impl::export_tile_cache_error, this,
        &ExportTileCacheTask::exportTileCacheError);
    relay_signal(m_impl, &Export_tile_cache_task_impl::estimate_tile_cache_size_complete, this,
        &ExportTileCacheTask::estimateTileCacheSizeComplete);
}

QString ExportTileCacheTask::url() const
{
    return m_impl->url();
}

UserCredentials* ExportTileCacheTask::credentials() const
{
    return m_impl->credentials();
}

QString ExportTileCacheTask::recoveryDir() const
{
    return m_impl->recovery_folder();
}

void ExportTileCacheTask::setRecoveryDir(const QString& folder)
{
    m_impl->set_recovery_folder(folder);
}

void ExportTileCacheTask::estimateTileCacheSize(const ExportTileCacheParameters& parameters)
{
    m_impl->estimate_tile_cache_size(parameters);
}

void ExportTileCacheTask::exportTileCache(const ExportTileCacheParameters& parameters, const QString& tileCachePath)
{
    m_impl->export_tile_cache(parameters, tileCachePath);
}

} // namespace VexaRuntimeQt
