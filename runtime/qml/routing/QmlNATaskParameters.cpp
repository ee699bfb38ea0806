/*
 * Sends property reads and writes to one of two places, chosen by direct(): the public object, or
 * a table keyed by property name. A setter calls defer(), which reports the write to
 * valueWritten() and then either stores the value or leaves the caller to pass it on; the change
 * signal comes last. applyValue() feeds a named value back through the same paths, so the names in
 * setters, getters and that chain must match exactly. Feature inputs also carry a watch on their
 * destruction, and attribute parameter values live in a list of their own, outside the table.
 */
#include "routing/QmlNATaskParameters.h"

#include "core/variant_integers.h"
#include "geometry/QmlSpatialReference.h"
#include "routing/QmlAttributeParameterValue.h"
#include "routing/QmlNAFeatures.h"

#include "core/VexaUnit.h"
#include "geometry/SpatialReference.h"
#include "routing/AttributeParameterValue.h"
#include "routing/NAFeatures.h"
#include "routing/NATaskParameters.h"
#include "routing/network_analysis_enumerations.h"

#include <QQmlEngine>

#include <limits>

// The deferred table holds a spatial reference as a variant of its own type.
Q_DECLARE_METATYPE(VexaRuntimeQt::SpatialReference)

using VexaRuntimeQt::AttributeParameterValue;
using VexaRuntimeQt::NAFeatures;
using VexaRuntimeQt::NATaskParameters;
using VexaRuntimeQt::SpatialReference;

QmlNATaskParameters::QmlNATaskParameters(QObject* parent)
    : QmlObject(parent)
{
    // Registering the same type again returns the same id, so every instance may do this.
    qRegisterMetaType<VexaRuntimeQt::SpatialReference>("VexaRuntimeQt::SpatialReference");
}

QmlNATaskParameters::~QmlNATaskParameters()
{
    // QObject drops connections only in its own destructor, after the members of this class are
    // gone. Cutting the feature watches here keeps their lambdas from touching a destroyed table.
    for (const QMetaObject::Connection& watch : qAsConst(m_featureWatches))
        disconnect(watch);
}

// The string forms of the enum properties have no signals of their own: they share the NOTIFY
// signal of the enum, so they are covered here too.
void QmlNATaskParameters::emitAllChanged()
{
    emit returnZChanged();
    emit useHierarchyChanged();
    emit outputGeometryPrecisionChanged();
    emit outputGeometryPrecisionUnitsChanged();
    emit restrictUTurnsChanged();
    emit restrictionAttributeNamesChanged();
    emit impedanceAttributeNameChanged();
    emit accumulateAttributeNamesChanged();
    emit outputLinesChanged();
    emit outSpatialReferenceChanged();
    emit returnPointBarriersChanged();
    emit returnPolylineBarriersChanged();
    emit returnPolygonBarriersChanged();
    emit attributeParameterValuesChanged();
    emit pointBarriersChanged();
    emit polylineBarriersChanged();
    emit polygonBarriersChanged();
}

// Does nothing in this class; a subclass that defers values overrides it to replay them.
void QmlNATaskParameters::applyPendingValues() { }

// With false here, direct() depends only on whether naTaskParameters() returns an object.
bool QmlNATaskParameters::isPending() const
{
    return false;
}

