#pragma once

#include "geometry/SpatialReference.h"
#include "routing/Route_task_parameters_impl.h"

#include <QList>

#include <functional>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {
struct Route_settings;
}

namespace VexaRuntimeQt {

class Graphic;
class LocalRouteTaskParameters;

// The parameters of a local route solve, written at once into the solver's
// route settings and shared with the task. Stops and barriers become solver
// records when they are set. Values set before the task attaches settings
// are kept and written into the settings when these are attached.
class Local_route_task_parameters_impl : public Route_task_parameters_impl
{
    Q_OBJECT

public:
    using Settings = std::shared_ptr<Vexa_runtimecore::Network_analyst::Route_settings>;

    explicit Local_route_task_parameters_impl(QObject* parent = nullptr);
    ~Local_route_task_parameters_impl() override;

    // Shares the settings and replays what was set while none were attached.
    void set_route_settings(const Settings& settings);
    Settings route_settings() const { return settings_; }
    // A new parameters object (no parent, no thread) for one solve: the
    // settings copied, the values of the base class and the input
    // collections as new lists of the same graphics, so that the solve and
    // its result never read what the caller goes on editing.
    LocalRouteTaskParameters* solve_copy() const;

    // New graphics of the solved records of `solved` (a solve's copy of these
    // parameters' settings), paired in order with the input graphics; empty
    // when the counts differ.
    QList<Graphic*> solved_stops(const Vexa_runtimecore::Network_analyst::Route_settings& solved, QObject* parent) const;
    QList<Graphic*> solved_point_barriers(
        const Vexa_runtimecore::Network_analyst::Route_settings& solved, QObject* parent) const;
    QList<Graphic*> solved_polyline_barriers(
        const Vexa_runtimecore::Network_analyst::Route_settings& solved, QObject* parent) const;
    QList<Graphic*> solved_polygon_barriers(
        const Vexa_runtimecore::Network_analyst::Route_settings& solved, QObject* parent) const;

    void set_point_barriers(NAFeatures* barriers) override;
    void set_polyline_barriers(NAFeatures* barriers) override;
    void set_polygon_barriers(NAFeatures* barriers) override;
    void set_attribute_parameter_values(const QList<AttributeParameterValue*>& values) override;
    SpatialReference out_spatial_reference() const override;
    void set_out_spatial_reference(const SpatialReference& sr) override;
    NAOutputLine output_lines() const override;
    void set_output_lines(NAOutputLine lines) override;
    QStringList accumulate_attribute_names() const override;
    void set_accumulate_attribute_names(const QStringList& names) override;
    QString impedance_attribute_name() const override;
    void set_impedance_attribute_name(const QString& name) override;
    QStringList restriction_attribute_names() const override;
    void set_restriction_attribute_names(const QStringList& names) override;
    UTurnRestriction restrict_u_turns() const override;
    void set_restrict_u_turns(UTurnRestriction restriction) override;
    bool use_hierarchy() const override;
    void set_use_hierarchy(bool value) override;

    NAFeatures* stops() const override { return stops_; }
    void set_stops(NAFeatures* stops) override;
    bool return_directions() const override;
    void set_return_directions(bool value) override;
    bool return_routes() const override { return return_routes_; }
    void set_return_routes(bool value) override { return_routes_ = value; }
    bool return_stops() const override { return return_stops_; }
    void set_return_stops(bool value) override { return_stops_ = value; }
    bool ignore_invalid_locations() const override { return ignore_invalid_locations_; }
    void set_ignore_invalid_locations(bool value) override { ignore_invalid_locations_ = value; }
    bool find_best_sequence() const override;
    void set_find_best_sequence(bool value) override;
    bool preserve_first_stop() const override;
    void set_preserve_first_stop(bool value) override;
    bool preserve_last_stop() const override;
    void set_preserve_last_stop(bool value) override;
    bool use_time_windows() const override { return false; }
    void set_use_time_windows(bool) override { }
    QDateTime start_time() const override;
    void set_start_time(const QDateTime& startTime) override;
    QString directions_language() const override;
    void set_directions_language(const QString& language) override;
    QString directions_style_name() const override;
    void set_directions_style_name(const QString& styleName) override;
    DirectionsLengthUnit directions_length_unit() const override;
    void set_directions_length_unit(DirectionsLengthUnit unit) override;
    QString directions_time_attribute_name() const override;
    void set_directions_time_attribute_name(const QString& name) override;

private:
    // With settings: true. Without: keeps `replay` for set_route_settings.
    bool attached_or_keep(std::function<void()> replay);

    NAFeatures* stops_ = nullptr;
    bool return_routes_ = true;
    bool return_stops_ = false;
    bool ignore_invalid_locations_ = true;
    SpatialReference network_spatial_reference_;
    Settings settings_;
    std::vector<std::function<void()>> detached_writes_;
};

} // namespace VexaRuntimeQt
