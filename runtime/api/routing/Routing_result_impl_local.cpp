#include "routing/engine_route_task.h"

#include "core/guarded_call.h"
#include "routing/Routing_result_impl.h"

#include "features/FeatureSet.h"
#include "features/Graphic.h"
#include "geometry/geometry_from_engine.h"
#include "routing/Local_route_task_parameters_impl.h"
#include "routing/RouteTaskParameters.h"
#include "routing/Route_impl.h"
#include "routing/Routing_direction_impl.h"
#include "routing/SolveCondition.h"
#include "routing/Directions_event_impl.h"
#include "symbology/Symbol.h"

namespace VexaRuntimeQt {

namespace {

namespace Na = Vexa_runtimecore::Network_analyst;

QList<DirectionsString> strings_of(const std::vector<Na::Directions_string>& strings)
{
    QList<DirectionsString> list;
    for (const Na::Directions_string& string : strings) {
        const int type = string.type >= 1 && string.type <= 17 ? string.type : 0;
        list.append(DirectionsString(static_cast<DirectionsStringType>(type), QString::fromStdString(string.text)));
    }
    return list;
}

RoutingDirection direction_of(const Na::Directions_item& item, const SpatialReference& reference)
{
    RoutingDirection direction;
    Routing_direction_impl& impl = direction.get_impl();
    impl.set_length(item.length);
    impl.set_time(item.time);
    impl.set_eta(item.arrival_time);
    impl.set_maneuver(static_cast<RoutingManeuver>(
        item.maneuver_type >= 1 && item.maneuver_type <= 31 ? item.maneuver_type : 0));
    for (const DirectionsString& string : strings_of(item.strings))
        impl.add_directions_string(string);
    for (const Na::Directions_event& engine_event : item.events) {
        DirectionsEvent event;
        event.get_impl().set_geometry(geometry_from_engine(engine_event.geometry, reference));
        event.get_impl().set_eta(engine_event.arrival_time);
        for (const DirectionsString& string : strings_of(engine_event.strings))
            event.get_impl().add_directions_string(string);
        impl.add_directions_event(event);
    }
    impl.set_text(item.strings.empty() ? QString() : QString::fromStdString(item.strings.front().text));
    impl.set_geometry(geometry_from_engine(item.geometry, reference));
    return direction;
}

// A feature set child of `owner` holding the graphics; null for none.
FeatureSet* feature_set_of(const QList<Graphic*>& graphics, QObject* owner)
{
    if (graphics.isEmpty())
        return nullptr;
    auto* set = new FeatureSet(owner);
    for (Graphic* graphic : graphics)
        graphic->setParent(set);
    set->setFeatures(graphics);
    return set;
}

} // namespace

Routing_result_impl::Routing_result_impl(
    const Na::Solved_route& solved_route, RouteTaskParameters* parameters, const Na::Route_settings& solved, QObject* parent)
    : NA_result_impl(parent)
{
    if (!parameters)
        return;
    const SpatialReference reference = parameters->outSpatialReference();
    Route route;
    Route_impl& impl = route.get_impl();
    const Geometry line = geometry_from_engine(solved_route.geometry, reference);
    if (solved_route.geometry)
        impl.envelope = Envelope(line.queryEnvelope());
    for (const Na::Directions_item& item : solved_route.directions)
        impl.routing_directions.append(direction_of(item, reference));

    for (const Na::Network_analyst_exception::Problem& problem : solved_route.messages) {
        auto* condition = new SolveCondition(problem.kind >= 0 && problem.kind <= 33 ? problem.kind : 34, this);
        condition->setDetails(QList<int>(problem.indices.begin(), problem.indices.end()));
        for (const QString& text : condition->messagesForCondition(parameters))
            append_message(NAMessage(50, text));
    }

    QVariantMap attributes;
    QStringList names = QStringList();
    for (const std::string& name : solved.accumulate_attribute_names)
        names.append(QString::fromStdString(name));
    names.append(QString::fromStdString(solved.impedance_attribute_name));
    for (const QString& name : names) {
        // Not a cost attribute of this solve: no total.
        guarded([&] { attributes.insert(QStringLiteral("Total_") + name, solved_route.total(name.toStdString())); },
            report_nothing);
    }
    double length = 0;
    double time = 0;
    for (const Na::Directions_item& item : solved_route.directions) {
        length += item.length;
        time += item.time;
    }
    impl.total_kilometers = length;
    impl.total_miles = length;
    impl.total_drive_minutes = time;
    impl.total_wait_minutes = solved_route.total_wait_time;
    impl.total_violation_minutes = solved_route.total_violation_time;
    impl.total_minutes = impl.total_drive_minutes + impl.total_stop_minutes + impl.total_wait_minutes
        + impl.total_violation_minutes;
    if (solved_route.start_time)
        attributes.insert(QStringLiteral("StartTime"), qint64(*solved_route.start_time));
    if (solved_route.end_time)
        attributes.insert(QStringLiteral("EndTime"), qint64(*solved_route.end_time));
    impl.set_route(new Graphic(line, Symbol(), attributes));

    if (auto* local = qobject_cast<Local_route_task_parameters_impl*>(parameters->get_impl())) {
        if (parameters->returnStops())
            stops_ = feature_set_of(local->solved_stops(solved, nullptr), this);
        set_barrier_sets(
            parameters->returnPointBarriers() ? feature_set_of(local->solved_point_barriers(solved, nullptr), this)
                                              : nullptr,
            parameters->returnPolylineBarriers()
                ? feature_set_of(local->solved_polyline_barriers(solved, nullptr), this)
                : nullptr,
            parameters->returnPolygonBarriers() ? feature_set_of(local->solved_polygon_barriers(solved, nullptr), this)
                                                : nullptr);
    }
    routes_.append(route);
}

} // namespace VexaRuntimeQt
