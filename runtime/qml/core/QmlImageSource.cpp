/*
 * Connects an object that draws images to the provider that serves them. Asking for a URL
 * registers the source if it has no id yet, which in turn looks up a provider through the owner's
 * QML engine or, failing that, the application-wide one. The provider and the id are cached
 * between calls, and destruction gives the registration back.
 */
#include "core/QmlImageSource.h"

#include "core/QmlImageProvider.h"
#include "core/QmlLogging.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>

QmlImageSource::QmlImageSource(QObject* owner)
    : m_owner(owner)
{ }

QmlImageSource::~QmlImageSource()
{
    unregisterImageSource();
}

// Logs the request and answers with a null image; size is left as the caller set it.
QImage QmlImageSource::defaultImage(const QString& imageId, QSize* size, const QSize& requestedSize)
{
    Q_UNUSED(size)
    qCCritical(qmlCoreCategory) << Q_FUNC_INFO
                                << "Unhandled image request:" << (m_owner ? m_owner->metaObject()->className() : "")
                                << imageId << requestedSize;
    return {};
}

// A provider cached from an engine that is gone is looked up again.
QmlImageProvider* QmlImageSource::imageProvider()
{
    // The cached pointer may outlive its provider, so it is checked against the live set before
    // use.
    if (m_provider && QmlImageProvider::isAlive(m_provider))
        return m_provider;
    m_provider = imageProvider(m_owner);
    return m_provider;
}

QmlImageProvider* QmlImageSource::imageProvider(QObject* owner)
{
    const char* className = owner ? owner->metaObject()->className() : "";
    if (QQmlContext* context = owner ? QQmlEngine::contextForObject(owner) : nullptr) {
        QQmlEngine* engine = context->engine();
        // The dynamic cast gives null when the engine has no provider under this id or one of
        // another class; both cases go on to the global provider.
        auto* provider
            = engine ? dynamic_cast<QmlImageProvider*>(engine->imageProvider(QmlImageProvider::providerId())) : nullptr;
        if (provider)
            return provider;
        qCCritical(qmlCoreCategory) << Q_FUNC_INFO << "Image provider not availble:" << QmlImageProvider::providerId();
    } else {
        qCCritical(qmlCoreCategory) << Q_FUNC_INFO << "No context for:" << className;
    }

    // Read only for the log messages; globalProvider reads the property itself and checks that the
    // provider is alive.
    const QVariant value = QCoreApplication::instance()
        ? QCoreApplication::instance()->property(QmlImageProvider::globalProperty())
        : QVariant();
    if (QmlImageProvider* global = QmlImageProvider::globalProvider()) {
        qCDebug(qmlCoreCategory) << Q_FUNC_INFO << "Using global image provider" << value << global;
        return global;
    }
    qCCritical(qmlCoreCategory) << Q_FUNC_INFO << "No global image provider regsitered" << value;
    return nullptr;
}

bool QmlImageSource::registerImageSource()
{
    // A non-null id is the mark of being registered, so repeated calls keep the same id and
    // earlier URLs stay valid.
    if (!m_sourceId.isNull())
        return true;
    QmlImageProvider* provider = imageProvider();
    if (!provider) {
        qCCritical(qmlCoreCategory) << Q_FUNC_INFO << "Image provider not available:"
                                    << (m_owner ? m_owner->metaObject()->className() : "");
        // The id is still null here, so a later call tries again, for example once the owner has a
        // QML context.
        return false;
    }
    qCDebug(qmlCoreCategory) << Q_FUNC_INFO;
    m_sourceId = provider->registerSource(this);
    qCDebug(qmlCoreCategory) << Q_FUNC_INFO << m_sourceId;
    return true;
}

void QmlImageSource::unregisterImageSource()
{
    if (m_sourceId.isNull())
        return;
    // A provider that is gone took its source map with it, so then only the id is reset. Resetting
    // it also makes a second call return at once.
    if (m_provider && QmlImageProvider::isAlive(m_provider))
        m_provider->unregisterSource(m_sourceId);
    m_sourceId = QUuid();
}

// Gives an empty URL when no provider can be found.
QUrl QmlImageSource::requestImageUrl(const QString& imageId)
{
    if (registerImageSource())
        return m_provider->imageUrl(m_sourceId, imageId);
    qCCritical(qmlCoreCategory) << Q_FUNC_INFO << "Not registered" << m_owner;
    return {};
}
