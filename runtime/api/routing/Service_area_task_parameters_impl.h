#pragma once

#include "routing/NA_task_parameters_impl.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <limits>

namespace VexaRuntimeQt {

// The settings of a request to "/solveServiceArea". The switches are
// three-state: -1 unset (not sent), 0 false, 1 true. The public class reads
// and writes the fields directly.
class Service_area_task_parameters_impl : public NA_task_parameters_impl
{
    Q_OBJECT

public:
    explicit Service_area_task_parameters_impl(QObject* parent = nullptr);
    ~Service_area_task_parameters_impl() override;

    // The common parameters and the service area's own, each only when set;
    // straight output lines are sent like any other shape.
    QVariantMap rest_parameters() const;
    // A service-area layer's description of its defaults. A key it lacks
    // leaves its field as it was (a switch stays unset); the lists it gives
    // replace the old ones.
    void read_defaults(const QString& json);

    NAFeatures* facilities = nullptr;
    QList<double> default_breaks;
    QStringList exclude_sources_from_polygons;
    int merge_similar_polygon_ranges = -1;
    NAOutputPolygon output_polygons = NAOutputPolygonServerDefault;
    int overlap_lines = -1;
    int overlap_polygons = -1;
    int split_lines_at_breaks = -1;
    int split_polygons_at_breaks = -1;
    int trim_outer_polygon = -1;
    double trim_polygon_distance = std::numeric_limits<double>::quiet_NaN();
    VexaUnit trim_polygon_distance_units = VexaUnitUnknown;
    bool return_facilities = false;
    qint64 time_of_day = 0;
    NATravelDirection travel_direction = NATravelDirectionServerDefault;
};

} // namespace VexaRuntimeQt
