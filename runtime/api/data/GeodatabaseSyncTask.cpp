#include "data/GeodatabaseSyncTask.h"

#include "data/GeodatabaseFeatureTableEditErrors.h"
#include "data/Geodatabase_sync_task_impl.h"
#include "query/online_task.h"

namespace VexaRuntimeQt {

GeodatabaseSyncTask::GeodatabaseSyncTask(const QString& url, UserCredentials* credentials, QObject* parent)
    : Object(parent)
    , m_impl(new Geodatabase_sync_task_impl(url, credentials, this))
{
    connect_impl();
}

GeodatabaseSyncTask::GeodatabaseSyncTask(QObject* parent)
    : Object(parent)
    , m_impl(new Geodatabase_sync_task_impl(this))
{
    connect_impl();
}

GeodatabaseSyncTask::~GeodatabaseSyncTask()
{
    // The implementation waits for its jobs; their signals must not reach
    // this half-destroyed object meanwhile.
    disconnect(m_impl, nullptr, this, nullptr);
    delete m_impl;
}

void GeodatabaseSyncTask::connect_impl()
{
    register_task_type<GeodatabaseSyncStatusInfo>("VexaRuntimeQt::GeodatabaseSyncStatusInfo");
    register_service_error_type();
    register_task_type<GeodatabaseFeatureTableEditErrors*>("VexaRuntimeQt::GeodatabaseFeatureTableEditErrors*");
    relay_signal(
        m_impl, &Geodatabase_sync_task_impl::geodatabase_status, this, &GeodatabaseSyncTask::geodatabaseStatus);
    relay_signal(m_impl, &Geodatabase_sync_task_impl::generate_geodatabase_complete, this,
        &GeodatabaseSyncTask::generateGeodatabaseComplete);
    relay_signal(m_impl, &Geodatabase_sync_task_impl::sync_geodatabase_complete, this,
        &GeodatabaseSyncTask::syncGeodatabaseComplete);
    relay_signal(m_impl, &Geodatabase_sync_task_impl::geodatabase_error, this, &GeodatabaseSyncTask::geodatabaseError);
    relay_signal(m_impl, &Geodatabase_sync_task_impl::generate_geodatabase_error, this,
        &GeodatabaseSyncTask::generateGeodatabaseError);
    relay_signal(
        m_impl, &Geodatabase_sync_task_impl::sync_geodatabase_error, this, &GeodatabaseSyncTask::syncGeodatabaseError);
}

UserCredentials* GeodatabaseSyncTask::credentials() const
{
    return m_impl->credentials();
}

void GeodatabaseSyncTask::setRecoveryDir(const QString& folder)
{
    m_impl->set_recovery_folder(folder);
}

void GeodatabaseSyncTask::generateGeodatabase(
    const GenerateGeodatabaseParameters& parameters, const QString& geodatabasePath, const bool& useCachedJob)
{
    m_impl->generate_geodatabase(parameters, geodatabasePath, QString(), useCachedJob);
}

void GeodatabaseSyncTask::syncGeodatabase(const SyncGeodatabaseParameters& parameters, Geodatabase* geodatabase)
{
    m_impl->sync_geodatabase(parameters, geodatabase, QString());
}

void GeodatabaseSyncTask::registerGeodatabase(Geodatabase* geodatabase)
{
    m_impl->register_geodatabase(geodatabase);
}

void GeodatabaseSyncTask::unregisterGeodatabase(Geodatabase* geodatabase)
{
    m_impl->unregister_geodatabase(geodatabase);
}

void GeodatabaseSyncTask::cancelJob(const GeodatabaseSyncStatusInfo& statusInfo)
{
    m_impl->cancel_job(statusInfo);
}

} // namespace VexaRuntimeQt
