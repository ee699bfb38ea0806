#pragma once

#include "routing/Route_task_impl.h"
#include "routing/routing_attribute_helpers.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace VexaRuntimeQt {

class Network_manager;
class OnlineRouteTaskParameters;
class UserCredentials;

// Routes solved by a routing service's "/solve", on the task's own thread
// through the task's own network manager.
class Online_route_task_impl : public Route_task_impl
{
    Q_OBJECT

public:
    Online_route_task_impl(const QString& url, UserCredentials* credentials, QObject* parent = nullptr);
    explicit Online_route_task_impl(const QString& url, QObject* parent = nullptr);
    explicit Online_route_task_impl(QObject* parent = nullptr);
    ~Online_route_task_impl() override;

    QString url() const { return url_; }

    // The service's defaults; null, with a routing_error, when the service
    // does not answer with its description.
    RouteTaskParameters* default_parameters() override;
    // Fetched once and kept; empty and not kept, with a routing_error, when
    // the service fails.
    NetworkDescription network_description() override;
    RoutingResult* solve_synchronously(RouteTaskParameters* parameters) override;
    void solve(RouteTaskParameters* parameters) override;

public slots:
    void on_finished_solve_task(const VexaRuntimeQt::Connect_message& reply) override;

private:
    Network_manager& manager();
    // The service's description text; empty after a routing_error.
    QString fetch_description();
    // The accumulations that give minutes, miles and kilometres written into
    // the parameters, the names and factors kept for the reply.
    void prepare_attribute_names(OnlineRouteTaskParameters& parameters);
    QUrl solve_url(const OnlineRouteTaskParameters& parameters) const;
    // The reply read and converted; null (and the error given) when the
    // reply is an error.
    RoutingResult* read_reply(const QString& reply, ServiceError& error) const;

    // Impedance, directions time attribute, length attribute.
    QStringList attribute_names_ { QString(), QString(), QString() };
    // Minutes, miles and kilometres per unit.
    QList<double> unit_factors_ { 1.0, 1.0, 1.0 };
    Attribute_helper attribute_helper_;
    NetworkDescription network_description_;
    QString url_;
    UserCredentials* credentials_;
    Network_manager* manager_ = nullptr;
};

} // namespace VexaRuntimeQt
