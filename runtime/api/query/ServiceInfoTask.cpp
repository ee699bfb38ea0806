#include "query/ServiceInfoTask.h"

#include "query/Service_info_task_impl.h"
#include "query/online_task.h"

namespace VexaRuntimeQt {

ServiceInfoTask::ServiceInfoTask(const QString& url, UserCredentials* credentials, QObject* parent)
    : Object(parent)
    , m_impl(new Service_info_task_impl(url, credentials, this))
{
    connect_impl();
}

ServiceInfoTask::ServiceInfoTask(QObject* parent)
    : Object(parent)
    , m_impl(new Service_info_task_impl(this))
{
    connect_impl();
}

ServiceInfoTask::~ServiceInfoTask()
{
    disconnect(m_impl, nullptr, this, nullptr);
    delete m_impl;
}

void ServiceInfoTask::connect_impl()
{
    register_task_type<MapServiceInfo>("VexaRuntimeQt::MapServiceInfo");
    register_task_type<FeatureServiceInfo>("VexaRuntimeQt::FeatureServiceInfo");
    register_service_error_type();
    relay_signal(m_impl, &Service_info_task_impl::feature_service_info_complete, this,
        &ServiceInfoTask::featureServiceInfoComplete);
    relay_signal(
        m_impl, &Service_info_task_impl::map_service_info_complete, this, &ServiceInfoTask::mapServiceInfoComplete);
    relay_signal(
        m_impl, &Service_info_task_impl::feature_service_info_error, this, &ServiceInfoTask::featureServiceInfoError);
    relay_signal(m_impl, &Service_info_task_impl::map_service_info_error, this, &ServiceInfoTask::mapServiceInfoError);
}

UserCredentials* ServiceInfoTask::credentials() const
{
    return m_impl->credentials();
}

void ServiceInfoTask::fetchFeatureServiceInfo()
{
    m_impl->fetch_feature_service_info();
}

void ServiceInfoTask::fetchMapServiceInfo()
{
    m_impl->fetch_map_service_info();
}

} // namespace VexaRuntimeQt
