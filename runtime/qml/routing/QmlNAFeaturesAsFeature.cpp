/*
 * Forwards script access to a public NAFeaturesAsFeature held through a QPointer, which turns null
 * when that object is destroyed; getters then answer empty or false and writes do nothing. Changes
 * to the graphics take one path: the public object is updated, from what graphicsOf converts when
 * a value is given, and changed() drops the cache and emits. features() refills that cache and
 * lends it to the list callbacks.
 */
#include "routing/QmlNAFeaturesAsFeature.h"

#include "core/QmlLogging.h"
#include "features/QmlGraphic.h"
#include "routing/QmlStopGraphic.h"

#include "features/Graphic.h"
#include "routing/NAFeaturesAsFeature.h"
#include "routing/StopGraphic.h"

using VexaRuntimeQt::Graphic;
using VexaRuntimeQt::NAFeaturesAsFeature;

// The public object is made as a child of this wrapper and dies with it; the other constructor
// only points at one that lives elsewhere.
QmlNAFeaturesAsFeature::QmlNAFeaturesAsFeature(QObject* parent)
    : QmlNAFeatures(parent)
    , m_features(new NAFeaturesAsFeature(this))
{
    attachRtObject(m_features);
}

QmlNAFeaturesAsFeature::QmlNAFeaturesAsFeature(NAFeaturesAsFeature* features, QObject* parent)
    : QmlNAFeatures(parent)
    , m_features(features)
{ }

QmlNAFeaturesAsFeature::~QmlNAFeaturesAsFeature() = default;

VexaRuntimeQt::NAFeatures* QmlNAFeaturesAsFeature::naFeatures()
{
    return m_features;
}

const VexaRuntimeQt::NAFeatures* QmlNAFeaturesAsFeature::naFeatures() const
{
    return m_features;
}

QObject* QmlNAFeaturesAsFeature::rtObject()
{
    return m_features;
}

const QObject* QmlNAFeaturesAsFeature::rtObject() const
{
    return m_features;
}

QQmlListProperty<QmlGraphic> QmlNAFeaturesAsFeature::features()
{
    // Filled here and not in the callbacks, so after a change the list is complete again once
    // features is read anew, which featuresChanged prompts.
    if (m_cache.isEmpty() && m_features)
        m_cache = m_features->features();
    return QQmlListProperty<QmlGraphic>(this, &m_cache, &featureCount, &featureAt);
}

int QmlNAFeaturesAsFeature::featureCount(QQmlListProperty<QmlGraphic>* list)
{
    // The cast is unchecked and has to match the &m_cache that features() passes in.
    return static_cast<QList<Graphic*>*>(list->data)->size();
}

QmlGraphic* QmlNAFeaturesAsFeature::featureAt(QQmlListProperty<QmlGraphic>* list, int index)
{
    const QList<Graphic*>& graphics = *static_cast<QList<Graphic*>*>(list->data);
    // With 2 graphics, index 2 or -1 gives null, unlike a locator's field lists, which answer with
    // an empty field.
    if (index < 0 || index >= graphics.size())
        return nullptr;
    Graphic* graphic = graphics.at(index);
    // A stop keeps the wrapper that shows its stop properties.
    if (qobject_cast<VexaRuntimeQt::StopGraphic*>(graphic))
        return QmlObject::wrapperFor<QmlStopGraphic>(graphic, nullptr);
    return QmlObject::wrapperFor<QmlGraphic>(graphic, nullptr);
}

QString QmlNAFeaturesAsFeature::url() const
{
    return m_features ? m_features->url() : QString();
}

void QmlNAFeaturesAsFeature::setUrl(const QString& url)
{
    // The null test comes first because the comparison reads through the pointer.
    if (!m_features || url == m_features->url())
        return;
    m_features->setUrl(url);
    emit urlChanged();
}

bool QmlNAFeaturesAsFeature::hasZ() const
{
    return m_features && m_features->hasZ();
}

void QmlNAFeaturesAsFeature::setHasZ(bool hasZ)
{
    if (!m_features || hasZ == m_features->hasZ())
        return;
    m_features->setHasZ(hasZ);
    emit hasZChanged();
}

bool QmlNAFeaturesAsFeature::doNotLocateOnRestrictedElements() const
{
    return m_features && m_features->doNotLocateOnRestrictedElements();
}

void QmlNAFeaturesAsFeature::setDoNotLocateOnRestrictedElements(bool doNotLocate)
{
    if (!m_features || doNotLocate == m_features->doNotLocateOnRestrictedElements())
        return;
    m_features->setDoNotLocateOnRestrictedElements(doNotLocate);
    emit doNotLocateOnRestrictedElementsChanged();
}

bool QmlNAFeaturesAsFeature::compressedRequest() const
{
    return m_features && m_features->compressedRequest();
}

void QmlNAFeaturesAsFeature::setCompressedRequest(bool compressed)
{
    if (!m_features || compressed == m_features->compressedRequest())
        return;
    m_features->setCompressedRequest(compressed);
    emit compressedRequestChanged();
}

// The public graphics of a value, owned by the public object where no one
// else keeps them, without the values that gave none (the conversion has
// warned "Unknown" for each).
QList<Graphic*> QmlNAFeaturesAsFeature::graphicsOf(const QVariant& value)
{
    QList<Graphic*> graphics = QmlGraphic::rtGraphics(value, m_features);
    // Turns [a, null, b] into [a, b]. When nothing converts, the list is empty, and setFeatures
    // still passes it on and signals.
    graphics.removeAll(nullptr);
    return graphics;
}

void QmlNAFeaturesAsFeature::changed()
{
    // Cleared before the signal, or a handler reading features at once would get the list from
    // before the change. The graphics are untouched, as the cache holds plain pointers.
    m_cache.clear();
    emit featuresChanged();
}

void QmlNAFeaturesAsFeature::addFeature(const QVariant& feature)
{
    qCDebug(qmlNACategory) << Q_FUNC_INFO << feature;
    if (!m_features)
        return;
    // Through the list conversion, which hands a graphic its wrapper owned
    // over to the public object, as addFeatures does.
    for (Graphic* graphic : graphicsOf(QVariantList { feature }))
        m_features->addFeature(graphic);
    // Runs even when the value gave no graphic, so featuresChanged doesn't prove that an entry was
    // added.
    changed();
}

void QmlNAFeaturesAsFeature::addFeatures(const QVariant& features)
{
    if (!m_features)
        return;
    // The whole list goes over in one call with one signal, where repeated addFeature calls would
    // emit for each graphic.
    m_features->addFeatures(graphicsOf(features));
    changed();
}

void QmlNAFeaturesAsFeature::setFeatures(const QVariant& features)
{
    if (!m_features)
        return;
    m_features->setFeatures(graphicsOf(features));
    changed();
}

void QmlNAFeaturesAsFeature::clearFeatures()
{
    if (!m_features)
        return;
    m_features->clearFeatures();
    changed();
}
