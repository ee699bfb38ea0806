#pragma once

#include "core/Future_synchronizer.h"
#include "core/Object_impl.h"
#include "core/ServiceError.h"
#include "network/Running_requests.h"
#include "routing/NetworkDescription.h"
#include "routing/routing_attribute_helpers.h"

#include <QMutex>
#include <QPointer>
#include <QString>

namespace VexaRuntimeQt {

class ClosestFacilityResult;
class ClosestFacilityTaskParameters;
class UserCredentials;

// Closest facilities solved by a routing service's "/solveClosestFacility",
// each solve on a worker of Qt's global pool with a network manager of its
// own. Several solves may run at once: the description and attribute helper
// are built once under the task's mutex, and every solve keeps the names
// and factors its totals are converted with.
class Closest_facility_task_impl : public Object_impl
{
    Q_OBJECT

public:
    Closest_facility_task_impl(const QString& url, UserCredentials* credentials, QObject* parent = nullptr);
    explicit Closest_facility_task_impl(QObject* parent = nullptr);
    // Ends the requests on the wire and waits for the running solves.
    ~Closest_facility_task_impl() override;

    QString url() const { return url_; }
    // The task's own defaults, a child of this object made from the
    // service's description at the first call that reads it and handed out
    // again by every later call (with what its users changed); null, with an
    // error, while the service answers with an error.
    ClosestFacilityTaskParameters* default_parameters();
    void solve(ClosestFacilityTaskParameters* parameters);
    // The worker: the result without parent (moved to this object's thread
    // and emitted when `emit_signals`), or null after an error.
    ClosestFacilityResult* run_solve(ClosestFacilityTaskParameters* parameters, bool emit_signals);

signals:
    void closest_facility_task_complete(VexaRuntimeQt::ClosestFacilityResult* result);
    void closest_facility_task_error(const VexaRuntimeQt::ServiceError& error);

private:
    void watch_credentials();
    // The helper of the service's network, made on first use.
    Attribute_helper attribute_helper();
    // The service's description text, requested once and kept; empty, and
    // not kept, when the reply is an error, given in `error`. The caller
    // holds the mutex.
    QString description_reply(ServiceError& error);
    QString fetch(const QUrl& url);

    QString url_;
    UserCredentials* credentials_;
    QMutex mutex_;
    Attribute_helper attribute_helper_;
    NetworkDescription network_description_;
    QString description_reply_;
    QPointer<ClosestFacilityTaskParameters> defaults_;
    Running_requests requests_;
    Future_synchronizer futures_;
};

} // namespace VexaRuntimeQt
