#pragma once

#include "tasks/QmlServiceTask.h"
#include "tasks/QmlTaskOperation.h"

#include "core/ServiceError.h"
#include "query/QueryTask.h"

#include <memory>

class QmlFeatureSet;
class QmlRelatedRecordSet;
class QmlServiceError;

namespace VexaRuntimeQt {
class FeatureSet;
class RelatedRecordSet;
} // namespace VexaRuntimeQt

// Feature queries and related-records queries of one service layer. Each of
// the two operations has its own status, result and error, which change
// together with its status signal; a second start of an operation while it
// runs is refused. A new url or credentials replaces the public task: an
// operation running on the old one ends Errored ("Request cancelled"), and
// nothing the old task answers later is taken.
class QmlQueryTask : public QmlServiceTask<QmlQueryTask, VexaRuntimeQt::QueryTask>
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QmlUserCredentials* credentials READ credentials WRITE setCredentials NOTIFY credentialsChanged)
    Q_PROPERTY(QmlFeatureSet* queryResult READ queryResult NOTIFY queryTaskStatusChanged)
    Q_PROPERTY(QmlServiceError* queryError READ queryError NOTIFY queryTaskStatusChanged)
    Q_PROPERTY(QmlEnums::QueryTaskStatus queryTaskStatus READ queryTaskStatus NOTIFY queryTaskStatusChanged)
    Q_PROPERTY(QmlRelatedRecordSet* relationshipQueryResult READ relationshipQueryResult
                   NOTIFY relationshipQueryTaskStatusChanged)
    Q_PROPERTY(QmlServiceError* relationshipQueryError READ relationshipQueryError
                   NOTIFY relationshipQueryTaskStatusChanged)
    Q_PROPERTY(QmlEnums::RelationshipQueryTaskStatus relationshipQueryTaskStatus READ relationshipQueryTaskStatus
                   NOTIFY relationshipQueryTaskStatusChanged)

public:
    explicit QmlQueryTask(QObject* parent = nullptr);

    QmlFeatureSet* queryResult() const;
    QmlServiceError* queryError() const;
    QmlEnums::QueryTaskStatus queryTaskStatus() const;
    QmlRelatedRecordSet* relationshipQueryResult() const;
    QmlServiceError* relationshipQueryError() const;
    QmlEnums::RelationshipQueryTaskStatus relationshipQueryTaskStatus() const;

    Q_INVOKABLE void execute(const QVariant& query);
    Q_INVOKABLE void executeRelationshipQuery(const QVariant& query);

signals:
    void urlChanged();
    void credentialsChanged();
    void queryTaskStatusChanged();
    void relationshipQueryTaskStatusChanged();

private slots:
    void onQueryTaskComplete(VexaRuntimeQt::FeatureSet* featureSet);
    void onQueryTaskError(const VexaRuntimeQt::ServiceError& error);
    void onRelationshipQueryTaskComplete(VexaRuntimeQt::RelatedRecordSet* relatedRecordSet);
    void onRelationshipQueryTaskError(const VexaRuntimeQt::ServiceError& error);

private:
    friend QmlServiceTask;
    void connectTask();
    void cancelOperations();

    QmlTaskOperation m_query;
    std::shared_ptr<VexaRuntimeQt::FeatureSet> m_queryResult;
    QmlTaskOperation m_relationshipQuery;
    std::shared_ptr<VexaRuntimeQt::RelatedRecordSet> m_relationshipQueryResult;
};
