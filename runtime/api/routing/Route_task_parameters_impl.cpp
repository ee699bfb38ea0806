/*
 * Answers each route setting with a fixed neutral value and discards whatever a setter receives.
 * RouteTaskParameters reaches these methods by virtual dispatch, so they take effect for any
 * setting a subclass leaves alone. Such a setting fails silently: the setter returns normally and
 * the getter keeps giving the same answer.
 */
#include "routing/Route_task_parameters_impl.h"

namespace VexaRuntimeQt {

Route_task_parameters_impl::Route_task_parameters_impl(QObject* parent)
    : NA_task_parameters_impl(parent)
{ }

Route_task_parameters_impl::~Route_task_parameters_impl() = default;

NAFeatures* Route_task_parameters_impl::stops() const
{
    return nullptr;
}

// The pointer is neither stored nor deleted, so the caller's ownership is unchanged.
void Route_task_parameters_impl::set_stops(NAFeatures*)
{ }

bool Route_task_parameters_impl::return_directions() const
{
    return false;
}

// Override this together with return_directions(); replacing the setter alone would store a value
// that the getter still reports as false. The same holds for the other pairs.
void Route_task_parameters_impl::set_return_directions(bool)
{ }

bool Route_task_parameters_impl::return_routes() const
{
    return false;
}

void Route_task_parameters_impl::set_return_routes(bool)
{ }

bool Route_task_parameters_impl::return_stops() const
{
    return false;
}

void Route_task_parameters_impl::set_return_stops(bool)
{ }

bool Route_task_parameters_impl::ignore_invalid_locations() const
{
    return false;
}

void Route_task_parameters_impl::set_ignore_invalid_locations(bool)
{ }

bool Route_task_parameters_impl::find_best_sequence() const
{
    return false;
}

void Route_task_parameters_impl::set_find_best_sequence(bool)
{ }

bool Route_task_parameters_impl::preserve_first_stop() const
{
    return false;
}

void Route_task_parameters_impl::set_preserve_first_stop(bool)
{ }

bool Route_task_parameters_impl::preserve_last_stop() const
{
    return false;
}

void Route_task_parameters_impl::set_preserve_last_stop(bool)
{ }

bool Route_task_parameters_impl::use_time_windows() const
{
    return false;
}

void Route_task_parameters_impl::set_use_time_windows(bool)
{ }

QDateTime Route_task_parameters_impl::start_time() const
{
    // A default QDateTime is invalid, so a caller can tell it from a real start time with
    // isValid().
    return QDateTime();
}

void Route_task_parameters_impl::set_start_time(const QDateTime&)
{ }

QString Route_task_parameters_impl::directions_language() const
{
    return QString();
}

void Route_task_parameters_impl::set_directions_language(const QString&)
{ }

QString Route_task_parameters_impl::directions_style_name() const
{
    return QString();
}

void Route_task_parameters_impl::set_directions_style_name(const QString&)
{ }

DirectionsLengthUnit Route_task_parameters_impl::directions_length_unit() const
{
    // Zero is simply cast to the enumeration; unlike the invalid time above, it may be
    // indistinguishable from a unit chosen on purpose.
    return DirectionsLengthUnit(0);
}

void Route_task_parameters_impl::set_directions_length_unit(DirectionsLengthUnit)
{ }

QString Route_task_parameters_impl::directions_time_attribute_name() const
{
    return QString();
}

void Route_task_parameters_impl::set_directions_time_attribute_name(const QString&)
{ }

} // namespace VexaRuntimeQt
