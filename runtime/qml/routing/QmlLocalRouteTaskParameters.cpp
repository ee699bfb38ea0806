#include "routing/QmlLocalRouteTaskParameters.h"

#include "core/QmlLogging.h"
#include "routing/QmlLocalRouteTask.h"

#include "routing/LocalRouteTask.h"
#include "routing/LocalRouteTaskParameters.h"

using VexaRuntimeQt::LocalRouteTaskParameters;

namespace {

// The task property's type, for its reads through the meta-object.
void registerTaskType()
{
    qRegisterMetaType<QmlLocalRouteTask*>("QmlLocalRouteTask*");
}

} // namespace

QmlLocalRouteTaskParameters::QmlLocalRouteTaskParameters(QObject* parent)
    : QmlRouteTaskParameters(parent)
{
    qCDebug(qmlNACategory) << Q_FUNC_INFO;
    registerTaskType();
}

QmlLocalRouteTaskParameters::QmlLocalRouteTaskParameters(LocalRouteTaskParameters* parameters, QObject* parent)
    : QmlRouteTaskParameters(parent)
    , m_parameters(parameters)
    // A task's defaultParameters are ready to solve as they are handed out.
    , m_pending(parameters == nullptr)
{
    qCDebug(qmlNACategory) << Q_FUNC_INFO;
    registerTaskType();
}

QmlLocalRouteTaskParameters::~QmlLocalRouteTaskParameters()
{
    qCDebug(qmlNACategory) << Q_FUNC_INFO;
}

VexaRuntimeQt::RouteTaskParameters* QmlLocalRouteTaskParameters::routeTaskParameters()
{
    return m_parameters;
}

const VexaRuntimeQt::RouteTaskParameters* QmlLocalRouteTaskParameters::routeTaskParameters() const
{
    return m_parameters;
}

QObject* QmlLocalRouteTaskParameters::rtObject()
{
    return m_parameters;
}

const QObject* QmlLocalRouteTaskParameters::rtObject() const
{
    return m_parameters;
}

// Public parameters freed with their task's old network leave the wrapper
// pending again until the next adoption.
bool QmlLocalRouteTaskParameters::isPending() const
{
    return m_pending || !m_parameters;
}

void QmlLocalRouteTaskParameters::applyPendingValues()
{
    if (!m_parameters)
        return;
    m_pending = false;
    clearPendingValues();
    // The setters record what they write again: replay a copy.
    const QHash<QString, QVariant> written = m_written;
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        applyValue(it.key(), it.value());
    handOverAttributeParameterValues();
}

QVariant QmlLocalRouteTaskParameters::pendingValue(const QString& name) const
{
    return m_written.value(name);
}

void QmlLocalRouteTaskParameters::valueWritten(const QString& name, const QVariant& value)
{
    m_written.insert(name, value);
}

void QmlLocalRouteTaskParameters::forgetValue(const QString& name)
{
    QmlRouteTaskParameters::forgetValue(name);
    m_written.remove(name);
}

QmlLocalRouteTask* QmlLocalRouteTaskParameters::task() const
{
    return m_task;
}

void QmlLocalRouteTaskParameters::setTask(QmlLocalRouteTask* task)
{
    qCDebug(qmlNACategory) << Q_FUNC_INFO << task;
    disconnectTaskSignals();
    m_task = task;
    connectTaskSignals();
    emit taskChanged();
    updateDefaults();
}

void QmlLocalRouteTaskParameters::connectTaskSignals()
{
    if (!m_task)
        return;
    qCDebug(qmlNACategory) << Q_FUNC_INFO;
    connect(m_task, &QmlLocalRouteTask::databaseChanged, this, &QmlLocalRouteTaskParameters::onTaskChanged);
    connect(m_task, &QmlLocalRouteTask::networkChanged, this, &QmlLocalRouteTaskParameters::onTaskChanged);
}

void QmlLocalRouteTaskParameters::disconnectTaskSignals()
{
    if (!m_task)
        return;
    qCDebug(qmlNACategory) << Q_FUNC_INFO;
    disconnect(m_task, &QmlLocalRouteTask::databaseChanged, this, &QmlLocalRouteTaskParameters::onTaskChanged);
    disconnect(m_task, &QmlLocalRouteTask::networkChanged, this, &QmlLocalRouteTaskParameters::onTaskChanged);
}

void QmlLocalRouteTaskParameters::onTaskChanged()
{
    qCDebug(qmlNACategory) << Q_FUNC_INFO;
    updateDefaults();
}

void QmlLocalRouteTaskParameters::updateDefaults()
{
    VexaRuntimeQt::LocalRouteTask* publicTask = m_task ? m_task->localRouteTask() : nullptr;
    if (!publicTask || !publicTask->isValid())
        return;
    qCDebug(qmlNACategory) << Q_FUNC_INFO << "Updating default parameters";
    m_parameters = qobject_cast<LocalRouteTaskParameters*>(publicTask->defaultParameters());
    applyPendingValues();
}
