// Fuzz target of the network-analysis parameter readers: the first byte
// picks the route, closest-facility or service-area reader or the attribute
// parameter value; the rest is the text it reads. Whatever the text, the
// reader returns and the parameters still encode; a second read of the same
// text leaves the encoding as the first left it (each read replaces its
// lists).

#include "routing/AttributeParameterValue.h"
#include "routing/ClosestFacilityTaskParameters.h"
#include "routing/NAFeaturesAsLayer.h"
#include "routing/OnlineRouteTaskParameters.h"
#include "routing/ServiceAreaTaskParameters.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

namespace {

template <typename T>
void read_twice(const QString& json, NAFeatures* stops)
{
    T parameters;
    if constexpr (std::is_same_v<T, OnlineRouteTaskParameters>)
        parameters.setStops(stops);
    parameters.setJson(json);
    const QVariantMap first = parameters.json();
    parameters.setJson(json);
    if (parameters.json() != first)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString json = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
    NAFeaturesAsLayer stops;
    stops.setLayerName(QStringLiteral("Stops"));
    switch (data[0] % 4) {
    case 0:
        read_twice<OnlineRouteTaskParameters>(json, &stops);
        break;
    case 1:
        read_twice<ClosestFacilityTaskParameters>(json, &stops);
        break;
    case 2:
        read_twice<ServiceAreaTaskParameters>(json, &stops);
        break;
    default: {
        AttributeParameterValue value;
        value.fromJson(json);
        break;
    }
    }
    return 0;
}
