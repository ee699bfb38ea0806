#include "VelkitPlugin.h"

#include "Velkit.h"
#include "apps/App.h"
#include "apps/AppDependency.h"
#include "apps/AppFilter.h"
#include "apps/AppInfo.h"
#include "apps/AppInfoList.h"
#include "apps/AppPackage.h"
#include "apps/AppletsPlayer.h"
#include "apps/AppletsPlayerSettings.h"
#include "apps/ItemPackage.h"
#include "archive/ZipFileInfo.h"
#include "archive/ZipReader.h"
#include "archive/ZipWriter.h"
#include "base/BinaryData.h"
#include "base/Environment.h"
#include "base/FrameworkTranslator.h"
#include "base/LocaleInfo.h"
#include "base/OwnedByScript.h"
#include "base/PropertySet.h"
#include "base/UrlInfo.h"
#include "base/VelkitError.h"
#include "base/VelkitLogging.h"
#include "base/VelkitObject.h"
#include "exif/ExifInfo.h"
#include "files/File.h"
#include "files/FileFolder.h"
#include "files/FileInfo.h"
#include "files/Settings.h"
#include "files/SettingsBase.h"
#include "files/StandardPaths.h"
#include "files/StorageInfo.h"
#include "image/FileImageProvider.h"
#include "image/ImageObject.h"
#include "image/ImageProvider.h"
#include "logging/Logging.h"
#include "network/EnvironmentCaCertificates.h"
#include "network/Network.h"
#include "network/NetworkProxy.h"
#include "network/NetworkRequest.h"
#include "network/NetworkRequestHeaders.h"
#include "network/NetworkUploadFile.h"
#include "secrets/VelkitSecretStore.h"
#include "system/Clipboard.h"
#include "system/Device.h"

#include <QNetworkProxyFactory>
#include <QQmlEngine>
#include <qqml.h>

namespace {

// One singleton per process. The guard forgets it when the engine that owns it
// is destroyed, so a later engine gets a fresh one instead of a dangling one.
QPointer<Velkit>& velkitInstance()
{
    static QPointer<Velkit> instance;
    return instance;
}

QString notCreatableReason(const char* qmlName)
{
    return QStringLiteral("The Terrix type %1 is not creatable").arg(QLatin1String(qmlName));
}

template <typename T>
void registerUncreatable(const char* uri, const char* qmlName)
{
    qmlRegisterUncreatableType<T>(uri, 1, 0, qmlName, notCreatableReason(qmlName));
}

template <typename T>
void registerCreatable(const char* uri, const char* qmlName)
{
    qmlRegisterType<T>(uri, 1, 0, qmlName);
}

} // namespace

