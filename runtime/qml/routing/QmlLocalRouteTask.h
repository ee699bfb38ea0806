#pragma once

#include "core/QmlObject.h"

#include "routing/LocalRouteTask.h"

#include <QPointer>

class QmlLocalRouteTaskParameters;
class QmlNetworkDescription;

// Routes on the device over the transportation network `network` of the
// mobile geodatabase at `database`. A write that changes either replaces
// the public task (the old one goes later, so that its default parameters
// outlive the signal) and emits the property's signal.
class QmlLocalRouteTask : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString database READ database WRITE setDatabase NOTIFY databaseChanged)
    Q_PROPERTY(QString network READ network WRITE setNetwork NOTIFY networkChanged)
    Q_PROPERTY(QmlLocalRouteTaskParameters* defaultParameters READ defaultParameters CONSTANT)
    Q_PROPERTY(QmlNetworkDescription* networkDescription READ networkDescription CONSTANT)

public:
    explicit QmlLocalRouteTask(QObject* parent = nullptr);
    ~QmlLocalRouteTask() override;

    QObject* rtObject() override;
    const QObject* rtObject() const override;
    VexaRuntimeQt::LocalRouteTask* localRouteTask() const { return m_task; }

    QString database() const;
    void setDatabase(const QString& database);
    QString network() const;
    void setNetwork(const QString& network);
    // New wrappers on every read, owned by the script engine.
    QmlLocalRouteTaskParameters* defaultParameters() const;
    QmlNetworkDescription* networkDescription() const;

signals:
    void databaseChanged();
    void networkChanged();

private:
    void replaceTask();

    QPointer<VexaRuntimeQt::LocalRouteTask> m_task;
    QString m_database;
    QString m_network;
};