// Values arrive in the form the setters store: enums as int, features as a QObject pointer, the
// spatial reference as its own type. The writes pass through defer() again, so a replay reaches
// the public object only once direct() is true; before that the values land back in the table.
// Attribute parameter values have no branch, because handOverAttributeParameterValues() passes
// them on.
void QmlNATaskParameters::applyValue(const QString& name, const QVariant& value)
{
    if (name == QLatin1String("returnZ"))
        return setReturnZ(value.toBool());
    if (name == QLatin1String("useHierarchy"))
        return setUseHierarchy(value.toBool());
    if (name == QLatin1String("outputGeometryPrecision"))
        return setOutputGeometryPrecision(value.toDouble());
    if (name == QLatin1String("outputGeometryPrecisionUnits"))
        return setOutputGeometryPrecisionUnits(static_cast<QmlEnums::VexaUnit>(VexaRuntimeQt::variant_to_int32(value)));
    if (name == QLatin1String("restrictUTurns"))
        return setRestrictUTurns(static_cast<QmlEnums::UTurnRestriction>(VexaRuntimeQt::variant_to_int32(value)));
    if (name == QLatin1String("restrictionAttributeNames"))
        return setRestrictionAttributeNames(value.toStringList());
    if (name == QLatin1String("impedanceAttributeName"))
        return setImpedanceAttributeName(value.toString());
    if (name == QLatin1String("accumulateAttributeNames"))
        return setAccumulateAttributeNames(value.toStringList());
    if (name == QLatin1String("outputLines"))
        return setOutputLines(static_cast<QmlEnums::NAOutputLine>(VexaRuntimeQt::variant_to_int32(value)));
    if (name == QLatin1String("returnPointBarriers"))
        return setReturnPointBarriers(value.toBool());
    if (name == QLatin1String("returnPolylineBarriers"))
        return setReturnPolylineBarriers(value.toBool());
    if (name == QLatin1String("returnPolygonBarriers"))
        return setReturnPolygonBarriers(value.toBool());
    if (name == QLatin1String("outSpatialReference"))
        return writeOutSpatialReference(value);
    // The barrier setters take a QML wrapper, but the table holds the public pointer, so these
    // branches call writeBarriers() directly. A null pointer clears the barriers without the
    // warning that featuresOf() gives.
    if (name == QLatin1String("pointBarriers"))
        return writeBarriers("pointBarriers", pendingFeaturesOf(value), &NATaskParameters::setPointBarriers,
            &QmlNATaskParameters::pointBarriersChanged);
    if (name == QLatin1String("polylineBarriers"))
        return writeBarriers("polylineBarriers", pendingFeaturesOf(value), &NATaskParameters::setPolylineBarriers,
            &QmlNATaskParameters::polylineBarriersChanged);
    if (name == QLatin1String("polygonBarriers"))
        return writeBarriers("polygonBarriers", pendingFeaturesOf(value), &NATaskParameters::setPolygonBarriers,
            &QmlNATaskParameters::polygonBarriersChanged);
}

bool QmlNATaskParameters::defer(const char* name, const QVariant& value)
{
    const QString key = QLatin1String(name);
    // Comes before the test so that the hook hears direct writes as well as deferred ones.
    valueWritten(key, value);
    if (direct())
        return false;
    // For example, setReturnZ(true) while pending stores true under "returnZ" and gets true back,
    // so it skips the public setter, and returnZ() then reads the stored value.
    m_pending.insert(key, value);
    return true;
}

QVariant QmlNATaskParameters::pendingValue(const QString& name) const
{
    return m_pending.value(name);
}

NAFeatures* QmlNATaskParameters::pendingFeaturesOf(const QVariant& value)
{
    // Works because writeFeatures() stores the pointer as a plain QObject*. An invalid variant or
    // an object of another class gives null.
    return qobject_cast<NAFeatures*>(value.value<QObject*>());
}

NAFeatures* QmlNATaskParameters::pendingFeatures(const char* name) const
{
    return pendingFeaturesOf(pendingValue(QLatin1String(name)));
}

// A subclass that records writes here must also drop them in forgetValue(), or it could replay a
// pointer to a destroyed input.
void QmlNATaskParameters::valueWritten(const QString& name, const QVariant& value)
{
    Q_UNUSED(name)
    Q_UNUSED(value)
}

void QmlNATaskParameters::forgetValue(const QString& name)
{
    m_pending.remove(name);
}

void QmlNATaskParameters::watchFeatures(const char* name, NAFeatures* features, std::function<void()> cleared)
{
    const QString key = QLatin1String(name);
    // Keeps one watch per property. If input A is replaced by input B and A is destroyed later,
    // its watch is already gone and B stays in place. With no earlier watch, take() returns an
    // empty connection and the disconnect has no effect.
    disconnect(m_featureWatches.take(key));
    if (!features)
        return;
    // Direct: the reference goes before anything can read it, while the
    // input's QObject part still runs its destructor.
    m_featureWatches.insert(key,
        connect(
            features, &QObject::destroyed, this,
            [this, key, cleared] {
                // The entry goes before cleared() runs: a signal handler may write a new input
                // under the same name, and removing the entry afterwards would drop the new watch.
                disconnect(m_featureWatches.take(key));
                // Forgotten before the signal, so that a handler reading the property while values
                // are pending already sees null.
                forgetValue(key);
                cleared();
            },
            Qt::DirectConnection));
}

