#pragma once

#include "routing/RouteTaskParameters.h"

#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

class Online_route_task_parameters_impl;

// The parameters of a route solved by a routing service.
class OnlineRouteTaskParameters : public RouteTaskParameters
{
    Q_OBJECT

public:
    explicit OnlineRouteTaskParameters(QObject* parent = nullptr);
    ~OnlineRouteTaskParameters() override;

    DirectionsOutputType directionsOutputType() const;
    void setDirectionsOutputType(DirectionsOutputType type);

    // The request's REST parameters by key; empty while no stops are set.
    QVariantMap json() const;
    // Fills the settings from a route layer's description of its defaults.
    void setJson(const QString& json);

private:
    Online_route_task_parameters_impl* online_impl() const;
};

} // namespace VexaRuntimeQt
