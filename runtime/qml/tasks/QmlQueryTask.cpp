#include "tasks/QmlQueryTask.h"

#include "core/QmlLogging.h"
#include "features/QmlFeatureSet.h"
#include "features/QmlQuery.h"
#include "features/QmlQueryRelatedRecordsParameters.h"
#include "features/QmlRelatedRecordSet.h"
#include "geometry/QmlScriptOwned.h"
#include "values/QmlServiceError.h"

#include "features/FeatureSet.h"
#include "query/RelatedRecordSet.h"

using VexaRuntimeQt::FeatureSet;
using VexaRuntimeQt::QueryTask;
using VexaRuntimeQt::RelatedRecordSet;
using VexaRuntimeQt::ServiceError;

QmlQueryTask::QmlQueryTask(QObject* parent)
    : QmlServiceTask(parent)
{
    qRegisterMetaType<VexaRuntimeQt::FeatureSet*>("VexaRuntimeQt::FeatureSet*");
    qRegisterMetaType<VexaRuntimeQt::RelatedRecordSet*>("VexaRuntimeQt::RelatedRecordSet*");
    connectTask();
}

void QmlQueryTask::connectTask()
{
    connect(m_task, &QueryTask::queryTaskComplete, this, &QmlQueryTask::onQueryTaskComplete);
    connect(m_task, &QueryTask::queryTaskError, this, &QmlQueryTask::onQueryTaskError);
    connect(m_task, &QueryTask::relationshipQueryTaskComplete, this, &QmlQueryTask::onRelationshipQueryTaskComplete);
    connect(m_task, &QueryTask::relationshipQueryTaskError, this, &QmlQueryTask::onRelationshipQueryTaskError);
}

void QmlQueryTask::cancelOperations()
{
    if (m_query.cancel())
        emit queryTaskStatusChanged();
    if (m_relationshipQuery.cancel())
        emit relationshipQueryTaskStatusChanged();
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