NAFeatures* QmlNATaskParameters::featuresOf(QmlNAFeatures* value, const char* name) const
{
    if (!value) {
        warnNullValue(name);
        return nullptr;
    }
    return value->naFeatures();
}

// The order is write, watch, signal: by the time handlers run, the new input is stored and already
// watched. Both callbacks are kept by the watch, so they must stay valid for as long as this
// object lives, not just for this call.
void QmlNATaskParameters::writeFeatures(
    const char* name, NAFeatures* features, std::function<void(NAFeatures*)> set, std::function<void()> changed)
{
    if (!defer(name, QVariant::fromValue(static_cast<QObject*>(features))))
        set(features);
    watchFeatures(name, features, [this, set, changed] {
        // Asked when the input goes, not when it was written, since the state may have changed in
        // between. While pending there is nothing to clear in the public object, and the table
        // entry has already been removed.
        if (direct())
            set(nullptr);
        changed();
    });
    changed();
}

void QmlNATaskParameters::writeBarriers(const char* name, NAFeatures* features, BarrierSetter set, Signal changed)
{
    // The lambda fetches naTaskParameters() each time it runs, so a later clearing reaches the
    // object held at that moment rather than the one held at the time of the write.
    writeFeatures(
        name, features, [this, set](NAFeatures* value) { (naTaskParameters()->*set)(value); },
        [this, changed] { emit(this->*changed)(); });
}

QmlNAFeatures* QmlNATaskParameters::barriers(const char* name, NAFeatures* (NATaskParameters::*get)() const) const
{
    if (!direct())
        return QmlNAFeatures::wrap(pendingFeatures(name));
    return QmlNAFeatures::wrap((naTaskParameters()->*get)());
}

bool QmlNATaskParameters::returnZ() const
{
    // The getters share this pattern: without a direct object the stored value is read, and the
    // second argument is the result when nothing is stored.
    if (!direct())
        return pendingOr<bool>("returnZ", false);
    return naTaskParameters()->returnZ();
}

void QmlNATaskParameters::setReturnZ(bool value)
{
    if (!defer("returnZ", value))
        naTaskParameters()->setReturnZ(value);
    emit returnZChanged();
}

bool QmlNATaskParameters::useHierarchy() const
{
    if (!direct())
        return pendingOr<bool>("useHierarchy", true);
    return naTaskParameters()->useHierarchy();
}

void QmlNATaskParameters::setUseHierarchy(bool value)
{
    if (!defer("useHierarchy", value))
        naTaskParameters()->setUseHierarchy(value);
    emit useHierarchyChanged();
}

double QmlNATaskParameters::outputGeometryPrecision() const
{
    // With nothing stored this reads NaN, which is unequal even to itself, so callers have to test
    // it with an isNaN check rather than with ==.
    if (!direct())
        return pendingOr<double>("outputGeometryPrecision", std::numeric_limits<double>::quiet_NaN());
    return naTaskParameters()->outputGeometryPrecision();
}

void QmlNATaskParameters::setOutputGeometryPrecision(double value)
{
    if (!defer("outputGeometryPrecision", value))
        naTaskParameters()->setOutputGeometryPrecision(value);
    emit outputGeometryPrecisionChanged();
}

QmlEnums::VexaUnit QmlNATaskParameters::outputGeometryPrecisionUnits() const
{
    if (!direct())
        return static_cast<QmlEnums::VexaUnit>(pendingOr<int>("outputGeometryPrecisionUnits", 0));
    return static_cast<QmlEnums::VexaUnit>(naTaskParameters()->outputGeometryPrecisionUnits());
}

void QmlNATaskParameters::setOutputGeometryPrecisionUnits(QmlEnums::VexaUnit value)
{
    // Enums are stored as int so that pendingOr<int>() in the getter finds exactly its own type
    // and applyValue() can cast the number back.
    if (!defer("outputGeometryPrecisionUnits", int(value)))
        naTaskParameters()->setOutputGeometryPrecisionUnits(static_cast<VexaRuntimeQt::VexaUnit>(value));
    emit outputGeometryPrecisionUnitsChanged();
}

