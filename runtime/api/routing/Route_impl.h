#pragma once

#include "geometry/Envelope.h"
#include "routing/RoutingDirection.h"

#include <QList>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

class Graphic;
class Route_graphic_holder;

// One solved route. Copies share the route graphic (the same object for
// every copy, alive while any copy, a Qt parent or a graphics layer holds
// it); everything else is copied.
class Route_impl
{
public:
    Route_impl();
    Route_impl(const Route_impl& other);
    Route_impl& operator=(const Route_impl& other) = delete;
    ~Route_impl();

    Graphic* route() const;
    // The graphic held before is no longer watched nor deleted by the route.
    void set_route(Graphic* graphic);

    // The graphic's "Total_<name>" as a number; 0 without graphic, for a
    // missing attribute or one that is no number.
    double total_cost(const QString& attribute_name) const;
    // Totals and direction times into minutes, miles and kilometres; nothing
    // changes when either name is empty.
    void convert_units(const QString& time_attribute, const QString& length_attribute, double time_factor,
        double miles_factor, double kilometres_factor);

    int route_id = 0;
    QString route_name;
    double total_minutes = 0;
    double total_drive_minutes = 0;
    double total_miles = 0;
    double total_kilometers = 0;
    double total_wait_minutes = 0;
    double total_violation_minutes = 0;
    double total_stop_minutes = 0;
    Envelope envelope;
    QList<RoutingDirection> routing_directions;

private:
    std::shared_ptr<Route_graphic_holder> graphic_;
};

} // namespace VexaRuntimeQt
