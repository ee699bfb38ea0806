/*
 * Forwards the settings of a service-area solve between scripts and the public parameters object.
 * Setters here follow one path: leave if there is no public object or the value is already held,
 * otherwise write and then emit, so that a handler reading the property back meets the new value.
 * Getters fall back to a fixed value when there is no object. The boolean switches that can be
 * unset are compared through threeState(), which reads the stored number instead of the getter's
 * bool.
 */
#include "routing/QmlServiceAreaTaskParameters.h"

#include "routing/QmlNAFeatures.h"

#include "core/VexaUnit.h"
#include "routing/NAFeatures.h"
#include "routing/ServiceAreaTaskParameters.h"
#include "routing/Service_area_task_parameters_impl.h"
#include "routing/network_analysis_enumerations.h"

namespace {

// The switches as the public object stores them: -1 unset, 0, 1.
const VexaRuntimeQt::Service_area_task_parameters_impl* threeState(
    const VexaRuntimeQt::ServiceAreaTaskParameters* parameters)
{
    // An unchecked downcast: it holds only while get_impl() returns this implementation type. The
    // parameters must not be null, so callers test m_parameters first and rely on || to stop
    // there. The pointer is borrowed for the comparison and not kept.
    return static_cast<const VexaRuntimeQt::Service_area_task_parameters_impl*>(parameters->get_impl());
}

} // namespace

#include <limits>

using VexaRuntimeQt::ServiceAreaTaskParameters;

QmlServiceAreaTaskParameters::QmlServiceAreaTaskParameters(QObject* parent)
    : QmlNAServiceTaskParameters(parent)
{ }

QmlServiceAreaTaskParameters::QmlServiceAreaTaskParameters(ServiceAreaTaskParameters* parameters, QObject* parent)
    : QmlNAServiceTaskParameters(parameters, parent)
{ }

QmlServiceAreaTaskParameters::~QmlServiceAreaTaskParameters() = default;

void QmlServiceAreaTaskParameters::emitAllChanged()
{
    // The qualified name calls the base version directly; an unqualified call would come back here
    // and recurse without end. The signals after it are sent without comparing values, and a
    // signal added to this class belongs in this list too. The text properties need no line, as
    // they share the signal of their enum.
    QmlNATaskParameters::emitAllChanged();
    emit facilitiesChanged();
    emit defaultBreaksChanged();
    emit excludeSourcesFromPolygonsChanged();
    emit mergeSimilarPolygonRangesChanged();
    emit outputPolygonsChanged();
    emit overlapLinesChanged();
    emit overlapPolygonsChanged();
    emit splitLinesAtBreaksChanged();
    emit splitPolygonsAtBreaksChanged();
    emit trimOuterPolygonChanged();
    emit trimPolygonDistanceChanged();
    emit trimPolygonDistanceUnitsChanged();
    emit isReturnFacilitiesChanged();
    emit timeOfDayChanged();
    emit travelDirectionChanged();
}

QList<double> QmlServiceAreaTaskParameters::defaultBreaks() const
{
    return m_parameters ? m_parameters->defaultBreaks() : QList<double>();
}

void QmlServiceAreaTaskParameters::setDefaultBreaks(const QList<double>& value)
{
    // The null test comes first, so a write without a public object is dropped and no signal is
    // sent. Lists are compared element by element in order: [5, 10] against a held [10, 5] is a
    // change.
    if (!m_parameters || value == defaultBreaks())
        return;
    m_parameters->setDefaultBreaks(value);
    emit defaultBreaksChanged();
}

QStringList QmlServiceAreaTaskParameters::excludeSourcesFromPolygons() const
{
    return m_parameters ? m_parameters->excludeSourcesFromPolygons() : QStringList();
}

void QmlServiceAreaTaskParameters::setExcludeSourcesFromPolygons(const QStringList& value)
{
    if (!m_parameters || value == excludeSourcesFromPolygons())
        return;
    m_parameters->setExcludeSourcesFromPolygons(value);
    emit excludeSourcesFromPolygonsChanged();
}

bool QmlServiceAreaTaskParameters::mergeSimilarPolygonRanges() const
{
    return m_parameters && m_parameters->mergeSimilarPolygonRanges();
}

void QmlServiceAreaTaskParameters::setMergeSimilarPolygonRanges(bool value)
{
    // Example with an unset switch, stored as -1: writing false compares -1 with 0, so it is
    // written and signalled; writing false again compares 0 with 0 and returns. The comparison
    // stays in integers because -1 read as a bool would be true, and a first write of true would
    // then look like no change.
    if (!m_parameters || threeState(m_parameters)->merge_similar_polygon_ranges == int(value))
        return;
    m_parameters->setMergeSimilarPolygonRanges(value);
    emit mergeSimilarPolygonRangesChanged();
}

// The enums are converted through their numbers here and in the setter, so the script enum and the
// public one must keep equal values.
QmlEnums::NAOutputPolygon QmlServiceAreaTaskParameters::outputPolygons() const
{
    return static_cast<QmlEnums::NAOutputPolygon>(m_parameters ? int(m_parameters->outputPolygons()) : 3);
}

