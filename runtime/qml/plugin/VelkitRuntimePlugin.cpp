#include "plugin/VelkitRuntimePlugin.h"

#include "core/QmlLogging.h"
#include "core/QmlLoggingSwitch.h"
#include "plugin/QmlUtils.h"

#include <QCoreApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QTranslator>

namespace {

const QString kEmbeddedImportPath = QStringLiteral(":/imports");
const QString kRuntimeModule = QStringLiteral("Terrix.Runtime");

} // namespace

// The sub-modules' trees and the translations. (Outside any namespace: the
// resource functions are global.)
static void registerRuntimeResources()
{
    static bool registered = false;
    if (registered)
        return;
    Q_INIT_RESOURCE(runtime_controls);
    Q_INIT_RESOURCE(runtime_webmap);
    Q_INIT_RESOURCE(runtime_languages);
    registered = true;
}

void VelkitRuntimePlugin::registerTypes(const char* uri)
{
    qCDebug(qmlPluginCategory) << Q_FUNC_INFO << uri;
    QmlUtils::registerTypes(uri);
}

void VelkitRuntimePlugin::initializeEngine(QQmlEngine* engine, const char* uri)
{
    QmlLoggingSwitch::setLoggingEnabled(kRuntimeModule, false);
    QmlLoggingSwitch::applyLoggingSettingsFile(kRuntimeModule);
    qCDebug(qmlPluginCategory) << Q_FUNC_INFO << uri;

    registerRuntimeResources();

    if (!engine->importPathList().contains(kEmbeddedImportPath)) {
        engine->addImportPath(kEmbeddedImportPath);
        qCDebug(qmlPluginCategory) << Q_FUNC_INFO << "Added embedded resource import path"
                                   << engine->importPathList();
    }

    // Without any language the system reports, no translator is loaded.
    auto* translator = new QTranslator(engine);
    const QStringList languages = QLocale::system().uiLanguages();
    if (!languages.isEmpty()
        && translator->load(QStringLiteral("VelkitRuntimePlugin_") + QLocale(languages.first()).name(),
            QStringLiteral(":/languages"))) {
        if (!QCoreApplication::installTranslator(translator))
            qCDebug(qmlPluginCategory) << Q_FUNC_INFO << "installTranslator() Failed";
    }

    QmlUtils::initializeImageProvider(engine);
    QQmlExtensionPlugin::initializeEngine(engine, uri);
}
