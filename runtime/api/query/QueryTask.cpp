#include "query/QueryTask.h"

#include "features/FeatureSet.h"
#include "query/Query_task_impl.h"
#include "query/RelatedRecordSet.h"
#include "query/online_task.h"

namespace VexaRuntimeQt {

QueryTask::QueryTask(const QString& url, UserCredentials* credentials, QObject* parent)
    : Object(parent)
    , m_impl(new Query_task_impl(url, credentials, this))
{
    connect_impl();
}

QueryTask::QueryTask(QObject* parent)
    : Object(parent)
    , m_impl(new Query_task_impl(this))
{
    connect_impl();
}

QueryTask::~QueryTask()
{
    // The implementation waits for the running queries; its signals must not
    // reach this half-destroyed object meanwhile.
    disconnect(m_impl, nullptr, this, nullptr);
    delete m_impl;
}

void QueryTask::connect_impl()
{
    register_service_error_type();
    register_task_type<FeatureSet*>("VexaRuntimeQt::FeatureSet*");
    register_task_type<RelatedRecordSet*>("VexaRuntimeQt::RelatedRecordSet*");
    relay_signal(m_impl, &Query_task_impl::query_task_complete, this, &QueryTask::queryTaskComplete);
    relay_signal(m_impl, &Query_task_impl::query_task_error, this, &QueryTask::queryTaskError);
    relay_signal(m_impl, &Query_task_impl::relationship_query_task_complete, this,
        &QueryTask::relationshipQueryTaskComplete);
    relay_signal(
        m_impl, &Query_task_impl::relationship_query_task_error, this, &QueryTask::relationshipQueryTaskError);
}

UserCredentials* QueryTask::credentials() const
{
    return m_impl->credentials();
}

void QueryTask::executeAsync(const Query& query)
{
    m_impl->execute_async(query);
}

void QueryTask::executeRelationshipQuery(const QueryRelatedRecordsParameters& parameters)
{
    m_impl->execute_relationship_query(parameters);
}

FeatureSet* QueryTask::execute(const Query& query)
{
    return m_impl->run_query(query, false);
}

} // namespace VexaRuntimeQt