void VelkitPlugin::registerTypes(const char* uri)
{
    qCDebug(velkitPluginCategory) << Q_FUNC_INFO << uri;

    Q_INIT_RESOURCE(velkit_images);
    Q_INIT_RESOURCE(velkit_languages);
    Q_INIT_RESOURCE(velkit_imports);

    // A folder hands out information on its files, a type that stands above
    // the folder's own.
    FileFolder::setFileInfoFactory([](const QString& path) { return ownedByScript(new FileInfo(path)); });

    // The module's types, in the order of the module's type table, except that
    // the name Velkit is registered as an uncreatable type before the
    // singleton: for two registrations of one name and version, the engine
    // resolves the name to the later one, and Velkit.x must reach the singleton.
    registerUncreatable<Velkit>(uri, "Velkit");
    qmlRegisterSingletonType<Velkit>(uri, 1, 0, "Velkit", &VelkitPlugin::velkitProvider);
    registerUncreatable<VelkitObject>(uri, "VelkitObject");
    registerUncreatable<VelkitError>(uri, "VelkitError");
    registerUncreatable<Environment>(uri, "Environment");
    registerUncreatable<Logging>(uri, "Logging");
    registerCreatable<App>(uri, "App");
    registerCreatable<AppInfo>(uri, "AppInfo");
    registerCreatable<AppInfoList>(uri, "AppInfoList");
    registerUncreatable<AppFilter>(uri, "AppFilter");
    registerUncreatable<AppletsPlayer>(uri, "AppPlayer");
    registerUncreatable<AppletsPlayerSettings>(uri, "AppPlayerSettings");
    registerCreatable<ItemPackage>(uri, "ItemPackage");
    registerCreatable<AppPackage>(uri, "AppPackage");
    registerUncreatable<SettingsBase>(uri, "Settings");
    registerUncreatable<Network>(uri, "Network");
    registerUncreatable<NetworkProxy>(uri, "NetworkProxy");
    registerCreatable<NetworkRequest>(uri, "NetworkRequest");
    registerCreatable<NetworkRequestHeaders>(uri, "NetworkRequestHeaders");
    // The file part NetworkRequest.filePart() hands to scripts is a gadget the
    // engine wraps as a value type, and the engine remembers for the whole
    // process, by type id, which ids are not value types. Qt gives the ids of
    // an unloaded component's types to types registered after it, so a type
    // first registered on the first filePart() call, once engines have come
    // and gone, may take such an id and be refused as "not a value type".
    // Registered with the module's types, it takes its id while the first
    // engine that imports the module resolves its imports, before components
    // of that engine can have been unloaded.
    qRegisterMetaType<NetworkUploadFile>();
    registerUncreatable<AppDependency>(uri, "AppDependency");
    registerCreatable<UrlInfo>(uri, "UrlInfo");
    registerCreatable<LocaleInfo>(uri, "LocaleInfo");
    registerCreatable<File>(uri, "File");
    registerCreatable<FileInfo>(uri, "FileInfo");
    registerCreatable<FileFolder>(uri, "FileFolder");
    registerCreatable<Settings>(uri, "Settings");
    registerCreatable<ExifInfo>(uri, "ExifInfo");
    registerCreatable<StorageInfo>(uri, "StorageInfo");
    registerCreatable<ZipReader>(uri, "ZipReader");
    registerCreatable<ZipFileInfo>(uri, "ZipFileInfo");
    registerCreatable<ZipWriter>(uri, "ZipWriter");
    registerUncreatable<StandardPaths>(uri, "StandardPaths");
    registerUncreatable<Device>(uri, "Device");
    registerCreatable<ImageObject>(uri, "ImageObject");
    registerCreatable<PropertySet>(uri, "PropertySet");
    registerCreatable<BinaryData>(uri, "BinaryData");
    registerUncreatable<Clipboard>(uri, "Clipboard");
    registerCreatable<VelkitSecretStore>(uri, "SecretStore");
}

void VelkitPlugin::initializeEngine(QQmlEngine* engine, const char* uri)
{
    qCDebug(velkitPluginCategory) << Q_FUNC_INFO << uri;
    qCDebug(velkitPluginCategory) << Q_FUNC_INFO << "Offline storage path:" << engine->offlineStoragePath();

    initializeNetwork();
    ImageProvider::initialize(engine);
    FileImageProvider::initialize(engine);
    FrameworkTranslator::install(engine);

    QQmlExtensionPlugin::initializeEngine(engine, uri);
}

void VelkitPlugin::initializeNetwork()
{
    qCDebug(velkitPluginCategory) << Q_FUNC_INFO << "Using system network proxy configuration";
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    addEnvironmentCaCertificates();
}

QObject* VelkitPlugin::velkitProvider(QQmlEngine* engine, QJSEngine* scriptEngine)
{
    Q_UNUSED(scriptEngine)
    QPointer<Velkit>& instance = velkitInstance();
    qCDebug(velkitPluginCategory) << Q_FUNC_INFO << instance.data();

    if (!instance) {
        instance = new Velkit(engine);
        // Every engine that receives the singleton would otherwise delete it on
        // its own destruction; only its Qt parent, the first engine, may.
        QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    }
    return instance;
}
