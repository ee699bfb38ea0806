#include "Velkit.h"

#include "base/BinaryData.h"
#include "base/ColorUtility.h"
#include "base/Environment.h"
#include "base/LocaleInfo.h"
#include "base/OwnedByScript.h"
#include "base/TypeNames.h"
#include "base/UrlInfo.h"
#include "base/VelkitLogging.h"
#include "base/XmlUtility.h"
#include "files/File.h"
#include "files/FileFolder.h"
#include "files/FileInfo.h"
#include "files/FileUtility.h"
#include "files/Settings.h"
#include "files/StandardPaths.h"
#include "logging/Logging.h"
#include "network/Network.h"
#include "system/Clipboard.h"
#include "system/Device.h"
#include "system/KeySender.h"
#include "system/WindowGrabber.h"

#include <QGuiApplication>
#include <QLocale>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScreen>
#include <QSslSocket>
#include <QSysInfo>
#include <QUuid>

namespace {

// A "file:" or "qrc:" text is a URL; any other text is a path.
bool isUrl(const QVariant& path)
{
    if (path.userType() == QMetaType::QUrl)
        return true;
    const QString text = path.toString();
    return text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive);
}

template <typename T>
T* makeFileObject(const QVariant& path)
{
    return ownedByScript(isUrl(path) ? new T(path.toUrl()) : new T(path.toString()));
}

} // namespace

Velkit::Velkit(QObject* parent)
    : QObject(parent)
    , m_network(new Network(this))
{
    connect(m_network, &Network::onlineStateChanged, this, &Velkit::onlineStateChanged);

    // The display services need a GUI application; without one the singleton
    // still serves everything else instead of ending the process.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "This is not a GUI application";
        return;
    }

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "devicePixelRatio" << qApp->devicePixelRatio();
        qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "primaryScreen.physicalDotsPerInch"
                                    << screen->physicalDotsPerInch();
        qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "primaryScreen.logicalDotsPerInch"
                                    << screen->logicalDotsPerInch();
        qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "referenceDotsPerInch" << kReferenceDotsPerInch;
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &Velkit::onLogicalDotsPerInchChanged);
    }
}

bool Velkit::isOnline() const
{
    static bool warned = false;
    if (!warned) {
        warned = true;
        qCCritical(velkitNetworkCategory) << Q_FUNC_INFO << "*** Deprectated function ***"
                                          << "use Velkit.network.isOnline";
    }
    return m_network->isOnline();
}

QQmlEngine* Velkit::engine() const
{
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        engine = qobject_cast<QQmlEngine*>(parent());
    if (!engine)
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "Null engine";
    return engine;
}

QString Velkit::userHomePath()
{
    if (!m_userHomePath.isEmpty() && m_userHomePath != QLatin1String("."))
        return m_userHomePath;

    QString path = qApp ? qApp->property("userHomePath").toString() : QString();
    if (!path.isEmpty()) {
        qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "App property:" << path;
        FileUtility::setHomePath(path);
    } else {
        path = FileUtility::homePathVariable();
        qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "Default:" << path;
    }
    // An empty result is kept as ".", so the search runs again next time.
    m_userHomePath = path.isEmpty() ? QStringLiteral(".") : path;
    return m_userHomePath;
}

void Velkit::setUserHomePath(const QString& path)
{
    if (path == m_userHomePath)
        return;
    m_userHomePath = path;
    FileUtility::setHomePath(path);
    qCDebug(velkitCoreCategory) << Q_FUNC_INFO << path;
    emit userHomePathChanged();
}

FileFolder* Velkit::userHomeFolder()
{
    return ownedByScript(new FileFolder(userHomePath()));
}

FileFolder* Velkit::temporaryFolder() const
{
    return ownedByScript(new FileFolder(QDir::tempPath()));
}

QObject* Velkit::player() const
{
    QQmlEngine* e = engine();
    if (!e)
        return nullptr;
    QQmlContext* context = e->rootContext();
    if (!context) {
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "Null root context";
        return nullptr;
    }
    QObject* player = context->contextProperty(QStringLiteral("player")).value<QObject*>();
    if (!player) {
        qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "Empty player property";
        return nullptr;
    }
    return player->inherits("AppletsPlayer") ? player : nullptr;
}

