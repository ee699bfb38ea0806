#pragma once

#include "core/Object.h"
#include "core/ServiceError.h"

#include <QString>

namespace VexaRuntimeQt {

class ServiceAreaResult;
class ServiceAreaTaskParameters;
class Service_area_task_impl;
class UserCredentials;

// Computes the areas and lines reachable from facilities through a routing
// service. A result a signal delivers has no parent and belongs to the
// receiver.
class ServiceAreaTask : public Object
{
    Q_OBJECT

public:
    explicit ServiceAreaTask(const QString& url, QObject* parent = nullptr);
    ServiceAreaTask(const QString& url, UserCredentials* credentials, QObject* parent = nullptr);
    explicit ServiceAreaTask(QObject* parent = nullptr);
    ~ServiceAreaTask() override;

    QString url() const;
    // The task's own parameters, a child of its implementation: the same
    // object on every call, read from the service once.
    ServiceAreaTaskParameters* defaultParameters();
    void solve(ServiceAreaTaskParameters* parameters);

    // For the API's other packages.
    Service_area_task_impl* get_impl() const { return m_impl; }

signals:
    void serviceAreaTaskComplete(VexaRuntimeQt::ServiceAreaResult* result);
    void serviceAreaTaskError(const VexaRuntimeQt::ServiceError& error);

private:
    void connect_signals();

    Service_area_task_impl* m_impl;
};

} // namespace VexaRuntimeQt
