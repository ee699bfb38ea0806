#include "routing/ServiceAreaTaskParameters.h"

#include "routing/Service_area_task_parameters_impl.h"

namespace VexaRuntimeQt {

ServiceAreaTaskParameters::ServiceAreaTaskParameters(QObject* parent)
    : NATaskParameters(new Service_area_task_parameters_impl(), parent)
{ }

ServiceAreaTaskParameters::~ServiceAreaTaskParameters() = default;

Service_area_task_parameters_impl* ServiceAreaTaskParameters::impl() const
{
    return static_cast<Service_area_task_parameters_impl*>(get_impl());
}

NAFeatures* ServiceAreaTaskParameters::facilities() const
{
    return impl()->facilities;
}

void ServiceAreaTaskParameters::setFacilities(NAFeatures* facilities)
{
    impl()->facilities = facilities;
}

QList<double> ServiceAreaTaskParameters::defaultBreaks() const
{
    return impl()->default_breaks;
}

void ServiceAreaTaskParameters::setDefaultBreaks(const QList<double>& breaks)
{
    impl()->default_breaks = breaks;
}

QStringList ServiceAreaTaskParameters::excludeSourcesFromPolygons() const
{
    return impl()->exclude_sources_from_polygons;
}

void ServiceAreaTaskParameters::setExcludeSourcesFromPolygons(const QStringList& sources)
{
    impl()->exclude_sources_from_polygons = sources;
}

bool ServiceAreaTaskParameters::mergeSimilarPolygonRanges() const
{
    return impl()->merge_similar_polygon_ranges == 1;
}

void ServiceAreaTaskParameters::setMergeSimilarPolygonRanges(bool value)
{
    impl()->merge_similar_polygon_ranges = value ? 1 : 0;
}

NAOutputPolygon ServiceAreaTaskParameters::outputPolygons() const
{
    return impl()->output_polygons;
}

void ServiceAreaTaskParameters::setOutputPolygons(NAOutputPolygon polygons)
{
    impl()->output_polygons = polygons;
}

bool ServiceAreaTaskParameters::overlapLines() const
{
    return impl()->overlap_lines == 1;
}

void ServiceAreaTaskParameters::setOverlapLines(bool value)
{
    impl()->overlap_lines = value ? 1 : 0;
}

bool ServiceAreaTaskParameters::overlapPolygons() const
{
    return impl()->overlap_polygons == 1;
}

void ServiceAreaTaskParameters::setOverlapPolygons(bool value)
{
    impl()->overlap_polygons = value ? 1 : 0;
}

bool ServiceAreaTaskParameters::splitLinesAtBreaks() const
{
    return impl()->split_lines_at_breaks == 1;
}

void ServiceAreaTaskParameters::setSplitLinesAtBreaks(bool value)
{
    impl()->split_lines_at_breaks = value ? 1 : 0;
}

bool ServiceAreaTaskParameters::splitPolygonsAtBreaks() const
{
    return impl()->split_polygons_at_breaks == 1;
}

void ServiceAreaTaskParameters::setSplitPolygonsAtBreaks(bool value)
{
    impl()->split_polygons_at_breaks = value ? 1 : 0;
}

bool ServiceAreaTaskParameters::trimOuterPolygon() const
{
    return impl()->trim_outer_polygon == 1;
}

void ServiceAreaTaskParameters::setTrimOuterPolygon(bool value)
{
    impl()->trim_outer_polygon = value ? 1 : 0;
}

double ServiceAreaTaskParameters::trimPolygonDistance() const
{
    return impl()->trim_polygon_distance;
}

void ServiceAreaTaskParameters::setTrimPolygonDistance(double distance)
{
    impl()->trim_polygon_distance = distance;
}

VexaUnit ServiceAreaTaskParameters::trimPolygonDistanceUnits() const
{
    return impl()->trim_polygon_distance_units;
}

void ServiceAreaTaskParameters::setTrimPolygonDistanceUnits(VexaUnit units)
{
    impl()->trim_polygon_distance_units = units;
}

bool ServiceAreaTaskParameters::isReturnFacilities() const
{
    return impl()->return_facilities;
}

void ServiceAreaTaskParameters::setReturnFacilities(bool value)
{
    impl()->return_facilities = value;
}

qint64 ServiceAreaTaskParameters::timeOfDay() const
{
    return impl()->time_of_day;
}

void ServiceAreaTaskParameters::setTimeOfDay(qint64 timeOfDay)
{
    impl()->time_of_day = timeOfDay;
}

NATravelDirection ServiceAreaTaskParameters::travelDirection() const
{
    return impl()->travel_direction;
}

void ServiceAreaTaskParameters::setTravelDirection(NATravelDirection direction)
{
    impl()->travel_direction = direction;
}

QVariantMap ServiceAreaTaskParameters::json() const
{
    return impl()->rest_parameters();
}

void ServiceAreaTaskParameters::setJson(const QString& json)
{
    impl()->read_defaults(json);
}

} // namespace VexaRuntimeQt
