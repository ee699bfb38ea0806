#include "routing/QmlLocalRouteTask.h"

#include "core/QmlLogging.h"
#include "routing/QmlLocalRouteTaskParameters.h"

#include "files/FileUtility.h"
#include "routing/LocalRouteTask.h"
#include "routing/LocalRouteTaskParameters.h"

#include <QQmlEngine>

using VexaRuntimeQt::LocalRouteTask;

QmlLocalRouteTask::QmlLocalRouteTask(QObject* parent)
    : QmlRouteTask(parent)
    , m_task(new LocalRouteTask(this))
{
    qRegisterMetaType<QmlLocalRouteTaskParameters*>("QmlLocalRouteTaskParameters*");
    connectTask(m_task);
}

VexaRuntimeQt::RouteTask* QmlLocalRouteTask::routeTask() const
{
    return m_task;
}

QmlLocalRouteTask::~QmlLocalRouteTask() = default;

QObject* QmlLocalRouteTask::rtObject()
{
    return m_task;
}

const QObject* QmlLocalRouteTask::rtObject() const
{
    return m_task;
}

QString QmlLocalRouteTask::database() const
{
    return m_task ? m_task->database() : QString();
}

void QmlLocalRouteTask::setDatabase(const QString& database)
{
    m_database = FileUtility::resolvedPath(database, true);
    if (m_task && m_task->database() == m_database)
        return;
    replaceTask();
    emit databaseChanged();
}

QString QmlLocalRouteTask::network() const
{
    return m_task ? m_task->network() : QString();
}

void QmlLocalRouteTask::setNetwork(const QString& network)
{
    if (m_task && m_task->network() == network)
        return;
    m_network = network;
    replaceTask();
    emit networkChanged();
}

void QmlLocalRouteTask::replaceTask()
{
    cancelSolve();
    QmlTaskOperation::replaceTask(m_task, new LocalRouteTask(m_database, m_network, false, this), this);
    m_answersBeforeSolve = 0;
    m_answersReceived = 0;
    connectTask(m_task);
    qCDebug(qmlNACategory) << Q_FUNC_INFO << m_task->database() << m_task->network() << m_task->isValid();
}

void QmlLocalRouteTask::solve(QmlLocalRouteTaskParameters* routeTaskParameters)
{
    beginSolve(Q_FUNC_INFO, false);
    VexaRuntimeQt::RouteTaskParameters* parameters = routeTaskParameters && !routeTaskParameters->isPending()
        ? routeTaskParameters->routeTaskParameters()
        : nullptr;
    if (!parameters || !m_task) {
        refuseParameters(Q_FUNC_INFO);
        return;
    }
    // The public parameters turn stops and barriers into the solver's
    // records when they are set; here they are read as they are now, so
    // features added to an input after it was assigned are solved too.
    parameters->setStops(parameters->stops());
    parameters->setPointBarriers(parameters->pointBarriers());
    parameters->setPolylineBarriers(parameters->polylineBarriers());
    parameters->setPolygonBarriers(parameters->polygonBarriers());
    m_answersBeforeSolve = m_task->answersSent();
    m_task->solve(parameters);
}

// Answers arrive in the order they were sent.
bool QmlLocalRouteTask::takesAnswer()
{
    return ++m_answersReceived > m_answersBeforeSolve;
}

QmlLocalRouteTaskParameters* QmlLocalRouteTask::defaultParameters() const
{
    auto* parameters
        = m_task ? qobject_cast<VexaRuntimeQt::LocalRouteTaskParameters*>(m_task->defaultParameters()) : nullptr;
    auto* wrapper = new QmlLocalRouteTaskParameters(parameters, nullptr);
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}
