#pragma once

#include "core/Future_synchronizer.h"
#include "network/Running_requests.h"
#include "core/Object_impl.h"
#include "core/ServiceError.h"
#include "features/Query.h"
#include "features/QueryRelatedRecordsParameters.h"

#include <QString>
#include <QUrl>

namespace VexaRuntimeQt {

class FeatureSet;
class RelatedRecordSet;
class UserCredentials;

// The work of a QueryTask: feature queries ("/query") and related-records
// queries ("/queryRelatedRecords") of one layer URL, in the background or
// on the caller's thread. Its destruction waits for the background ones.
class Query_task_impl : public Object_impl
{
    Q_OBJECT

public:
    // Credentials null: the task makes its own, as its child. Requests null:
    // the task's own; else its requests go on the caller's, which the caller
    // aborts when it goes (an owner running the blocking calls on its
    // workers).
    Query_task_impl(
        const QString& url, UserCredentials* credentials, QObject* parent, Running_requests* requests = nullptr);
    explicit Query_task_impl(QObject* parent);
    ~Query_task_impl() override;

    UserCredentials* credentials() const { return credentials_; }

    void execute_async(const Query& query);
    void execute_relationship_query(const QueryRelatedRecordsParameters& parameters);

    // The workers: the result (without Qt parent, moved to this object's
    // thread when move_result is set) or null after the error signal.
    FeatureSet* run_query(const Query& query, bool move_result);
    RelatedRecordSet* run_relationship_query(const QueryRelatedRecordsParameters& parameters, bool move_result);

    // "<url>/query" with the query's parameters in ascending key order.
    QUrl query_url(const Query& query) const;
    // "<url>/queryRelatedRecords" with outFields, objectIds, relationshipId,
    // returnGeometry, maxAllowableOffset (six decimals), outSR,
    // definitionExpression, returnZ, returnM, geometryPrecision, gdbVersion.
    QUrl related_records_url(const QueryRelatedRecordsParameters& parameters) const;

signals:
    void query_task_complete(VexaRuntimeQt::FeatureSet* featureSet);
    void query_task_error(const VexaRuntimeQt::ServiceError& error);
    void relationship_query_task_complete(VexaRuntimeQt::RelatedRecordSet* relatedRecordSet);
    void relationship_query_task_error(const VexaRuntimeQt::ServiceError& error);

private:
    const QString url_;
    UserCredentials* credentials_;
    Running_requests own_requests_;
    Running_requests& requests_;
    Future_synchronizer futures_;
};

} // namespace VexaRuntimeQt