void QmlServiceAreaTaskParameters::setOutputPolygons(QmlEnums::NAOutputPolygon value)
{
    if (!m_parameters || value == outputPolygons())
        return;
    m_parameters->setOutputPolygons(static_cast<VexaRuntimeQt::NAOutputPolygon>(value));
    emit outputPolygonsChanged();
}

QString QmlServiceAreaTaskParameters::outputPolygonsString() const
{
    return VexaRuntimeQt::to_rest_string(
        static_cast<VexaRuntimeQt::NAOutputPolygon>(m_parameters ? int(m_parameters->outputPolygons()) : 0));
}

bool QmlServiceAreaTaskParameters::overlapLines() const
{
    return m_parameters && m_parameters->overlapLines();
}

void QmlServiceAreaTaskParameters::setOverlapLines(bool value)
{
    // Each switch compares with its own stored field, so a setter copied for a new switch needs
    // the field, the write and the signal changed together.
    if (!m_parameters || threeState(m_parameters)->overlap_lines == int(value))
        return;
    m_parameters->setOverlapLines(value);
    emit overlapLinesChanged();
}

bool QmlServiceAreaTaskParameters::overlapPolygons() const
{
    return m_parameters && m_parameters->overlapPolygons();
}

void QmlServiceAreaTaskParameters::setOverlapPolygons(bool value)
{
    if (!m_parameters || threeState(m_parameters)->overlap_polygons == int(value))
        return;
    m_parameters->setOverlapPolygons(value);
    emit overlapPolygonsChanged();
}

bool QmlServiceAreaTaskParameters::splitLinesAtBreaks() const
{
    return m_parameters && m_parameters->splitLinesAtBreaks();
}

void QmlServiceAreaTaskParameters::setSplitLinesAtBreaks(bool value)
{
    if (!m_parameters || threeState(m_parameters)->split_lines_at_breaks == int(value))
        return;
    m_parameters->setSplitLinesAtBreaks(value);
    emit splitLinesAtBreaksChanged();
}

bool QmlServiceAreaTaskParameters::splitPolygonsAtBreaks() const
{
    return m_parameters && m_parameters->splitPolygonsAtBreaks();
}

void QmlServiceAreaTaskParameters::setSplitPolygonsAtBreaks(bool value)
{
    if (!m_parameters || threeState(m_parameters)->split_polygons_at_breaks == int(value))
        return;
    m_parameters->setSplitPolygonsAtBreaks(value);
    emit splitPolygonsAtBreaksChanged();
}

bool QmlServiceAreaTaskParameters::trimOuterPolygon() const
{
    return m_parameters && m_parameters->trimOuterPolygon();
}

void QmlServiceAreaTaskParameters::setTrimOuterPolygon(bool value)
{
    // Concerns the switch alone; the trim distance and its unit are separate settings that this
    // write leaves to their own setters.
    if (!m_parameters || threeState(m_parameters)->trim_outer_polygon == int(value))
        return;
    m_parameters->setTrimOuterPolygon(value);
    emit trimOuterPolygonChanged();
}

// Without a public object the answer is NaN, which can't be mistaken for a real distance of 0. A
// script has to test it with isNaN(), since NaN equals nothing, itself included.
double QmlServiceAreaTaskParameters::trimPolygonDistance() const
{
    return m_parameters ? m_parameters->trimPolygonDistance() : std::numeric_limits<double>::quiet_NaN();
}

void QmlServiceAreaTaskParameters::setTrimPolygonDistance(double value)
{
    // Plain equality: a NaN held or written is always a change.
    if (!m_parameters || value == trimPolygonDistance())
        return;
    m_parameters->setTrimPolygonDistance(value);
    emit trimPolygonDistanceChanged();
}

QmlEnums::VexaUnit QmlServiceAreaTaskParameters::trimPolygonDistanceUnits() const
{
    return static_cast<QmlEnums::VexaUnit>(m_parameters ? int(m_parameters->trimPolygonDistanceUnits()) : 0);
}

void QmlServiceAreaTaskParameters::setTrimPolygonDistanceUnits(QmlEnums::VexaUnit value)
{
    if (!m_parameters || value == trimPolygonDistanceUnits())
        return;
    // Writes the unit and leaves the distance to its own setter: no conversion is done here, so a
    // caller that switches units has to write the matching distance as well.
    m_parameters->setTrimPolygonDistanceUnits(static_cast<VexaRuntimeQt::VexaUnit>(value));
    emit trimPolygonDistanceUnitsChanged();
}

// Without a public object this uses unit number 0, the same fallback as
// trimPolygonDistanceUnits(), so the text and the enum value agree.
QString QmlServiceAreaTaskParameters::trimPolygonDistanceUnitsString() const
{
    return VexaRuntimeQt::units_to_string(
        static_cast<VexaRuntimeQt::VexaUnit>(m_parameters ? int(m_parameters->trimPolygonDistanceUnits()) : 0));
}

bool QmlServiceAreaTaskParameters::isReturnFacilities() const
{
    return m_parameters ? m_parameters->isReturnFacilities() : false;
}

void QmlServiceAreaTaskParameters::setReturnFacilities(bool value)
{
    // Compares with the getter's bool, not with a stored three-state number: writing false while
    // the getter gives false neither writes nor signals.
    if (!m_parameters || value == isReturnFacilities())
        return;
    m_parameters->setReturnFacilities(value);
    emit isReturnFacilitiesChanged();
}
