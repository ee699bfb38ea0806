#include "routing/ServiceAreaTask.h"

#include "query/online_task.h"
#include "routing/ServiceAreaResult.h"
#include "routing/Service_area_task_impl.h"

namespace VexaRuntimeQt {

ServiceAreaTask::ServiceAreaTask(const QString& url, QObject* parent)
    : Object(parent)
    , m_impl(new Service_area_task_impl(url, this))
{
    connect_signals();
}

ServiceAreaTask::ServiceAreaTask(const QString& url, UserCredentials* credentials, QObject* parent)
    : Object(parent)
    , m_impl(new Service_area_task_impl(url, credentials, this))
{
    connect_signals();
}

ServiceAreaTask::ServiceAreaTask(QObject* parent)
    : Object(parent)
    , m_impl(new Service_area_task_impl(this))
{
    connect_signals();
}

ServiceAreaTask::~ServiceAreaTask() = default;

void ServiceAreaTask::connect_signals()
{
    register_service_error_type();
    register_task_type<ServiceAreaResult*>("VexaRuntimeQt::ServiceAreaResult*");
    relay_signal(m_impl, &Service_area_task_impl::service_area_task_complete, this,
        &ServiceAreaTask::serviceAreaTaskComplete);
    relay_signal(m_impl, &Service_area_task_impl::service_area_task_error, this,
        &ServiceAreaTask::serviceAreaTaskError);
}

QString ServiceAreaTask::url() const
{
    return m_impl->url();
}

ServiceAreaTaskParameters* ServiceAreaTask::defaultParameters()
{
    return m_impl->default_parameters();
}

void ServiceAreaTask::solve(ServiceAreaTaskParameters* parameters)
{
    m_impl->solve(parameters);
}

} // namespace VexaRuntimeQt