StandardPaths* Velkit::standardPaths()
{
    if (!m_standardPaths)
        m_standardPaths = new StandardPaths(this);
    return m_standardPaths;
}

QString Velkit::offlineStoragePath() const
{
    const QQmlEngine* e = engine();
    return e ? e->offlineStoragePath() : QString();
}

void Velkit::setOfflineStoragePath(const QString& path)
{
    QQmlEngine* e = engine();
    if (!e || e->offlineStoragePath() == path)
        return;
    e->setOfflineStoragePath(path);
    emit offlineStoragePathChanged();
}

QString Velkit::sslLibraryVersion() const
{
    return QSslSocket::sslLibraryVersionString();
}

QString Velkit::sslLibraryBuildVersion() const
{
    return QSslSocket::sslLibraryBuildVersionString();
}

QString Velkit::osName() const
{
#if defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#else
    return QStringLiteral("Linux");
#endif
}

QString Velkit::osDisplayName() const
{
    return QSysInfo::prettyProductName();
}

QString Velkit::osVersion() const
{
    return QSysInfo::productVersion();
}

QString Velkit::kernelType() const
{
    return QSysInfo::kernelType();
}

QString Velkit::kernelVersion() const
{
    return QSysInfo::kernelVersion();
}

QString Velkit::qtVersion() const
{
    return QString::fromLatin1(qVersion());
}

QString Velkit::buildAbi() const
{
    return QSysInfo::buildAbi();
}

QString Velkit::buildCpuArchitecture() const
{
    return QSysInfo::buildCpuArchitecture();
}

QString Velkit::currentCpuArchitecture() const
{
    return QSysInfo::currentCpuArchitecture();
}

Settings* Velkit::settings()
{
    if (!m_settings)
        m_settings = new Settings(this);
    return m_settings;
}

Environment* Velkit::environment()
{
    if (!m_environment)
        m_environment = new Environment(this);
    return m_environment;
}

Logging* Velkit::logging() const
{
    Logging* logging = Logging::instance();
    QQmlEngine::setObjectOwnership(logging, QQmlEngine::CppOwnership);
    return logging;
}

double Velkit::displayScaleFactor() const
{
    if (m_scaleOverride > 0)
        return m_scaleOverride;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() / kReferenceDotsPerInch : 1.0;
}

void Velkit::setDisplayScaleFactor(double scale)
{
    if (scale <= 0) {
        qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "Reset to default scale factor";
        scale = 0;
    }
    m_scaleOverride = scale;
    emit displayScaleFactorChanged();
}

void Velkit::onLogicalDotsPerInchChanged(qreal dpi)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    qCDebug(velkitCoreCategory) << Q_FUNC_INFO << dpi << qApp->devicePixelRatio()
                                << (screen ? screen->physicalDotsPerInch() : 0.0)
                                << (screen ? screen->logicalDotsPerInch() : 0.0);
    if (m_scaleOverride <= 0)
        emit displayScaleFactorChanged();
}

Device* Velkit::device()
{
    if (!m_device)
        m_device = new Device(this);
    return m_device;
}

Clipboard* Velkit::clipboard()
{
    if (!m_clipboard)
        m_clipboard = new Clipboard(this);
    return m_clipboard;
}

QStringList Velkit::importPathList() const
{
    const QQmlEngine* e = engine();
    return e ? e->importPathList() : QStringList();
}

void Velkit::setImportPathList(const QStringList& paths)
{
    if (QQmlEngine* e = engine()) {
        e->setImportPathList(paths);
        emit importPathListChanged();
    }
}

QStringList Velkit::availableLocaleNames()
{
    if (m_availableLocaleNames.isEmpty())
        m_availableLocaleNames = LocaleInfo::localeNames(QString(), QString(), QString());
    return m_availableLocaleNames;
}

QString Velkit::resolvedPath(const QVariant& path) const
{
    return isUrl(path) ? FileUtility::resolvedUrlPath(path.toUrl()) : FileUtility::resolvedPath(path.toString());
}

QUrl Velkit::resolvedPathUrl(const QString& path) const
{
    return FileUtility::resolvedUrl(path);
}

QString Velkit::pathVariable(const QString& name) const
{
    return FileUtility::pathVariable(name, QString(), true);
}

void Velkit::setPathVariable(const QString& name, const QString& value)
{
    FileUtility::setPathVariable(name, value);
}

