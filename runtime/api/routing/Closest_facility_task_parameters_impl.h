#pragma once

#include "routing/NA_task_parameters_impl.h"

#include <QString>
#include <QVariantMap>

#include <limits>

namespace VexaRuntimeQt {

// The settings of a request to "/solveClosestFacility". The public class
// reads and writes the fields directly.
class Closest_facility_task_parameters_impl : public NA_task_parameters_impl
{
    Q_OBJECT

public:
    explicit Closest_facility_task_parameters_impl(QObject* parent = nullptr);
    ~Closest_facility_task_parameters_impl() override;

    // Sent whether or not facilities and incidents are set; the output lines
    // are held but not sent.
    QVariantMap rest_parameters() const;
    // A closest-facility layer's description of its defaults. A key it lacks
    // (or a cutoff or count that is no number) leaves its field as it was,
    // so the service's own defaults stay in force; the lists it gives
    // replace the old ones.
    void read_defaults(const QString& json);

    NAFeatures* facilities = nullptr;
    NAFeatures* incidents = nullptr;
    bool return_directions = true;
    QString directions_language;
    DirectionsOutputType directions_output_type = DirectionsOutputTypeStandard;
    QString directions_style_name;
    DirectionsLengthUnit directions_length_unit = DirectionsLengthUnitServerDefault;
    QString directions_time_attribute_name;
    bool return_cf_routes = true;
    bool return_facilities = false;
    bool return_incidents = false;
    double default_cutoff = std::numeric_limits<double>::quiet_NaN();
    int default_target_facility_count = std::numeric_limits<int>::min();
    NATravelDirection travel_direction = NATravelDirectionServerDefault;
    qint64 time_of_day = 0;
    NATimeOfDayUsage time_of_day_usage = NATimeOfDayUsageServerDefault;
};

} // namespace VexaRuntimeQt
