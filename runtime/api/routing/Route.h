#pragma once

#include "geometry/Envelope.h"
#include "routing/RoutingDirection.h"

#include <QList>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

class Graphic;
class Route_impl;

// One solved route: its graphic (the line with the solver's "Total_"
// attributes), id and name, totals in minutes, miles and kilometres,
// envelope and directions. Copies share the route graphic, which lives as
// long as any copy, a Qt parent or a graphics layer holds it; everything else
// is copied.
class Route
{
public:
    Route();
    Route(const Route& other);
    Route& operator=(const Route& other);
    ~Route();

    Graphic* route() const;
    // A graphic without parent is the route's from then on; the one it held
    // before is left alone.
    void setRoute(Graphic* route);
    int routeId() const;
    void setRouteId(int routeId);
    QString routeName() const;
    void setRouteName(const QString& routeName);

    double totalMinutes() const;
    void setTotalMinutes(double value);
    double totalDriveMinutes() const;
    void setTotalDriveMinutes(double value);
    double totalMiles() const;
    void setTotalMiles(double value);
    double totalKilometers() const;
    void setTotalKilometers(double value);
    double totalWaitMinutes() const;
    void setTotalWaitMinutes(double value);
    double totalViolationMinutes() const;
    void setTotalViolationMinutes(double value);
    // 0 unless copied from another route.
    double totalStopMinutes() const;

    Envelope envelope() const;
    void setEnvelope(const Envelope& envelope);
    QList<RoutingDirection> routingDirections() const;
    void setRoutingDirections(const QList<RoutingDirection>& directions);

    // The route graphic's "Total_<name>"; 0 without graphic or number.
    double totalCost(const QString& attributeName) const;

    // For the result builders.
    Route_impl& get_impl() { return *m_impl; }

private:
    std::unique_ptr<Route_impl> m_impl;
};

} // namespace VexaRuntimeQt
