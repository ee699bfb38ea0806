#pragma once

#include "core/Object.h"
#include "core/ServiceError.h"

#include <QString>

namespace VexaRuntimeQt {

class ClosestFacilityResult;
class ClosestFacilityTaskParameters;
class Closest_facility_task_impl;
class UserCredentials;

// Finds for incidents their closest facilities through a routing service.
// A result a signal delivers has no parent and belongs to the receiver.
class ClosestFacilityTask : public Object
{
    Q_OBJECT

public:
    ClosestFacilityTask(const QString& url, UserCredentials* credentials, QObject* parent = nullptr);
    explicit ClosestFacilityTask(QObject* parent = nullptr);
    ~ClosestFacilityTask() override;

    QString url() const;
    // The task's own parameters, a child of its implementation: the same
    // object on every call, read from the service once; null after an
    // error.
    ClosestFacilityTaskParameters* defaultParameters();
    // The parameters must stay unchanged until the solve has ended.
    void solve(ClosestFacilityTaskParameters* parameters);

    // For the API's other packages.
    Closest_facility_task_impl* get_impl() const { return m_impl; }

signals:
    void closestFacilityTaskComplete(VexaRuntimeQt::ClosestFacilityResult* result);
    void closestFacilityTaskError(const VexaRuntimeQt::ServiceError& error);

private:
    void connect_signals();

    Closest_facility_task_impl* m_impl;
};

} // namespace VexaRuntimeQt
