/*
 * Forwards QML reads and writes to the public layer that rtLayer() returns, asked for again on
 * each call; only the legend, the last error and the progress are kept here. Without a layer the
 * getters fall back to neutral values, and the plain setters return without a signal. In the other
 * direction, connectSignals() ties the layer's signals to the onLayer slots, which store what they
 * bring and emit for QML. Since rtLayer() is pure virtual here, the concrete type must hold its
 * layer before connectSignals() can have any effect.
 */
#include "layers/QmlLayer.h"

#include "core/QmlLogging.h"
#include "geometry/QmlEnvelope.h"
#include "geometry/QmlScriptOwned.h"
#include "geometry/QmlSpatialReference.h"
#include "layers/QmlLayerLegendInfo.h"
#include "values/QmlCredentialsLoan.h"
#include "values/QmlUserCredentials.h"

#include "files/FileUtility.h"
#include "map/Layer.h"
#include "map/Map.h"
#include "network/UserCredentials.h"

#include <QImageReader>
#include <QMetaEnum>

using VexaRuntimeQt::Layer;
using VexaRuntimeQt::UserCredentials;

namespace {

// Looks the key up through Qt's meta-object data, so the enum must be registered with QmlEnums
// under exactly this name. An unknown enum or a value without a key gives an empty string.
QString enumKey(const char* enumName, int value)
{
    const QMetaObject& meta = QmlEnums::staticMetaObject;
    const int index = meta.indexOfEnumerator(enumName);
    return index < 0 ? QString() : QString::fromLatin1(meta.enumerator(index).valueToKey(value));
}

// The image at the path, or null when none loads or it is larger than a
// thumbnail may be (its size is read before any pixel is decoded).
QImage readThumbnail(const QString& path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    // The product is taken in 64 bits because two int sides can overflow: 65536 x 65536 does not
    // fit an int. The limit is 16777216 pixels and is itself allowed, so 8192 x 2048 passes and
    // 5000 x 4000 (20000000) is refused. A format that cannot tell its size beforehand gives an
    // invalid one and is read anyway.
    if (size.isValid() && qint64(size.width()) * size.height() > QmlLayer::maxThumbnailPixels)
        return {};
    return reader.read();
}

} // namespace

QmlLayer::QmlLayer(QObject* parent)
    : QmlObject(parent, true)
    , QmlImageSource(this)
{ }

QmlLayer::~QmlLayer()
{
    // Done in the destructor's body, while the members and both base parts still exist.
    unregisterImageSource();
}

const QString& QmlLayer::thumbnailId()
{
    static const QString id = QStringLiteral("thumbnail");
    return id;
}

// Call once per layer: Qt keeps duplicate connections, so a second call would run each slot twice
// per signal.
void QmlLayer::connectSignals()
{
    Layer* layer = rtLayer();
    if (!layer)
        return;
    connect(layer, &Layer::layerCreateComplete, this, &QmlLayer::onLayerCreateComplete);
    connect(layer, &Layer::layerCreateError, this, &QmlLayer::onLayerCreateError);
    connect(layer, &Layer::layerProgress, this, &QmlLayer::onLayerProgress);
}

// The mirror of connectSignals(): a signal connected there has to be disconnected here too. It
// works on the layer rtLayer() returns now, so call it before the subclass lets go of that layer.
void QmlLayer::disconnectSignals()
{
    Layer* layer = rtLayer();
    if (!layer)
        return;
    disconnect(layer, &Layer::layerCreateComplete, this, &QmlLayer::onLayerCreateComplete);
    disconnect(layer, &Layer::layerCreateError, this, &QmlLayer::onLayerCreateError);
    disconnect(layer, &Layer::layerProgress, this, &QmlLayer::onLayerProgress);
}

// Applies the listed keys that are present, in the order of the list and not of the map; other
// keys are ignored. Going through setProperty() converts the value and reaches the property's own
// setter, with its checks and signals.
void QmlLayer::initializeProperties(const QVariantMap& properties)
{
    static const char* const names[] = { "name", "description", "copyrightText", "opacity", "visible", "minScale",
        "maxScale", "serviceDescription" };
    for (const char* name : names) {
        const auto found = properties.constFind(QLatin1String(name));
        if (found == properties.constEnd())
            continue;
        qCDebug(qmlLayerCategory) << Q_FUNC_INFO << "setProperty" << name << found.value();
        setProperty(name, found.value());
    }
}

