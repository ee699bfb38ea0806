#include "routing/ServiceAreaResult.h"

#include "features/FeatureSet.h"
#include "routing/Service_area_result_impl.h"

namespace VexaRuntimeQt {

ServiceAreaResult::ServiceAreaResult(QObject* parent)
    : NAResult(new Service_area_result_impl(), parent)
{ }

ServiceAreaResult::~ServiceAreaResult() = default;

Service_area_result_impl* ServiceAreaResult::impl() const
{
    return static_cast<Service_area_result_impl*>(get_impl());
}

FeatureSet* ServiceAreaResult::serviceAreaPolygons() const
{
    return impl()->service_area_polygons();
}

FeatureSet* ServiceAreaResult::serviceAreaPolylines() const
{
    return impl()->service_area_polylines();
}

FeatureSet* ServiceAreaResult::facilities() const
{
    return impl()->facilities();
}

QString ServiceAreaResult::toString() const
{
    const FeatureSet* set = facilities();
    return QStringLiteral("ServiceAreaResult [Facilities=") + (set ? set->toString() : QString()) + QLatin1Char(']');
}

void ServiceAreaResult::setJson(const QString& json)
{
    impl()->from_json(json);
}

} // namespace VexaRuntimeQt
