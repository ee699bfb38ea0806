/*
 * Holds the settings shared by network-analysis requests and moves them to and from the service's
 * form. base_rest_parameters turns them into request keys, leaving out what is unset so that the
 * service applies its own choice; read_common_defaults goes the other way and fills them from a
 * service description. Both work mainly through the virtual getters and setters, so a subclass
 * that stores a setting elsewhere is still read and written correctly. Unset has its own mark per
 * type: null, empty, NaN, -1 or a default enumerator.
 */
#include "routing/NA_task_parameters_impl.h"

#include "core/variant_to_json.h"
#include "routing/AttributeParameterValue.h"
#include "routing/NAFeatures.h"
#include "routing/na_rest_values.h"

#include <QVariantList>

#include <cmath>

namespace VexaRuntimeQt {

NA_task_parameters_impl::NA_task_parameters_impl(QObject* parent)
    : Object_impl(parent)
{ }

NA_task_parameters_impl::~NA_task_parameters_impl() = default;

NAFeatures* NA_task_parameters_impl::point_barriers() const
{
    return point_barriers_;
}

// Stores the pointer only: no parent is set and the previous barriers are not deleted. Null
// removes the barriers from the request. The polyline and polygon setters work the same way.
void NA_task_parameters_impl::set_point_barriers(NAFeatures* barriers)
{
    point_barriers_ = barriers;
}

NAFeatures* NA_task_parameters_impl::polyline_barriers() const
{
    return polyline_barriers_;
}

void NA_task_parameters_impl::set_polyline_barriers(NAFeatures* barriers)
{
    polyline_barriers_ = barriers;
}

NAFeatures* NA_task_parameters_impl::polygon_barriers() const
{
    return polygon_barriers_;
}

void NA_task_parameters_impl::set_polygon_barriers(NAFeatures* barriers)
{
    polygon_barriers_ = barriers;
}

QList<AttributeParameterValue*> NA_task_parameters_impl::attribute_parameter_values() const
{
    return attribute_parameter_values_;
}

// Replaces the list without deleting the old values, so pointers handed out earlier are not
// invalidated by this call. Null entries may be present; they are skipped when the request is
// written.
void NA_task_parameters_impl::set_attribute_parameter_values(const QList<AttributeParameterValue*>& values)
{
    attribute_parameter_values_ = values;
}

bool NA_task_parameters_impl::return_point_barriers() const
{
    return return_point_barriers_;
}

// False and never set are the same state: the request carries the key only for true. This holds
// for the other return flags too.
void NA_task_parameters_impl::set_return_point_barriers(bool value)
{
    return_point_barriers_ = value;
}

bool NA_task_parameters_impl::return_polyline_barriers() const
{
    return return_polyline_barriers_;
}

void NA_task_parameters_impl::set_return_polyline_barriers(bool value)
{
    return_polyline_barriers_ = value;
}

bool NA_task_parameters_impl::return_polygon_barriers() const
{
    return return_polygon_barriers_;
}

void NA_task_parameters_impl::set_return_polygon_barriers(bool value)
{
    return_polygon_barriers_ = value;
}

SpatialReference NA_task_parameters_impl::out_spatial_reference() const
{
    return out_spatial_reference_;
}

// An empty reference means unset and keeps "outSR" out of the request.
void NA_task_parameters_impl::set_out_spatial_reference(const SpatialReference& sr)
{
    out_spatial_reference_ = sr;
}

NAOutputLine NA_task_parameters_impl::output_lines() const
{
    return output_lines_;
}

void NA_task_parameters_impl::set_output_lines(NAOutputLine lines)
{
    output_lines_ = lines;
}

QStringList NA_task_parameters_impl::accumulate_attribute_names() const
{
    return accumulate_attribute_names_;
}

// The names are later joined with commas into one text, so a name holding a comma would read as
// two.
void NA_task_parameters_impl::set_accumulate_attribute_names(const QStringList& names)
{
    accumulate_attribute_names_ = names;
}

QString NA_task_parameters_impl::impedance_attribute_name() const
{
    return impedance_attribute_name_;
}

void NA_task_parameters_impl::set_impedance_attribute_name(const QString& name)
{
    impedance_attribute_name_ = name;
}

QStringList NA_task_parameters_impl::restriction_attribute_names() const
{
    return restriction_attribute_names_;
}

void NA_task_parameters_impl::set_restriction_attribute_names(const QStringList& names)
{
    restriction_attribute_names_ = names;
}

UTurnRestriction NA_task_parameters_impl::restrict_u_turns() const
{
    return restrict_u_turns_;
}

void NA_task_parameters_impl::set_restrict_u_turns(UTurnRestriction restriction)
{
    restrict_u_turns_ = restriction;
}

// Unset (-1) and false (0) both give false here; use_hierarchy_state() tells them apart.
bool NA_task_parameters_impl::use_hierarchy() const
{
    return use_hierarchy_ == 1;
}

void NA_task_parameters_impl::set_use_hierarchy(bool value)
{
    use_hierarchy_ = value ? 1 : 0;
}

double NA_task_parameters_impl::output_geometry_precision() const
{
    return output_geometry_precision_;
}

// NaN is the unset mark, so 0 is a real value and is sent. Precision and its units are tested
// separately, and either can be sent without the other.
void NA_task_parameters_impl::set_output_geometry_precision(double precision)
{
    output_geometry_precision_ = precision;
}

VexaUnit NA_task_parameters_impl::output_geometry_precision_units() const
{
    return output_geometry_precision_units_;
}

void NA_task_parameters_impl::set_output_geometry_precision_units(VexaUnit units)
{
    output_geometry_precision_units_ = units;
}

bool NA_task_parameters_impl::return_z() const
{
    return return_z_;
}

void NA_task_parameters_impl::set_return_z(bool value)
{
    return_z_ = value;
}

QVariantMap NA_task_parameters_impl::base_rest_parameters() const
{
    // Read through the virtual getters: the local parameters keep the values
    // elsewhere.
    QVariantMap parameters;
    if (const NAFeatures* barriers = point_barriers())
        parameters.insert(QStringLiteral("barriers"), rest_features_value(*barriers));
    if (const NAFeatures* barriers = polyline_barriers())
        parameters.insert(QStringLiteral("polylineBarriers"), rest_features_value(*barriers));
    if (const NAFeatures* barriers = polygon_barriers())
        parameters.insert(QStringLiteral("polygonBarriers"), rest_features_value(*barriers));
    const QList<AttributeParameterValue*> values = attribute_parameter_values();
    // The test is on the list before nulls are dropped, so a list holding only null entries still
    // writes an empty array.
    if (!values.isEmpty()) {
        QVariantList array;
        for (const AttributeParameterValue* value : values) {
            if (!value)
                continue;
            array.append(QVariantMap { { QStringLiteral("attributeName"), value->attributeName() },
                { QStringLiteral("parameterName"), value->parameterName() },
                { QStringLiteral("value"), value->value() } });
        }
        parameters.insert(QStringLiteral("attributeParameterValues"), array);
    }
    // Only true is written, so these keys never carry false in a request.
    if (return_point_barriers())
        parameters.insert(QStringLiteral("returnBarriers"), true);
    if (return_polyline_barriers())
        parameters.insert(QStringLiteral("returnPolylineBarriers"), true);
    if (return_polygon_barriers())
        parameters.insert(QStringLiteral("returnPolygonBarriers"), true);
    const SpatialReference out_sr = out_spatial_reference();
    // The reference goes out as its bare wkid number, not as a JSON object.
    if (!out_sr.isEmpty())
        parameters.insert(QStringLiteral("outSR"), out_sr.wkid());
    const QStringList accumulate = accumulate_attribute_names();
    // For example, the names Time and Length go out as the single text "Time,Length", not as a
    // JSON array.
    if (!accumulate.isEmpty())
        parameters.insert(QStringLiteral("accumulateAttributeNames"), accumulate.join(QLatin1Char(',')));
    const QString impedance = impedance_attribute_name();
    if (!impedance.isEmpty())
        parameters.insert(QStringLiteral("impedanceAttributeName"), impedance);
    const QStringList restrictions = restriction_attribute_names();
    if (!restrictions.isEmpty())
        parameters.insert(QStringLiteral("restrictionAttributeNames"), restrictions.join(QLatin1Char(',')));
    const UTurnRestriction u_turns = restrict_u_turns();
    if (u_turns != UTurnRestrictionServerDefault)
        parameters.insert(QStringLiteral("restrictUTurns"), to_rest_string(u_turns));
    // The field is read directly because the getter returns a bool and cannot report unset. An
    // explicit false has to be sent, since leaving the key out means the service decides: -1
    // writes nothing, 0 writes false, 1 writes true.
    if (use_hierarchy_ != -1)
        parameters.insert(QStringLiteral("useHierarchy"), use_hierarchy_ == 1);
    const double precision = output_geometry_precision();
    // NaN is unequal to everything, itself included, so a plain comparison could not detect the
    // unset state.
    if (!std::isnan(precision))
        parameters.insert(QStringLiteral("outputGeometryPrecision"), precision);
    const VexaUnit precision_units = output_geometry_precision_units();
    if (precision_units != VexaUnitUnknown)
        parameters.insert(QStringLiteral("outputGeometryPrecisionUnits"), units_to_string(precision_units));
    if (return_z())
        parameters.insert(QStringLiteral("returnZ"), true);
    return parameters;
}

// Values go in through the virtual setters, so a subclass's own storage receives them. Keys are
// handled independently: one that is missing does not stop those after it.
void NA_task_parameters_impl::read_common_defaults(const QVariantMap& description)
{
    const QString impedance = description.value(QStringLiteral("impedance")).toString();
    if (!impedance.isEmpty())
        set_impedance_attribute_name(impedance);
    const QStringList restrictions = description_texts(description.value(QStringLiteral("restrictions")));
    if (!restrictions.isEmpty())
        set_restriction_attribute_names(restrictions);
    // The empty check comes before the conversion, so a missing key never reaches the parser and
    // cannot replace the current restriction.
    const QString u_turns = description.value(QStringLiteral("restrictUTurns")).toString();
    if (!u_turns.isEmpty())
        set_restrict_u_turns(u_turn_restriction_from_rest_string(u_turns));
    const QStringList accumulate = description_texts(description.value(QStringLiteral("accumulateAttributeNames")));
    if (!accumulate.isEmpty())
        set_accumulate_attribute_names(accumulate);
    // Here presence decides, not content: a key with an empty array clears the current values,
    // unlike the name lists above, where an empty list leaves the old one in place.
    const auto values = description.find(QStringLiteral("attributeParameterValues"));
    if (values != description.end())
        read_attribute_parameter_values(*values, false);
    const QVariantMap sr_object = description.value(QStringLiteral("outputSpatialReference")).toMap();
    if (!sr_object.isEmpty()) {
        // Read into a local first, so an object that yields no usable reference leaves the current
        // one untouched.
        SpatialReference sr;
        sr.fromJson(variant_map_to_json(sr_object));
        if (!sr.isEmpty())
            set_out_spatial_reference(sr);
    }
    // A service that states no hierarchy keeps its own choice.
    const auto hierarchy = description.find(QStringLiteral("useHierarchy"));
    // Tested by presence because false is a meaningful answer: a stated false moves the state from
    // -1 to 0, and later requests then send it.
    if (hierarchy != description.end())
        set_use_hierarchy(description_flag(*hierarchy));
    const QString lines = description.value(QStringLiteral("outputLineType")).toString();
    if (!lines.isEmpty())
        set_output_lines(output_line_from_rest_string(lines));
}

void NA_task_parameters_impl::read_attribute_parameter_values(const QVariant& array, bool objects_only)
{
    QList<AttributeParameterValue*> values;
    const QVariantList elements = array.toList();
    for (const QVariant& element : elements) {
        const bool is_object = element.userType() == QMetaType::QVariantMap;
        // Without objects_only a bare text or number also becomes a value. With it, an empty
        // object is dropped as well, so [{}, 5, {"value":"3"}] gives one value.
        if (objects_only && (!is_object || element.toMap().isEmpty()))
            continue;
        auto* value = new AttributeParameterValue(this);
        // fromJson takes text, so the parsed element is written back to JSON first. Its result is
        // not checked and the value is appended either way.
        value->fromJson(is_object ? variant_map_to_json(element.toMap()) : variant_to_json(element));
        values.append(value);
    }
    // Called even when nothing was read, so an input that is not an array leaves an empty list.
    set_attribute_parameter_values(values);
}

} // namespace VexaRuntimeQt
