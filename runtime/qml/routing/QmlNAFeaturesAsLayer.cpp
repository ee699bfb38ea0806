/*
 * Forwards the layer name, the where clause, the spatial filter and the restricted elements flag
 * to a public NAFeaturesAsLayer. The QPointer to it turns null when that object is destroyed;
 * reads then give empty or false values. Setters skip equal values, except the one for the spatial
 * filter, which takes each write.
 */
#include "routing/QmlNAFeaturesAsLayer.h"

#include "values/QmlSpatialFilter.h"

#include "features/SpatialFilter.h"
#include "routing/NAFeaturesAsLayer.h"

#include <QQmlEngine>

using VexaRuntimeQt::NAFeaturesAsLayer;

QmlNAFeaturesAsLayer::QmlNAFeaturesAsLayer(QObject* parent)
    : QmlNAFeatures(parent)
    , m_features(new NAFeaturesAsLayer(this))
{
    // Only the object created here, a child of this wrapper, is attached; the other constructor
    // just points at the one it is given.
    attachRtObject(m_features);
}

QmlNAFeaturesAsLayer::QmlNAFeaturesAsLayer(NAFeaturesAsLayer* features, QObject* parent)
    : QmlNAFeatures(parent)
    , m_features(features)
{ }

QmlNAFeaturesAsLayer::~QmlNAFeaturesAsLayer() = default;

VexaRuntimeQt::NAFeatures* QmlNAFeaturesAsLayer::naFeatures()
{
    return m_features;
}

const VexaRuntimeQt::NAFeatures* QmlNAFeaturesAsLayer::naFeatures() const
{
    return m_features;
}

QObject* QmlNAFeaturesAsLayer::rtObject()
{
    return m_features;
}

const QObject* QmlNAFeaturesAsLayer::rtObject() const
{
    return m_features;
}

QString QmlNAFeaturesAsLayer::layerName() const
{
    return m_features ? m_features->layerName() : QString();
}

void QmlNAFeaturesAsLayer::setLayerName(const QString& layerName)
{
    // Equal names stop here, so layerNameChanged is sent only after a write to the public object.
    if (!m_features || layerName == m_features->layerName())
        return;
    m_features->setLayerName(layerName);
    emit layerNameChanged();
}

QString QmlNAFeaturesAsLayer::where() const
{
    return m_features ? m_features->where() : QString();
}

void QmlNAFeaturesAsLayer::setWhere(const QString& where)
{
    if (!m_features || where == m_features->where())
        return;
    m_features->setWhere(where);
    emit whereChanged();
}

QmlSpatialFilter* QmlNAFeaturesAsLayer::spatialFilter() const
{
    // Never null: without a public object the wrapper shows a default SpatialFilter.
    auto* filter
        = new QmlSpatialFilter(m_features ? m_features->spatialFilter() : VexaRuntimeQt::SpatialFilter(), nullptr);
    QQmlEngine::setObjectOwnership(filter, QQmlEngine::JavaScriptOwnership);
    return filter;
}

void QmlNAFeaturesAsLayer::setSpatialFilter(QmlSpatialFilter* filter)
{
    // Warns but goes on, so a null write still replaces the held filter.
    if (!filter)
        warnNullValue("spatialFilter");
    if (m_features)
        m_features->setSpatialFilter(filter ? filter->spatialFilter() : VexaRuntimeQt::SpatialFilter());
    // Outside the test above and without a comparison to the old filter, so the signal also
    // follows an equal filter or a missing public object.
    emit spatialFilterChanged();
}

bool QmlNAFeaturesAsLayer::doNotLocateOnRestrictedElements() const
{
    return m_features && m_features->doNotLocateOnRestrictedElements();
}

void QmlNAFeaturesAsLayer::setDoNotLocateOnRestrictedElements(bool doNotLocate)
{
    if (!m_features || doNotLocate == m_features->doNotLocateOnRestrictedElements())
        return;
    m_features->setDoNotLocateOnRestrictedElements(doNotLocate);
    emit doNotLocateOnRestrictedElementsChanged();
}
