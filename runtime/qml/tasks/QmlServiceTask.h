#pragma once

#include "core/QmlLogRedaction.h"
#include "core/QmlLogging.h"
#include "core/QmlObject.h"
#include "tasks/QmlTaskOperation.h"
#include "values/QmlUserCredentials.h"

#include <QPointer>
#include <QUrl>

// What the wrappers of a public `Task` on one service url share: the url and
// the credentials, a new value of either of which replaces the public task.
// The wrapper's operations running on the old task end then (the wrapper's
// cancelOperations), and nothing the old task answers later is taken
// (fromCurrentTask).
//
// It has no meta-object of its own: each `Wrapper` declares its properties
// and signals itself, and this base emits the wrapper's urlChanged and
// credentialsChanged and calls its connectTask for every new task.
template <typename Wrapper, typename Task>
class QmlServiceTask : public QmlObject
{
public:
    QString url() const { return m_url; }
    void setUrl(const QString& url);
    // A new wrapper of the public task's credentials on every read.
    QmlUserCredentials* credentials() const { return QmlUserCredentials::create(m_task->credentials(), nullptr); }
    // Null is ignored.
    void setCredentials(QmlUserCredentials* credentials);

protected:
    explicit QmlServiceTask(QObject* parent)
        : QmlObject(parent)
        , m_task(new Task(QString(), nullptr, this))
        , m_credentials(new QmlUserCredentials(m_task->credentials(), this))
    { }
    ~QmlServiceTask() override { QmlTaskOperation::deleteTasksNewestFirst<Task>(this); }

    // Whether the signal comes from the public task in effect.
    bool fromCurrentTask() const { return sender() && sender() == m_task.data(); }

    QPointer<Task> m_task;

private:
    Wrapper* wrapper() { return static_cast<Wrapper*>(this); }
    void replaceTask(VexaRuntimeQt::UserCredentials* credentials);

    QString m_url;
    QmlUserCredentials* m_credentials;
};

template <typename Wrapper, typename Task>
void QmlServiceTask<Wrapper, Task>::setUrl(const QString& url)
{
    if (url == m_url)
        return;
    VexaRuntimeQt::UserCredentials* credentials
        = QmlTaskOperation::keepCredentials(m_task->credentials(), m_task, this);
    m_url = url;
    qCDebug(qmlTaskCategory) << Q_FUNC_INFO << QmlLogRedaction::shownUrl(QUrl(url));
    replaceTask(credentials);
    emit wrapper()->urlChanged();
}

template <typename Wrapper, typename Task>
void QmlServiceTask<Wrapper, Task>::setCredentials(QmlUserCredentials* credentials)
{
    VexaRuntimeQt::UserCredentials* adopted = QmlTaskOperation::adoptCredentials(credentials, this);
    if (!adopted)
        return;
    m_credentials->adopt(adopted);
    replaceTask(adopted);
    emit wrapper()->credentialsChanged();
}

// What the old task still runs is never reported here: the wrapper's
// operations end now, so that their next start is not refused for good.
template <typename Wrapper, typename Task>
void QmlServiceTask<Wrapper, Task>::replaceTask(VexaRuntimeQt::UserCredentials* credentials)
{
    QmlTaskOperation::replaceTask(m_task, new Task(m_url, credentials, this), this);
    wrapper()->connectTask();
    wrapper()->cancelOperations();
}
