/*
 * Passes each setting on to the implementation object given at construction and keeps no value of
 * its own. The calls go through virtual functions, so the implementation decides what a write
 * does: the local route parameters, for example, override many of the setters to write into the
 * solver's settings. A getter therefore returns the implementation's answer, not a value
 * remembered here.
 */
#include "routing/NATaskParameters.h"

#include "routing/NA_task_parameters_impl.h"

namespace VexaRuntimeQt {

// The implementation must be non-null, made with new and owned by nobody else, since this object
// takes over deleting it.
NATaskParameters::NATaskParameters(NA_task_parameters_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    m_impl->setParent(this);
}

// Nothing to delete here: the implementation is a Qt child, which ~QObject deletes after the
// destructors of the derived classes have run.
NATaskParameters::~NATaskParameters() = default;

NAFeatures* NATaskParameters::pointBarriers() const
{
    return m_impl->point_barriers();
}

void NATaskParameters::setPointBarriers(NAFeatures* barriers)
{
    // Local route parameters turn the barriers into solver records during this call, so fill the
    // collection before setting it.
    m_impl->set_point_barriers(barriers);
}

NAFeatures* NATaskParameters::polylineBarriers() const
{
    return m_impl->polyline_barriers();
}

void NATaskParameters::setPolylineBarriers(NAFeatures* barriers)
{
    m_impl->set_polyline_barriers(barriers);
}

NAFeatures* NATaskParameters::polygonBarriers() const
{
    return m_impl->polygon_barriers();
}

void NATaskParameters::setPolygonBarriers(NAFeatures* barriers)
{
    m_impl->set_polygon_barriers(barriers);
}

QList<AttributeParameterValue*> NATaskParameters::attributeParameterValues() const
{
    // The list is returned by value but its pointers are the stored ones: editing an element
    // changes the parameters, appending to the list does not.
    return m_impl->attribute_parameter_values();
}

void NATaskParameters::setAttributeParameterValues(const QList<AttributeParameterValue*>& values)
{
    m_impl->set_attribute_parameter_values(values);
}

bool NATaskParameters::returnPointBarriers() const
{
    return m_impl->return_point_barriers();
}

void NATaskParameters::setReturnPointBarriers(bool value)
{
    // The local route parameters do not override the three return flags, unlike the barrier
    // setters.
    m_impl->set_return_point_barriers(value);
}

bool NATaskParameters::returnPolylineBarriers() const
{
    return m_impl->return_polyline_barriers();
}

void NATaskParameters::setReturnPolylineBarriers(bool value)
{
    m_impl->set_return_polyline_barriers(value);
}

bool NATaskParameters::returnPolygonBarriers() const
{
    return m_impl->return_polygon_barriers();
}

void NATaskParameters::setReturnPolygonBarriers(bool value)
{
    m_impl->set_return_polygon_barriers(value);
}

SpatialReference NATaskParameters::outSpatialReference() const
{
    return m_impl->out_spatial_reference();
}

void NATaskParameters::setOutSpatialReference(const SpatialReference& sr)
{
    m_impl->set_out_spatial_reference(sr);
}

NAOutputLine NATaskParameters::outputLines() const
{
    return m_impl->output_lines();
}

void NATaskParameters::setOutputLines(NAOutputLine lines)
{
    m_impl->set_output_lines(lines);
}

QStringList NATaskParameters::accumulateAttributeNames() const
{
    return m_impl->accumulate_attribute_names();
}

void NATaskParameters::setAccumulateAttributeNames(const QStringList& names)
{
    m_impl->set_accumulate_attribute_names(names);
}

QString NATaskParameters::impedanceAttributeName() const
{
    return m_impl->impedance_attribute_name();
}

void NATaskParameters::setImpedanceAttributeName(const QString& name)
{
    m_impl->set_impedance_attribute_name(name);
}

QStringList NATaskParameters::restrictionAttributeNames() const
{
    return m_impl->restriction_attribute_names();
}

void NATaskParameters::setRestrictionAttributeNames(const QStringList& names)
{
    m_impl->set_restriction_attribute_names(names);
}

UTurnRestriction NATaskParameters::restrictUTurns() const
{
    return m_impl->restrict_u_turns();
}

void NATaskParameters::setRestrictUTurns(UTurnRestriction restriction)
{
    m_impl->set_restrict_u_turns(restriction);
}

bool NATaskParameters::useHierarchy() const
{
    // The implementation also has a state of -1, which solve_copy() tests for and this bool cannot
    // show.
    return m_impl->use_hierarchy();
}

void NATaskParameters::setUseHierarchy(bool value)
{
    m_impl->set_use_hierarchy(value);
}

double NATaskParameters::outputGeometryPrecision() const
{
    return m_impl->output_geometry_precision();
}

void NATaskParameters::setOutputGeometryPrecision(double precision)
{
    // The number travels without its units, which have their own setter; nothing here converts one
    // when the other changes.
    m_impl->set_output_geometry_precision(precision);
}

VexaUnit NATaskParameters::outputGeometryPrecisionUnits() const
{
    return m_impl->output_geometry_precision_units();
}

void NATaskParameters::setOutputGeometryPrecisionUnits(VexaUnit units)
{
    m_impl->set_output_geometry_precision_units(units);
}

bool NATaskParameters::returnZ() const
{
    return m_impl->return_z();
}

void NATaskParameters::setReturnZ(bool value)
{
    m_impl->set_return_z(value);
}

} // namespace VexaRuntimeQt
