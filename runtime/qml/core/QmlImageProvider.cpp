/*
 * Hands out image URLs for registered sources and routes each image request back to the source its
 * URL names. A source registers, receives a fresh id, and that id becomes the first part of its
 * URLs. Separately, a process-wide set records which providers exist, so a pointer kept in a cache
 * or in the application property can be checked before it is used.
 */
#include "core/QmlImageProvider.h"

#include "core/QmlImageSource.h"
#include "core/QmlLogging.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSet>

namespace {

// Holds addresses for comparison only; the set does not own the providers, and each access takes
// the lock.
struct LiveProviders
{
    QMutex lock;
    QSet<const QmlImageProvider*> providers;
};

LiveProviders& liveProviders()
{
    // The set is allocated once and not destroyed, so a provider that goes away during static
    // destruction can still lock it.
    static LiveProviders& live = *new LiveProviders;
    return live;
}

} // namespace

const QString& QmlImageProvider::providerId()
{
    static const QString id = QStringLiteral("TerrixRuntimeImageProvider");
    return id;
}

const char* QmlImageProvider::globalProperty()
{
    return "TerrixRuntimeImageProvider";
}

QmlImageProvider::QmlImageProvider()
    : QQuickImageProvider(QQmlImageProviderBase::Image)
{
    LiveProviders& live = liveProviders();
    QMutexLocker locker(&live.lock);
    live.providers.insert(this);
}

// The engine deletes its provider when it goes; the application property
// must not keep naming it for the engines that remain.
QmlImageProvider::~QmlImageProvider()
{
    {
        LiveProviders& live = liveProviders();
        QMutexLocker locker(&live.lock);
        live.providers.remove(this);
    }
    // The application object may already be gone at shutdown, and then there is no property to
    // clear.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        const QVariant global = app->property(globalProperty());
        // The property is cleared only when it names this provider; one that belongs to another
        // engine stays.
        if (global.isValid() && global.value<void*>() == static_cast<void*>(this))
            app->setProperty(globalProperty(), QVariant());
    }
}

bool QmlImageProvider::isAlive(const QmlImageProvider* provider)
{
    LiveProviders& live = liveProviders();
    QMutexLocker locker(&live.lock);
    return provider && live.providers.contains(provider);
}

QmlImageProvider* QmlImageProvider::globalProvider()
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return nullptr;
    // The property must hold a QmlImageProvider pointer stored as void*, since the cast back
    // adjusts nothing. The result is not dereferenced until isAlive has confirmed it.
    auto* provider = static_cast<QmlImageProvider*>(app->property(globalProperty()).value<void*>());
    return isAlive(provider) ? provider : nullptr;
}

// The map keeps a plain pointer, so the source must unregister before it is destroyed.
QUuid QmlImageProvider::registerSource(QmlImageSource* source)
{
    const QUuid id = QUuid::createUuid();
    QWriteLocker locker(&m_lock);
    m_sources.insert(id, source);
    return id;
}

// Returns 1 when the id was registered and 0 otherwise, so a repeated call does no harm.
int QmlImageProvider::unregisterSource(const QUuid& id)
{
    QWriteLocker locker(&m_lock);
    return m_sources.remove(id);
}

QUrl QmlImageProvider::imageUrl(const QUuid& id, const QString& imageId) const
{
    return QUrl(QStringLiteral("image://%1/%2/%3").arg(providerId(), id.toString(QUuid::WithoutBraces), imageId),
        QUrl::TolerantMode);
}

QImage QmlImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    // The id arrives without scheme and provider name, as "source/image". Exactly two parts are
    // accepted, so an image id that contains a slash is refused.
    const QStringList parts = id.split(QLatin1Char('/'));
    if (parts.size() != 2) {
        qCCritical(qmlCoreCategory) << Q_FUNC_INFO << "Invalid image request:" << id << parts;
        return {};
    }

    // Text that is no UUID gives a null id, which the lookup below then rejects like an unknown
    // one.
    const QUuid sourceId(parts.first());
    // Held for the whole request: a source that unregisters waits for it.
    QReadLocker locker(&m_lock);
    QmlImageSource* source = m_sources.value(sourceId);
    if (!source) {
        qCCritical(qmlCoreCategory) << Q_FUNC_INFO << "Invalid source id:" << sourceId << id << parts;
        return {};
    }
    const QImage image = source->requestImage(parts.at(1), size, requestedSize);
    // The owner's class, not the object: its name may change on the GUI thread.
    qCDebug(qmlCoreCategory) << Q_FUNC_INFO << (source->owner() ? source->owner()->metaObject()->className() : "")
                             << parts.at(1) << requestedSize << "->" << (size ? *size : QSize()) << image;
    return image;
}
