/*
 * Turns a solve's reply into barrier sets, messages and routes for derived results. Directions are
 * read first into routes keyed by id, and that map is then passed to the assembly step, which
 * joins them to the route graphics. Sets read here are children of this object and live no longer
 * than it does. The barrier sets have to be in place before barriers() first finds features,
 * because the combined set is kept from then on.
 */
#include "routing/NA_result_impl.h"

#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "features/FeatureSet.h"
#include "features/Feature_set_impl.h"
#include "features/Graphic.h"
#include "geometry/geometry_json.h"
#include "routing/Route_impl.h"
#include "routing/Routing_direction_impl.h"

#include <QVariantList>

namespace VexaRuntimeQt {

NA_result_impl::NA_result_impl(QObject* parent)
    : Object_impl(parent)
{ }

NA_result_impl::~NA_result_impl() = default;

FeatureSet* NA_result_impl::barriers()
{
    if (combined_barriers_)
        return combined_barriers_;
    QList<Graphic*> features;
    SpatialReference sr;
    // The order decides the spatial reference: polygons win over polylines, and polylines over
    // points. Coordinates are not converted here.
    for (const FeatureSet* set : { point_barriers_, polyline_barriers_, polygon_barriers_ }) {
        if (!set)
            continue;
        sr = set->spatialReference();
        for (Graphic* feature : set->features()) {
            if (feature)
                features.append(feature);
        }
    }
    // Nothing is stored in this case, so a call made before the barriers are read does not fix a
    // null answer for later calls.
    if (features.isEmpty())
        return nullptr;
    combined_barriers_ = new FeatureSet(this);
    combined_barriers_->setFeatures(features);
    combined_barriers_->get_impl()->set_spatial_reference(sr);
    return combined_barriers_;
}

FeatureSet* NA_result_impl::read_feature_set(const QVariantMap& reply, const QString& key)
{
    const QVariant value = reply.value(key);
    // An empty object counts as absent, so callers need only test for null.
    if (value.userType() != QMetaType::QVariantMap || value.toMap().isEmpty())
        return nullptr;
    auto* set = new FeatureSet(this);
    set->setJson(variant_map_to_json(value.toMap()), -1);
    return set;
}

// A key that is absent or empty keeps the set held before, whereas set_barrier_sets overwrites all
// three, with null too.
void NA_result_impl::read_barriers(const QVariantMap& reply)
{
    if (FeatureSet* set = read_feature_set(reply, QStringLiteral("barriers")))
        point_barriers_ = set;
    if (FeatureSet* set = read_feature_set(reply, QStringLiteral("polylineBarriers")))
        polyline_barriers_ = set;
    if (FeatureSet* set = read_feature_set(reply, QStringLiteral("polygonBarriers")))
        polygon_barriers_ = set;
}

void NA_result_impl::read_messages(const QVariantMap& reply, bool objects_only)
{
    const QVariantList elements = reply.value(QStringLiteral("messages")).toList();
    for (const QVariant& element : elements) {
        // An empty object does not count as an object here: of [{}, "text", {"type":1}],
        // objects_only keeps one message, and without it all three are added.
        const bool object = element.userType() == QMetaType::QVariantMap && !element.toMap().isEmpty();
        if (objects_only && !object)
            continue;
        NAMessage message;
        message.fromJson(object ? variant_map_to_json(element.toMap()) : variant_to_json(element));
        messages_.append(message);
    }
}

QMap<int, Route> NA_result_impl::read_directions(const QVariantMap& reply)
{
    QMap<int, Route> routes;
    const QVariantList elements = reply.value(QStringLiteral("directions")).toList();
    for (const QVariant& element : elements) {
        const QVariantMap directions = element.toMap();
        Route route;
        Route_impl& impl = route.get_impl();
        impl.route_id = variant_to_int32(directions.value(QStringLiteral("routeId")));
        impl.route_name = directions.value(QStringLiteral("routeName")).toString();
        const QVariantMap summary = directions.value(QStringLiteral("summary")).toMap();
        if (!summary.isEmpty()) {
            impl.total_miles = summary.value(QStringLiteral("totalLength")).toDouble();
            impl.total_kilometers = impl.total_miles;
            impl.total_minutes = summary.value(QStringLiteral("totalTime")).toDouble();
            impl.total_drive_minutes = summary.value(QStringLiteral("totalDriveTime")).toDouble();
            const QVariantMap envelope = summary.value(QStringLiteral("envelope")).toMap();
            if (!envelope.isEmpty())
                impl.envelope = envelope_from_json(variant_map_to_json(envelope));
        }
        // The features are read with the summary envelope's reference, so the summary has to come
        // before this loop. Without an envelope, the reference of the route's initial envelope is
        // passed.
        const SpatialReference sr = impl.envelope.spatialReference();
        const QVariantList features = directions.value(QStringLiteral("features")).toList();
        impl.routing_directions.reserve(features.size());
        for (const QVariant& feature : features) {
            const QVariantMap object = feature.toMap();
            if (object.isEmpty())
                continue;
            RoutingDirection direction;
            direction.get_impl().from_variant(object, sr);
            impl.routing_directions.append(direction);
        }
        // The map takes its copy here, so the route has to be complete by now.
        routes.insert(impl.route_id, route);
    }
    return routes;
}

QList<Route> NA_result_impl::assemble_routes(const QVariantMap& reply, const QMap<int, Route>& directions)
{
    QList<Route> routes;
    const FeatureSet* graphics = read_feature_set(reply, QStringLiteral("routes"));
    if (!graphics)
        return routes;
    for (Graphic* graphic : graphics->features()) {
        if (!graphic)
            continue;
        // With directions for ids 1 and 2, a graphic whose ObjectID is 2 gets the second route's
        // name and totals, while one whose ObjectID is 7 gets a blank route.
        Route route = directions.isEmpty()
            ? Route()
            : directions.value(variant_to_int32(graphic->attributeValue(QStringLiteral("ObjectID"))), Route());
        // Done for matched and blank routes alike, so a solve without directions still returns its
        // graphics.
        route.setRoute(graphic);
        routes.append(route);
    }
    return routes;
}

void NA_result_impl::set_barrier_sets(FeatureSet* point, FeatureSet* polyline, FeatureSet* polygon)
{
    point_barriers_ = point;
    polyline_barriers_ = polyline;
    polygon_barriers_ = polygon;
}

} // namespace VexaRuntimeQt
