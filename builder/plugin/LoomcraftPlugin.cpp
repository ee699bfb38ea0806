#include "LoomcraftPlugin.h"

#include "AppProcess.h"
#include "Loomcraft.h"
#include "LoomcraftLogging.h"
#include "SharedData.h"
#include "SynchronousProcess.h"
#include "base/VelkitObject.h"

#include <QCoreApplication>
#include <QLocale>
#include <QQmlEngine>
#include <QTranslator>
#include <qqml.h>

using namespace TerrixLoomcraft;

namespace {

const QString kEmbeddedImportPath = QStringLiteral(":/imports");
// Qt keeps a resource folder of the import path as a qrc URL.
const QString kEmbeddedImportUrl = QStringLiteral("qrc:/imports");

QString notCreatableReason(const char* qmlName)
{
    return QStringLiteral("The Terrix type %1 is not creatable").arg(QLatin1String(qmlName));
}

template <typename T>
void registerUncreatable(const char* uri, const char* qmlName)
{
    qmlRegisterUncreatableType<T>(uri, 1, 0, qmlName, notCreatableReason(qmlName));
}

QString systemLocaleName()
{
    const QLocale system = QLocale::system();
    const QStringList languages = system.uiLanguages();
    return languages.isEmpty() ? system.name() : QLocale(languages.first()).name();
}

// A file that is not found (with the usual fall-back to the name cut at its
// last underscore) installs nothing and says nothing; the translator stays
// with the engine.
void installTranslator(QQmlEngine* engine, const QString& fileName, const QString& folder, const char* failure)
{
    auto* translator = new QTranslator(engine);
    if (!translator->load(fileName, folder))
        return;
    if (!QCoreApplication::installTranslator(translator))
        qCCritical(loomcraftPluginCategory) << Q_FUNC_INFO << failure;
}

} // namespace

// The embedded module's files, the plugin's translations and Qt's, once per
// process. (Outside any namespace: the resource functions are global.)
static void registerLoomcraftResources()
{
    static bool registered = false;
    if (registered)
        return;
    Q_INIT_RESOURCE(loomcraft_imports);
    Q_INIT_RESOURCE(loomcraft_languages);
    Q_INIT_RESOURCE(loomcraft_qt_translations);
    registered = true;
}

void LoomcraftPlugin::registerTypes(const char* uri)
{
    qCDebug(loomcraftPluginCategory) << Q_FUNC_INFO << uri;

    // The module's types in the order of its type table, except that the
    // name Loomcraft is registered as an uncreatable type before the
    // singleton: of two registrations of one name and version the engine
    // resolves the name to the later one, and Loomcraft.run(...) must reach
    // the singleton.
    registerUncreatable<VelkitObject>(uri, "VelkitObject");
    registerUncreatable<Loomcraft>(uri, "Loomcraft");
    qmlRegisterSingletonType<Loomcraft>(uri, 1, 0, "Loomcraft", &LoomcraftPlugin::loomcraftProvider);
    qmlRegisterType<AppProcess>(uri, 1, 0, "Process");
    qmlRegisterType<SynchronousProcess>(uri, 1, 0, "SynchronousProcess");
    registerUncreatable<SharedData>(uri, "SharedData");
}

void LoomcraftPlugin::initializeEngine(QQmlEngine* engine, const char* uri)
{
    qCDebug(loomcraftPluginCategory) << Q_FUNC_INFO << uri;

    registerLoomcraftResources();

    const QStringList importPaths = engine->importPathList();
    if (!importPaths.contains(kEmbeddedImportPath) && !importPaths.contains(kEmbeddedImportUrl)) {
        engine->addImportPath(kEmbeddedImportPath);
        qCDebug(loomcraftPluginCategory) << Q_FUNC_INFO << "Added embedded resource import path"
                                         << engine->importPathList();
    }

    const QString locale = systemLocaleName();
    installTranslator(engine, QStringLiteral("LoomcraftPlugin_") + locale, QStringLiteral(":/languages"),
        "LoomcraftPlugin installTranslator() Failed");
    installTranslator(engine, QStringLiteral("qtquickcontrols_") + locale, QStringLiteral(":/qt_translations"),
        "qtquickcontrols_ installTranslator() Failed");
    installTranslator(
        engine, QStringLiteral("qt_") + locale, QStringLiteral(":/qt_translations"), "qt_ installTranslator() Failed");

    QQmlExtensionPlugin::initializeEngine(engine, uri);
}

QObject* LoomcraftPlugin::loomcraftProvider(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(engine)
    Q_UNUSED(scriptEngine)
    qCDebug(loomcraftPluginCategory) << Q_FUNC_INFO << "Providing Loomcraft singleton";

    // One object for every engine of the process. It has no parent and lives
    // as long as the process: as the child of the first engine it would die
    // with that engine and leave the other engines a dangling object, and
    // under the script engine's ownership each engine would delete it.
    static Loomcraft* instance = nullptr;
    if (!instance) {
        instance = new Loomcraft();
        QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    }
    return instance;
}
