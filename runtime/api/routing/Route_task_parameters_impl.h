/*
 * Defines the overridable set of route settings that RouteTaskParameters forwards to, on top of
 * what NA_task_parameters_impl provides. The class declares no data members, so a subclass brings
 * both the storage and the overrides that use it.
 */
#pragma once

#include "routing/NA_task_parameters_impl.h"

#include <QDateTime>
#include <QString>

namespace VexaRuntimeQt {

// The route operations with neutral answers that keep nothing (null, false,
// an invalid time, "", length unit 0): the online and the local route
// parameters each override them with their own storage.
class Route_task_parameters_impl : public NA_task_parameters_impl
{
    Q_OBJECT

public:
    // The parent may be left out, so that the object can be made first and then handed to a
    // RouteTaskParameters.
    explicit Route_task_parameters_impl(QObject* parent = nullptr);
    ~Route_task_parameters_impl() override;

    // Getters are const: an override that drops the const declares a separate method, and calls
    // through RouteTaskParameters still land in the base. Marking overrides with the override
    // keyword makes the compiler catch this.
    virtual NAFeatures* stops() const;
    virtual void set_stops(NAFeatures* stops);
    virtual bool return_directions() const;
    virtual void set_return_directions(bool value);
    virtual bool return_routes() const;
    virtual void set_return_routes(bool value);
    virtual bool return_stops() const;
    virtual void set_return_stops(bool value);
    virtual bool ignore_invalid_locations() const;
    virtual void set_ignore_invalid_locations(bool value);
    virtual bool find_best_sequence() const;
    virtual void set_find_best_sequence(bool value);
    virtual bool preserve_first_stop() const;
    virtual void set_preserve_first_stop(bool value);
    virtual bool preserve_last_stop() const;
    virtual void set_preserve_last_stop(bool value);
    virtual bool use_time_windows() const;
    virtual void set_use_time_windows(bool value);
    virtual QDateTime start_time() const;
    // Taken by reference, so an override has to copy the value to keep it beyond the call.
    virtual void set_start_time(const QDateTime& startTime);
    virtual QString directions_language() const;
    virtual void set_directions_language(const QString& language);
    virtual QString directions_style_name() const;
    virtual void set_directions_style_name(const QString& styleName);
    virtual DirectionsLengthUnit directions_length_unit() const;
    virtual void set_directions_length_unit(DirectionsLengthUnit unit);
    virtual QString directions_time_attribute_name() const;
    virtual void set_directions_time_attribute_name(const QString& name);
};

} // namespace VexaRuntimeQt
