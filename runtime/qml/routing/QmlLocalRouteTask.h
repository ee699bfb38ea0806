#pragma once

#include "routing/QmlRouteTask.h"

#include "routing/LocalRouteTask.h"

#include <QPointer>

class QmlLocalRouteTaskParameters;

// Routes on the device over the transportation network `network` of the
// mobile geodatabase at `database`. A write that changes either replaces
// the public task (the old one goes later, so that its default parameters
// outlive the signal) and emits the property's signal. Every solve is
// passed on; the public task cancels the one running, and an answer of an
// earlier solve that was already on its way when a later solve began is
// dropped, so only the newest solve's answer is stored.
class QmlLocalRouteTask : public QmlRouteTask
{
    Q_OBJECT
    Q_PROPERTY(QString network READ network WRITE setNetwork NOTIFY networkChanged)
    Q_PROPERTY(QString database READ database WRITE setDatabase NOTIFY databaseChanged)
    Q_PROPERTY(QmlLocalRouteTaskParameters* defaultParameters READ defaultParameters CONSTANT)

public:
    explicit QmlLocalRouteTask(QObject* parent = nullptr);
    ~QmlLocalRouteTask() override;

    QObject* rtObject() override;
    const QObject* rtObject() const override;
    VexaRuntimeQt::RouteTask* routeTask() const override;
    VexaRuntimeQt::LocalRouteTask* localRouteTask() const { return m_task; }

    QString database() const;
    void setDatabase(const QString& database);
    QString network() const;
    void setNetwork(const QString& network);
    // A new wrapper on every read, without parent, owned by the script
    // engine.
    QmlLocalRouteTaskParameters* defaultParameters() const;

    // Parameters still pending (no network of a task yet) or null end the
    // solve Errored with "Invalid parameters"; nothing is solved.
    Q_INVOKABLE void solve(QmlLocalRouteTaskParameters* routeTaskParameters);

signals:
    void databaseChanged();
    void networkChanged();

protected:
    bool takesAnswer() override;

private:
    void replaceTask();

    QPointer<VexaRuntimeQt::LocalRouteTask> m_task;
    // The public task's answers sent before the latest solve, and those
    // received here since the task was made.
    qint64 m_answersBeforeSolve = 0;
    qint64 m_answersReceived = 0;
    QString m_database;
    QString m_network;
};
