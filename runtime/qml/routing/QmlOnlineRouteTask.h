#pragma once

#include "routing/QmlRouteTask.h"

#include "network/UserCredentials.h"
#include "routing/OnlineRouteTask.h"

#include <QPointer>

class QmlOnlineRouteTaskParameters;
class QmlUserCredentials;

// Routes solved by a routing service at `url`. The first public task is
// connected at construction, so that a solve before any url write ends
// (Errored) rather than stay in progress. A url write replaces the public
// task on every write; a credentials write (null is ignored) too. A second
// solve while one runs is refused.
class QmlOnlineRouteTask : public QmlRouteTask
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QmlUserCredentials* credentials READ credentials WRITE setCredentials NOTIFY credentialsChanged)
    Q_PROPERTY(QmlOnlineRouteTaskParameters* defaultParameters READ defaultParameters CONSTANT)
    Q_PROPERTY(QmlNetworkDescription* networkDescription READ networkDescription CONSTANT)

public:
    explicit QmlOnlineRouteTask(QObject* parent = nullptr);
    ~QmlOnlineRouteTask() override;

    QObject* rtObject() override;
    const QObject* rtObject() const override;
    VexaRuntimeQt::RouteTask* routeTask() const override;
    VexaRuntimeQt::OnlineRouteTask* onlineRouteTask() const { return m_task; }

    QString url() const;
    void setUrl(const QString& url);
    QmlUserCredentials* credentials() const;
    void setCredentials(QmlUserCredentials* credentials);
    // A new wrapper on every read, owned by the script engine.
    QmlOnlineRouteTaskParameters* defaultParameters() const;

    Q_INVOKABLE void solve(QmlOnlineRouteTaskParameters* routeTaskParameters);

signals:
    void urlChanged();
    void credentialsChanged();

protected:
    // Only the one running solve is answered: the public task also reports a
    // failed read of its service's description (defaultParameters,
    // networkDescription) as an error, which answers no solve.
    bool takesAnswer() override;

private:
    void replaceTask(VexaRuntimeQt::OnlineRouteTask* next);

    QPointer<VexaRuntimeQt::OnlineRouteTask> m_task;
    QPointer<VexaRuntimeQt::UserCredentials> m_credentials;
};
