/*
 * Passes property writes down to a public tiled layer and signals each write it lets through,
 * while tile requests and cancellations are relayed from signal to signal. The script's tiles go
 * the other way, through setTile(). All of it rests on m_layer, a guarded pointer that turns null
 * when the public layer is destroyed, so methods test it before use and reads then fall back to
 * zero or default values. The constructors differ in who keeps the public layer alive, and both
 * end in connectSignals().
 */
#include "layers/QmlTiledMapServiceLayer.h"

#include "geometry/QmlEnvelope.h"
#include "geometry/QmlSpatialReference.h"
#include "values/QmlTileInfo.h"

#include <QQmlEngine>

using VexaRuntimeQt::TiledMapServiceLayer;

// The layer is created without a parent; the constructor delegated to makes it a child of this
// object.
QmlTiledMapServiceLayer::QmlTiledMapServiceLayer(QObject* parent)
    : QmlTiledMapServiceLayer(new TiledMapServiceLayer(nullptr), parent)
{ }

QmlTiledMapServiceLayer::QmlTiledMapServiceLayer(TiledMapServiceLayer* owned, QObject* parent)
    : QmlLayer(parent)
    , m_layer(owned)
{
    // Makes this object the owner: the public layer is deleted with it and must not be deleted
    // elsewhere.
    owned->setParent(this);
    attachRtObject(m_layer);
    // Inside a constructor a virtual call stops at this class, so an override in a derived class
    // is not reached from here.
    connectSignals();
}

// The cast gives null for a null object or one of another kind. The wrapper then still works, with
// neutral reads and writes that reach no layer.
QmlTiledMapServiceLayer::QmlTiledMapServiceLayer(QObject* rtObject, QObject* parent)
    : QmlLayer(parent)
    , m_layer(qobject_cast<TiledMapServiceLayer*>(rtObject))
{
    connectSignals();
}

QmlTiledMapServiceLayer::~QmlTiledMapServiceLayer()
{
    // In this body rtLayer() still resolves to this class and m_layer is still alive; neither
    // holds once the base destructors run.
    unregisterImageSource();
}

QObject* QmlTiledMapServiceLayer::rtLayerObject() const
{
    return m_layer;
}

VexaRuntimeQt::Layer* QmlTiledMapServiceLayer::rtLayer() const
{
    return m_layer;
}

void QmlTiledMapServiceLayer::connectSignals()
{
    // The base part comes before the null test, so its connections are made even when there is no
    // tiled layer.
    QmlLayer::connectSignals();
    if (!m_layer)
        return;
    connect(m_layer, &TiledMapServiceLayer::requestTile, this, &QmlTiledMapServiceLayer::requestTile);
    connect(m_layer, &TiledMapServiceLayer::cancelTile, this, &QmlTiledMapServiceLayer::cancelTile);
}

void QmlTiledMapServiceLayer::disconnectSignals()
{
    QmlLayer::disconnectSignals();
    if (!m_layer)
        return;
    // These pairs must mirror connectSignals(); a connection added there and not here would
    // survive the disconnect.
    disconnect(m_layer, &TiledMapServiceLayer::requestTile, this, &QmlTiledMapServiceLayer::requestTile);
    disconnect(m_layer, &TiledMapServiceLayer::cancelTile, this, &QmlTiledMapServiceLayer::cancelTile);
}

void QmlTiledMapServiceLayer::setUrl(const QString& url)
{
    // Writing the url the layer already has ends here, so a binding that writes it back causes no
    // further signal.
    if (!m_layer || m_layer->url() == url)
        return;
    m_layer->setUrl(url);
    emit urlChanged();
}

float QmlTiledMapServiceLayer::brightness() const
{
    return m_layer ? m_layer->brightness() : 0.0f;
}

void QmlTiledMapServiceLayer::setBrightness(float brightness)
{
    // The comparison is exact and against the layer's own value: with 0.5 set, 0.5 is dropped and
    // 0.51 is written and signalled.
    if (!m_layer || m_layer->brightness() == brightness)
        return;
    m_layer->setBrightness(brightness);
    emit brightnessChanged();
}

float QmlTiledMapServiceLayer::contrast() const
{
    return m_layer ? m_layer->contrast() : 0.0f;
}

void QmlTiledMapServiceLayer::setContrast(float contrast)
{
    if (!m_layer || m_layer->contrast() == contrast)
        return;
    m_layer->setContrast(contrast);
    emit contrastChanged();
}

float QmlTiledMapServiceLayer::gamma() const
{
    return m_layer ? m_layer->gamma() : 0.0f;
}

void QmlTiledMapServiceLayer::setGamma(float gamma)
{
    if (!m_layer || m_layer->gamma() == gamma)
        return;
    m_layer->setGamma(gamma);
    emit gammaChanged();
}

QmlTileInfo* QmlTiledMapServiceLayer::tileInfo() const
{
    // A wrapper is built even without a layer, around a default TileInfo, so scripts get an object
    // and not null.
    auto* wrapper = new QmlTileInfo(m_layer ? m_layer->tileInfo() : VexaRuntimeQt::TileInfo(), nullptr);
    // The wrapper has no parent, so it is handed to the script engine, whose garbage collector
    // frees it.
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

void QmlTiledMapServiceLayer::setTileInfo(QmlTileInfo* tileInfo)
{
    if (!tileInfo)
        warnNullValue("tileInfo");
    if (m_layer)
        m_layer->setTileInfo(tileInfo ? tileInfo->tileInfo() : VexaRuntimeQt::TileInfo());
    emit tileInfoChanged();
}

void QmlTiledMapServiceLayer::setFullExtent(QmlEnvelope* extent)
{
    if (!extent)
        warnNullValue("fullExtent");
    if (m_layer)
        m_layer->setFullExtent(extent ? extent->envelope() : VexaRuntimeQt::Envelope());
    emit fullExtentChanged();
}

QmlEnvelope* QmlTiledMapServiceLayer::initialExtent() const
{
    auto* wrapper = new QmlEnvelope(m_layer ? m_layer->initialExtent() : VexaRuntimeQt::Envelope(), nullptr);
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

void QmlTiledMapServiceLayer::setInitialExtent(QmlEnvelope* extent)
{
    if (!extent)
        warnNullValue("initialExtent");
    if (m_layer)
        m_layer->setInitialExtent(extent ? extent->envelope() : VexaRuntimeQt::Envelope());
    // No comparison with the old value comes first, so writing the same extent twice signals
    // twice.
    emit initialExtentChanged();
}

void QmlTiledMapServiceLayer::setDefaultSpatialReference(QmlSpatialReference* spatialReference)
{
    if (!spatialReference)
        warnNullValue("defaultSpatialReference");
    if (m_layer)
        m_layer->setDefaultSpatialReference(
            spatialReference ? spatialReference->spatialReference() : VexaRuntimeQt::SpatialReference());
    emit defaultSpatialReferenceChanged();
}

void QmlTiledMapServiceLayer::setTile(int level, int col, int row, const QUrl& url)
{
    // The numbers go on in the order requestTile delivers them: level, column, row. Without a
    // layer the tile is dropped silently.
    if (m_layer)
        m_layer->setTile(level, col, row, url);
}

void QmlTiledMapServiceLayer::clearTiles()
{
    if (m_layer)
        m_layer->clearTiles();
}

#include "moc_QmlTiledMapServiceLayer.cpp"
