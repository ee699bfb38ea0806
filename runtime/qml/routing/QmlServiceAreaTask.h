/*
 * Declares the script-facing service-area task on top of a template base that holds the shared
 * solve logic. The url, credentials, error and status accessors named in the properties are
 * inherited, while the properties and signals themselves stand here because moc can't process a
 * Q_OBJECT class template.
 */
#pragma once

#include "routing/QmlNAServiceTask.h"

#include "routing/ServiceAreaResult.h"
#include "routing/ServiceAreaTask.h"

class QmlServiceAreaTaskParameters;
class QmlServiceAreaResult;

// Finds, through a service-area service at `url`, the areas reachable
// from each facility within its breaks.
class QmlServiceAreaTask
    : public QmlNAServiceTask<QmlServiceAreaTask, VexaRuntimeQt::ServiceAreaTask, VexaRuntimeQt::ServiceAreaResult>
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

    // New wrappers on every read, owned by the script engine.
    QmlServiceAreaTaskParameters* defaultParameters() const;
    // Two reads give two different objects, so scripts can't compare results by identity. The
    // property shares solveStatusChanged with the error and the status, and one emit refreshes all
    // three.
    QmlServiceAreaResult* solveResult() const;

    Q_INVOKABLE void solve(QmlServiceAreaTaskParameters* parameters);

signals:
    void urlChanged();
    void credentialsChanged();
    void solveStatusChanged();

private slots:
    void onServiceAreaTaskComplete(VexaRuntimeQt::ServiceAreaResult* result);
    void onServiceAreaTaskError(const VexaRuntimeQt::ServiceError& error);

private:
    // Inside the class this name means the exact base specialization, which is thereby allowed to
    // call the private connectTask() without a virtual function.
    friend QmlNAServiceTask;
    void connectTask();
};
