#include "plugin/QmlTerrixRuntime.h"

#include "core/QmlLogging.h"
#include "core/QmlLoggingSwitch.h"
#include "core/QmlUtility.h"
#include "files/FileUtility.h"
#include "network/do_post_setting.h"
#include "network/runtime_proxy.h"
#include "symbology/QmlRenderer.h"
#include "symbology/QmlRendererFactory.h"
#include "vocabulary/RuntimeState.h"
#include "vocabulary/qml_creation_lists.h"

#include <QJSEngine>
#include <QJSValue>
#include <QLoggingCategory>
#include <QNetworkProxy>
#include <QQmlEngine>

using VexaRuntimeQt::RuntimeState;

QmlTerrixRuntime::QmlTerrixRuntime(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    QQmlEngine::setObjectOwnership(&m_geometryEngine, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_coordinateConversion, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_identityManager, QQmlEngine::CppOwnership);
    addEngine(engine, scriptEngine);
}

QQmlEngine* QmlTerrixRuntime::engine() const
{
    for (const QPointer<QQmlEngine>& engine : m_engines) {
        if (engine)
            return engine;
    }
    return nullptr;
}

void QmlTerrixRuntime::addEngine(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    m_engines.removeAll(nullptr);
    if (engine && !m_engines.contains(engine))
        m_engines << engine;
    if (!m_scriptEngine)
        m_scriptEngine = scriptEngine;
}

bool QmlTerrixRuntime::isInstallOK() const
{
    return RuntimeState::instance().isInstallOK();
}

bool QmlTerrixRuntime::doPost() const
{
    return VexaRuntimeQt::do_post_enabled();
}

void QmlTerrixRuntime::setDoPost(bool doPost)
{
    if (doPost == VexaRuntimeQt::do_post_enabled())
        return;
    VexaRuntimeQt::set_do_post_enabled(doPost);
    emit doPostChanged();
}

QString QmlTerrixRuntime::installDirectory() const
{
    return RuntimeState::instance().installDirectory();
}

void QmlTerrixRuntime::setInstallDirectory(const QString& folder)
{
    const QString resolved = FileUtility::resolvedPath(folder, true);
    RuntimeState& state = RuntimeState::instance();
    if (resolved == state.installDirectory())
        return;
    state.setInstallDirectory(resolved);
    emit installDirectoryChanged();
}

QString QmlTerrixRuntime::errorText() const
{
    return RuntimeState::instance().errorText(false);
}

bool QmlTerrixRuntime::loggingEnabled() const
{
    return QmlLoggingSwitch::isLoggingEnabled(QStringLiteral("Terrix.Runtime"));
}

void QmlTerrixRuntime::setLoggingEnabled(bool enabled)
{
    if (enabled == loggingEnabled())
        return;
    QmlLoggingSwitch::setLoggingEnabled(QStringLiteral("Terrix.Runtime"), enabled);
    emit loggingEnabledChanged();
}

QString QmlTerrixRuntime::version() const
{
    return QStringLiteral("100.0.0.1536").trimmed();
}

void QmlTerrixRuntime::clearError()
{
    RuntimeState::instance().clearError();
}

QObject* QmlTerrixRuntime::createObject(const QString& typeName, const QVariant& parameters)
{
    // A "Renderer" map is renderer JSON: the renderer of its kind.
    const QVariantMap json = parameters.userType() == qMetaTypeId<QJSValue>()
        ? parameters.value<QJSValue>().toVariant().toMap()
        : parameters.toMap();
    if (QObject* renderer = QmlRendererFactory::createFromJson(typeName, json))
        return renderer;
    QObject* object
        = QmlUtility::createObject(engine(), VexaRuntimeQt::qml_import_list(), typeName, parameters, nullptr);
    if (!object)
        return nullptr;
    // Layers, graphics and geodatabase feature tables keep one wrapper per
    // runtime object: the script engine must never delete them.
    const auto* runtimeObject = qobject_cast<QmlObject*>(object);
    if (runtimeObject && runtimeObject->isSharedWrapper())
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

QObject* QmlTerrixRuntime::createObject(const QString& typeName)
{
    return createObject(typeName, QVariant());
}

void QmlTerrixRuntime::setLoggingFilterRules(const QString& rules)
{
    QLoggingCategory::setFilterRules(rules);
}

// Parsed as a URL: in "http://user:secret@host:8080" the host is "host", not
// the text up to the first colon. A URL without a scheme ("host:8080") is
// read as one with "http://". Credentials in the URL go nowhere.
void QmlTerrixRuntime::setupProxy(const QUrl& proxyUrl)
{
    QUrl url = proxyUrl;
    if (url.host().isEmpty())
        url = QUrl(QStringLiteral("http://") + proxyUrl.toString(), QUrl::TolerantMode);
    const QString host = url.host();
    const int port = url.port(0);
    qCDebug(qmlCoreCategory) << Q_FUNC_INFO << host << port;
    VexaRuntimeQt::setupProxy(host + QLatin1Char(':') + QString::number(port), QNetworkProxy::HttpProxy, nullptr);
}
