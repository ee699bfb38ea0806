#include "tasks/IdentifyTask.h"

#include "query/online_task.h"
#include "tasks/Identify_task_impl.h"

namespace VexaRuntimeQt {

IdentifyTask::IdentifyTask(QObject* parent)
    : Object(parent)
    , m_impl(new Identify_task_impl(this))
{
    // The list type with its sequential-iterable converter, once per process.
    register_task_type<QList<IdentifyResult*>>("QList<VexaRuntimeQt::IdentifyResult*>");
    register_service_error_type();
    relay_signal(m_impl, &Identify_task_impl::identify_task_complete, this, &IdentifyTask::identifyTaskComplete);
    relay_signal(m_impl, &Identify_task_impl::identify_task_error, this, &IdentifyTask::identifyTaskError);
}

IdentifyTask::~IdentifyTask()
{
    disconnect(m_impl, nullptr, this, nullptr);
    delete m_impl;
}

QString IdentifyTask::url() const
{
    return m_impl->url();
}

void IdentifyTask::setUrl(const QString& url)
{
    m_impl->set_url(url);
}

UserCredentials* IdentifyTask::credentials() const
{
    return m_impl->credentials();
}

void IdentifyTask::setCredentials(UserCredentials* credentials)
{
    m_impl->set_credentials(credentials);
}

void IdentifyTask::executeAsync(const IdentifyParameters& parameters)
{
    m_impl->execute_async(parameters);
}

} // namespace VexaRuntimeQt
