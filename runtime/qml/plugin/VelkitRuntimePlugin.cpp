#include "plugin/VelkitRuntimePlugin.h"

#include "core/QmlLogging.h"
#include "core/QmlLoggingSwitch.h"
#include "plugin/QmlUtils.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QQmlEngine>
#include <QTranslator>

namespace {

const QString kEmbeddedImportPath = QStringLiteral(":/imports");
// Qt keeps a resource folder of the import path as a qrc URL.
const QString kEmbeddedImportUrl = QStringLiteral("qrc:/imports");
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

    const QStringList importPaths = engine->importPathList();
    if (!importPaths.contains(kEmbeddedImportPath) && !importPaths.contains(kEmbeddedImportUrl)) {
        engine->addImportPath(kEmbeddedImportPath);
        qCDebug(qmlPluginCategory) << Q_FUNC_INFO << "Added embedded resource import path" << engine->importPathList();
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

// The metadata Qt reads without loading the library (format of Qt 5.15: a
// header, then a CBOR map): IID, class name, an empty "MetaData" object and
// the module's URI; "debug" is false through the architecture byte of a
// release build.
QT_PLUGIN_METADATA_SECTION
static constexpr unsigned char velkitRuntimePluginMetaData[] = {
    // clang-format off
    'Q', 'T', 'M', 'E', 'T', 'A', 'D', 'A', 'T', 'A', ' ', '!',
    // metadata version, Qt version, architectural requirements
    0,
    QT_VERSION_MAJOR,
    QT_VERSION_MINOR,
    qPluginArchRequirements(),
    0xbf,
    // 2: "IID", a text of 40 bytes
    0x02,
    0x78,
    0x28,
    'o', 'r', 'g', '.', 'q', 't', '-', 'p', 'r', 'o', 'j', 'e', 'c', 't', '.', 'Q', 't', '.', 'Q', 'Q', 'm', 'l',
    'E', 'x', 't', 'e', 'n', 's', 'i', 'o', 'n', 'I', 'n', 't', 'e', 'r', 'f', 'a', 'c', 'e',
    // 3: "className", a text of 19 bytes
    0x03,
    0x73,
    'V', 'e', 'l', 'k', 'i', 't', 'R', 'u', 'n', 't', 'i', 'm', 'e', 'P', 'l', 'u', 'g', 'i', 'n',
    // 4: "MetaData", an empty map
    0x04,
    0xa0,
    // "uri": a list of one text of 21 bytes
    0x63,
    'u', 'r', 'i',
    0x81,
    0x75,
    'T', 'e', 'r', 'r', 'i', 'x', '.', 'V', 'e', 'l', 'k', 'i', 't', '.', 'R', 'u', 'n', 't', 'i', 'm', 'e',
    0xff,
    // clang-format on
};

extern "C" Q_DECL_EXPORT const char* qt_plugin_query_metadata()
{
    return reinterpret_cast<const char*>(velkitRuntimePluginMetaData);
}

// One instance, held through a guarded pointer: a new one is made when Qt
// deleted the last.
extern "C" Q_DECL_EXPORT QObject* qt_plugin_instance()
{
    static QPointer<QObject> instance;
    if (!instance)
        instance = new VelkitRuntimePlugin;
    return instance;
}
