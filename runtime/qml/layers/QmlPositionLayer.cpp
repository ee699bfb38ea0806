#include "layers/QmlPositionLayer.h"

#include "core/QmlLogging.h"
#include "layers/QmlPositionSource.h"
#include "symbology/QmlLineSymbol.h"
#include "symbology/QmlMarkerSymbol.h"
#include "symbology/QmlSymbolFactory.h"

#include "layers/PositionLayer.h"

using VexaRuntimeQt::LineSymbol;
using VexaRuntimeQt::MarkerSymbol;
using VexaRuntimeQt::PositionLayer;

QmlPositionLayer::QmlPositionLayer(QObject* parent)
    : QmlGraphicsLayer(new PositionLayer(nullptr), parent)
{ }

QmlPositionLayer::QmlPositionLayer(QObject* rtObject, QObject* parent)
    : QmlGraphicsLayer(rtObject, parent)
{ }

QmlPositionLayer::~QmlPositionLayer() = default;

PositionLayer* QmlPositionLayer::positionLayer() const
{
    return qobject_cast<PositionLayer*>(rtGraphicsLayer());
}

void QmlPositionLayer::connectSignals()
{
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO;
    QmlGraphicsLayer::connectSignals();
}

QObject* QmlPositionLayer::positionSource() const
{
    return m_bridge ? m_bridge->positionSource() : nullptr;
}

void QmlPositionLayer::setDeclarativePositionSource(QObject* positionSource)
{
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO << positionSource;
    if (m_bridge && m_bridge->positionSource() == positionSource)
        return;
    delete m_bridge.data();
    if (positionSource) {
        if (positionSource->inherits("QDeclarativePositionSource"))
            m_bridge = new QmlPositionSource(positionSource, this);
        else
            qCCritical(qmlLayerCategory) << Q_FUNC_INFO << "Not a QDeclarativePositionSource";
    }
    // The public layer watches its source: a deleted bridge leaves it none.
    if (PositionLayer* layer = positionLayer())
        layer->setPositionSource(m_bridge.data());
    emit positionSourceChanged();
}

bool QmlPositionLayer::showTrackPoints() const
{
    PositionLayer* layer = positionLayer();
    return layer && layer->showTrackPoints();
}

void QmlPositionLayer::setShowTrackPoints(bool show)
{
    PositionLayer* layer = positionLayer();
    if (!layer || layer->showTrackPoints() == show)
        return;
    layer->setShowTrackPoints(show);
    emit showTrackPointsChanged();
}

bool QmlPositionLayer::showTrail() const
{
    PositionLayer* layer = positionLayer();
    return layer && layer->showTrail();
}

void QmlPositionLayer::setShowTrail(bool show)
{
    PositionLayer* layer = positionLayer();
    if (!layer || layer->showTrail() == show)
        return;
    layer->setShowTrail(show);
    emit showTrailChanged();
}

bool QmlPositionLayer::showCourseSymbol() const
{
    PositionLayer* layer = positionLayer();
    return layer && layer->showCourseSymbol();
}

void QmlPositionLayer::setShowCourseSymbol(bool show)
{
    PositionLayer* layer = positionLayer();
    if (!layer || layer->showCourseSymbol() == show)
        return;
    layer->setShowCourseSymbol(show);
    emit showCourseSymbolChanged();
}

QmlLineSymbol* QmlPositionLayer::trailSymbol() const
{
    PositionLayer* layer = positionLayer();
    return layer ? qobject_cast<QmlLineSymbol*>(QmlSymbolFactory::create(layer->trailSymbol(), nullptr)) : nullptr;
}

void QmlPositionLayer::setTrailSymbol(QmlLineSymbol* symbol)
{
    if (!symbol)
        warnNullValue("trailSymbol");
    if (PositionLayer* layer = positionLayer())
        layer->setTrailSymbol(symbol ? symbol->rtLineSymbol() : LineSymbol());
    emit trailSymbolChanged();
}

QmlMarkerSymbol* QmlPositionLayer::defaultSymbol() const
{
    PositionLayer* layer = positionLayer();
    return layer ? qobject_cast<QmlMarkerSymbol*>(QmlSymbolFactory::create(layer->defaultSymbol(), nullptr)) : nullptr;
}

void QmlPositionLayer::setDefaultSymbol(QmlMarkerSymbol* symbol)
{
    if (!symbol)
        warnNullValue("defaultSymbol");
    if (PositionLayer* layer = positionLayer())
        layer->setDefaultSymbol(symbol ? symbol->rtMarkerSymbol() : MarkerSymbol());
    emit defaultSymbolChanged();
}

QmlMarkerSymbol* QmlPositionLayer::courseSymbol() const
{
    PositionLayer* layer = positionLayer();
    return layer ? qobject_cast<QmlMarkerSymbol*>(QmlSymbolFactory::create(layer->courseSymbol(), nullptr)) : nullptr;
}

void QmlPositionLayer::setCourseSymbol(QmlMarkerSymbol* symbol)
{
    if (!symbol)
        warnNullValue("courseSymbol");
    if (PositionLayer* layer = positionLayer())
        layer->setCourseSymbol(symbol ? symbol->rtMarkerSymbol() : MarkerSymbol());
    emit courseSymbolChanged();
}

QmlMarkerSymbol* QmlPositionLayer::trackPointSymbol() const
{
    PositionLayer* layer = positionLayer();
    return layer ? qobject_cast<QmlMarkerSymbol*>(QmlSymbolFactory::create(layer->trackPointSymbol(), nullptr))
                 : nullptr;
}

void QmlPositionLayer::setTrackPointSymbol(QmlMarkerSymbol* symbol)
{
    if (!symbol)
        warnNullValue("trackPointSymbol");
    if (PositionLayer* layer = positionLayer())
        layer->setTrackPointSymbol(symbol ? symbol->rtMarkerSymbol() : MarkerSymbol());
    emit trackPointSymbolChanged();
}

#include "moc_QmlPositionLayer.cpp"
