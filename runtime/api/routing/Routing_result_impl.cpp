#include "routing/Routing_result_impl.h"

#include "core/json_to_variant.h"
#include "routing/Route_impl.h"

namespace VexaRuntimeQt {

Routing_result_impl::Routing_result_impl(QObject* parent)
    : NA_result_impl(parent)
{ }

Routing_result_impl::~Routing_result_impl() = default;

void Routing_result_impl::from_json(const QString& json)
{
    QVariantMap reply;
    if (!json_to_variant_map(reply, json))
        reply.clear();
    const QMap<int, Route> directions = read_directions(reply);
    const QList<Route> routes = assemble_routes(reply, directions);
    if (FeatureSet* set = read_feature_set(reply, QStringLiteral("stops")))
        stops_ = set;
    read_barriers(reply);
    read_messages(reply, true);
    routes_ = routes;
}

void Routing_result_impl::convert_units(const QString& time_attribute, const QString& length_attribute,
    double time_factor, double miles_factor, double kilometres_factor)
{
    for (Route& route : routes_)
        route.get_impl().convert_units(time_attribute, length_attribute, time_factor, miles_factor, kilometres_factor);
}

} // namespace VexaRuntimeQt
