/*
 * Declares the QML face of the closest-facility task. The template base is given this class, the
 * public task type and the result type, and supplies the url, credentials and status accessors.
 * Properties, signals and slots stand here because moc cannot process a class template.
 */
#pragma once

#include "routing/QmlNAServiceTask.h"

#include "routing/ClosestFacilityResult.h"
#include "routing/ClosestFacilityTask.h"

class QmlClosestFacilityTaskParameters;
class QmlClosestFacilityResult;

// Finds, through a closest-facility service at `url`, the facilities
// nearest each incident.
class QmlClosestFacilityTask : public QmlNAServiceTask<QmlClosestFacilityTask, VexaRuntimeQt::ClosestFacilityTask,
                                   VexaRuntimeQt::ClosestFacilityResult>
{
    Q_OBJECT
    Q_PROPERTY(QmlClosestFacilityTaskParameters* defaultParameters READ defaultParameters CONSTANT)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QmlUserCredentials* credentials READ credentials WRITE setCredentials NOTIFY credentialsChanged)
    Q_PROPERTY(QmlClosestFacilityResult* solveResult READ solveResult NOTIFY solveStatusChanged)
    Q_PROPERTY(QmlServiceError* solveError READ solveError NOTIFY solveStatusChanged)
    Q_PROPERTY(QmlEnums::SolveStatus solveStatus READ solveStatus NOTIFY solveStatusChanged)

public:
    explicit QmlClosestFacilityTask(QObject* parent = nullptr);
    ~QmlClosestFacilityTask() override;

    // New wrappers on every read, owned by the script engine.
    QmlClosestFacilityTaskParameters* defaultParameters() const;
    // Null while no result is held.
    QmlClosestFacilityResult* solveResult() const;

    // Asynchronous: the outcome arrives in one of the two private slots.
    Q_INVOKABLE void solve(QmlClosestFacilityTaskParameters* parameters);

signals:
    void urlChanged();
    void credentialsChanged();
    // Notifies for solveStatus, solveResult and solveError together, so bindings on all three
    // refresh on one signal.
    void solveStatusChanged();

private slots:
    void onClosestFacilityTaskComplete(VexaRuntimeQt::ClosestFacilityResult* result);
    void onClosestFacilityTaskError(const VexaRuntimeQt::ServiceError& error);

private:
    // Lets the base call the private connectTask on this class; without it that call would not
    // compile.
    friend QmlNAServiceTask;
    void connectTask();
};
