#pragma once

#include "core/ServiceError.h"

#include <QObject>
#include <QPointer>

class QmlUserCredentials;

namespace VexaRuntimeQt {
class UserCredentials;
} // namespace VexaRuntimeQt

// The life cycle every QML task wrapper follows for each of its asynchronous
// operations: a status (Ready 0, InProgress 1, Completed 2, Errored 3, the
// values of every task status enumeration), the last error, the refusal of a
// second start while one runs, and the replacement of the public task when
// the task's URL or credentials change. The wrapper keeps the result and
// emits its status signal after each change reported here.
//
// The status never returns to Ready. Results and errors do not clear each
// other: a wrapper reads the last of both whatever the status.
class QmlTaskOperation
{
public:
    enum Status { Ready = 0, InProgress = 1, Completed = 2, Errored = 3 };

    int status() const { return m_status; }
    bool isInProgress() const { return m_status == InProgress; }
    // Code -1 and empty texts before the first error.
    const VexaRuntimeQt::ServiceError& error() const { return m_error; }

    // InProgress and true, unless the operation runs already: then false and
    // the refusal's debug line, "There is a <operation> operation currently
    // in progress. Please try again after the current operation completes."
    // after the refusing function's signature.
    bool start(const char* signature, const char* operation);
    void complete() { m_status = Completed; }
    void fail(const VexaRuntimeQt::ServiceError& error);
    // A running operation whose public task is replaced will never hear its
    // answer: it ends Errored with code -1 and "Request cancelled". True when
    // it did (the wrapper emits its status signal once).
    bool cancel();

    // Makes `next` the wrapper's public task: the old one's signals to the
    // wrapper are disconnected (so no late answer of it reaches the wrapper)
    // and, when the wrapper is its parent, it is deleted later. Credentials
    // the old task made for itself become the wrapper's first, so that the
    // new task can go on using them.
    template <typename Task>
    static void replaceTask(QPointer<Task>& current, Task* next, QObject* wrapper);
    // The public credentials of assigned credentials, kept alive by the
    // wrapper: credentials declared in QML die with their wrapper, which the
    // collector may take while the task still sends them. They are lent
    // (QmlCredentialsLoan), so that they go back to their wrapper when the
    // task goes. Null for null or empty credentials.
    static VexaRuntimeQt::UserCredentials* adoptCredentials(QmlUserCredentials* assigned, QObject* wrapper);
    // Keeps credentials of a task that goes alive: those the task owns (at
    // any depth) are re-parented to the wrapper.
    static VexaRuntimeQt::UserCredentials* keepCredentials(
        VexaRuntimeQt::UserCredentials* credentials, const QObject* oldTask, QObject* wrapper);

    // Deletes the wrapper's public tasks of that class newest first, before Qt
    // deletes its other children: each deletion waits for the task's running
    // fetch, and a fetch may use credentials that an older task (or the
    // wrapper) owns.
    template <typename Task>
    static void deleteTasksNewestFirst(QObject* wrapper);

private:
    static void retire(QObject* oldTask, QObject* wrapper);

    int m_status = Ready;
    VexaRuntimeQt::ServiceError m_error;
};

template <typename Task>
void QmlTaskOperation::replaceTask(QPointer<Task>& current, Task* next, QObject* wrapper)
{
    Task* old = current.data();
    current = next;
    if (old)
        retire(old, wrapper);
}

template <typename Task>
void QmlTaskOperation::deleteTasksNewestFirst(QObject* wrapper)
{
    // Guarded: a task may take another one with it.
    QList<QPointer<Task>> tasks;
    for (Task* task : wrapper->findChildren<Task*>(QString(), Qt::FindDirectChildrenOnly))
        tasks.prepend(task);
    for (const QPointer<Task>& task : tasks) {
        if (!task)
            continue;
        QObject::disconnect(task, nullptr, wrapper, nullptr);
        delete task.data();
    }
}
