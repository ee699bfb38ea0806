#include "tasks/FindTask.h"

#include "query/online_task.h"
#include "tasks/Find_task_impl.h"

namespace VexaRuntimeQt {

FindTask::FindTask(const QString& url, UserCredentials* credentials, QObject* parent)
    : Object(parent)
    , m_impl(new Find_task_impl(url, credentials, this))
{
    connect_impl();
}

FindTask::FindTask(QObject* parent)
    : Object(parent)
    , m_impl(new Find_task_impl(this))
{
    connect_impl();
}

FindTask::~FindTask()
{
    disconnect(m_impl, nullptr, this, nullptr);
    delete m_impl;
}

void FindTask::connect_impl()
{
    register_task_type<QList<FindResult*>>("QList<VexaRuntimeQt::FindResult*>");
    register_service_error_type();
    relay_signal(m_impl, &Find_task_impl::find_task_complete, this, &FindTask::findTaskComplete);
    relay_signal(m_impl, &Find_task_impl::find_task_error, this, &FindTask::findTaskError);
}

QString FindTask::url() const
{
    return m_impl->url();
}

UserCredentials* FindTask::credentials() const
{
    return m_impl->credentials();
}

void FindTask::executeAsync(const FindParameters& parameters)
{
    m_impl->execute_async(parameters);
}

} // namespace VexaRuntimeQt
