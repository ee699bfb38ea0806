#include "routing/QmlOnlineRouteTask.h"

#include "core/QmlLogging.h"
#include "routing/QmlOnlineRouteTaskParameters.h"
#include "tasks/QmlTaskOperation.h"
#include "values/QmlUserCredentials.h"

#include "routing/OnlineRouteTaskParameters.h"

#include <QQmlEngine>

using VexaRuntimeQt::OnlineRouteTask;

QmlOnlineRouteTask::QmlOnlineRouteTask(QObject* parent)
    : QmlRouteTask(parent)
    , m_task(new OnlineRouteTask(this))
{
    qRegisterMetaType<QmlOnlineRouteTaskParameters*>("QmlOnlineRouteTaskParameters*");
    qRegisterMetaType<QmlUserCredentials*>("QmlUserCredentials*");
    connectTask(m_task);
}

QmlOnlineRouteTask::~QmlOnlineRouteTask()
{
    QmlTaskOperation::deleteTasksNewestFirst<OnlineRouteTask>(this);
}

QObject* QmlOnlineRouteTask::rtObject()
{
    return m_task;
}

const QObject* QmlOnlineRouteTask::rtObject() const
{
    return m_task;
}

VexaRuntimeQt::RouteTask* QmlOnlineRouteTask::routeTask() const
{
    return m_task;
}

QString QmlOnlineRouteTask::url() const
{
    return m_task ? m_task->url() : QString();
}

void QmlOnlineRouteTask::replaceTask(OnlineRouteTask* next)
{
    cancelSolve();
    QmlTaskOperation::replaceTask(m_task, next, this);
    connectTask(m_task);
}

void QmlOnlineRouteTask::setUrl(const QString& url)
{
    m_credentials = QmlTaskOperation::keepCredentials(m_credentials, m_task, this);
    replaceTask(m_credentials ? new OnlineRouteTask(url, m_credentials, this) : new OnlineRouteTask(url, this));
    emit urlChanged();
}

QmlUserCredentials* QmlOnlineRouteTask::credentials() const
{
    return QmlUserCredentials::create(m_credentials, nullptr);
}

void QmlOnlineRouteTask::setCredentials(QmlUserCredentials* credentials)
{
    if (!credentials || !credentials->userCredentials())
        return;
    m_credentials = credentials->userCredentials();
    replaceTask(new OnlineRouteTask(url(), m_credentials, this));
    emit credentialsChanged();
}

bool QmlOnlineRouteTask::takesAnswer()
{
    return solveStatus() == QmlEnums::SolveStatusInProgress;
}

QmlOnlineRouteTaskParameters* QmlOnlineRouteTask::defaultParameters() const
{
    auto* parameters
        = m_task ? qobject_cast<VexaRuntimeQt::OnlineRouteTaskParameters*>(m_task->defaultParameters()) : nullptr;
    auto* wrapper = new QmlOnlineRouteTaskParameters(parameters, nullptr);
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

void QmlOnlineRouteTask::solve(QmlOnlineRouteTaskParameters* routeTaskParameters)
{
    if (!beginSolve(Q_FUNC_INFO, true))
        return;
    VexaRuntimeQt::OnlineRouteTaskParameters* parameters
        = routeTaskParameters ? routeTaskParameters->onlineRouteTaskParameters() : nullptr;
    if (!parameters || !m_task) {
        refuseParameters(Q_FUNC_INFO);
        return;
    }
    m_task->solve(parameters);
}