UrlInfo* Velkit::urlInfo(const QUrl& url) const
{
    return ownedByScript(new UrlInfo(url));
}

QColor Velkit::contrastColor(const QColor& color, const QColor& tintColor) const
{
    return ColorUtility::contrastColor(color, tintColor);
}

QColor Velkit::alphaColor(const QColor& color, qreal alpha) const
{
    return ColorUtility::alphaColor(color, alpha);
}

QString Velkit::createId() const
{
    return createUuidString(2);
}

QString Velkit::createUuidString(int format) const
{
    QString text = QUuid::createUuid().toString();
    if (format > 0)
        text = text.mid(1, text.size() - 2);
    if (format > 1)
        text.remove(QLatin1Char('-'));
    return text;
}

void Velkit::clearComponentCache()
{
    if (QQmlEngine* e = engine())
        e->clearComponentCache();
}

void Velkit::trimComponentCache()
{
    if (QQmlEngine* e = engine())
        e->trimComponentCache();
}

void Velkit::addImportPath(const QString& path)
{
    if (QQmlEngine* e = engine()) {
        e->addImportPath(path);
        emit importPathListChanged();
    }
}

void Velkit::removeImportPath(const QString& path)
{
    QQmlEngine* e = engine();
    if (!e)
        return;
    QStringList paths = e->importPathList();
    if (paths.removeAll(path) > 0) {
        e->setImportPathList(paths);
        emit importPathListChanged();
    }
}

void Velkit::collectGarbage()
{
    qCDebug(velkitCoreCategory) << Q_FUNC_INFO;
    if (QQmlEngine* e = engine())
        e->collectGarbage();
}

QString Velkit::typeOf(const QJSValue& value, bool displayName) const
{
    return TypeNames::typeOf(value, displayName);
}

bool Velkit::instanceOf(const QJSValue& value, const QJSValue& type) const
{
    return TypeNames::instanceOf(value, type);
}

bool Velkit::grabWindowToClipboard(const QRect& rect) const
{
    return WindowGrabber::grabToClipboard(rect);
}

bool Velkit::grabWindowToFile(const QString& path, const QRect& rect) const
{
    return WindowGrabber::grabToFile(FileUtility::resolvedPath(path), rect);
}

QJSValue Velkit::xmlToJson(const QString& xml, const QVariantMap& options) const
{
    // Made straight in the calling engine: a large form never exists as a
    // map and a script object at the same time.
    QJSEngine* engine = qjsEngine(this);
    if (!engine) {
        qCWarning(velkitCoreCategory) << "xmlToJson: no script engine";
        return QJSValue();
    }
    return XmlUtility::toScriptValue(*engine, xml, options);
}

BinaryData* Velkit::binaryData(const QJSValue& value) const
{
    return BinaryData::fromValue(value);
}

LocaleInfo* Velkit::localeInfo(const QJSValue& locale) const
{
    if (locale.isNull() || locale.isUndefined())
        return ownedByScript(new LocaleInfo(QLocale::system()));
    return ownedByScript(new LocaleInfo(locale.toString()));
}

QString Velkit::objectToString(QObject* object) const
{
    if (!object)
        return QStringLiteral("null");

    const QMetaObject* meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "property" << property.name() << "typeName" << property.typeName()
                                    << "isEnumType" << int(property.isEnumType());
    }
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "method" << method.name() << "signature"
                                    << method.methodSignature();
    }
    QString indent;
    for (const QMetaObject* level = meta; level; level = level->superClass()) {
        qCDebug(velkitCoreCategory).noquote()
            << Q_FUNC_INFO << indent + QStringLiteral("metaObject className") << level->className();
        indent += QStringLiteral("  ");
    }
    return QString();
}

File* Velkit::file(const QVariant& path) const
{
    return makeFileObject<File>(path);
}

FileFolder* Velkit::fileFolder(const QVariant& path) const
{
    return makeFileObject<FileFolder>(path);
}

FileInfo* Velkit::fileInfo(const QVariant& path) const
{
    return makeFileObject<FileInfo>(path);
}

void Velkit::sendKey(const QJSValue& key, QObject* item) const
{
    KeySender::sendKey(key, item);
}

void Velkit::sendStandardKey(const QJSValue& key, QObject* item) const
{
    KeySender::sendStandardKey(key, item);
}