QImage QmlLayer::requestImage(const QString& imageId, QSize* size, const QSize& requestedSize)
{
    // Only the thumbnail id is answered from the layer; other ids go to the image source's
    // default.
    if (imageId != thumbnailId())
        return defaultImage(imageId, size, requestedSize);
    Layer* layer = rtLayer();
    const QImage image = layer ? layer->image() : QImage();
    // The caller may pass no size. Without a layer the image is null and its size 0 x 0.
    if (size)
        *size = image.size();
    return image;
}

QmlEnums::LayerType QmlLayer::layerType() const
{
    Layer* layer = rtLayer();
    // The cast carries the number over unchanged, so the public layer types and the QML enum must
    // use the same values.
    return static_cast<QmlEnums::LayerType>(layer ? layer->layerType() : 0);
}

QString QmlLayer::layerTypeString() const
{
    return enumKey("LayerType", layerType());
}

int QmlLayer::layerId() const
{
    Layer* layer = rtLayer();
    return layer ? layer->layerId() : -1;
}

QmlEnums::LayerStatus QmlLayer::status() const
{
    Layer* layer = rtLayer();
    return static_cast<QmlEnums::LayerStatus>(layer ? layer->status() : QmlEnums::LayerStatusUninitialized);
}

QString QmlLayer::statusString() const
{
    return enumKey("LayerStatus", status());
}

QString QmlLayer::name() const
{
    Layer* layer = rtLayer();
    return layer ? layer->name() : QString();
}

void QmlLayer::setName(const QString& name)
{
    Layer* layer = rtLayer();
    // Compares with the layer's own value, as the setters below do. Stopping on an equal value
    // lets a two-way binding settle instead of signalling back and forth.
    if (!layer || name == layer->name())
        return;
    layer->setName(name);
    emit nameChanged();
}

QString QmlLayer::description() const
{
    Layer* layer = rtLayer();
    return layer ? layer->description() : QString();
}

void QmlLayer::setDescription(const QString& description)
{
    Layer* layer = rtLayer();
    if (!layer || description == layer->description())
        return;
    layer->setDescription(description);
    emit descriptionChanged();
}

QString QmlLayer::copyrightText() const
{
    Layer* layer = rtLayer();
    return layer ? layer->copyrightText() : QString();
}

void QmlLayer::setCopyrightText(const QString& text)
{
    Layer* layer = rtLayer();
    if (!layer || text == layer->copyrightText())
        return;
    layer->setCopyrightText(text);
    emit copyrightTextChanged();
}

double QmlLayer::opacity() const
{
    Layer* layer = rtLayer();
    return layer ? layer->opacity() : 1.0;
}

void QmlLayer::setOpacity(double opacity)
{
    Layer* layer = rtLayer();
    // Reads as "equal" and is exact, without a tolerance: going from 0.5 to 0.5000001 counts as a
    // change. Both scale setters test the same way.
    if (!layer || !(opacity != layer->opacity()))
        return;
    layer->setOpacity(opacity);
    emit opacityChanged();
}

bool QmlLayer::isVisible() const
{
    Layer* layer = rtLayer();
    return layer && layer->isVisible();
}

void QmlLayer::setVisible(bool visible)
{
    Layer* layer = rtLayer();
    if (!layer || visible == layer->isVisible())
        return;
    layer->setVisible(visible);
    emit visibleChanged();
}

double QmlLayer::minScale() const
{
    Layer* layer = rtLayer();
    return layer ? layer->minScale() : 0;
}

void QmlLayer::setMinScale(double scale)
{
    Layer* layer = rtLayer();
    if (!layer || !(scale != layer->minScale()))
        return;
    layer->setMinScale(scale);
    emit minScaleChanged();
}

double QmlLayer::maxScale() const
{
    Layer* layer = rtLayer();
    return layer ? layer->maxScale() : 0;
}

void QmlLayer::setMaxScale(double scale)
{
    Layer* layer = rtLayer();
    if (!layer || !(scale != layer->maxScale()))
        return;
    layer->setMaxScale(scale);
    emit maxScaleChanged();
}

double QmlLayer::resolution() const
{
    Layer* layer = rtLayer();
    return layer ? layer->resolution() : -1;
}

QList<double> QmlLayer::resolutionList() const
{
    Layer* layer = rtLayer();
    return layer ? layer->resolutions() : QList<double>();
}

QString QmlLayer::serviceDescription() const
{
    Layer* layer = rtLayer();
    return layer ? layer->serviceDescription() : QString();
}

void QmlLayer::setServiceDescription(const QString& description)
{
    Layer* layer = rtLayer();
    if (!layer || description == layer->serviceDescription())
        return;
    layer->setServiceDescription(description);
    emit serviceDescriptionChanged();
}

QString QmlLayer::url() const
{
    Layer* layer = rtLayer();
    return layer ? layer->url() : QString();
}

