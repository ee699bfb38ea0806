/*
 * Gives QML scripts a settable description of a related-records query. One runtime value,
 * m_parameters, holds all the state: the getters convert from it, and the setters write to it and
 * then emit, so a handler that reads back sees the new value. Most setters return early when
 * nothing changes; the object ids, the output spatial reference and a json write notify on every
 * assignment. Code that starts a query goes through parametersFromVariant(), which turns a script
 * value, be it an object or a map, into a parameters value of its own.
 */
#include "features/QmlQueryRelatedRecordsParameters.h"

#include "core/QmlJsonUtility.h"
#include "core/QmlUtility.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"

using VexaRuntimeQt::QueryRelatedRecordsParameters;
using VexaRuntimeQt::SpatialReference;

QmlQueryRelatedRecordsParameters::QmlQueryRelatedRecordsParameters(QObject* parent)
    : QmlObject(parent)
{ }

QmlQueryRelatedRecordsParameters::~QmlQueryRelatedRecordsParameters() = default;

QmlQueryRelatedRecordsParameters* QmlQueryRelatedRecordsParameters::fromVariant(const QVariant& value)
{
    // A variant without a QObject yields null here, and qobject_cast passes null through and also
    // gives null for an object of another class, so callers need only one check.
    return qobject_cast<QmlQueryRelatedRecordsParameters*>(value.value<QObject*>());
}

QueryRelatedRecordsParameters QmlQueryRelatedRecordsParameters::parametersFromVariant(const QVariant& value)
{
    // The object case comes first because it needs no trip through JSON. The return by value
    // copies, so later changes to the QML object do not reach a query already started.
    if (QmlQueryRelatedRecordsParameters* object = fromVariant(value))
        return object->parameters();
    const QVariant plain = QmlUtility::plainValue(value);
    QueryRelatedRecordsParameters parameters;
    // Only a map is parsed. A text, a number or an undefined value skips this step and leaves the
    // parameters as constructed.
    if (plain.userType() == QMetaType::QVariantMap)
        parameters.fromJson(QmlJsonUtility::toJsonString(plain.toMap()));
    return parameters;
}

QString QmlQueryRelatedRecordsParameters::runtimeJsonText() const
{
    return m_parameters.toJson();
}

// The whole value comes from the map, so every signal goes, changed or not.
void QmlQueryRelatedRecordsParameters::setJson(const QVariantMap& json)
{
    // The whole value is read before the first signal goes out, so a handler of any one signal
    // already sees the new state of all the properties.
    m_parameters.fromJson(QmlJsonUtility::toJsonString(json));
    emit definitionExpressionChanged();
    emit returnGeometryChanged();
    emit returnZChanged();
    emit returnMChanged();
    emit maxAllowableOffsetChanged();
    emit objectIdsChanged();
    emit outFieldsChanged();
    emit geometryPrecisionChanged();
    emit outSpatialReferenceChanged();
    emit relationshipIdChanged();
    emit geodatabaseVersionChanged();
}

QString QmlQueryRelatedRecordsParameters::definitionExpression() const
{
    return m_parameters.definitionExpression();
}

void QmlQueryRelatedRecordsParameters::setDefinitionExpression(const QString& expression)
{
    // Leaving early on an equal value keeps a binding that writes the same text again from waking
    // its listeners; the other comparing setters follow the same pattern.
    if (expression == definitionExpression())
        return;
    m_parameters.setDefinitionExpression(expression);
    emit definitionExpressionChanged();
}

double QmlQueryRelatedRecordsParameters::maxAllowableOffset() const
{
    return m_parameters.maxAllowableOffset();
}

void QmlQueryRelatedRecordsParameters::setMaxAllowableOffset(double offset)
{
    // Equal offsets return here. NaN differs from everything, itself included, so assigning NaN
    // always stores and emits: with NaN held, NaN != NaN is true and the negation false.
    if (!(offset != maxAllowableOffset()))
        return;
    m_parameters.setMaxAllowableOffset(offset);
    emit maxAllowableOffsetChanged();
}

