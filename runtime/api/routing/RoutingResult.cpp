/*
 * Exposes a route solve's outcome by forwarding to the Routing_result_impl that NAResult holds.
 */
#include "routing/RoutingResult.h"

#include "routing/Routing_result_impl.h"

namespace VexaRuntimeQt {

RoutingResult::RoutingResult(QObject* parent)
    : NAResult(new Routing_result_impl(), parent)
{ }

RoutingResult::RoutingResult(Routing_result_impl* impl, QObject* parent)
    : NAResult(impl, parent)
{ }

RoutingResult::~RoutingResult() = default;

Routing_result_impl* RoutingResult::get_routing_impl() const
{
    // The unchecked cast holds because both constructors pass a Routing_result_impl to NAResult;
    // anything that swaps the implementation must keep to that type.
    return static_cast<Routing_result_impl*>(get_impl());
}

QList<Route> RoutingResult::routes() const
{
    return get_routing_impl()->routes();
}

FeatureSet* RoutingResult::stops() const
{
    return get_routing_impl()->stops();
}

void RoutingResult::fromJson(const QString& json)
{
    get_routing_impl()->from_json(json);
}

} // namespace VexaRuntimeQt