// Never null: without a layer the wrapper holds a default envelope. Each read makes a new
// parentless object, which is handed to the script side, so C++ callers should not keep the
// pointer.
QmlEnvelope* QmlLayer::extent() const
{
    Layer* layer = rtLayer();
    return qmlScriptOwned(new QmlEnvelope(layer ? layer->extent() : VexaRuntimeQt::Envelope(), nullptr));
}

QmlEnvelope* QmlLayer::fullExtent() const
{
    Layer* layer = rtLayer();
    return qmlScriptOwned(new QmlEnvelope(layer ? layer->fullExtent() : VexaRuntimeQt::Envelope(), nullptr));
}

QmlSpatialReference* QmlLayer::spatialReference() const
{
    Layer* layer = rtLayer();
    return qmlScriptOwned(
        new QmlSpatialReference(layer ? layer->spatialReference() : VexaRuntimeQt::SpatialReference(), nullptr));
}

QmlSpatialReference* QmlLayer::defaultSpatialReference() const
{
    Layer* layer = rtLayer();
    return qmlScriptOwned(
        new QmlSpatialReference(layer ? layer->defaultSpatialReference() : VexaRuntimeQt::SpatialReference(), nullptr));
}

QQuickItem* QmlLayer::map() const
{
    Layer* layer = rtLayer();
    VexaRuntimeQt::Map* rtMap = layer ? layer->map() : nullptr;
    if (!rtMap)
        return nullptr;
    // A property that was never set yields a null object, and the cast keeps it null, as it does
    // for an object that is no QQuickItem.
    return qobject_cast<QQuickItem*>(rtMap->property("QmlMap").value<QObject*>());
}

QUrl QmlLayer::thumbnail()
{
    // Only an address is handed out; the pixels are fetched later through requestImage() under the
    // same id.
    return requestImageUrl(thumbnailId());
}

QmlUserCredentials* QmlLayer::credentials() const
{
    Layer* layer = rtLayer();
    return layer ? QmlUserCredentials::create(layer->credentials(), nullptr) : nullptr;
}

void QmlLayer::setCredentials(QmlUserCredentials* credentials)
{
    Layer* layer = rtLayer();
    if (!credentials || !credentials->userCredentials() || !layer)
        return;
    const int status = layer->status();
    if (status == QmlEnums::LayerStatusInitializing)
        return;
    // Nothing is replaced here; the signal makes bindings read again what the layer really has.
    if (status == QmlEnums::LayerStatusInitialized) {
        emit credentialsChanged();
        return;
    }
    // Taken only after the early returns, because this may lend the object or make a copy. The
    // previous ones must be read before the layer is given new ones, or credentials() would
    // already return those.
    UserCredentials* given = keptCredentials(credentials);
    UserCredentials* previous = layer->credentials();
    // An unstarted layer just stores them for its later initialize(); otherwise loading starts
    // right away with them.
    if (status == QmlEnums::LayerStatusUninitialized)
        layer->setCredentials(given);
    else
        layer->initialize(given);
    // Replaced ones this wrapper kept would otherwise stay until it goes:
    // lent ones go back to their wrapper, copies go (wrappers read before
    // see them as gone, not freed memory).
    if (previous && previous != given)
        QmlCredentialsLoan::release(previous, this);
    emit credentialsChanged();
}

// Picks one of three ways: an object its wrapper owns is lent, one that is already a child of this
// layer wrapper is used as it is, and another is copied with this wrapper as parent. Writing back
// a copy read from this same layer therefore makes no second copy, and setCredentials() sees
// previous == given and releases nothing.
UserCredentials* QmlLayer::keptCredentials(QmlUserCredentials* credentials)
{
    UserCredentials* given = credentials->userCredentials();
    if (credentials->ownsCredentials())
        QmlCredentialsLoan::lend(credentials, this);
    else if (!isOwnedHere(given))
        given = given->createInstance(this);
    return given;
}

bool QmlLayer::isOwnedHere(const QObject* object) const
{
    // Looks at the direct parent only; null counts as not owned.
    return object && object->parent() == this;
}

void QmlLayer::setThumbnail(const QUrl& url)
{
    const QString path = FileUtility::resolvedUrlPath(url);
    const QImage image = readThumbnail(path);
    Layer* layer = rtLayer();
    // A failed load and a missing layer end in the same error, and the layer's current image stays
    // as it was.
    if (image.isNull() || !layer) {
        qCWarning(qmlLayerCategory) << Q_FUNC_INFO << "Failed to load image" << url << path;
        raiseError(QmlEnums::CategoryProperty, QStringLiteral("Error loading image from:%1").arg(path));
        return;
    }
    layer->setImage(image);
    emit thumbnailUrlChanged();
}

