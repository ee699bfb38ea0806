/*
 * The public face of the closest-facility parameters: getters and setters work directly on the
 * fields of an implementation object that the NATaskParameters base holds. The setters check
 * nothing and leave the other settings alone. json() turns the current state into request
 * parameters, and setJson() goes the other way, loading a service's defaults into the same fields.
 */
#include "routing/ClosestFacilityTaskParameters.h"

#include "routing/Closest_facility_task_parameters_impl.h"

namespace VexaRuntimeQt {

ClosestFacilityTaskParameters::ClosestFacilityTaskParameters(QObject* parent)
    : NATaskParameters(new Closest_facility_task_parameters_impl(), parent)
{ }

ClosestFacilityTaskParameters::~ClosestFacilityTaskParameters() = default;

// An unchecked cast that relies on the constructor having given the base this very type. It is
// const but returns a mutable pointer, which the setters write through.
Closest_facility_task_parameters_impl* ClosestFacilityTaskParameters::impl() const
{
    return static_cast<Closest_facility_task_parameters_impl*>(get_impl());
}

NAFeatures* ClosestFacilityTaskParameters::facilities() const
{
    return impl()->facilities;
}

// Assigns the pointer only: the NAFeatures replaced is not deleted here and the new one is not
// given a parent. Null is stored like any other value.
void ClosestFacilityTaskParameters::setFacilities(NAFeatures* facilities)
{
    impl()->facilities = facilities;
}

NAFeatures* ClosestFacilityTaskParameters::incidents() const
{
    return impl()->incidents;
}

// Same handling as the facilities: no ownership change happens here.
void ClosestFacilityTaskParameters::setIncidents(NAFeatures* incidents)
{
    impl()->incidents = incidents;
}

bool ClosestFacilityTaskParameters::returnDirections() const
{
    return impl()->return_directions;
}

// Independent of the other directions settings: choosing a language or a style does not turn
// directions on, and turning them off here leaves those settings stored.
void ClosestFacilityTaskParameters::setReturnDirections(bool value)
{
    impl()->return_directions = value;
}

QString ClosestFacilityTaskParameters::directionsLanguage() const
{
    return impl()->directions_language;
}

void ClosestFacilityTaskParameters::setDirectionsLanguage(const QString& language)
{
    impl()->directions_language = language;
}

DirectionsOutputType ClosestFacilityTaskParameters::directionsOutputType() const
{
    return impl()->directions_output_type;
}

// The enum value is stored without a range check, so a value cast from an int is kept as it is.
void ClosestFacilityTaskParameters::setDirectionsOutputType(DirectionsOutputType type)
{
    impl()->directions_output_type = type;
}

QString ClosestFacilityTaskParameters::directionsStyleName() const
{
    return impl()->directions_style_name;
}

void ClosestFacilityTaskParameters::setDirectionsStyleName(const QString& styleName)
{
    impl()->directions_style_name = styleName;
}

DirectionsLengthUnit ClosestFacilityTaskParameters::directionsLengthUnit() const
{
    return impl()->directions_length_unit;
}

void ClosestFacilityTaskParameters::setDirectionsLengthUnit(DirectionsLengthUnit unit)
{
    impl()->directions_length_unit = unit;
}

QString ClosestFacilityTaskParameters::directionsTimeAttributeName() const
{
    return impl()->directions_time_attribute_name;
}

// The name is not compared with the network's attributes here; a misspelt one is stored as given.
void ClosestFacilityTaskParameters::setDirectionsTimeAttributeName(const QString& name)
{
    impl()->directions_time_attribute_name = name;
}

bool ClosestFacilityTaskParameters::returnCFRoutes() const
{
    return impl()->return_cf_routes;
}

void ClosestFacilityTaskParameters::setReturnCFRoutes(bool value)
{
    impl()->return_cf_routes = value;
}

bool ClosestFacilityTaskParameters::returnFacilities() const
{
    return impl()->return_facilities;
}

void ClosestFacilityTaskParameters::setReturnFacilities(bool value)
{
    impl()->return_facilities = value;
}

bool ClosestFacilityTaskParameters::returnIncidents() const
{
    return impl()->return_incidents;
}

void ClosestFacilityTaskParameters::setReturnIncidents(bool value)
{
    impl()->return_incidents = value;
}

double ClosestFacilityTaskParameters::defaultCutoff() const
{
    return impl()->default_cutoff;
}

// Zero, negative and NaN cutoffs are stored unchanged, so a caller that needs a valid range has to
// test it first.
void ClosestFacilityTaskParameters::setDefaultCutoff(double cutoff)
{
    impl()->default_cutoff = cutoff;
}

int ClosestFacilityTaskParameters::defaultTargetFacilityCount() const
{
    return impl()->default_target_facility_count;
}

// No lower bound is applied: 0 or -1 is stored as given.
void ClosestFacilityTaskParameters::setDefaultTargetFacilityCount(int count)
{
    impl()->default_target_facility_count = count;
}

NATravelDirection ClosestFacilityTaskParameters::travelDirection() const
{
    return impl()->travel_direction;
}

void ClosestFacilityTaskParameters::setTravelDirection(NATravelDirection direction)
{
    impl()->travel_direction = direction;
}

qint64 ClosestFacilityTaskParameters::timeOfDay() const
{
    return impl()->time_of_day;
}

// Stored without conversion, and timeOfDayUsage is not touched; set the two together when the
// meaning of the time changes.
void ClosestFacilityTaskParameters::setTimeOfDay(qint64 timeOfDay)
{
    impl()->time_of_day = timeOfDay;
}

NATimeOfDayUsage ClosestFacilityTaskParameters::timeOfDayUsage() const
{
    return impl()->time_of_day_usage;
}

void ClosestFacilityTaskParameters::setTimeOfDayUsage(NATimeOfDayUsage usage)
{
    impl()->time_of_day_usage = usage;
}

// The map is returned by value, so it is a snapshot: setters called afterwards do not change a map
// already handed out.
QVariantMap ClosestFacilityTaskParameters::json() const
{
    return impl()->rest_parameters();
}

// Writes to the same fields as the setters, so load the defaults first and apply a caller's own
// choices after; the other order can overwrite them.
void ClosestFacilityTaskParameters::setJson(const QString& json)
{
    impl()->read_defaults(json);
}

} // namespace VexaRuntimeQt
