/*
 * Turns a service's JSON reply into routes, two feature sets, barriers and messages, and then
 * converts the routes' totals. from_json must run before convert_units, which works on the routes
 * it stored.
 */
#include "routing/Closest_facility_result_impl.h"

#include "core/json_to_variant.h"
#include "routing/Route_impl.h"

namespace VexaRuntimeQt {

Closest_facility_result_impl::Closest_facility_result_impl(QObject* parent)
    : NA_result_impl(parent)
{ }

Closest_facility_result_impl::~Closest_facility_result_impl() = default;

void Closest_facility_result_impl::from_json(const QString& json)
{
    QVariantMap reply;
    // A text that does not parse leaves an empty map, so the readers below still run and simply
    // find no keys.
    if (!json_to_variant_map(reply, json))
        reply.clear();
    routes_ = assemble_routes(reply, read_directions(reply));
    // The member changes only when a set was read; otherwise it stays as it was, null on a new
    // object.
    if (FeatureSet* set = read_feature_set(reply, QStringLiteral("facilities")))
        facilities_ = set;
    if (FeatureSet* set = read_feature_set(reply, QStringLiteral("incidents")))
        incidents_ = set;
    read_barriers(reply);
    read_messages(reply, false);
}

void Closest_facility_result_impl::convert_units(const QString& time_attribute, const QString& length_attribute,
    double time_factor, double miles_factor, double kilometres_factor)
{
    for (Route& route : routes_)
        route.get_impl().convert_units(time_attribute, length_attribute, time_factor, miles_factor, kilometres_factor);
}

} // namespace VexaRuntimeQt
