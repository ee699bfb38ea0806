#pragma once

#include "routing/Route_task_parameters_impl.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

// The settings of a request to a routing service's "/solve".
class Online_route_task_parameters_impl : public Route_task_parameters_impl
{
    Q_OBJECT

public:
    explicit Online_route_task_parameters_impl(QObject* parent = nullptr);
    ~Online_route_task_parameters_impl() override;

    NAFeatures* stops() const override;
    void set_stops(NAFeatures* stops) override;
    bool return_directions() const override;
    void set_return_directions(bool value) override;
    bool return_routes() const override;
    void set_return_routes(bool value) override;
    bool return_stops() const override;
    void set_return_stops(bool value) override;
    bool ignore_invalid_locations() const override;
    void set_ignore_invalid_locations(bool value) override;
    bool find_best_sequence() const override;
    void set_find_best_sequence(bool value) override;
    bool preserve_first_stop() const override;
    void set_preserve_first_stop(bool value) override;
    bool preserve_last_stop() const override;
    void set_preserve_last_stop(bool value) override;
    bool use_time_windows() const override;
    void set_use_time_windows(bool value) override;
    QDateTime start_time() const override;
    void set_start_time(const QDateTime& start_time) override;
    QString directions_language() const override;
    void set_directions_language(const QString& language) override;
    QString directions_style_name() const override;
    void set_directions_style_name(const QString& style_name) override;
    DirectionsLengthUnit directions_length_unit() const override;
    void set_directions_length_unit(DirectionsLengthUnit unit) override;
    QString directions_time_attribute_name() const override;
    void set_directions_time_attribute_name(const QString& name) override;

    DirectionsOutputType directions_output_type() const;
    void set_directions_output_type(DirectionsOutputType type);

    // Empty without stops: the request would be refused anyway. Otherwise
    // the common parameters, the stops and the route's own keys.
    QVariantMap rest_parameters() const;
    // A route layer's description of its defaults; a key it lacks keeps its
    // field. Stops, barriers, the barrier flags, precision and z are not
    // read.
    void read_defaults(const QString& json);

private:
    NAFeatures* stops_ = nullptr;
    bool return_directions_ = true;
    bool return_routes_ = true;
    bool return_stops_ = false;
    bool ignore_invalid_locations_ = false;
    bool find_best_sequence_ = false;
    bool preserve_first_stop_ = false;
    bool preserve_last_stop_ = false;
    bool use_time_windows_ = false;
    QDateTime start_time_;
    QString directions_language_;
    DirectionsOutputType directions_output_type_ = DirectionsOutputTypeStandard;
    QString directions_style_name_;
    DirectionsLengthUnit directions_length_unit_ = DirectionsLengthUnitServerDefault;
    QString directions_time_attribute_name_;
};

} // namespace VexaRuntimeQt
