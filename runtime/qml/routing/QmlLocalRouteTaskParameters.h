#pragma once

#include "routing/QmlRouteTaskParameters.h"

#include "routing/LocalRouteTaskParameters.h"

#include <QHash>
#include <QPointer>

class QmlLocalRouteTask;

// The parameters of a route solved on the device. There are no public
// parameters until the task has opened its network: until then every value
// is deferred and reads show a local route's defaults. Each time the task
// (re)opens a network its default parameters are adopted and every value
// written through this wrapper, before or since, is written into them, so
// that a change of database or network keeps what scripts set.
class QmlLocalRouteTaskParameters : public QmlRouteTaskParameters
{
    Q_OBJECT
    Q_PROPERTY(QmlLocalRouteTask* task READ task WRITE setTask NOTIFY taskChanged)

public:
    explicit QmlLocalRouteTaskParameters(QObject* parent = nullptr);
    // Around public parameters (not owned), read and written directly: a
    // task's defaultParameters solve at once. Pending only without them.
    QmlLocalRouteTaskParameters(VexaRuntimeQt::LocalRouteTaskParameters* parameters, QObject* parent);
    ~QmlLocalRouteTaskParameters() override;

    VexaRuntimeQt::RouteTaskParameters* routeTaskParameters() override;
    const VexaRuntimeQt::RouteTaskParameters* routeTaskParameters() const override;
    QObject* rtObject() override;
    const QObject* rtObject() const override;
    void applyPendingValues() override;
    bool isPending() const override;

    QmlLocalRouteTask* task() const;
    void setTask(QmlLocalRouteTask* task);

signals:
    void taskChanged();

protected:
    QVariant pendingValue(const QString& name) const override;
    void valueWritten(const QString& name, const QVariant& value) override;
    void forgetValue(const QString& name) override;

private slots:
    void onTaskChanged();

private:
    void connectTaskSignals();
    void disconnectTaskSignals();
    void updateDefaults();

    QPointer<VexaRuntimeQt::LocalRouteTaskParameters> m_parameters;
    QPointer<QmlLocalRouteTask> m_task;
    bool m_pending = true;
    // Every value written through the wrapper, replayed into each defaults
    // object it adopts.
    QHash<QString, QVariant> m_written;
};
