/*
 * Holds the settings of a route request and converts them in two directions: rest_parameters()
 * writes them as a map of request keys, and read_defaults() fills them from a service's
 * description. The setters here store what they get without checks; whether an empty, invalid or
 * default value is sent is decided when the map is built. Settings shared with other kinds of
 * request sit in the base class. The two directions are not mirror images: output lines are
 * written as "outputLines" but read from "outputLineType", and stops are written but not read.
 */
#include "routing/Online_route_task_parameters_impl.h"

#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "routing/NAFeatures.h"
#include "routing/na_rest_values.h"

#include <QLatin1String>

#include <utility>

namespace VexaRuntimeQt {

Online_route_task_parameters_impl::Online_route_task_parameters_impl(QObject* parent)
    : Route_task_parameters_impl(parent)
{ }

Online_route_task_parameters_impl::~Online_route_task_parameters_impl() = default;

NAFeatures* Online_route_task_parameters_impl::stops() const
{
    return stops_;
}

// Keeps the pointer without taking ownership, so the features must live as long as
// rest_parameters() may read them. They are read at that moment, so edits made after this call
// still reach the next request. Null takes the stops away and makes the request map empty.
void Online_route_task_parameters_impl::set_stops(NAFeatures* stops)
{
    stops_ = stops;
}

bool Online_route_task_parameters_impl::return_directions() const
{
    return return_directions_;
}

void Online_route_task_parameters_impl::set_return_directions(bool value)
{
    return_directions_ = value;
}

bool Online_route_task_parameters_impl::return_routes() const
{
    return return_routes_;
}

void Online_route_task_parameters_impl::set_return_routes(bool value)
{
    return_routes_ = value;
}

bool Online_route_task_parameters_impl::return_stops() const
{
    return return_stops_;
}

void Online_route_task_parameters_impl::set_return_stops(bool value)
{
    return_stops_ = value;
}

bool Online_route_task_parameters_impl::ignore_invalid_locations() const
{
    return ignore_invalid_locations_;
}

void Online_route_task_parameters_impl::set_ignore_invalid_locations(bool value)
{
    ignore_invalid_locations_ = value;
}

bool Online_route_task_parameters_impl::find_best_sequence() const
{
    return find_best_sequence_;
}

void Online_route_task_parameters_impl::set_find_best_sequence(bool value)
{
    find_best_sequence_ = value;
}

bool Online_route_task_parameters_impl::preserve_first_stop() const
{
    return preserve_first_stop_;
}

// Independent of find_best_sequence_: both preserve flags are stored and sent whether or not the
// best sequence is asked for.
void Online_route_task_parameters_impl::set_preserve_first_stop(bool value)
{
    preserve_first_stop_ = value;
}

bool Online_route_task_parameters_impl::preserve_last_stop() const
{
    return preserve_last_stop_;
}

void Online_route_task_parameters_impl::set_preserve_last_stop(bool value)
{
    preserve_last_stop_ = value;
}

bool Online_route_task_parameters_impl::use_time_windows() const
{
    return use_time_windows_;
}

void Online_route_task_parameters_impl::set_use_time_windows(bool value)
{
    use_time_windows_ = value;
}

QDateTime Online_route_task_parameters_impl::start_time() const
{
    return start_time_;
}

// An invalid QDateTime, such as a default-constructed one, clears the start time, and the request
// then has no "startTime".
void Online_route_task_parameters_impl::set_start_time(const QDateTime& start_time)
{
    start_time_ = start_time;
}

QString Online_route_task_parameters_impl::directions_language() const
{
    return directions_language_;
}

// Empty is the unset state and keeps the key out of the request. The same holds for the style name
// and the time attribute name below.
void Online_route_task_parameters_impl::set_directions_language(const QString& language)
{
    directions_language_ = language;
}

QString Online_route_task_parameters_impl::directions_style_name() const
{
    return directions_style_name_;
}

void Online_route_task_parameters_impl::set_directions_style_name(const QString& style_name)
{
    directions_style_name_ = style_name;
}

DirectionsLengthUnit Online_route_task_parameters_impl::directions_length_unit() const
{
    return directions_length_unit_;
}

// DirectionsLengthUnitServerDefault is the unset state: the key is left out and the service picks
// the unit.
void Online_route_task_parameters_impl::set_directions_length_unit(DirectionsLengthUnit unit)
{
    directions_length_unit_ = unit;
}

QString Online_route_task_parameters_impl::directions_time_attribute_name() const
{
    return directions_time_attribute_name_;
}

// A solve may replace or remove this name in its own copy of the request, once it has resolved the
// attributes; the field here does not change.
void Online_route_task_parameters_impl::set_directions_time_attribute_name(const QString& name)
{
    directions_time_attribute_name_ = name;
}

DirectionsOutputType Online_route_task_parameters_impl::directions_output_type() const
{
    return directions_output_type_;
}

// Unlike the length unit, this has no unset state that rest_parameters() skips: the type goes out
// with every request that has stops, as DirectionsOutputTypeStandard if nothing changed it.
void Online_route_task_parameters_impl::set_directions_output_type(DirectionsOutputType type)
{
    directions_output_type_ = type;
}

QVariantMap Online_route_task_parameters_impl::rest_parameters() const
{
    if (!stops_)
        return QVariantMap();
    // The common parameters come first, so a key inserted below would replace one of the same name
    // from the base.
    QVariantMap parameters = base_rest_parameters();
    parameters.insert(QStringLiteral("stops"), rest_features_value(*stops_));
    // Flags are sent even at their initial values, so the service's own defaults do not decide
    // them. An untouched object asks for directions and routes and declines stops.
    parameters.insert(QStringLiteral("returnDirections"), rest_flag(return_directions_));
    parameters.insert(QStringLiteral("returnRoutes"), rest_flag(return_routes_));
    parameters.insert(QStringLiteral("returnStops"), rest_flag(return_stops_));
    parameters.insert(QStringLiteral("ignoreInvalidLocations"), rest_flag(ignore_invalid_locations_));
    if (output_lines() != NAOutputLineServerDefault)
        parameters.insert(QStringLiteral("outputLines"), to_rest_string(output_lines()));
    parameters.insert(QStringLiteral("findBestSequence"), rest_flag(find_best_sequence_));
    parameters.insert(QStringLiteral("preserveFirstStop"), rest_flag(preserve_first_stop_));
    parameters.insert(QStringLiteral("preserveLastStop"), rest_flag(preserve_last_stop_));
    parameters.insert(QStringLiteral("useTimeWindows"), rest_flag(use_time_windows_));
    // Sent as text, in milliseconds since the epoch in UTC: one minute after the epoch becomes
    // "60000", whatever time zone the QDateTime carries.
    if (start_time_.isValid())
        parameters.insert(QStringLiteral("startTime"), QString::number(start_time_.toMSecsSinceEpoch()));
    if (!directions_language_.isEmpty())
        parameters.insert(QStringLiteral("directionsLanguage"), directions_language_);
    parameters.insert(QStringLiteral("directionsOutputType"), to_rest_string(directions_output_type_));
    if (!directions_style_name_.isEmpty())
        parameters.insert(QStringLiteral("directionsStyleName"), directions_style_name_);
    // Plural here; the closest-facility request says "directionsLengthUnit".
    if (directions_length_unit_ != DirectionsLengthUnitServerDefault)
        parameters.insert(QStringLiteral("directionsLengthUnits"), to_rest_string(directions_length_unit_));
    if (!directions_time_attribute_name_.isEmpty())
        parameters.insert(QStringLiteral("directionsTimeAttributeName"), directions_time_attribute_name_);
    return parameters;
}

void Online_route_task_parameters_impl::read_defaults(const QString& json)
{
    const QVariantMap description = description_object(json);
    // Tests that the key is there, not that its value is useful. A "directionsLanguage" of null or
    // "" therefore overwrites the field with an empty string, and the next request leaves the key
    // out.
    const auto has = [&description](const char* key) { return description.contains(QLatin1String(key)); };
    const auto text = [&description](const char* key) { return description.value(QLatin1String(key)).toString(); };
    const auto flag = [&description](const char* key) { return description_flag(description.value(QLatin1String(key))); };

    if (has("impedance"))
        set_impedance_attribute_name(text("impedance"));
    if (has("restrictUTurns"))
        set_restrict_u_turns(u_turn_restriction_from_rest_string(text("restrictUTurns")));
    if (has("outputSpatialReference")) {
        const QVariantMap sr_object = description.value(QStringLiteral("outputSpatialReference")).toMap();
        // A null or a value that is not an object turns into an empty map, and the current spatial
        // reference is then kept instead of being replaced by a blank one.
        if (!sr_object.isEmpty()) {
            SpatialReference sr;
            // fromJson() reads text, so the nested object, already parsed, is written back to JSON
            // first.
            sr.fromJson(variant_map_to_json(sr_object));
            set_out_spatial_reference(sr);
        }
    }
    if (has("useHierarchy"))
        set_use_hierarchy(flag("useHierarchy"));
    if (has("outputLineType"))
        set_output_lines(output_line_from_rest_string(text("outputLineType")));
    if (has("restrictions"))
        set_restriction_attribute_names(description_texts(description.value(QStringLiteral("restrictions"))));
    if (has("accumulateAttributeNames"))
        set_accumulate_attribute_names(
            description_texts(description.value(QStringLiteral("accumulateAttributeNames"))));
    if (has("attributeParameterValues"))
        read_attribute_parameter_values(description.value(QStringLiteral("attributeParameterValues")), true);
    // Pairs each key with the address of its field, so the loop writes the fields directly. A new
    // flag needs a row here as well as an insert in rest_parameters(), or it would be sent but
    // never read from the defaults.
    const std::pair<const char*, bool*> flags[] = { { "returnRoutes", &return_routes_ },
        { "returnStops", &return_stops_ }, { "ignoreInvalidLocations", &ignore_invalid_locations_ },
        { "findBestSequence", &find_best_sequence_ }, { "preserveFirstStop", &preserve_first_stop_ },
        { "preserveLastStop", &preserve_last_stop_ }, { "useTimeWindows", &use_time_windows_ },
        { "returnDirections", &return_directions_ } };
    for (const auto& [key, field] : flags) {
        // A description that holds just "returnStops" changes return_stops_ and leaves the other
        // seven flags as they were.
        if (has(key))
            *field = flag(key);
    }
    // A value that is no number reads as the epoch, which is then sent as 0.
    if (has("startTime"))
        start_time_
            = QDateTime::fromMSecsSinceEpoch(variant_to_int64(description.value(QStringLiteral("startTime"))), Qt::UTC);
    // Plain strings are taken as they come; they are not compared with the languages, styles or
    // attributes that the network offers.
    if (has("directionsLanguage"))
        directions_language_ = text("directionsLanguage");
    if (has("directionsStyleName"))
        directions_style_name_ = text("directionsStyleName");
    if (has("directionsTimeAttributeName"))
        directions_time_attribute_name_ = text("directionsTimeAttributeName");
    if (has("directionsOutputType"))
        directions_output_type_ = directions_output_type_from_rest_string(text("directionsOutputType"));
    // The same plural key that rest_parameters() writes, so a unit read here goes back out under
    // the name it came in with, unless it is the server default.
    if (has("directionsLengthUnits"))
        directions_length_unit_ = directions_length_unit_from_rest_string(text("directionsLengthUnits"));
}

} // namespace VexaRuntimeQt