QQmlListProperty<QmlLayerLegendInfo> QmlLayer::legend()
{
    // Without append and clear functions the list is read-only for QML. The null data pointer is
    // not needed, since the callbacks find this wrapper through list->object.
    return QQmlListProperty<QmlLayerLegendInfo>(
        this, nullptr, nullptr, &QmlLayer::legendCount, &QmlLayer::legendAt, nullptr);
}

void QmlLayer::fillLegendCache()
{
    Layer* layer = rtLayer();
    // An empty cache is asked for again on the next access, so a legend read before the layer has
    // one is not fixed as empty. Once filled it stays, which keeps count and index calls in step
    // with each other.
    if (!m_legendCache.isEmpty() || !layer)
        return;
    m_legendCache = layer->legend().layerLegendInfos();
    qCDebug(qmlLayerCategory) << Q_FUNC_INFO << "count=" << m_legendCache.size();
}

int QmlLayer::legendCount(QQmlListProperty<QmlLayerLegendInfo>* list)
{
    auto* self = static_cast<QmlLayer*>(list->object);
    self->fillLegendCache();
    return self->m_legendCache.size();
}

QmlLayerLegendInfo* QmlLayer::legendAt(QQmlListProperty<QmlLayerLegendInfo>* list, int index)
{
    auto* self = static_cast<QmlLayer*>(list->object);
    self->fillLegendCache();
    // The engine passes the index in, so it is checked before at(), which does not accept one out
    // of range.
    if (index < 0 || index >= self->m_legendCache.size())
        return nullptr;
    // A new wrapper per access, made from the cached entry.
    auto* info = qmlScriptOwned(new QmlLayerLegendInfo(self->m_legendCache.at(index), nullptr));
    qmlAdoptContextOf(self, info);
    return info;
}

void QmlLayer::initialize()
{
    Layer* layer = rtLayer();
    if (!layer)
        return;
    // Read before the call, which may change it. The layer's connected signals report only
    // completion, error and progress, so the start of loading is announced here, and only from a
    // state that can start.
    const int before = layer->status();
    layer->initialize();
    if (before == QmlEnums::LayerStatusUninitialized || before == QmlEnums::LayerStatusErrored)
        emit statusChanged();
}

// Index 0 is the bottom and layerCount() - 1 the top. With four layers, one at index 1 goes to 2
// for Up, 0 for Down, 3 for ToTop and 0 for ToBottom. Returns false when there is nothing to move,
// such as Up at index 3.
bool QmlLayer::move(Move move)
{
    Layer* layer = rtLayer();
    VexaRuntimeQt::Map* rtMap = layer ? layer->map() : nullptr;
    if (!rtMap)
        return false;
    const int index = rtMap->layers().indexOf(layer);
    // Without this check the -1 of a layer not in the list would become target 0 for Up.
    if (index < 0)
        return false;
    const int last = rtMap->layerCount() - 1;
    int target = index;
    switch (move) {
    case Move::Up:
        target = index < last ? index + 1 : index;
        break;
    case Move::Down:
        target = index > 0 ? index - 1 : index;
        break;
    case Move::ToTop:
        target = last;
        break;
    case Move::ToBottom:
        target = 0;
        break;
    }
    if (target == index)
        return false;
    return rtMap->moveLayer(index, target);
}

bool QmlLayer::moveUp()
{
    return move(Move::Up);
}

bool QmlLayer::moveDown()
{
    return move(Move::Down);
}

bool QmlLayer::moveToTop()
{
    return move(Move::ToTop);
}

bool QmlLayer::moveToBottom()
{
    return move(Move::ToBottom);
}

void QmlLayer::onLayerCreateComplete()
{
    // Loading can fill in these values without a setter being called, so bindings are told to read
    // them again.
    emit statusChanged();
    emit descriptionChanged();
    emit copyrightTextChanged();
    emit serviceDescriptionChanged();
    emit thumbnailUrlChanged();
}

void QmlLayer::onLayerCreateError(const QString& error)
{
    // sender() is set only while a signal is being delivered; on a direct call just the log line
    // is skipped.
    if (auto* layer = qobject_cast<Layer*>(sender()))
        qCDebug(qmlLayerCategory) << Q_FUNC_INFO << metaObject()->className() << layer->name() << error;
    // Stored before the signal, since the error property notifies through statusChanged and is
    // read from there.
    m_error = error;
    emit statusChanged();
}

void QmlLayer::onLayerProgress(int progress)
{
    // Turns percent into a fraction, 45 into 0.45; the 100.0 avoids integer division.
    m_progress = progress / 100.0;
    emit progressChanged();
}
