#include "tasks/QmlQueryTask.h"

#include "core/QmlLogRedaction.h"
#include "core/QmlLogging.h"
#include "features/QmlFeatureSet.h"
#include "features/QmlQuery.h"
#include "features/QmlQueryRelatedRecordsParameters.h"
#include "features/QmlRelatedRecordSet.h"
#include "geometry/QmlScriptOwned.h"
#include "values/QmlServiceError.h"
#include "values/QmlUserCredentials.h"

#include "features/FeatureSet.h"
#include "query/QueryTask.h"
#include "query/RelatedRecordSet.h"

using VexaRuntimeQt::FeatureSet;
using VexaRuntimeQt::QueryTask;
using VexaRuntimeQt::RelatedRecordSet;
using VexaRuntimeQt::ServiceError;
using VexaRuntimeQt::UserCredentials;

QmlQueryTask::QmlQueryTask(QObject* parent)
    : QmlObject(parent)
    , m_task(new QueryTask(QString(), nullptr, this))
    , m_credentials(new QmlUserCredentials(m_task->credentials(), this))
{
    qRegisterMetaType<VexaRuntimeQt::FeatureSet*>("VexaRuntimeQt::FeatureSet*");
    qRegisterMetaType<VexaRuntimeQt::RelatedRecordSet*>("VexaRuntimeQt::RelatedRecordSet*");
    connectTask();
}

QmlQueryTask::~QmlQueryTask()
{
    if (m_task)
        disconnect(m_task, nullptr, this, nullptr);
}

void QmlQueryTask::connectTask()
{
    connect(m_task, &QueryTask::queryTaskComplete, this, &QmlQueryTask::onQueryTaskComplete);
    connect(m_task, &QueryTask::queryTaskError, this, &QmlQueryTask::onQueryTaskError);
    connect(m_task, &QueryTask::relationshipQueryTaskComplete, this, &QmlQueryTask::onRelationshipQueryTaskComplete);
    connect(m_task, &QueryTask::relationshipQueryTaskError, this, &QmlQueryTask::onRelationshipQueryTaskError);
}

// What the old task still runs is never reported here: its operations end
// now, so that the next start is not refused for good.
void QmlQueryTask::replaceTask(UserCredentials* credentials)
{
    QmlTaskOperation::replaceTask(m_task, new QueryTask(m_url, credentials, this), this);
    connectTask();
    if (m_query.cancel())
        emit queryTaskStatusChanged();
    if (m_relationshipQuery.cancel())
        emit relationshipQueryTaskStatusChanged();
}

void QmlQueryTask::setUrl(const QString& url)
{
    if (url == m_url)
        return;
    UserCredentials* credentials = QmlTaskOperation::keepCredentials(m_task->credentials(), m_task, this);
    m_url = url;
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << QmlLogRedaction::shownUrl(QUrl(url));
    replaceTask(credentials);
    emit urlChanged();
}

QmlUserCredentials* QmlQueryTask::credentials() const
{
    return QmlUserCredentials::create(m_task->credentials(), nullptr);
}

void QmlQueryTask::setCredentials(QmlUserCredentials* credentials)
{
    UserCredentials* adopted = QmlTaskOperation::adoptCredentials(credentials, this);
    if (!adopted)
        return;
    m_credentials->adopt(adopted);
    replaceTask(adopted);
    emit credentialsChanged();
}

QmlFeatureSet* QmlQueryTask::queryResult() const
{
    return m_queryResult ? qmlScriptOwned(new QmlFeatureSet(m_queryResult, nullptr)) : nullptr;
}

QmlServiceError* QmlQueryTask::queryError() const
{
    return qmlScriptOwned(new QmlServiceError(m_query.error(), nullptr));
}

QmlEnums::QueryTaskStatus QmlQueryTask::queryTaskStatus() const
{
    return static_cast<QmlEnums::QueryTaskStatus>(m_query.status());
}

QmlRelatedRecordSet* QmlQueryTask::relationshipQueryResult() const
{
    return m_relationshipQueryResult ? qmlScriptOwned(new QmlRelatedRecordSet(m_relationshipQueryResult, nullptr))
                                     : nullptr;
}

QmlServiceError* QmlQueryTask::relationshipQueryError() const
{
    return qmlScriptOwned(new QmlServiceError(m_relationshipQuery.error(), nullptr));
}

QmlEnums::RelationshipQueryTaskStatus QmlQueryTask::relationshipQueryTaskStatus() const
{
    return static_cast<QmlEnums::RelationshipQueryTaskStatus>(m_relationshipQuery.status());
}

void QmlQueryTask::execute(const QVariant& query)
{
    if (!m_query.start(Q_FUNC_INFO, "query"))
        return;
    m_task->executeAsync(QmlQuery::rtQuery(query));
    emit queryTaskStatusChanged();
}

void QmlQueryTask::executeRelationshipQuery(const QVariant& query)
{
    if (!m_relationshipQuery.start(Q_FUNC_INFO, "relationship query"))
        return;
    m_task->executeRelationshipQuery(QmlQueryRelatedRecordsParameters::parametersFromVariant(query));
    emit relationshipQueryTaskStatusChanged();
}

bool QmlQueryTask::fromCurrentTask() const
{
    return sender() && sender() == m_task.data();
}

void QmlQueryTask::onQueryTaskComplete(FeatureSet* featureSet)
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO;
    // The receiver owns the set: one of a replaced task goes at once.
    std::shared_ptr<FeatureSet> result(featureSet);
    if (!fromCurrentTask())
        return;
    m_queryResult = std::move(result);
    m_query.complete();
    emit queryTaskStatusChanged();
}

void QmlQueryTask::onQueryTaskError(const ServiceError& error)
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO;
    if (!fromCurrentTask())
        return;
    m_query.fail(error);
    emit queryTaskStatusChanged();
}

void QmlQueryTask::onRelationshipQueryTaskComplete(RelatedRecordSet* relatedRecordSet)
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO;
    std::shared_ptr<RelatedRecordSet> result(relatedRecordSet);
    if (!fromCurrentTask())
        return;
    m_relationshipQueryResult = std::move(result);
    m_relationshipQuery.complete();
    emit relationshipQueryTaskStatusChanged();
}

void QmlQueryTask::onRelationshipQueryTaskError(const ServiceError& error)
{
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO;
    if (!fromCurrentTask())
        return;
    m_relationshipQuery.fail(error);
    emit relationshipQueryTaskStatusChanged();
}
