/*
 * The public face of a closest-facility result: each accessor fetches the implementation from the
 * NAResult base, casts it to its real type and forwards to it. The result's data lives there, and
 * setJson fills it.
 */
#include "routing/ClosestFacilityResult.h"

#include "features/FeatureSet.h"
#include "routing/Closest_facility_result_impl.h"

namespace VexaRuntimeQt {

ClosestFacilityResult::ClosestFacilityResult(QObject* parent)
    : NAResult(new Closest_facility_result_impl(), parent)
{ }

ClosestFacilityResult::~ClosestFacilityResult() = default;

// The cast is unchecked; it holds because the constructor hands the base a
// Closest_facility_result_impl. Passing another type there would break every accessor.
Closest_facility_result_impl* ClosestFacilityResult::get_closest_facility_impl() const
{
    return static_cast<Closest_facility_result_impl*>(get_impl());
}

QList<Route> ClosestFacilityResult::routes() const
{
    return get_closest_facility_impl()->routes();
}

FeatureSet* ClosestFacilityResult::facilities() const
{
    return get_closest_facility_impl()->facilities();
}

FeatureSet* ClosestFacilityResult::incidents() const
{
    return get_closest_facility_impl()->incidents();
}

QString ClosestFacilityResult::toString() const
{
    const FeatureSet* set = facilities();
    // Without a facility set the text is "ClosestFacilityResult [Facilities=]".
    return QStringLiteral("ClosestFacilityResult [Facilities=") + (set ? set->toString() : QString())
        + QLatin1Char(']');
}

void ClosestFacilityResult::setJson(const QString& json)
{
    get_closest_facility_impl()->from_json(json);
}

} // namespace VexaRuntimeQt
