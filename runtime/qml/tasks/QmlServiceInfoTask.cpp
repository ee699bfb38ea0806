#include "tasks/QmlServiceInfoTask.h"

#include "core/QmlLogging.h"
#include "geometry/QmlScriptOwned.h"
#include "layers/QmlFeatureServiceInfo.h"
#include "tasks/QmlTaskOperation.h"
#include "values/QmlMapServiceInfo.h"
#include "values/QmlServiceError.h"
#include "values/QmlUserCredentials.h"

#include "query/ServiceInfoTask.h"

using VexaRuntimeQt::FeatureServiceInfo;
using VexaRuntimeQt::MapServiceInfo;
using VexaRuntimeQt::ServiceError;
using VexaRuntimeQt::ServiceInfoTask;
using VexaRuntimeQt::UserCredentials;

QmlServiceInfoTask::QmlServiceInfoTask(QObject* parent)
    : QmlObject(parent)
    , m_task(new ServiceInfoTask(QString(), nullptr, this))
{ }

QmlServiceInfoTask::~QmlServiceInfoTask()
{
    QmlTaskOperation::deleteTasksNewestFirst<ServiceInfoTask>(this);
}

void QmlServiceInfoTask::setUrl(const QString& url)
{
    m_url = url;
    // Fetches for the old address are never reported.
    m_newestFeatureFetch = nullptr;
    m_newestMapFetch = nullptr;
    rebuild(QmlTaskOperation::keepCredentials(m_task->credentials(), m_task, this));
    emit urlChanged();
}

QmlUserCredentials* QmlServiceInfoTask::credentials() const
{
    return QmlUserCredentials::create(m_task->credentials(), nullptr);
}

// The public task takes its credentials when it is made: new ones make a
// new task. Null leaves it with credentials of its own.
void QmlServiceInfoTask::setCredentials(QmlUserCredentials* credentials)
{
    if (!credentials)
        warnNullValue("credentials");
    QmlTaskOperation::keepCredentials(m_task->credentials(), m_task, this);
    rebuild(credentials ? credentials->userCredentials() : nullptr);
    emit credentialsChanged();
}

void QmlServiceInfoTask::rebuild(UserCredentials* credentials)
{
    QmlTaskOperation::replaceTask(m_task, new ServiceInfoTask(m_url, credentials, this), this);
}

QmlFeatureServiceInfo* QmlServiceInfoTask::featureServiceInfo() const
{
    return qmlScriptOwned(new QmlFeatureServiceInfo(m_featureServiceInfo, nullptr));
}

QmlEnums::FeatureServiceInfoStatus QmlServiceInfoTask::featureServiceInfoStatus() const
{
    return static_cast<QmlEnums::FeatureServiceInfoStatus>(m_featureServiceInfoStatus);
}

QmlServiceError* QmlServiceInfoTask::featureServiceInfoError() const
{
    return qmlScriptOwned(new QmlServiceError(m_featureServiceInfoError, nullptr));
}

QmlMapServiceInfo* QmlServiceInfoTask::mapServiceInfo() const
{
    return qmlScriptOwned(new QmlMapServiceInfo(m_mapServiceInfo, nullptr));
}

QmlEnums::MapServiceInfoStatus QmlServiceInfoTask::mapServiceInfoStatus() const
{
    return static_cast<QmlEnums::MapServiceInfoStatus>(m_mapServiceInfoStatus);
}

QmlServiceError* QmlServiceInfoTask::mapServiceInfoError() const
{
    return qmlScriptOwned(new QmlServiceError(m_mapServiceInfoError, nullptr));
}

ServiceInfoTask* QmlServiceInfoTask::newFetchTask()
{
    auto* task = new ServiceInfoTask(m_url, m_task->credentials(), this);
    connect(task, &ServiceInfoTask::featureServiceInfoComplete, this, &QmlServiceInfoTask::onFeatureServiceInfoComplete);
    connect(task, &ServiceInfoTask::mapServiceInfoComplete, this, &QmlServiceInfoTask::onMapServiceInfoComplete);
    connect(task, &ServiceInfoTask::featureServiceInfoError, this, &QmlServiceInfoTask::onFeatureServiceInfoError);
    connect(task, &ServiceInfoTask::mapServiceInfoError, this, &QmlServiceInfoTask::onMapServiceInfoError);
    return task;
}

void QmlServiceInfoTask::fetchFeatureServiceInfo()
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO;
    m_newestFeatureFetch = newFetchTask();
    m_newestFeatureFetch->fetchFeatureServiceInfo();
}

void QmlServiceInfoTask::fetchMapServiceInfo()
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO;
    m_newestMapFetch = newFetchTask();
    m_newestMapFetch->fetchMapServiceInfo();
}

bool QmlServiceInfoTask::takeAnswer(QPointer<ServiceInfoTask>& newest)
{
    auto* from = qobject_cast<ServiceInfoTask*>(sender());
    if (!from)
        return false;
    // One fetch per task: with its answer in, nothing of it runs any more.
    from->deleteLater();
    if (from != newest)
        return false;
    newest = nullptr;
    return true;
}

void QmlServiceInfoTask::onFeatureServiceInfoComplete(const FeatureServiceInfo& serviceInfo)
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO;
    if (!takeAnswer(m_newestFeatureFetch))
        return;
    m_featureServiceInfo = serviceInfo;
    m_featureServiceInfoStatus = QmlTaskOperation::Completed;
    emit featureServiceInfoStatusChanged();
}

void QmlServiceInfoTask::onFeatureServiceInfoError(const ServiceError& error)
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << error.message();
    if (!takeAnswer(m_newestFeatureFetch))
        return;
    m_featureServiceInfoError = error;
    m_featureServiceInfoStatus = QmlTaskOperation::Errored;
    emit featureServiceInfoStatusChanged();
}

void QmlServiceInfoTask::onMapServiceInfoComplete(const MapServiceInfo& serviceInfo)
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO;
    if (!takeAnswer(m_newestMapFetch))
        return;
    m_mapServiceInfo = serviceInfo;
    m_mapServiceInfoStatus = QmlTaskOperation::Completed;
    emit mapServiceInfoStatusChanged();
}

void QmlServiceInfoTask::onMapServiceInfoError(const ServiceError& error)
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << error.message();
    if (!takeAnswer(m_newestMapFetch))
        return;
    m_mapServiceInfoError = error;
    m_mapServiceInfoStatus = QmlTaskOperation::Errored;
    emit mapServiceInfoStatusChanged();
}