QmlEnums::UTurnRestriction QmlNATaskParameters::restrictUTurns() const
{
    if (!direct())
        return static_cast<QmlEnums::UTurnRestriction>(pendingOr<int>("restrictUTurns", 4));
    return static_cast<QmlEnums::UTurnRestriction>(naTaskParameters()->restrictUTurns());
}

void QmlNATaskParameters::setRestrictUTurns(QmlEnums::UTurnRestriction value)
{
    if (!defer("restrictUTurns", int(value)))
        naTaskParameters()->setRestrictUTurns(static_cast<VexaRuntimeQt::UTurnRestriction>(value));
    emit restrictUTurnsChanged();
}

QStringList QmlNATaskParameters::restrictionAttributeNames() const
{
    if (!direct())
        return pendingOr<QStringList>("restrictionAttributeNames", QStringList());
    return naTaskParameters()->restrictionAttributeNames();
}

void QmlNATaskParameters::setRestrictionAttributeNames(const QStringList& value)
{
    if (!defer("restrictionAttributeNames", value))
        naTaskParameters()->setRestrictionAttributeNames(value);
    emit restrictionAttributeNamesChanged();
}

QString QmlNATaskParameters::impedanceAttributeName() const
{
    // A stored null string and a missing entry read the same here: both give an empty name.
    if (!direct())
        return pendingOr<QString>("impedanceAttributeName", QString());
    return naTaskParameters()->impedanceAttributeName();
}

void QmlNATaskParameters::setImpedanceAttributeName(const QString& value)
{
    if (!defer("impedanceAttributeName", value))
        naTaskParameters()->setImpedanceAttributeName(value);
    emit impedanceAttributeNameChanged();
}

QStringList QmlNATaskParameters::accumulateAttributeNames() const
{
    if (!direct())
        return pendingOr<QStringList>("accumulateAttributeNames", QStringList());
    return naTaskParameters()->accumulateAttributeNames();
}

void QmlNATaskParameters::setAccumulateAttributeNames(const QStringList& value)
{
    if (!defer("accumulateAttributeNames", value))
        naTaskParameters()->setAccumulateAttributeNames(value);
    emit accumulateAttributeNamesChanged();
}

QmlEnums::NAOutputLine QmlNATaskParameters::outputLines() const
{
    if (!direct())
        return static_cast<QmlEnums::NAOutputLine>(pendingOr<int>("outputLines", 4));
    return static_cast<QmlEnums::NAOutputLine>(naTaskParameters()->outputLines());
}

void QmlNATaskParameters::setOutputLines(QmlEnums::NAOutputLine value)
{
    if (!defer("outputLines", int(value)))
        naTaskParameters()->setOutputLines(static_cast<VexaRuntimeQt::NAOutputLine>(value));
    emit outputLinesChanged();
}

bool QmlNATaskParameters::returnPointBarriers() const
{
    if (!direct())
        return pendingOr<bool>("returnPointBarriers", false);
    return naTaskParameters()->returnPointBarriers();
}

void QmlNATaskParameters::setReturnPointBarriers(bool value)
{
    if (!defer("returnPointBarriers", value))
        naTaskParameters()->setReturnPointBarriers(value);
    emit returnPointBarriersChanged();
}

bool QmlNATaskParameters::returnPolylineBarriers() const
{
    if (!direct())
        return pendingOr<bool>("returnPolylineBarriers", false);
    return naTaskParameters()->returnPolylineBarriers();
}

void QmlNATaskParameters::setReturnPolylineBarriers(bool value)
{
    if (!defer("returnPolylineBarriers", value))
        naTaskParameters()->setReturnPolylineBarriers(value);
    emit returnPolylineBarriersChanged();
}

bool QmlNATaskParameters::returnPolygonBarriers() const
{
    if (!direct())
        return pendingOr<bool>("returnPolygonBarriers", false);
    return naTaskParameters()->returnPolygonBarriers();
}

void QmlNATaskParameters::setReturnPolygonBarriers(bool value)
{
    if (!defer("returnPolygonBarriers", value))
        naTaskParameters()->setReturnPolygonBarriers(value);
    emit returnPolygonBarriersChanged();
}

