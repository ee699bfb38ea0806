#pragma once

#include "core/Object_impl.h"
#include "core/ServiceError.h"
#include "network/Connect_message.h"

#include <QPointer>
#include <QString>

namespace VexaRuntimeQt {

class Network_manager;
class ServiceAreaResult;
class ServiceAreaTaskParameters;
class UserCredentials;

// Service areas solved by a routing service's "/solveServiceArea", on the
// task's own thread through its own network manager.
class Service_area_task_impl : public Object_impl
{
    Q_OBJECT

public:
    Service_area_task_impl(const QString& url, UserCredentials* credentials, QObject* parent = nullptr);
    explicit Service_area_task_impl(const QString& url, QObject* parent = nullptr);
    explicit Service_area_task_impl(QObject* parent = nullptr);
    ~Service_area_task_impl() override;

    QString url() const { return url_; }
    // The task's own defaults, a child of this object handed out by every
    // call (with what its users changed). The service's description fills
    // it once; while the service answers with an error (which is not
    // reported) it keeps its own defaults and the next call asks again.
    ServiceAreaTaskParameters* default_parameters();
    void solve(ServiceAreaTaskParameters* parameters);

public slots:
    // A reply that is an error (or no JSON object) is reported as one.
    void on_finished_service_area_task(const VexaRuntimeQt::Connect_message& reply);

signals:
    void service_area_task_complete(VexaRuntimeQt::ServiceAreaResult* result);
    void service_area_task_error(const VexaRuntimeQt::ServiceError& error);

private:
    Network_manager& manager();

    Network_manager* manager_ = nullptr;
    QPointer<ServiceAreaTaskParameters> defaults_;
    // Whether the defaults hold the service's description.
    bool defaults_read_ = false;
    QString url_;
    UserCredentials* credentials_;
};

} // namespace VexaRuntimeQt
