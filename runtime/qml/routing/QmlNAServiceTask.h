#pragma once

#include "core/QmlLogging.h"
#include "core/QmlObject.h"
#include "tasks/QmlTaskOperation.h"
#include "values/QmlServiceError.h"
#include "values/QmlUserCredentials.h"

#include "network/UserCredentials.h"

#include <QPointer>
#include <QQmlEngine>
#include <QSharedPointer>

// What the network-analysis tasks on an online service share: the service
// url and credentials, whose writes (null credentials are ignored) replace
// the public `Task`, the state of the solve, of which a second one while one
// runs is refused, and its last `Result`.
//
// It has no meta-object of its own: each `Wrapper` declares its properties
// and signals itself, in the order it publishes them, and this base emits
// the wrapper's urlChanged, credentialsChanged and solveStatusChanged.
template <typename Wrapper, typename Task, typename Result>
class QmlNAServiceTask : public QmlObject
{
public:
    QObject* rtObject() override { return m_task; }
    const QObject* rtObject() const override { return m_task; }

    QString url() const { return m_task ? m_task->url() : QString(); }
    void setUrl(const QString& url);
    QmlUserCredentials* credentials() const { return QmlUserCredentials::create(m_credentials, nullptr); }
    void setCredentials(QmlUserCredentials* credentials);
    // A new wrapper on every read, owned by the script engine.
    QmlServiceError* solveError() const;
    QmlEnums::SolveStatus solveStatus() const { return static_cast<QmlEnums::SolveStatus>(m_solve.status()); }

protected:
    explicit QmlNAServiceTask(QObject* parent)
        : QmlObject(parent)
    { }
    ~QmlNAServiceTask() override { QmlTaskOperation::deleteTasksNewestFirst<Task>(this); }

    // A running solve ends Errored ("Request cancelled"); the old task's
    // late answer never reaches the wrapper, which connects the new one.
    void replaceTask(Task* next);
    // False, after the debug line of `signature`, while a solve runs; false
    // and Errored "Invalid parameters" when `ready` is not; true once the
    // solve is in progress.
    bool startSolve(const char* signature, bool ready);
    void completeSolve(Result* result);
    void failSolve(const char* signature, const VexaRuntimeQt::ServiceError& error);

    QPointer<Task> m_task;
    QSharedPointer<Result> m_result;

private:
    Wrapper* wrapper() { return static_cast<Wrapper*>(this); }

    QPointer<VexaRuntimeQt::UserCredentials> m_credentials;
    QmlTaskOperation m_solve;
};

template <typename Wrapper, typename Task, typename Result>
void QmlNAServiceTask<Wrapper, Task, Result>::setUrl(const QString& url)
{
    m_credentials = QmlTaskOperation::keepCredentials(m_credentials, m_task, this);
    replaceTask(new Task(url, m_credentials, this));
    emit wrapper()->urlChanged();
}

template <typename Wrapper, typename Task, typename Result>
void QmlNAServiceTask<Wrapper, Task, Result>::setCredentials(QmlUserCredentials* credentials)
{
    if (!credentials || !credentials->userCredentials())
        return;
    m_credentials = credentials->userCredentials();
    replaceTask(new Task(url(), m_credentials, this));
    emit wrapper()->credentialsChanged();
}

template <typename Wrapper, typename Task, typename Result>
QmlServiceError* QmlNAServiceTask<Wrapper, Task, Result>::solveError() const
{
    auto* error = new QmlServiceError(m_solve.error(), nullptr);
    QQmlEngine::setObjectOwnership(error, QQmlEngine::JavaScriptOwnership);
    return error;
}

template <typename Wrapper, typename Task, typename Result>
void QmlNAServiceTask<Wrapper, Task, Result>::replaceTask(Task* next)
{
    if (m_solve.cancel())
        emit wrapper()->solveStatusChanged();
    QmlTaskOperation::replaceTask(m_task, next, this);
    wrapper()->connectTask();
}

template <typename Wrapper, typename Task, typename Result>
bool QmlNAServiceTask<Wrapper, Task, Result>::startSolve(const char* signature, bool ready)
{
    if (m_solve.isInProgress()) {
        qCDebug(qmlNACategory).noquote() << signature
                                         << QStringLiteral("Solve blocked. There is a solve operation currently in "
                                                           "progress.")
                + QStringLiteral(" Please try again when the current operation has completed.");
        return false;
    }
    m_solve.start(signature, "solve");
    if (!ready) {
        m_solve.fail(
            VexaRuntimeQt::ServiceError(QmlEnums::CategoryParameter, QStringLiteral("Invalid parameters"), QString()));
        emit wrapper()->solveStatusChanged();
        return false;
    }
    emit wrapper()->solveStatusChanged();
    return true;
}

template <typename Wrapper, typename Task, typename Result>
void QmlNAServiceTask<Wrapper, Task, Result>::completeSolve(Result* result)
{
    m_result.reset(result);
    m_solve.complete();
    emit wrapper()->solveStatusChanged();
}

template <typename Wrapper, typename Task, typename Result>
void QmlNAServiceTask<Wrapper, Task, Result>::failSolve(const char* signature, const VexaRuntimeQt::ServiceError& error)
{
    qCDebug(qmlNACategory) << signature << error.message();
    // The public task also reports a failed read of its service's
    // description (defaultParameters) as an error: with no solve running it
    // answers none.
    if (!m_solve.isInProgress())
        return;
    m_solve.fail(error);
    emit wrapper()->solveStatusChanged();
}
