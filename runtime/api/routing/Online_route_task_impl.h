#pragma once

#include "routing/Route_task_impl.h"
#include "routing/routing_attribute_helpers.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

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

    // The task's own defaults, a child of this object made from the
    // service's description at the first call that reads it and handed out
    // again by every later call (with what its users changed); null, with a
    // routing_error, while the description cannot be read.
    RouteTaskParameters* default_parameters() override;
    // Read once and kept; empty and not kept, with a routing_error, when
    // the service fails.
    NetworkDescription network_description() override;
    RoutingResult* solve_synchronously(RouteTaskParameters* parameters) override;
    void solve(RouteTaskParameters* parameters) override;

public slots:
    void on_finished_solve_task(const VexaRuntimeQt::Connect_message& reply) override;

private:
    Network_manager& manager();
    // Credentials that change make the description be read again.
    void watch_credentials();
    // The service's description text, requested once and kept; empty, and
    // not kept, after a routing_error.
    QString description_reply();
    // The parameters' request map with the accumulations that give minutes,
    // miles and kilometres, the names and factors kept for the reply. The
    // parameters themselves stay as the caller left them.
    QVariantMap solve_request(const OnlineRouteTaskParameters& parameters);
    QUrl solve_url(const QVariantMap& request) const;
    // The reply read and converted; null (and the error given) when the
    // reply is an error.
    RoutingResult* read_reply(const QString& reply, ServiceError& error) const;

    // Impedance, directions time attribute, length attribute.
    QStringList attribute_names_ { QString(), QString(), QString() };
    // Minutes, miles and kilometres per unit.
    QList<double> unit_factors_ { 1.0, 1.0, 1.0 };
    Attribute_helper attribute_helper_;
    NetworkDescription network_description_;
    QString description_reply_;
    QPointer<OnlineRouteTaskParameters> defaults_;
    QString url_;
    UserCredentials* credentials_;
    Network_manager* manager_ = nullptr;
};

} // namespace VexaRuntimeQt
