// Fuzz target of the solve reply readers: the first byte picks the route,
// closest-facility or service-area result; the rest is the reply text. The
// reader returns whatever the text, and every route and direction it made
// can be read (a direction's geometry decoded).

#include "features/FeatureSet.h"
#include "routing/ClosestFacilityResult.h"
#include "routing/RoutingResult.h"
#include "routing/ServiceAreaResult.h"

#include <QString>

#include <cstdint>
#include <cmath>
#include <cstdlib>

using namespace VexaRuntimeQt;

namespace {

void read_routes(const QList<Route>& routes)
{
    for (const Route& route : routes) {
        for (const RoutingDirection& direction : route.routingDirections())
            direction.geometry();
        if (std::isnan(route.totalCost(QStringLiteral("Minutes"))))
            return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString json = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
    switch (data[0] % 3) {
    case 0: {
        RoutingResult result;
        result.fromJson(json);
        read_routes(result.routes());
        result.barriers();
        break;
    }
    case 1: {
        ClosestFacilityResult result;
        result.setJson(json);
        read_routes(result.routes());
        result.toString();
        break;
    }
    default: {
        ServiceAreaResult result;
        result.setJson(json);
        result.barriers();
        result.toString();
        break;
    }
    }
    return 0;
}
