#include "routing/Service_area_task_parameters_impl.h"

#include "core/variant_integers.h"
#include "routing/NAFeatures.h"
#include "routing/na_rest_values.h"

#include <QLatin1String>
#include <QVariantList>

#include <cmath>
#include <utility>

namespace VexaRuntimeQt {

Service_area_task_parameters_impl::Service_area_task_parameters_impl(QObject* parent)
    : NA_task_parameters_impl(parent)
{ }

Service_area_task_parameters_impl::~Service_area_task_parameters_impl() = default;

QVariantMap Service_area_task_parameters_impl::rest_parameters() const
{
    QVariantMap parameters = base_rest_parameters();
    const auto insert_switch = [&parameters](const char* key, int state) {
        if (state != -1)
            parameters.insert(QLatin1String(key), state == 1);
    };
    if (output_lines() != NAOutputLineServerDefault)
        parameters.insert(QStringLiteral("outputLines"), to_rest_string(output_lines()));
    if (facilities)
        parameters.insert(QStringLiteral("facilities"), rest_features_value(*facilities));
    if (!default_breaks.isEmpty()) {
        QStringList breaks;
        for (double value : default_breaks) {
            if (!std::isnan(value))
                breaks.append(QString::number(value, 'g', 6));
        }
        parameters.insert(QStringLiteral("defaultBreaks"), breaks.join(QLatin1Char(',')));
    }
    if (!exclude_sources_from_polygons.isEmpty())
        parameters.insert(
            QStringLiteral("excludeSourcesFromPolygons"), exclude_sources_from_polygons.join(QLatin1Char(',')));
    insert_switch("mergeSimilarPolygonRanges", merge_similar_polygon_ranges);
    if (output_polygons != NAOutputPolygonServerDefault)
        parameters.insert(QStringLiteral("outputPolygons"), to_rest_string(output_polygons));
    insert_switch("overlapLines", overlap_lines);
    insert_switch("overlapPolygons", overlap_polygons);
    insert_switch("splitLinesAtBreaks", split_lines_at_breaks);
    insert_switch("splitPolygonsAtBreaks", split_polygons_at_breaks);
    insert_switch("trimOuterPolygon", trim_outer_polygon);
    if (!std::isnan(trim_polygon_distance))
        parameters.insert(QStringLiteral("trimPolygonDistance"), trim_polygon_distance);
    if (trim_polygon_distance_units != VexaUnitUnknown)
        parameters.insert(QStringLiteral("trimPolygonDistanceUnits"), units_to_string(trim_polygon_distance_units));
    if (return_facilities)
        parameters.insert(QStringLiteral("returnFacilities"), true);
    if (time_of_day != 0)
        parameters.insert(QStringLiteral("timeOfDay"), time_of_day);
    if (travel_direction != NATravelDirectionServerDefault)
        parameters.insert(QStringLiteral("travelDirection"), to_rest_string(travel_direction));
    return parameters;
}

void Service_area_task_parameters_impl::read_defaults(const QString& json)
{
    const QVariantMap description = description_object(json);
    const auto text = [&description](const char* key) { return description.value(QLatin1String(key)).toString(); };
    read_common_defaults(description);

    QList<double> breaks;
    const QVariantList break_values = description.value(QStringLiteral("defaultBreaks")).toList();
    for (const QVariant& value : break_values)
        breaks.append(value.toDouble());
    if (!breaks.isEmpty())
        default_breaks = breaks;
    const auto sources = description.find(QStringLiteral("excludeSourcesFromPolygons"));
    if (sources != description.end())
        exclude_sources_from_polygons = description_texts(*sources);

    const std::pair<const char*, int*> switches[] = {
        { "mergeSimilarPolygonRanges", &merge_similar_polygon_ranges }, { "overlapLines", &overlap_lines },
        { "overlapPolygons", &overlap_polygons }, { "splitLinesAtBreaks", &split_lines_at_breaks },
        { "splitPolygonsAtBreaks", &split_polygons_at_breaks }, { "trimOuterPolygon", &trim_outer_polygon }
    };
    for (const auto& [key, state] : switches) {
        const auto value = description.find(QLatin1String(key));
        if (value != description.end())
            *state = description_flag(*value) ? 1 : 0;
    }
    // After "outputLineType", which the common keys read: this one wins.
    if (!text("outputLines").isEmpty())
        set_output_lines(output_line_from_rest_string(text("outputLines")));
    if (!text("outputPolygons").isEmpty())
        output_polygons = output_polygon_from_rest_string(text("outputPolygons"));
    bool ok = false;
    const double distance = description.value(QStringLiteral("trimPolygonDistance")).toDouble(&ok);
    if (ok)
        trim_polygon_distance = distance;
    if (!text("trimPolygonDistanceUnits").isEmpty())
        trim_polygon_distance_units = string_to_units(text("trimPolygonDistanceUnits"));
    if (!text("travelDirection").isEmpty())
        travel_direction = travel_direction_from_rest_string(text("travelDirection"));
    time_of_day = variant_to_int64(description.value(QStringLiteral("timeOfDay")));
}

} // namespace VexaRuntimeQt
