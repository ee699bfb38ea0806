#pragma once

#include "core/QmlObject.h"
#include "tasks/QmlTaskOperation.h"

#include "network/UserCredentials.h"
#include "routing/ServiceAreaResult.h"
#include "routing/ServiceAreaTask.h"

#include <QPointer>
#include <QSharedPointer>

class QmlServiceAreaTaskParameters;
class QmlServiceAreaResult;
class QmlServiceError;
class QmlUserCredentials;

// Finds, through a service-area service at `url`, the areas reachable
// from each facility within its breaks. A url or credentials write (null
// credentials are ignored) replaces the public task; a second solve while
// one runs is refused.
class QmlServiceAreaTask : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QmlUserCredentials* credentials READ credentials WRITE setCredentials NOTIFY credentialsChanged)
    Q_PROPERTY(QmlServiceAreaTaskParameters* defaultParameters READ defaultParameters CONSTANT)
    Q_PROPERTY(QmlServiceAreaResult* solveResult READ solveResult NOTIFY solveStatusChanged)
    Q_PROPERTY(QmlServiceError* solveError READ solveError NOTIFY solveStatusChanged)
    Q_PROPERTY(QmlEnums::SolveStatus solveStatus READ solveStatus NOTIFY solveStatusChanged)

public:
    explicit QmlServiceAreaTask(QObject* parent = nullptr);
    ~QmlServiceAreaTask() override;

    QObject* rtObject() override;
    const QObject* rtObject() const override;

    QString url() const;
    void setUrl(const QString& url);
    QmlUserCredentials* credentials() const;
    void setCredentials(QmlUserCredentials* credentials);
    // New wrappers on every read, owned by the script engine.
    QmlServiceAreaTaskParameters* defaultParameters() const;
    QmlServiceAreaResult* solveResult() const;
    QmlServiceError* solveError() const;
    QmlEnums::SolveStatus solveStatus() const;

    Q_INVOKABLE void solve(QmlServiceAreaTaskParameters* parameters);

signals:
    void urlChanged();
    void credentialsChanged();
    void solveStatusChanged();

private slots:
    void onServiceAreaTaskComplete(VexaRuntimeQt::ServiceAreaResult* result);
    void onServiceAreaTaskError(const VexaRuntimeQt::ServiceError& error);

private:
    void replaceTask(VexaRuntimeQt::ServiceAreaTask* next);

    QPointer<VexaRuntimeQt::ServiceAreaTask> m_task;
    QPointer<VexaRuntimeQt::UserCredentials> m_credentials;
    QmlTaskOperation m_solve;
    QSharedPointer<VexaRuntimeQt::ServiceAreaResult> m_result;
};
