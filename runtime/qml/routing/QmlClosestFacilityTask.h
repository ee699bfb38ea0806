#pragma once

#include "core/QmlObject.h"
#include "tasks/QmlTaskOperation.h"

#include "network/UserCredentials.h"
#include "routing/ClosestFacilityResult.h"
#include "routing/ClosestFacilityTask.h"

#include <QPointer>
#include <QSharedPointer>

class QmlClosestFacilityTaskParameters;
class QmlClosestFacilityResult;
class QmlServiceError;
class QmlUserCredentials;

// Finds, through a closest-facility service at `url`, the facilities
// nearest each incident. A url or credentials write (null credentials are
// ignored) replaces the public task; a second solve while one runs is
// refused.
class QmlClosestFacilityTask : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QmlUserCredentials* credentials READ credentials WRITE setCredentials NOTIFY credentialsChanged)
    Q_PROPERTY(QmlClosestFacilityTaskParameters* defaultParameters READ defaultParameters CONSTANT)
    Q_PROPERTY(QmlClosestFacilityResult* solveResult READ solveResult NOTIFY solveStatusChanged)
    Q_PROPERTY(QmlServiceError* solveError READ solveError NOTIFY solveStatusChanged)
    Q_PROPERTY(QmlEnums::SolveStatus solveStatus READ solveStatus NOTIFY solveStatusChanged)

public:
    explicit QmlClosestFacilityTask(QObject* parent = nullptr);
    ~QmlClosestFacilityTask() override;

    QObject* rtObject() override;
    const QObject* rtObject() const override;

    QString url() const;
    void setUrl(const QString& url);
    QmlUserCredentials* credentials() const;
    void setCredentials(QmlUserCredentials* credentials);
    // New wrappers on every read, owned by the script engine.
    QmlClosestFacilityTaskParameters* defaultParameters() const;
    QmlClosestFacilityResult* solveResult() const;
    QmlServiceError* solveError() const;
    QmlEnums::SolveStatus solveStatus() const;

    Q_INVOKABLE void solve(QmlClosestFacilityTaskParameters* parameters);

signals:
    void urlChanged();
    void credentialsChanged();
    void solveStatusChanged();

private slots:
    void onClosestFacilityTaskComplete(VexaRuntimeQt::ClosestFacilityResult* result);
    void onClosestFacilityTaskError(const VexaRuntimeQt::ServiceError& error);

private:
    void replaceTask(VexaRuntimeQt::ClosestFacilityTask* next);

    QPointer<VexaRuntimeQt::ClosestFacilityTask> m_task;
    QPointer<VexaRuntimeQt::UserCredentials> m_credentials;
    QmlTaskOperation m_solve;
    QSharedPointer<VexaRuntimeQt::ClosestFacilityResult> m_result;
};
