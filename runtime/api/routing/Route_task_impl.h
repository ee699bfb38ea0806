#pragma once

#include "core/Object_impl.h"
#include "core/ServiceError.h"
#include "network/Connect_message.h"
#include "routing/NetworkDescription.h"

namespace VexaRuntimeQt {

class RouteTaskParameters;
class RoutingResult;

// What every route task does; the online and the local task give it its
// meaning. The base answers null, an empty description, or nothing.
class Route_task_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Route_task_impl(QObject* parent = nullptr);
    ~Route_task_impl() override;

    virtual RouteTaskParameters* default_parameters();
    virtual NetworkDescription network_description();
    // The result without parent, or null after a routing_error.
    virtual RoutingResult* solve_synchronously(RouteTaskParameters* parameters);
    // Ends with solve_task_complete or routing_error.
    virtual void solve(RouteTaskParameters* parameters);

public slots:
    virtual void on_finished_solve_task(const VexaRuntimeQt::Connect_message& reply);

signals:
    void solve_task_complete(VexaRuntimeQt::RoutingResult* result);
    void routing_error(const VexaRuntimeQt::ServiceError& error);
};

} // namespace VexaRuntimeQt