// The string getters go through the enum getter, so they follow pending values and defaults
// without testing direct() themselves.
QString QmlNATaskParameters::outputGeometryPrecisionUnitsString() const
{
    return VexaRuntimeQt::units_to_string(static_cast<VexaRuntimeQt::VexaUnit>(outputGeometryPrecisionUnits()));
}

QString QmlNATaskParameters::restrictUTurnsString() const
{
    return VexaRuntimeQt::to_rest_string(static_cast<VexaRuntimeQt::UTurnRestriction>(restrictUTurns()));
}

QString QmlNATaskParameters::outputLinesString() const
{
    return VexaRuntimeQt::to_rest_string(static_cast<VexaRuntimeQt::NAOutputLine>(outputLines()));
}

QmlSpatialReference* QmlNATaskParameters::outSpatialReference() const
{
    // Stays default-constructed when nothing is stored, so the result is a wrapper around an empty
    // reference and not a null pointer.
    SpatialReference value;
    if (direct())
        value = naTaskParameters()->outSpatialReference();
    else
        value = pendingValue(QStringLiteral("outSpatialReference")).value<SpatialReference>();
    auto* wrapper = new QmlSpatialReference(value, nullptr);
    // Each read makes a new wrapper without a parent. QML does not take over objects read from a
    // property by itself, so without this call they would pile up; a C++ caller has to delete the
    // result.
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

void QmlNATaskParameters::setOutSpatialReference(QmlSpatialReference* value)
{
    if (!value)
        warnNullValue("outSpatialReference");
    // An invalid variant is the mark for clearing. A wrapper around an empty reference still makes
    // a valid variant, so it is stored like any other value.
    writeOutSpatialReference(value ? QVariant::fromValue(value->spatialReference()) : QVariant());
}

// A null value clears the public reference; while pending it stores
// nothing (and forgets an earlier one, so that the null reads back).
void QmlNATaskParameters::writeOutSpatialReference(const QVariant& spatialReference)
{
    if (!spatialReference.isValid()) {
        if (direct())
            naTaskParameters()->setOutSpatialReference(SpatialReference());
        else
            forgetValue(QStringLiteral("outSpatialReference"));
        // This branch bypasses defer(), so the hook is called by hand. It runs after
        // forgetValue(), so a subclass that tracks both sees the empty reference as the latest
        // write.
        valueWritten(QStringLiteral("outSpatialReference"), QVariant::fromValue(SpatialReference()));
    } else if (!defer("outSpatialReference", spatialReference)) {
        naTaskParameters()->setOutSpatialReference(spatialReference.value<SpatialReference>());
    }
    emit outSpatialReferenceChanged();
}

QmlNAFeatures* QmlNATaskParameters::pointBarriers() const
{
    return barriers("pointBarriers", &NATaskParameters::pointBarriers);
}

void QmlNATaskParameters::setPointBarriers(QmlNAFeatures* value)
{
    // Null is still written after the warning: it clears the barriers, ends the watch on the
    // earlier input and signals the change.
    writeBarriers("pointBarriers", featuresOf(value, "pointBarriers"), &NATaskParameters::setPointBarriers,
        &QmlNATaskParameters::pointBarriersChanged);
}

QmlNAFeatures* QmlNATaskParameters::polylineBarriers() const
{
    return barriers("polylineBarriers", &NATaskParameters::polylineBarriers);
}

void QmlNATaskParameters::setPolylineBarriers(QmlNAFeatures* value)
{
    writeBarriers("polylineBarriers", featuresOf(value, "polylineBarriers"), &NATaskParameters::setPolylineBarriers,
        &QmlNATaskParameters::polylineBarriersChanged);
}

QmlNAFeatures* QmlNATaskParameters::polygonBarriers() const
{
    return barriers("polygonBarriers", &NATaskParameters::polygonBarriers);
}

void QmlNATaskParameters::setPolygonBarriers(QmlNAFeatures* value)
{
    writeBarriers("polygonBarriers", featuresOf(value, "polygonBarriers"), &NATaskParameters::setPolygonBarriers,
        &QmlNATaskParameters::polygonBarriersChanged);
}

// The list: read from the public object while the cache is empty; kept here
// while pending and handed over with the deferred values.
QQmlListProperty<QmlAttributeParameterValue> QmlNATaskParameters::attributeParameterValues()
{
    // Loading the existing values first lets an append extend them: if the public object holds two
    // values, the cache takes both, and appending one hands back a list of three. Loading does not
    // set m_attributeValuesWritten, which marks changes made through the list.
    if (m_attributeValues.isEmpty() && direct())
        m_attributeValues = naTaskParameters()->attributeParameterValues();
    return QQmlListProperty<QmlAttributeParameterValue>(this, nullptr, &QmlNATaskParameters::appendValue,
        &QmlNATaskParameters::valueCount, &QmlNATaskParameters::valueAt, &QmlNATaskParameters::clearValues);
}

void QmlNATaskParameters::handOverAttributeParameterValues()
{
    // Values read from an earlier public object are its own and go with it.
    if (!m_attributeValuesWritten) {
        m_attributeValues.clear();
        return;
    }
    // Replaces the whole list in the public object. The written flag stays set, so a later
    // handover to another object passes the list on again.
    if (direct())
        naTaskParameters()->setAttributeParameterValues(m_attributeValues);
}

void QmlNATaskParameters::watchAttributeParameterValue(AttributeParameterValue* value)
{
    // A value whose QML object was collected leaves the list rather than
    // stay in it freed.
    connect(
        value, &QObject::destroyed, this,
        [this, value] {
            // Only the address is compared, as the value is already being destroyed. A value
            // appended twice has two watches: the first call removes both entries and signals, the
            // second finds none and returns. The same test covers values that left through
            // clearValues().
            if (!m_attributeValues.removeAll(value))
                return;
            if (direct())
                naTaskParameters()->setAttributeParameterValues(m_attributeValues);
            emit attributeParameterValuesChanged();
        },
        Qt::DirectConnection);
}

// Unlike the setters, this does not call defer(), so valueWritten() is not told of list changes. A
// null entry is refused with a warning and leaves both the list and the signal alone.
void QmlNATaskParameters::appendValue(
    QQmlListProperty<QmlAttributeParameterValue>* list, QmlAttributeParameterValue* value)
{
    auto* self = static_cast<QmlNATaskParameters*>(list->object);
    AttributeParameterValue* rtValue = value ? value->attributeParameterValue() : nullptr;
    if (!rtValue) {
        self->warnNullValue("attributeParameterValues");
        return;
    }
    self->m_attributeValues.append(rtValue);
    // Marks the list as changed from QML; without it, handOverAttributeParameterValues() would
    // empty the list instead of passing it on.
    self->m_attributeValuesWritten = true;
    self->watchAttributeParameterValue(rtValue);
    if (self->direct())
        self->naTaskParameters()->setAttributeParameterValues(self->m_attributeValues);
    emit self->attributeParameterValuesChanged();
}

int QmlNATaskParameters::valueCount(QQmlListProperty<QmlAttributeParameterValue>* list)
{
    return static_cast<QmlNATaskParameters*>(list->object)->m_attributeValues.size();
}

QmlAttributeParameterValue* QmlNATaskParameters::valueAt(QQmlListProperty<QmlAttributeParameterValue>* list, int index)
{
    const auto* self = static_cast<QmlNATaskParameters*>(list->object);
    // With three values, index 2 is the last valid one, and 3 or -1 gives null.
    if (index < 0 || index >= self->m_attributeValues.size())
        return nullptr;
    // A fresh wrapper for every call, so two reads of one index give different QML objects around
    // the same public value.
    auto* wrapper = new QmlAttributeParameterValue(self->m_attributeValues.at(index), nullptr);
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

void QmlNATaskParameters::clearValues(QQmlListProperty<QmlAttributeParameterValue>* list)
{
    auto* self = static_cast<QmlNATaskParameters*>(list->object);
    self->m_attributeValues.clear();
    // Set even though the list is now empty: a clear made while pending must reach the public
    // object as an empty list at the handover, rather than leave its own values in place.
    self->m_attributeValuesWritten = true;
    if (self->direct())
        self->naTaskParameters()->setAttributeParameterValues({});
    emit self->attributeParameterValuesChanged();
}
