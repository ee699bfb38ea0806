#pragma once

#include "core/Object.h"
#include "core/ServiceError.h"
#include "features/Query.h"
#include "features/QueryRelatedRecordsParameters.h"

#include <QString>

namespace VexaRuntimeQt {

class FeatureSet;
class Query_task_impl;
class RelatedRecordSet;
class UserCredentials;

// Feature queries and related-records queries of one map or feature service
// layer (its URL ends in the layer number). Results come without Qt parent:
// the receiver of a completion signal owns the set. Destroying the task
// waits for its background queries.
class QueryTask : public Object
{
    Q_OBJECT

public:
    // Credentials null: the task makes its own.
    QueryTask(const QString& url, UserCredentials* credentials, QObject* parent = nullptr);
    explicit QueryTask(QObject* parent = nullptr);
    ~QueryTask() override;

    UserCredentials* credentials() const;

    // In the background: queryTaskComplete or queryTaskError.
    void executeAsync(const Query& query);
    // In the background: relationshipQueryTaskComplete or
    // relationshipQueryTaskError.
    void executeRelationshipQuery(const QueryRelatedRecordsParameters& parameters);
    // On the calling thread, blocking: the set (the caller's) or null; the
    // signals are emitted as well.
    FeatureSet* execute(const Query& query);

signals:
    void queryTaskComplete(VexaRuntimeQt::FeatureSet* featureSet);
    void queryTaskError(const VexaRuntimeQt::ServiceError& error);
    void relationshipQueryTaskComplete(VexaRuntimeQt::RelatedRecordSet* relatedRecordSet);
    void relationshipQueryTaskError(const VexaRuntimeQt::ServiceError& error);

private:
    void connect_impl();

    Query_task_impl* m_impl;
};

} // namespace VexaRuntimeQt
