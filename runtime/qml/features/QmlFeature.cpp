/*
 * Gives scripts access to one feature's attributes and geometry, with each member reaching the
 * feature through the virtual rtFeature(). Reads without a feature answer empty values and writes
 * do nothing. The setters that replace whole parts emit the change signals; the calls for a single
 * attribute emit none here.
 */
#include "features/QmlFeature.h"

#include "core/QmlJsonUtility.h"
#include "geometry/QmlGeometry.h"
#include "geometry/QmlGeometryFactory.h"

#include "features/Feature.h"

using VexaRuntimeQt::Feature;

QmlFeature::QmlFeature(QObject* parent)
    : QmlObject(parent)
    , m_feature(new Feature(this))
{ }

QmlFeature::QmlFeature(QObject* rtObject, QObject* parent)
    : QmlObject(parent)
    , m_feature(qobject_cast<Feature*>(rtObject))
{ }

// Leaves m_feature null, so a subtype using this constructor must override rtFeature(), or every
// access finds no feature.
QmlFeature::QmlFeature(QObject* parent, bool sharedWrapper)
    : QmlObject(parent, sharedWrapper)
{ }

QmlFeature::~QmlFeature() = default;

Feature* QmlFeature::rtFeature() const
{
    return m_feature;
}

QObject* QmlFeature::rtObject()
{
    return rtFeature();
}

const QObject* QmlFeature::rtObject() const
{
    return rtFeature();
}

QString QmlFeature::runtimeJsonText() const
{
    const Feature* feature = rtFeature();
    return feature ? feature->toJson() : QString();
}

void QmlFeature::setJson(const QVariantMap& json)
{
    Feature* feature = rtFeature();
    if (!feature)
        return;
    // The feature's current spatial reference is handed back in with the new JSON.
    feature->setJson(QmlJsonUtility::toJsonString(json), feature->spatialReference(), QString());
    // JSON can carry both parts, so both signals go out, without comparing old and new values.
    emit attributesChanged();
    emit geometryChanged();
}

QString QmlFeature::uniqueId() const
{
    // No feature, no id: an empty text, never one a feature could carry.
    const Feature* feature = rtFeature();
    return feature ? QString::number(feature->uniqueId()) : QString();
}

QStringList QmlFeature::attributeNames() const
{
    const Feature* feature = rtFeature();
    return feature ? feature->attributeNames() : QStringList();
}

QVariantMap QmlFeature::attributes() const
{
    const Feature* feature = rtFeature();
    return feature ? feature->attributes() : QVariantMap();
}

void QmlFeature::setAttributes(const QVariantMap& attributes)
{
    Feature* feature = rtFeature();
    if (!feature)
        return;
    feature->setAttributes(attributes);
    emit attributesChanged();
}

// A plain feature knows no table, so its typed forms are its raw values.
QVariantMap QmlFeature::typedAttributes() const
{
    return attributes();
}

void QmlFeature::setTypedAttributes(const QVariantMap& attributes)
{
    // Calls the virtual setter, so a subtype that overrides setAttributes() also receives typed
    // writes.
    setAttributes(attributes);
}

QmlGeometry* QmlFeature::geometry() const
{
    const Feature* feature = rtFeature();
    // Asks the factory on every read and passes no parent; this object keeps no reference to the
    // wrapper.
    return feature ? QmlGeometryFactory::create(feature->geometry(), nullptr) : nullptr;
}

void QmlFeature::setGeometry(QmlGeometry* geometry)
{
    Feature* feature = rtFeature();
    if (!feature)
        return;
    // Assigning null from a script stores a default-constructed geometry in place of the old one,
    // and the signal is emitted as usual.
    feature->setGeometry(geometry ? geometry->geometry() : VexaRuntimeQt::Geometry());
    emit geometryChanged();
}

QVariant QmlFeature::attributeValue(const QString& fieldName) const
{
    const Feature* feature = rtFeature();
    return feature ? feature->attributeValue(fieldName) : QVariant();
}

void QmlFeature::setAttributeValue(const QString& fieldName, const QVariant& value)
{
    if (Feature* feature = rtFeature())
        feature->setAttributeValue(fieldName, value);
}

void QmlFeature::removeAttribute(const QString& fieldName)
{
    if (Feature* feature = rtFeature())
        feature->removeAttribute(fieldName);
}

QVariant QmlFeature::typedAttributeValue(const QString& fieldName) const
{
    return attributeValue(fieldName);
}

#include "moc_QmlFeature.cpp"