QStringList QmlQueryRelatedRecordsParameters::objectIds() const
{
    QStringList texts;
    for (qint64 id : m_parameters.objectIds())
        texts << QString::number(id);
    return texts;
}

// No comparison: every assignment emits.
void QmlQueryRelatedRecordsParameters::setObjectIds(const QStringList& ids)
{
    QList<qint64> numbers;
    numbers.reserve(ids.size());
    // Base 10 is fixed, so "010" gives 10 and not an octal 8. Text that does not parse as a whole,
    // such as "12a", gives 0, and that 0 stays in the list, so the count and order of the ids
    // match the input.
    for (const QString& id : ids)
        numbers << id.toLongLong(nullptr, 10);
    m_parameters.setObjectIds(numbers);
    emit objectIdsChanged();
}

QStringList QmlQueryRelatedRecordsParameters::outFields() const
{
    return m_parameters.outFields();
}

void QmlQueryRelatedRecordsParameters::setOutFields(const QStringList& fields)
{
    if (fields == outFields())
        return;
    m_parameters.setOutFields(fields);
    emit outFieldsChanged();
}

QmlSpatialReference* QmlQueryRelatedRecordsParameters::outSpatialReference() const
{
    // Two reads give two different wrappers, so scripts should compare their contents and not the
    // objects. The wrapper has no parent and is left to the script engine to free.
    return qmlScriptOwned(new QmlSpatialReference(m_parameters.outSpatialReference(), nullptr));
}

void QmlQueryRelatedRecordsParameters::setOutSpatialReference(QmlSpatialReference* spatialReference)
{
    if (!spatialReference)
        warnNullValue("outSpatialReference");
    // Null is reported but still takes effect: it replaces the held reference with a
    // default-constructed one, and the signal follows as for any other value.
    m_parameters.setOutSpatialReference(spatialReference ? spatialReference->spatialReference() : SpatialReference());
    emit outSpatialReferenceChanged();
}

int QmlQueryRelatedRecordsParameters::relationshipId() const
{
    return m_parameters.relationshipId();
}

void QmlQueryRelatedRecordsParameters::setRelationshipId(int id)
{
    if (id == relationshipId())
        return;
    m_parameters.setRelationshipId(id);
    emit relationshipIdChanged();
}

bool QmlQueryRelatedRecordsParameters::returnGeometry() const
{
    return m_parameters.returnGeometry();
}

void QmlQueryRelatedRecordsParameters::setReturnGeometry(bool returnGeometry)
{
    if (returnGeometry == this->returnGeometry())
        return;
    m_parameters.setReturnGeometry(returnGeometry);
    emit returnGeometryChanged();
}

bool QmlQueryRelatedRecordsParameters::returnZ() const
{
    return m_parameters.returnZ();
}

void QmlQueryRelatedRecordsParameters::setReturnZ(bool returnZ)
{
    if (returnZ == this->returnZ())
        return;
    m_parameters.setReturnZ(returnZ);
    emit returnZChanged();
}

bool QmlQueryRelatedRecordsParameters::returnM() const
{
    return m_parameters.returnM();
}

void QmlQueryRelatedRecordsParameters::setReturnM(bool returnM)
{
    if (returnM == this->returnM())
        return;
    m_parameters.setReturnM(returnM);
    emit returnMChanged();
}

int QmlQueryRelatedRecordsParameters::geometryPrecision() const
{
    return m_parameters.geometryPrecision();
}

void QmlQueryRelatedRecordsParameters::setGeometryPrecision(int precision)
{
    if (precision == geometryPrecision())
        return;
    m_parameters.setGeometryPrecision(precision);
    emit geometryPrecisionChanged();
}

QString QmlQueryRelatedRecordsParameters::geodatabaseVersion() const
{
    return m_parameters.geodatabaseVersion();
}

void QmlQueryRelatedRecordsParameters::setGeodatabaseVersion(const QString& version)
{
    if (version == geodatabaseVersion())
        return;
    m_parameters.setGeodatabaseVersion(version);
    emit geodatabaseVersionChanged();
}
