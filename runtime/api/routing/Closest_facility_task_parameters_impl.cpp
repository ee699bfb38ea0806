/*
 * Converts closest-facility settings to the map of REST parameters and fills them from a service's
 * description. Many settings have a value that means "not set" (an empty string, NaN, the smallest
 * int, zero or a ServerDefault code), and rest_parameters leaves those out so that the service
 * decides. read_defaults goes the other way, and some description keys differ from the request
 * keys for the same setting.
 */
#include "routing/Closest_facility_task_parameters_impl.h"

#include "core/variant_integers.h"
#include "routing/NAFeatures.h"
#include "routing/na_rest_values.h"

#include <QLatin1String>

#include <cmath>

namespace VexaRuntimeQt {

Closest_facility_task_parameters_impl::Closest_facility_task_parameters_impl(QObject* parent)
    : NA_task_parameters_impl(parent)
{ }

Closest_facility_task_parameters_impl::~Closest_facility_task_parameters_impl() = default;

QVariantMap Closest_facility_task_parameters_impl::rest_parameters() const
{
    // The base class's entries go in first, so an insert below under the same key would replace
    // its value.
    QVariantMap parameters = base_rest_parameters();
    if (facilities)
        parameters.insert(QStringLiteral("facilities"), rest_features_value(*facilities));
    if (incidents)
        parameters.insert(QStringLiteral("incidents"), rest_features_value(*incidents));
    // Flags are sent whether true or false, so the request always states them.
    parameters.insert(QStringLiteral("returnDirections"), rest_flag(return_directions));
    if (!directions_language.isEmpty())
        parameters.insert(QStringLiteral("directionsLanguage"), directions_language);
    parameters.insert(QStringLiteral("directionsOutputType"), to_rest_string(directions_output_type));
    if (!directions_style_name.isEmpty())
        parameters.insert(QStringLiteral("directionsStyleName"), directions_style_name);
    // Singular here; the route request says "directionsLengthUnits".
    if (directions_length_unit != DirectionsLengthUnitServerDefault)
        parameters.insert(QStringLiteral("directionsLengthUnit"), to_rest_string(directions_length_unit));
    if (!directions_time_attribute_name.isEmpty())
        parameters.insert(QStringLiteral("directionsTimeAttributeName"), directions_time_attribute_name);
    parameters.insert(QStringLiteral("returnCFRoutes"), rest_flag(return_cf_routes));
    parameters.insert(QStringLiteral("returnFacilities"), rest_flag(return_facilities));
    parameters.insert(QStringLiteral("returnIncidents"), rest_flag(return_incidents));
    // NaN marks an unset cutoff and compares unequal even to itself, hence isnan. A cutoff of 0 is
    // sent.
    if (!std::isnan(default_cutoff))
        parameters.insert(QStringLiteral("defaultCutoff"), rest_fixed_14(default_cutoff));
    // The smallest int means that no count was set; 0 would be sent as a count.
    if (default_target_facility_count != std::numeric_limits<int>::min())
        parameters.insert(QStringLiteral("defaultTargetFacilityCount"), default_target_facility_count);
    if (travel_direction != NATravelDirectionServerDefault)
        parameters.insert(QStringLiteral("travelDirection"), to_rest_string(travel_direction));
    // Zero doubles as "not set", so the time value 0 itself is never sent.
    if (time_of_day != 0)
        parameters.insert(QStringLiteral("timeOfDay"), time_of_day);
    if (time_of_day_usage != NATimeOfDayUsageServerDefault)
        parameters.insert(QStringLiteral("timeOfDayUsage"), to_rest_string(time_of_day_usage));
    return parameters;
}

void Closest_facility_task_parameters_impl::read_defaults(const QString& json)
{
    const QVariantMap description = description_object(json);
    // An absent key gives an empty string, which the checks below take as "not given".
    const auto text = [&description](const char* key) { return description.value(QLatin1String(key)).toString(); };
    read_common_defaults(description);

    bool ok = false;
    const double cutoff = description.value(QStringLiteral("defaultCutoffValue")).toDouble(&ok);
    if (ok)
        default_cutoff = cutoff;
    // With no usable count, value_or gives back the current one, so an unset count stays the
    // smallest int and out of the request.
    default_target_facility_count
        = bounded_int32(description.value(QStringLiteral("facilityCount"))).value_or(default_target_facility_count);
    if (!text("travelDirection").isEmpty())
        travel_direction = travel_direction_from_rest_string(text("travelDirection"));
    directions_language = text("directionsLanguage");
    // The description says "directionsLengthUnits", the request the singular.
    if (!text("directionsLengthUnits").isEmpty())
        directions_length_unit = directions_length_unit_from_rest_string(text("directionsLengthUnits"));
    directions_time_attribute_name = text("directionsTimeAttribute");
    time_of_day = variant_to_int64(description.value(QStringLiteral("timeOfDay")));
    if (!text("timeOfDayUsage").isEmpty())
        time_of_day_usage = time_of_day_usage_from_rest_string(text("timeOfDayUsage"));
}

} // namespace VexaRuntimeQt
