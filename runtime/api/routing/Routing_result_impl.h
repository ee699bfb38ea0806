#pragma once

#include "routing/NA_result_impl.h"

namespace Vexa_runtimecore::Network_analyst {
struct Route_settings;
struct Solved_route;
} // namespace Vexa_runtimecore::Network_analyst

namespace VexaRuntimeQt {

class RouteTaskParameters;

// What a route solve returns: routes, solved stops, barriers and messages.
class Routing_result_impl : public NA_result_impl
{
    Q_OBJECT

public:
    explicit Routing_result_impl(QObject* parent = nullptr);
    // From a local solve: `solved` is the copy of the parameters' settings
    // the solve wrote its stops' and barriers' outcomes into. Empty for null
    // parameters.
    Routing_result_impl(const Vexa_runtimecore::Network_analyst::Solved_route& route,
        RouteTaskParameters* parameters, const Vexa_runtimecore::Network_analyst::Route_settings& solved,
        QObject* parent = nullptr);
    ~Routing_result_impl() override;

    // A "/solve" reply; its error object is the task's to look at.
    void from_json(const QString& json);
    // Every route's totals and direction times into minutes, miles and
    // kilometres.
    void convert_units(const QString& time_attribute, const QString& length_attribute, double time_factor,
        double miles_factor, double kilometres_factor);

    QList<Route> routes() const { return routes_; }
    FeatureSet* stops() const { return stops_; }

protected:
    QList<Route> routes_;
    FeatureSet* stops_ = nullptr;
};

} // namespace VexaRuntimeQt
