/*
 * Translates route parameters between their Qt form and the engine's Route_settings, which holds
 * the values that the getters here read back. Until set_route_settings attaches a settings object,
 * setters queue their own call and getters answer with fixed defaults; attaching replays the queue
 * in order. Stops and barriers become engine records at the moment they are set, projected to the
 * network's spatial reference. After a solve, the solved_ methods pair the solved records with the
 * input graphics by position and build new graphics that carry costs and codes. Curb approaches
 * and point barrier types are numbered differently on the two sides and are mapped on the way in
 * and on the way out.
 */
#include "routing/engine_route_task.h"

#include "core/guarded_call.h"
#include "core/variant_integers.h"
#include "routing/Local_route_task_parameters_impl.h"

#include "features/Graphic.h"
#include "geometry/GeometryEngine.h"
#include "geometry/GeometryType.h"
#include "geometry/Geometry_impl.h"
#include "routing/AttributeParameterValue.h"
#include "routing/NAFeaturesAsFeature.h"
#include "routing/StopGraphic.h"
#include "symbology/Symbol.h"
#include "vocabulary/routing_messages.h"

#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"

#include <QVariant>

#include <cmath>
#include <limits>

namespace VexaRuntimeQt {

namespace {

namespace Na = Vexa_runtimecore::Network_analyst;
namespace Geo = Vexa_runtimecore::Geometry;

// Encodes as UTF-8, which is what text_list decodes, so names survive the round trip through the
// settings unchanged, in the same order and with duplicates kept.
std::vector<std::string> utf8_list(const QStringList& texts)
{
    std::vector<std::string> list;
    for (const QString& text : texts)
        list.push_back(text.toStdString());
    return list;
}

QStringList text_list(const std::vector<std::string>& list)
{
    QStringList texts;
    for (const std::string& text : list)
        texts.append(QString::fromStdString(text));
    return texts;
}

// Curb approaches 1 and 2 are swapped between the public values and the
// solver's, both ways.
int swapped_approach(int approach)
{
    // The mapping is its own inverse, so one function serves both directions: a public 1 is stored
    // as 2 and reads back as 1. Other values, such as 0 or 3, pass through.
    return approach == 1 ? 2 : approach == 2 ? 1 : approach;
}

// A decimal text: integers in full, other numbers in general format.
QString number_text(double value)
{
    // Examples: 1234567.0 gives "1234567", while 1234567.5 has a fraction and gives "1.23457e+06",
    // since the general format keeps six significant digits.
    const std::optional<qint64> whole = bounded_int64(value, Fraction::refuse);
    // The limit lies just under 2^53 (about 9.007e15), up to which a double holds each integer
    // exactly; from 9e15 on, the text falls back to the general format.
    if (whole && *whole > -qint64(9e15) && *whole < qint64(9e15))
        return QString::number(*whole);
    return QString::number(value, 'g', 6);
}

// One input graphic as the solver reads it: the geometry in the network's
// spatial reference and the "Attr_" values.
struct Input_graphic
{
    // May differ from the graphic's own geometry: it is the projected one when the references
    // differ.
    Geometry geometry;
    QVariantMap attributes;
    // Attribute name without its prefix, paired with its number, in the key order of the attribute
    // map.
    std::vector<std::pair<std::string, double>> attribute_values;
};

// `unconvertible` is the number given to an "Attr_" value whose type has no conversion to double.
// Callers choose it by kind: 0 for stops and polyline barriers, 1 for point and polygon barriers.
Input_graphic read_input(const Graphic& graphic, const SpatialReference& network, double unconvertible)
{
    Input_graphic input { graphic.geometry(), graphic.attributes(), {} };
    const SpatialReference reference = input.geometry.spatialReference();
    // Projects only when both references are known and differ. A geometry without a reference is
    // taken as already being in the network's, and without a network reference the geometry stays
    // as it is.
    if (!reference.isEmpty() && !network.isEmpty() && !(reference == network))
        input.geometry = GeometryEngine::project(input.geometry, network);
    for (auto it = input.attributes.cbegin(); it != input.attributes.cend(); ++it) {
        if (!it.key().startsWith(QLatin1String("Attr_")))
            continue;
        const QString name = QString(it.key()).remove(QStringLiteral("Attr_"));
        double number = unconvertible;
        if (it.value().canConvert(QMetaType::Double)) {
            bool ok = false;
            number = it.value().toDouble(&ok);
            if (!ok)
                number = 0;
        }
        input.attribute_values.emplace_back(name.toStdString(), number);
    }
    return input;
}

int int_value(const QVariantMap& attributes, const QString& key)
{
    // A missing key hands an invalid QVariant to the conversion, so callers need not check for the
    // key first.
    return variant_to_int32(attributes.value(key));
}

std::shared_ptr<Geo::Point> engine_point(const Geometry& geometry)
{
    // Null when the geometry has no implementation or that one yields no point; the setters then
    // make no record for the graphic.
    return geometry.get_impl() ? geometry.get_impl()->get_point_geometry() : nullptr;
}

std::shared_ptr<Geo::Multi_path> engine_multi_path(const Geometry& geometry)
{
    // The cast gives null for a shape that is not made of paths, and line_barrier_records skips
    // such a graphic. The result shares ownership of the engine's shape.
    return geometry.get_impl() ? std::dynamic_pointer_cast<Geo::Multi_path>(geometry.get_impl()->get_geometry())
                               : nullptr;
}

// The graphics of a feature collection, or none for a layer reference.
QList<Graphic*> input_graphics(NAFeatures* features)
{
    // qobject_cast accepts null and returns null, so null features also give an empty list. The
    // list may contain null graphics, which recorded_graphics filters out and the solved_ methods
    // refuse.
    auto* collection = qobject_cast<NAFeaturesAsFeature*>(features);
    return collection ? collection->features() : QList<Graphic*>();
}

bool is_feature_collection(NAFeatures* features)
{
    // Tells an empty collection from a layer reference or null, which input_graphics cannot do as
    // it returns an empty list for all three.
    return qobject_cast<NAFeaturesAsFeature*>(features) != nullptr;
}

// The graphics of a kind that carry a record, in the order their records
// were made: the non-null ones of the accepted geometry type.
QList<Graphic*> recorded_graphics(NAFeatures* features, int geometry_type)
{
    QList<Graphic*> graphics;
    // Leaving a graphic out here makes the records fewer than the inputs, and the solved_ methods
    // then return an empty list, because they pair the two by position.
    for (Graphic* graphic : input_graphics(features))
        if (graphic && graphic->geometry().geometryType() == geometry_type)
            graphics.append(graphic);
    return graphics;
}

// "Attr_" + impedance and each accumulated attribute with its value at the
// record.
template <typename Value_of>
void add_cost_values(const Na::Route_settings& settings, QVariantMap& attributes, Value_of value_of)
{
    // The map holds one value per key, so an impedance that is also accumulated gives a single
    // entry. The value is stored as text, not as a number.
    const auto add = [&](const std::string& name) {
        attributes.insert(QStringLiteral("Attr_") + QString::fromStdString(name), number_text(value_of(name)));
    };
    add(settings.impedance_attribute_name);
    for (const std::string& name : settings.accumulate_attribute_names)
        add(name);
}

double value_or_zero(const std::map<std::string, double>& values, const std::string& name)
{
    // Uses find because the map is const and a cost the solver did not record must read as 0
    // without being added.
    const auto found = values.find(name);
    return found == values.end() ? 0.0 : found->second;
}

} // namespace

Local_route_task_parameters_impl::Local_route_task_parameters_impl(QObject* parent)
    : Route_task_parameters_impl(parent)
{ }

Local_route_task_parameters_impl::~Local_route_task_parameters_impl() = default;

// Gatekeeper of the setters: true means the settings exist and the caller may write to them now.
// Otherwise `replay`, which calls the same setter again with its captured arguments, is queued and
// the caller must not touch settings_. Captured pointers are not deep copies, so the objects
// behind them must live until the settings are attached.
bool Local_route_task_parameters_impl::attached_or_keep(std::function<void()> replay)
{
    if (settings_)
        return true;
    // Repeated calls are all kept, not merged. Order decides: if use_hierarchy is set to true and
    // then to false while detached, the replay ends with false.
    detached_writes_.push_back(std::move(replay));
    return false;
}

// Shares the settings object, so later setters change what its other holders see. Passing null
// detaches: getters return to their defaults, setters queue again, and writes already queued wait
// for the next attachment.
void Local_route_task_parameters_impl::set_route_settings(const Settings& settings)
{
    settings_ = settings;
    // Must be set before the replay below, because the replayed stops and barriers are projected
    // to this reference.
    network_spatial_reference_ = settings_ ? spatial_reference_from_engine(settings_->input_spatial_reference)
                                           : SpatialReference();
    if (!settings_)
        return;
    // What the caller set before: stops and barriers are converted now.
    std::vector<std::function<void()>> writes;
    // Emptied before the calls run, so that a later attachment to other settings does not repeat
    // them. As settings_ is set by now, the replayed setters write directly and queue nothing.
    writes.swap(detached_writes_);
    for (const auto& write : writes)
        write();
}

void Local_route_task_parameters_impl::set_stops(NAFeatures* features)
{
    // Remembered even while detached, since solved_stops later takes the input graphics from here.
    // A layer reference is kept as null, which leaves the settings with no stops once attached.
    stops_ = is_feature_collection(features) ? features : nullptr;
    if (!attached_or_keep([this, features] { set_stops(features); }))
        return;
    std::vector<Na::Route_stop> records;
    for (Graphic* graphic : recorded_graphics(stops_, GeometryTypePoint)) {
        const Input_graphic input = read_input(*graphic, network_spatial_reference_, 0.0);
        // A second filter after the geometry type: a point graphic may still yield no engine
        // point, for instance if it has no implementation.
        const std::shared_ptr<Geo::Point> point = engine_point(input.geometry);
        if (!point)
            continue;
        QString name = input.attributes.value(QStringLiteral("Name")).toString();
        if (name.isEmpty())
            name = QString(unnamed_stop_record_name);
        Na::Route_stop stop(name.toStdString(), *point);
        stop.curb_approach = swapped_approach(int_value(input.attributes, QStringLiteral("CurbApproach")));
        // A window end is written only if its key is present, so an absent one keeps the record's
        // initial value and is not turned into a zero time. The conditional below picks which of
        // the two members receives the value.
        for (const char* key : { "TimeWindowStart", "TimeWindowEnd" }) {
            const QString name_of_key = QLatin1String(key);
            if (!input.attributes.contains(name_of_key))
                continue;
            (name_of_key.endsWith(QLatin1String("Start")) ? stop.time_window_start : stop.time_window_end)
                = variant_to_int64(input.attributes.value(name_of_key));
        }
        for (const auto& [attribute, value] : input.attribute_values)
            stop.set_attribute_value(attribute, value);
        records.push_back(std::move(stop));
    }
    // Replaces the whole list. The records are a snapshot: a graphic edited after this call
    // reaches the solver only when the stops are set again.
    settings_->stops = std::move(records);
}

void Local_route_task_parameters_impl::set_point_barriers(NAFeatures* barriers)
{
    // The base class takes the collection first, because the records below are built from
    // point_barriers() and solved_point_barriers reads it again after a solve.
    NA_task_parameters_impl::set_point_barriers(is_feature_collection(barriers) ? barriers : nullptr);
    if (!attached_or_keep([this, barriers] { set_point_barriers(barriers); }))
        return;
    std::vector<Na::Point_barrier> records;
    for (Graphic* graphic : recorded_graphics(point_barriers(), GeometryTypePoint)) {
        const Input_graphic input = read_input(*graphic, network_spatial_reference_, 1.0);
        const std::shared_ptr<Geo::Point> point = engine_point(input.geometry);
        if (!point)
            continue;
        Na::Point_barrier barrier(*point);
        const int type = int_value(input.attributes, QStringLiteral("BarrierType"));
        // Public type 2 is the solver's 1 and other types pass unchanged; solved_point_barriers
        // turns 1 back into 2.
        barrier.barrier_type = type == 2 ? 1 : type;
        // An approach the solver has none of at a barrier: kept without it.
        guarded(
            [&] {
                barrier.set_curb_approach(
                    swapped_approach(int_value(input.attributes, QStringLiteral("CurbApproach"))));
            },
            report_nothing);
        // For a point barrier the "Attr_" values are costs added at the point; line and polygon
        // barriers use the same keys as scale factors.
        for (const auto& [attribute, value] : input.attribute_values)
            barrier.set_added_cost(attribute, value);
        records.push_back(std::move(barrier));
    }
    settings_->point_barriers = std::move(records);
}

namespace {

// Shared by polylines and polygons, which both reach the engine as a Multi_path and become the
// same record type. `geometry_type` keeps graphics of the other kind out, so a polygon placed
// among the polyline barriers gets no record.
std::vector<Na::Line_barrier> line_barrier_records(
    NAFeatures* barriers, int geometry_type, const SpatialReference& network, double unconvertible)
{
    std::vector<Na::Line_barrier> records;
    for (Graphic* graphic : recorded_graphics(barriers, geometry_type)) {
        const Input_graphic input = read_input(*graphic, network, unconvertible);
        const std::shared_ptr<Geo::Multi_path> shape = engine_multi_path(input.geometry);
        if (!shape)
            continue;
        Na::Line_barrier barrier(*shape);
        // Passed on as it is: the swap of 2 and 1 applies to point barriers only.
        barrier.barrier_type = int_value(input.attributes, QStringLiteral("BarrierType"));
        for (const auto& [attribute, value] : input.attribute_values)
            barrier.set_scale_factor(attribute, value);
        records.push_back(std::move(barrier));
    }
    return records;
}

} // namespace

void Local_route_task_parameters_impl::set_polyline_barriers(NAFeatures* barriers)
{
    // Stored before the records are built, since polyline_barriers() is what the conversion reads.
    // While detached this still happens at once, and only the conversion waits.
    NA_task_parameters_impl::set_polyline_barriers(is_feature_collection(barriers) ? barriers : nullptr);
    if (attached_or_keep([this, barriers] { set_polyline_barriers(barriers); }))
        settings_->polyline_barriers
            = line_barrier_records(polyline_barriers(), GeometryTypePolyline, network_spatial_reference_, 0.0);
}

void Local_route_task_parameters_impl::set_polygon_barriers(NAFeatures* barriers)
{
    NA_task_parameters_impl::set_polygon_barriers(is_feature_collection(barriers) ? barriers : nullptr);
    // The replay captures the collection as it was passed in, so the type check is made again when
    // it runs.
    if (attached_or_keep([this, barriers] { set_polygon_barriers(barriers); }))
        settings_->polygon_barriers
            = line_barrier_records(polygon_barriers(), GeometryTypePolygon, network_spatial_reference_, 1.0);
}

void Local_route_task_parameters_impl::set_attribute_parameter_values(const QList<AttributeParameterValue*>& values)
{
    NA_task_parameters_impl::set_attribute_parameter_values(values);
    if (!attached_or_keep([this, values] { set_attribute_parameter_values(values); }))
        return;
    // Entries that are null or lack an attribute name, a parameter name or a value are passed
    // over. Nothing is cleared beforehand, so a parameter absent from the list keeps what the
    // settings already hold.
    for (const AttributeParameterValue* value : values) {
        if (!value || value->attributeName().isEmpty() || value->parameterName().isEmpty()
            || value->value().isEmpty())
            continue;
        settings_->set_attribute_parameter_text(value->attributeName().toStdString(),
            value->parameterName().toStdString(), value->value().toStdString());
    }
}

SpatialReference Local_route_task_parameters_impl::out_spatial_reference() const
{
    // An empty reference stands both for detached parameters and for settings that name no output
    // reference.
    if (!settings_ || !settings_->output_spatial_reference)
        return SpatialReference();
    return spatial_reference_from_engine(settings_->output_spatial_reference);
}

void Local_route_task_parameters_impl::set_out_spatial_reference(const SpatialReference& sr)
{
    NA_task_parameters_impl::set_out_spatial_reference(sr);
    if (attached_or_keep([this, sr] { set_out_spatial_reference(sr); }))
        settings_->set_output_spatial_reference(sr.get_spatial_reference());
}

NAOutputLine Local_route_task_parameters_impl::output_lines() const
{
    if (!settings_)
        return NAOutputLineTrueShapeWithMeasure;
    const int code = settings_->output_lines;
    // Codes other than 0 and 1 read as the true shape with measures, matching the setter, which
    // writes 2 for anything that is neither no line nor straight.
    return code == 0 ? NAOutputLineNoLine : code == 1 ? NAOutputLineStraight : NAOutputLineTrueShapeWithMeasure;
}

void Local_route_task_parameters_impl::set_output_lines(NAOutputLine lines)
{
    NA_task_parameters_impl::set_output_lines(lines);
    if (attached_or_keep([this, lines] { set_output_lines(lines); }))
        settings_->output_lines = lines == NAOutputLineNoLine ? 0 : lines == NAOutputLineStraight ? 1 : 2;
}

QStringList Local_route_task_parameters_impl::accumulate_attribute_names() const
{
    return settings_ ? text_list(settings_->accumulate_attribute_names) : QStringList();
}

void Local_route_task_parameters_impl::set_accumulate_attribute_names(const QStringList& names)
{
    NA_task_parameters_impl::set_accumulate_attribute_names(names);
    if (attached_or_keep([this, names] { set_accumulate_attribute_names(names); }))
        settings_->accumulate_attribute_names = utf8_list(names);
}

QString Local_route_task_parameters_impl::impedance_attribute_name() const
{
    return settings_ ? QString::fromStdString(settings_->impedance_attribute_name) : QString();
}

void Local_route_task_parameters_impl::set_impedance_attribute_name(const QString& name)
{
    NA_task_parameters_impl::set_impedance_attribute_name(name);
    if (!attached_or_keep([this, name] { set_impedance_attribute_name(name); }))
        return;
    const std::string utf8 = name.toStdString();
    // Must come before the assignment below: afterwards the two names would be equal and the flag
    // could not become true. Changing the impedance to a different name raises it.
    settings_->relocate_stops = utf8 != settings_->impedance_attribute_name;
    settings_->impedance_attribute_name = utf8;
}

QStringList Local_route_task_parameters_impl::restriction_attribute_names() const
{
    return settings_ ? text_list(settings_->restriction_attribute_names) : QStringList();
}

void Local_route_task_parameters_impl::set_restriction_attribute_names(const QStringList& names)
{
    NA_task_parameters_impl::set_restriction_attribute_names(names);
    if (attached_or_keep([this, names] { set_restriction_attribute_names(names); }))
        settings_->restriction_attribute_names = utf8_list(names);
}

// The solver removes no U-turn under its policy 4, which is what allowing
// backtracking means; 0 removes every one.
UTurnRestriction Local_route_task_parameters_impl::restrict_u_turns() const
{
    if (!settings_)
        return UTurnRestrictionNoBackTrack;
    // Inverse of the switch in set_restrict_u_turns; a new code has to be added to both. Policy 0
    // and unknown codes share the default branch.
    switch (settings_->u_turn_policy) {
    case 1:
        return UTurnRestrictionAtDeadEndsOnly;
    case 2:
        return UTurnRestrictionServerDefault;
    case 3:
        return UTurnRestrictionAtDeadEndsAndIntersections;
    case 4:
        return UTurnRestrictionAllowBacktrack;
    default:
        return UTurnRestrictionNoBackTrack;
    }
}

void Local_route_task_parameters_impl::set_restrict_u_turns(UTurnRestriction restriction)
{
    NA_task_parameters_impl::set_restrict_u_turns(restriction);
    if (!attached_or_keep([this, restriction] { set_restrict_u_turns(restriction); }))
        return;
    switch (restriction) {
    case UTurnRestrictionAllowBacktrack:
        settings_->u_turn_policy = 4;
        break;
    case UTurnRestrictionAtDeadEndsOnly:
        settings_->u_turn_policy = 1;
        break;
    case UTurnRestrictionNoBackTrack:
        settings_->u_turn_policy = 0;
        break;
    case UTurnRestrictionAtDeadEndsAndIntersections:
        settings_->u_turn_policy = 3;
        break;
    // UTurnRestrictionServerDefault lands here and leaves the policy the settings already have;
    // policy 2, which reads as that value, is never written by this setter.
    default:
        break;
    }
}

bool Local_route_task_parameters_impl::use_hierarchy() const
{
    // False while detached, even if a true value is queued; the queued value shows once the
    // settings are attached. The other flag getters behave the same way.
    return settings_ && settings_->use_hierarchy;
}

void Local_route_task_parameters_impl::set_use_hierarchy(bool value)
{
    NA_task_parameters_impl::set_use_hierarchy(value);
    if (attached_or_keep([this, value] { set_use_hierarchy(value); }))
        settings_->use_hierarchy = value;
}

bool Local_route_task_parameters_impl::return_directions() const
{
    return settings_ && settings_->return_directions;
}

void Local_route_task_parameters_impl::set_return_directions(bool value)
{
    if (attached_or_keep([this, value] { set_return_directions(value); }))
        settings_->return_directions = value;
}

bool Local_route_task_parameters_impl::find_best_sequence() const
{
    return settings_ && settings_->find_best_sequence;
}

void Local_route_task_parameters_impl::set_find_best_sequence(bool value)
{
    if (attached_or_keep([this, value] { set_find_best_sequence(value); }))
        settings_->find_best_sequence = value;
}

bool Local_route_task_parameters_impl::preserve_first_stop() const
{
    return settings_ && settings_->preserve_first_stop;
}

void Local_route_task_parameters_impl::set_preserve_first_stop(bool value)
{
    if (attached_or_keep([this, value] { set_preserve_first_stop(value); }))
        settings_->preserve_first_stop = value;
}

bool Local_route_task_parameters_impl::preserve_last_stop() const
{
    return settings_ && settings_->preserve_last_stop;
}

void Local_route_task_parameters_impl::set_preserve_last_stop(bool value)
{
    if (attached_or_keep([this, value] { set_preserve_last_stop(value); }))
        settings_->preserve_last_stop = value;
}

QDateTime Local_route_task_parameters_impl::start_time() const
{
    if (!settings_ || !settings_->start_time)
        return QDateTime();
    // The settings hold milliseconds since the epoch, an instant without a zone, so the result is
    // in UTC. A start set as 01:00 at UTC+1 on 1 January 1970 is stored as 0 and reads back as
    // 00:00 UTC.
    return QDateTime::fromMSecsSinceEpoch(*settings_->start_time, Qt::UTC);
}

void Local_route_task_parameters_impl::set_start_time(const QDateTime& startTime)
{
    if (!attached_or_keep([this, startTime] { set_start_time(startTime); }))
        return;
    // An invalid date is the way to remove the start time, and start_time() then returns an
    // invalid QDateTime again. Storing 0 instead would mean the epoch itself.
    if (startTime.isValid())
        settings_->start_time = startTime.toMSecsSinceEpoch();
    else
        settings_->start_time.reset();
}

QString Local_route_task_parameters_impl::directions_language() const
{
    return settings_ ? QString::fromStdString(settings_->directions_language) : QString();
}

void Local_route_task_parameters_impl::set_directions_language(const QString& language)
{
    if (attached_or_keep([this, language] { set_directions_language(language); }))
        settings_->directions_language = language.toStdString();
}

QString Local_route_task_parameters_impl::directions_style_name() const
{
    return settings_ ? QString::fromStdString(settings_->directions_style_name) : QString();
}

void Local_route_task_parameters_impl::set_directions_style_name(const QString& styleName)
{
    if (attached_or_keep([this, styleName] { set_directions_style_name(styleName); }))
        settings_->directions_style_name = styleName.toStdString();
}

DirectionsLengthUnit Local_route_task_parameters_impl::directions_length_unit() const
{
    if (!settings_)
        return DirectionsLengthUnitServerDefault;
    // These codes mirror the ones written by set_directions_length_unit, and both switches must
    // agree. A code outside 0 to 3 reads as the server default.
    switch (settings_->directions_length_units) {
    case 0:
        return DirectionsLengthUnitFeet;
    case 1:
        return DirectionsLengthUnitMiles;
    case 2:
        return DirectionsLengthUnitMeters;
    case 3:
        return DirectionsLengthUnitKilometers;
    default:
        return DirectionsLengthUnitServerDefault;
    }
}

void Local_route_task_parameters_impl::set_directions_length_unit(DirectionsLengthUnit unit)
{
    if (!attached_or_keep([this, unit] { set_directions_length_unit(unit); }))
        return;
    switch (unit) {
    case DirectionsLengthUnitFeet:
        settings_->directions_length_units = 0;
        break;
    case DirectionsLengthUnitKilometers:
        settings_->directions_length_units = 3;
        break;
    case DirectionsLengthUnitMeters:
        settings_->directions_length_units = 2;
        break;
    case DirectionsLengthUnitMiles:
        settings_->directions_length_units = 1;
        break;
    // The server default has no code of its own here, so choosing it keeps the unit already in the
    // settings.
    default:
        break;
    }
}

QString Local_route_task_parameters_impl::directions_time_attribute_name() const
{
    return settings_ ? QString::fromStdString(settings_->directions_time_attribute_name) : QString();
}

void Local_route_task_parameters_impl::set_directions_time_attribute_name(const QString& name)
{
    // An empty name is ignored before anything is queued, so the settings keep the time attribute
    // they came with.
    if (name.isEmpty())
        return;
    if (attached_or_keep([this, name] { set_directions_time_attribute_name(name); }))
        settings_->directions_time_attribute_name = name.toStdString();
}

// `solved` is the settings object after the solve, passed in separately from settings_, which is
// only tested for being attached. The graphics are new objects created with `parent`; the inputs
// are left untouched.
QList<Graphic*> Local_route_task_parameters_impl::solved_stops(const Na::Route_settings& solved, QObject* parent) const
{
    QList<Graphic*> graphics;
    const QList<Graphic*> inputs = input_graphics(stops_);
    // Records carry no link to their graphic, so equal counts are required before pairing by
    // index. With three inputs of which one is not a point there are two records, 2 differs from
    // 3, and the list is empty. The collection must still have the order it had when set_stops
    // read it.
    if (!settings_ || solved.stops.empty() || std::size_t(inputs.size()) != solved.stops.size() || inputs.contains(nullptr))
        return graphics;
    for (int i = 0; i < inputs.size(); ++i) {
        const Na::Route_stop& record = solved.stops[std::size_t(i)];
        QVariantMap attributes;
        attributes.insert(QStringLiteral("CurbApproach"), swapped_approach(record.curb_approach));
        attributes.insert(QStringLiteral("Name"), QString::fromStdString(record.name));
        // The solver's status code is 0 for a located record.
        attributes.insert(QStringLiteral("Status"), record.located == 1 ? 1 : 0);
        attributes.insert(QStringLiteral("Sequence"), number_text(record.sequence));
        // A time the solver did not set becomes an empty text, so the key is present in either
        // case.
        attributes.insert(QStringLiteral("ArriveTime"),
            record.arrive_time ? QString::number(*record.arrive_time) : QString());
        attributes.insert(QStringLiteral("DepartTime"),
            record.depart_time ? QString::number(*record.depart_time) : QString());
        // Costs are cumulative up to this stop; an attribute without an entry in the record is
        // reported as 0.
        add_cost_values(solved, attributes,
            [&](const std::string& name) { return value_or_zero(record.cumulative_costs, name); });
        // Uses the input's geometry, not the record's, so the caller gets it back in the reference
        // it was given in and not in the network's.
        graphics.append(new StopGraphic(inputs.at(i)->geometry(), attributes, parent));
    }
    return graphics;
}

namespace {

// Exchanges 0 and 1 and lets other codes through: located 1 gives status 0, 0 gives 1, and 5 would
// stay 5.
int status_code(std::int32_t located)
{
    return located == 1 ? 0 : located == 0 ? 1 : located;
}

} // namespace

QList<Graphic*> Local_route_task_parameters_impl::solved_point_barriers(
    const Na::Route_settings& solved, QObject* parent) const
{
    QList<Graphic*> graphics;
    const QList<Graphic*> inputs = input_graphics(point_barriers());
    // The same pairing rule as for stops: one skipped or null graphic makes the whole result
    // empty, as indexes could otherwise point to the wrong input.
    if (!settings_ || solved.point_barriers.empty() || std::size_t(inputs.size()) != solved.point_barriers.size()
        || inputs.contains(nullptr))
        return graphics;
    for (int i = 0; i < inputs.size(); ++i) {
        const Na::Point_barrier& record = solved.point_barriers[std::size_t(i)];
        QVariantMap attributes;
        attributes.insert(QStringLiteral("CurbApproach"), swapped_approach(record.curb_approach));
        attributes.insert(QStringLiteral("Status"), number_text(status_code(record.located)));
        // Undoes the mapping made in set_point_barriers, so a barrier entered as type 2 is
        // reported as type 2.
        attributes.insert(QStringLiteral("BarrierType"), record.barrier_type == 1 ? 2 : record.barrier_type);
        add_cost_values(solved, attributes, [&](const std::string& name) { return record.added_cost(name); });
        // The input's symbol is carried over so that the result draws like the barrier it came
        // from.
        graphics.append(new Graphic(inputs.at(i)->geometry(), inputs.at(i)->symbol(), attributes, parent));
    }
    return graphics;
}

namespace {

// `records` must be the list inside `solved` that was built from `inputs`; `solved` itself
// supplies the impedance and accumulated names under which the scale factors are reported.
QList<Graphic*> solved_line_barriers(const QList<Graphic*>& inputs, const std::vector<Na::Line_barrier>& records,
    const Na::Route_settings& solved, QObject* parent)
{
    QList<Graphic*> graphics;
    if (records.empty() || std::size_t(inputs.size()) != records.size() || inputs.contains(nullptr))
        return graphics;
    for (int i = 0; i < inputs.size(); ++i) {
        const Na::Line_barrier& record = records[std::size_t(i)];
        QVariantMap attributes;
        // Stored as text here, while point barriers report this key as an integer.
        attributes.insert(QStringLiteral("BarrierType"), number_text(record.barrier_type));
        add_cost_values(solved, attributes, [&](const std::string& name) { return record.scale_factor(name); });
        graphics.append(new Graphic(inputs.at(i)->geometry(), inputs.at(i)->symbol(), attributes, parent));
    }
    return graphics;
}

} // namespace

QList<Graphic*> Local_route_task_parameters_impl::solved_polyline_barriers(
    const Na::Route_settings& solved, QObject* parent) const
{
    // Detached parameters have converted no barriers, so there is nothing to pair with the solved
    // records.
    if (!settings_)
        return {};
    return solved_line_barriers(
        input_graphics(polyline_barriers()), solved.polyline_barriers, solved, parent);
}

QList<Graphic*> Local_route_task_parameters_impl::solved_polygon_barriers(
    const Na::Route_settings& solved, QObject* parent) const
{
    if (!settings_)
        return {};
    // The collection and the record list must be of the same kind: the helper compares only their
    // counts and would not notice polyline records paired with polygon graphics.
    return solved_line_barriers(
        input_graphics(polygon_barriers()), solved.polygon_barriers, solved, parent);
}

} // namespace VexaRuntimeQt
