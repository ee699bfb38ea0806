/*
 * Loads an app's folder into three maps, one each for app information, portal item information and
 * local state, and offers their entries as typed properties. setPath() is the usual way in: it
 * finds the folder, reads the files and signals everything. Getters read the maps at each call,
 * and setters change a map in memory and signal it. Nothing reaches the disk until one of the
 * write methods runs, though setPinned() saves by itself. statusUpdate() compares the app's time
 * with that of a portal entry.
 */
#include "AppInfo.h"

#include "base/EnumUtility.h"
#include "base/VelkitLogging.h"
#include "files/FileUtility.h"
#include "files/JsonFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJSValue>

namespace {

// Keys with this prefix go to the item information in value() and setValue(): "itemInfo/title" is
// "title" there. Other keys belong to the app information.
const QString kItemInfoPrefix = QStringLiteral("itemInfo/");
const QString kThumbnailFileName = QStringLiteral("thumbnail.png");

// Used for each version part that is missing, so an app without a version reads as 1.0.1.
constexpr int kDefaultMajorVersion = 1;
constexpr int kDefaultMinorVersion = 0;
constexpr int kDefaultMicroVersion = 1;

QDateTime fromEpochValue(const QVariant& value)
{
    // A missing time gives an invalid QDateTime; without this test it would convert to 0 and look
    // like the start of the epoch. The number counts milliseconds, so 1000 is one second after the
    // epoch.
    if (!value.isValid() || value.isNull())
        return {};
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong());
}

} // namespace

AppInfo::AppInfo(QObject* parent)
    : VelkitObject(parent)
{ }

AppInfo::AppInfo(const QString& path, QObject* parent)
    : VelkitObject(parent)
{
    setPath(path);
}

AppInfo::AppInfo(const QUrl& url, QObject* parent)
    : VelkitObject(parent)
{
    setPathUrl(url);
}

// Starts from item information alone and reads no files. With no app information loaded, type()
// falls back to the type keywords.
AppInfo::AppInfo(const QVariantMap& itemInfo, QObject* parent)
    : VelkitObject(parent)
    , m_itemInfo(itemInfo)
{ }

// Paths

void AppInfo::setPath(const QString& path)
{
    const QString resolved = FileUtility::resolvedPath(path, true);

    // The flags describe the previous path, so they are dropped before anything of the new one is
    // read.
    m_isLocal = false;
    m_isUpdateAvailable = false;
    m_isUpdatedLocally = false;
    emit statusChanged();

    const QFileInfo info(resolved);
    if (resolved.isEmpty()) {
        // No folder: nothing is read, rather than the working folder's files.
        m_path.clear();
        m_folderPath.clear();
        m_itemInfo.clear();
    } else if (info.isDir()) {
        m_path = QDir::cleanPath(info.absoluteFilePath());
        m_folderPath = m_path;
        m_thumbnailPath.clear();
        readItemInfo(folderFilePath(QLatin1String(kItemInfoFileName)));
    } else {
        // A file stands for the folder that holds it, so m_path never names the file itself.
        m_path = QDir::cleanPath(info.absolutePath());
        m_folderPath = m_path;
        if (info.suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0) {
            // A cached portal item, with its thumbnail beside it.
            readItemInfo(info.absoluteFilePath());
            // Cuts at the first dot: "abc.json" and "abc.def.json" both look for "abc.png".
            const QString baseName = info.fileName().section(QLatin1Char('.'), 0, 0);
            m_thumbnailPath = folderFilePath(baseName + QLatin1String(".png"));
        } else {
            readItemInfo(folderFilePath(QLatin1String(kItemInfoFileName)));
        }
    }

    // Item information has to be loaded by now: readAppInfo() fills in a missing type through
    // typeString(), which may look at the item's type keywords.
    readAppInfo();
    readLocalInfo();
    m_isLocal = isLocalApp(m_path);

    // The signals wait until all three maps and m_isLocal are set, so a slot that reads several
    // properties finds them all from the new path.
    emit statusChanged();
    emit pathChanged();
    emit itemIdChanged();
    emit titleChanged();
    emit snippetChanged();
    emit descriptionChanged();
    emit tagsChanged();
    emit thumbnailChanged();
    emit createdChanged();
    emit modifiedChanged();
    emit statusChanged();
    emit requirementChanged();
    emit dependenciesChanged();
    emit propertiesChanged();
    emit itemInfoChanged();
    emit licenseInfoChanged();
    emit accessInformationChanged();
    emit versionChanged();
}

QUrl AppInfo::pathUrl() const
{
    if (m_path.isEmpty())
        return {};
    return FileUtility::pathUrl(m_path);
}

void AppInfo::setPathUrl(const QUrl& url)
{
    setPath(FileUtility::resolvedUrlPath(url, true));
}

QString AppInfo::folderFilePath(const QString& fileName) const
{
    if (!hasFolder())
        return {};
    return QDir(m_folderPath).filePath(fileName);
}

QUrl AppInfo::folderFileUrl(const QString& fileName) const
{
    // An empty name gives an empty URL instead of the folder's own, so a page the app doesn't
    // declare reads as absent.
    if (fileName.isEmpty() || !hasFolder())
        return {};
    const QString filePath = folderFilePath(fileName);
    if (QFileInfo(m_folderPath).isNativePath())
        return QUrl::fromLocalFile(filePath);
    // A resource folder: ":/qml/main.qml" becomes "qrc:/qml/main.qml".
    return QUrl(QLatin1String("qrc") + filePath);
}

bool AppInfo::isLocalApp(const QString& path)
{
    if (path.isEmpty())
        return false;
    QString filePath = path;
    // Qt's file classes know resources by a leading ":", so "qrc:/apps/demo" is looked up as
    // ":/apps/demo".
    if (filePath.startsWith(QLatin1String("qrc:")))
        filePath.replace(0, 4, QLatin1String(":"));

    const QFileInfo info(filePath);
    if (info.isDir())
        return QDir(filePath).exists(QLatin1String(kAppInfoFileName));
    // A QML file counts by its suffix alone. Any other file counts only if its folder holds the
    // app information file.
    if (info.suffix().compare(QLatin1String("qml"), Qt::CaseInsensitive) == 0)
        return true;
    return info.dir().exists(QLatin1String(kAppInfoFileName));
}

bool AppInfo::isValid() const
{
    if (m_path.isEmpty() || !QFileInfo(m_folderPath).isDir())
        return false;
    const QDir folder(m_folderPath);
    // Both files are needed, which is stricter than isLocalApp(), where the app information file
    // is enough.
    return folder.exists(QLatin1String(kAppInfoFileName)) && folder.exists(QLatin1String(kItemInfoFileName));
}

bool AppInfo::isEditable() const
{
    if (!isValid())
        return false;
    const QFileInfo folder(m_folderPath);
    // Resource folders are not native paths and can't be edited. The two files are tested as well,
    // since a writable folder may hold read-only files.
    return folder.isNativePath() && folder.isWritable()
        && QFileInfo(folderFilePath(QLatin1String(kAppInfoFileName))).isWritable()
        && QFileInfo(folderFilePath(QLatin1String(kItemInfoFileName))).isWritable();
}

// Files

void AppInfo::readAppInfo()
{
    m_appInfo = hasFolder() ? JsonFile::read(folderFilePath(QLatin1String(kAppInfoFileName))) : QVariantMap();
    // The defaults go into the map itself, so writeAppInfo() also saves them. The type is worked
    // out while the map has none, which sends type() to the keywords.
    if (!m_appInfo.contains(QStringLiteral("type")))
        m_appInfo.insert(QStringLiteral("type"), typeString());
    if (!m_appInfo.contains(QStringLiteral("mainFile")))
        m_appInfo.insert(QStringLiteral("mainFile"), QStringLiteral("main.qml"));
}

void AppInfo::readItemInfo(const QString& filePath)
{
    m_itemInfo = filePath.isEmpty() ? QVariantMap() : JsonFile::read(filePath);
}

void AppInfo::readLocalInfo()
{
    m_localInfo = hasFolder() ? JsonFile::read(folderFilePath(QLatin1String(kLocalInfoFileName))) : QVariantMap();
}

void AppInfo::refresh()
{
    // Same order as in setPath(), for the same reason: the default type depends on the item
    // information. The path and m_isLocal stay as they are.
    readItemInfo(folderFilePath(QLatin1String(kItemInfoFileName)));
    readAppInfo();
    readLocalInfo();
    emitContentSignals();
}

void AppInfo::setItemInfo(const QVariantMap& itemInfo)
{
    // Replaces the whole map in memory; keys missing from the new one are gone. The file changes
    // only with write().
    m_itemInfo = itemInfo;
    emitContentSignals();
}

void AppInfo::emitContentSignals()
{
    emit itemIdChanged();
    emit titleChanged();
    emit snippetChanged();
    emit descriptionChanged();
    emit tagsChanged();
    emit thumbnailChanged();
    emit createdChanged();
    emit modifiedChanged();
    emit statusChanged();
    emit dependenciesChanged();
    emit itemInfoChanged();
    emit licenseInfoChanged();
    emit accessInformationChanged();
}

bool AppInfo::writeAppInfo()
{
    // For a folder, local means that the app information file already exists, so this updates that
    // file but doesn't turn some other folder into an app.
    if (!m_isLocal || !hasFolder()) {
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "Not a local app" << m_path;
        return false;
    }
    return JsonFile::write(folderFilePath(QLatin1String(kAppInfoFileName)), m_appInfo);
}

bool AppInfo::writeLocalInfo()
{
    // Has no folder test of its own; write() and setPinned() make sure of one before they call it.
    const QString filePath = folderFilePath(QLatin1String(kLocalInfoFileName));
    if (!JsonFile::write(filePath, m_localInfo)) {
        qCWarning(velkitCoreCategory) << Q_FUNC_INFO << "Error writing" << filePath;
        return false;
    }
    // Hidden only after a successful write, when the file is there to be marked.
    FileUtility::setHidden(filePath, true);
    return true;
}

bool AppInfo::write()
{
    // Without a folder the files would land in the working folder.
    if (!hasFolder()) {
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "No folder: nothing written";
        return false;
    }

    // Each result is kept in a variable so that all three writes are tried. Joined directly with
    // &&, the first failure would skip the rest.
    const bool appInfoWritten = writeAppInfo();
    const bool localInfoWritten = writeLocalInfo();
    const bool itemInfoWritten = JsonFile::write(folderFilePath(QLatin1String(kItemInfoFileName)), m_itemInfo);
    if (!itemInfoWritten)
        qCWarning(velkitCoreCategory) << Q_FUNC_INFO << "Error writing item information" << m_path;
    // writeAppInfo() refuses an app that is not local, and that refusal is not counted as a
    // failure: the other two results then decide.
    return (appInfoWritten || !m_isLocal) && localInfoWritten && itemInfoWritten;
}

// Values

QVariant AppInfo::value(const QString& key, const QVariant& defaultValue) const
{
    // The default is returned only when the key is missing; a stored empty value is returned as it
    // is.
    if (key.startsWith(kItemInfoPrefix))
        return m_itemInfo.value(key.mid(kItemInfoPrefix.size()), defaultValue);
    return m_appInfo.value(key, defaultValue);
}

void AppInfo::setValue(const QString& key, const QVariant& value)
{
    if (key.startsWith(kItemInfoPrefix)) {
        // Goes through setItemInfoValue() so that the item's own signals are raised as well.
        setItemInfoValue(key.mid(kItemInfoPrefix.size()), value, false);
        return;
    }
    setInfoValue(m_appInfo, key, value, false);
    if (key == QLatin1String("properties"))
        emit propertiesChanged();
}

QVariant AppInfo::propertyValue(const QString& name, const QVariant& defaultValue) const
{
    return properties().value(name, defaultValue);
}

bool AppInfo::setInfoValue(QVariantMap& map, const QString& key, const QVariant& value, bool keepExisting)
{
    // Script values are turned into plain variants first, so that the map holds data that can be
    // written as JSON and read back without the script engine.
    QVariant normalized = value;
    bool isArray = false;
    if (normalized.userType() == qMetaTypeId<QJSValue>()) {
        const QJSValue script = normalized.value<QJSValue>();
        // Arrays and dates are objects too in JavaScript, so they are tested before the general
        // object case. Otherwise an array would be turned into a map.
        if (script.isArray()) {
            isArray = true;
            normalized = script.toVariant().toList();
        } else if (script.isDate()) {
            normalized = script.toDateTime();
        } else if (script.isObject() && !script.isQObject()) {
            normalized = script.toVariant().toMap();
        } else {
            normalized = script.toVariant();
        }
    }
    // Times are stored as milliseconds since the epoch, the form fromEpochValue() reads: one
    // second after the epoch becomes 1000. This catches script dates and plain QDateTime values
    // alike.
    if (normalized.userType() == QMetaType::QDateTime)
        normalized = static_cast<qint64>(normalized.toDateTime().toMSecsSinceEpoch());

    // False means that the existing value was kept, and callers use it to stay silent.
    if (keepExisting && map.contains(key))
        return false;

    map.insert(key, normalized);
    if (isArray)
        qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "Array value for" << key;
    return true;
}

void AppInfo::setItemInfoValue(const QString& key, const QVariant& value, bool keepExisting)
{
    // Nothing was stored, so nothing is signalled.
    if (!setInfoValue(m_itemInfo, key, value, keepExisting))
        return;

    // Only these keys have their signal raised here. Setters for other keys, such as tags or
    // license, raise their own after this call, and itemInfoChanged follows for every key.
    if (key == QLatin1String("id"))
        emit itemIdChanged();
    else if (key == QLatin1String("title"))
        emit titleChanged();
    else if (key == QLatin1String("owner"))
        emit ownerChanged();
    else if (key == QLatin1String("snippet"))
        emit snippetChanged();
    else if (key == QLatin1String("description"))
        emit descriptionChanged();
    emit itemInfoChanged();
}

QString AppInfo::itemText(const char* key) const
{
    return m_itemInfo.value(QLatin1String(key)).toString();
}

void AppInfo::setItemText(const char* key, const QString& value)
{
    // A missing key reads as empty text, so setting an empty text on it adds no entry and raises
    // no signal.
    if (value == itemText(key))
        return;
    setItemInfoValue(QLatin1String(key), value, false);
}

// App information

QVariantMap AppInfo::properties() const
{
    return m_appInfo.value(QStringLiteral("properties")).toMap();
}

QString AppInfo::helpFile() const
{
    return m_appInfo.value(QStringLiteral("helpFile")).toString();
}

QString AppInfo::helpPath() const
{
    const QString name = helpFile();
    // Without a help file the app's folder is returned, not an empty path.
    return name.isEmpty() ? m_folderPath : folderFilePath(name);
}

QString AppInfo::projectFile() const
{
    return m_appInfo.value(QStringLiteral("projectFile")).toString();
}

QUrl AppInfo::source() const
{
    return folderFileUrl(m_appInfo.value(QStringLiteral("mainFile"), QStringLiteral("main.qml")).toString());
}

QUrl AppInfo::settingsSource() const
{
    return folderFileUrl(m_appInfo.value(QStringLiteral("settingsFile")).toString());
}

QUrl AppInfo::aboutSource() const
{
    return folderFileUrl(m_appInfo.value(QStringLiteral("aboutFile")).toString());
}

int AppInfo::versionComponent(const char* key, int defaultValue) const
{
    const QVariantMap version = m_appInfo.value(QStringLiteral("version")).toMap();
    const QVariant value = version.value(QLatin1String(key));
    // Each part falls back separately: a version with only "major" 2 reads as 2.0.1. A part that
    // is present but not a number becomes 0, not the default.
    return value.isValid() ? value.toInt() : defaultValue;
}

void AppInfo::setVersionComponent(const char* key, int value)
{
    QVariantMap version = m_appInfo.value(QStringLiteral("version")).toMap();
    if (version.value(QLatin1String(key), 0).toInt() == value)
        return;
    version.insert(QLatin1String(key), value);
    // toMap() returned a copy, so the changed version has to be put back into the app information.
    m_appInfo.insert(QStringLiteral("version"), version);
    emit versionChanged();
}

int AppInfo::majorVersion() const
{
    return versionComponent("major", kDefaultMajorVersion);
}

void AppInfo::setMajorVersion(int value)
{
    setVersionComponent("major", value);
}

int AppInfo::minorVersion() const
{
    return versionComponent("minor", kDefaultMinorVersion);
}

void AppInfo::setMinorVersion(int value)
{
    setVersionComponent("minor", value);
}

int AppInfo::microVersion() const
{
    return versionComponent("micro", kDefaultMicroVersion);
}

void AppInfo::setMicroVersion(int value)
{
    setVersionComponent("micro", value);
}

QString AppInfo::version() const
{
    return QStringLiteral("%1.%2.%3").arg(majorVersion()).arg(minorVersion()).arg(microVersion());
}

AppInfo::AppType AppInfo::type() const
{
    QVariant value = m_appInfo.value(QStringLiteral("type"));
    // An explicit type wins. Keywords are compared as whole entries without regard to case, so
    // "Tool" counts and "Toolbar" doesn't. With both keywords present the item is a template, and
    // with neither it is an app.
    if (!value.isValid() || value.isNull()) {
        const QStringList keywords = m_itemInfo.value(QStringLiteral("typeKeywords")).toStringList();
        if (keywords.contains(QLatin1String("template"), Qt::CaseInsensitive))
            value = QStringLiteral("template");
        else if (keywords.contains(QLatin1String("tool"), Qt::CaseInsensitive))
            value = QStringLiteral("tool");
        else
            value = QStringLiteral("app");
    }
    const QMetaEnum metaEnum = QMetaEnum::fromType<AppType>();
    // The value may be a name or a number from the file; Unknown is passed as the fallback.
    return static_cast<AppType>(EnumUtility::enumValue(metaEnum, value, Unknown));
}

QString AppInfo::typeString() const
{
    return EnumUtility::enumValueName(QMetaEnum::fromType<AppType>(), type());
}

bool AppInfo::isOnlineRequired() const
{
    return m_appInfo.value(QStringLiteral("onlineRequired")).toBool();
}

bool AppInfo::isSignInRequired() const
{
    return m_appInfo.value(QStringLiteral("signInRequired")).toBool();
}

QVariantList AppInfo::dependencies() const
{
    QVariantList result;
    const QVariantList entries = m_appInfo.value(QStringLiteral("dependencies")).toList();
    for (const QVariant& entry : entries) {
        // Entries come in two forms. A plain text "abc" becomes a map with "abc" as both itemId
        // and name, the keys AppDependency reads; a map is passed on unchanged, and other kinds
        // are left out.
        if (entry.userType() == QMetaType::QString) {
            const QString id = entry.toString();
            result.append(QVariantMap { { QStringLiteral("itemId"), id }, { QStringLiteral("name"), id } });
        } else if (entry.userType() == QMetaType::QVariantMap) {
            result.append(entry);
        }
    }
    return result;
}

void AppInfo::setDependencies(const QVariantList& dependencies)
{
    // Stored as given; dependencies() brings the entries into one form when they are read.
    m_appInfo.insert(QStringLiteral("dependencies"), dependencies);
    emit dependenciesChanged();
}

// Item information

QString AppInfo::itemId() const
{
    return itemText("id");
}

void AppInfo::setItemId(const QString& itemId)
{
    setItemText("id", itemId);
}

QString AppInfo::title() const
{
    return itemText("title");
}

void AppInfo::setTitle(const QString& title)
{
    setItemText("title", title);
}

QString AppInfo::snippet() const
{
    return itemText("snippet");
}

void AppInfo::setSnippet(const QString& snippet)
{
    setItemText("snippet", snippet);
}

QString AppInfo::description() const
{
    return itemText("description");
}

void AppInfo::setDescription(const QString& description)
{
    setItemText("description", description);
}

QStringList AppInfo::tags() const
{
    return m_itemInfo.value(QStringLiteral("tags")).toStringList();
}

void AppInfo::setTags(const QStringList& tags)
{
    QStringList cleaned;
    // Tags are trimmed and blank ones dropped, so " a ", "" and "b" are stored as "a" and "b".
    // Order and duplicates stay.
    for (const QString& tag : tags) {
        const QString trimmed = tag.trimmed();
        if (!trimmed.isEmpty())
            cleaned.append(trimmed);
    }
    setItemInfoValue(QStringLiteral("tags"), cleaned, false);
    // setItemInfoValue() has no case for tags, so their signal is raised here.
    emit tagsChanged();
}

QString AppInfo::owner() const
{
    return itemText("owner");
}

QString AppInfo::access() const
{
    return itemText("access");
}

int AppInfo::avgRating() const
{
    return m_itemInfo.value(QStringLiteral("avgRating")).toInt();
}

int AppInfo::numRatings() const
{
    return m_itemInfo.value(QStringLiteral("numRatings")).toInt();
}

QString AppInfo::licenseInfo() const
{
    return itemText("licenseInfo");
}

void AppInfo::setLicenseInfo(const QString& licenseInfo)
{
    if (licenseInfo == this->licenseInfo())
        return;
    // Not done through setItemText(), because licenseInfoChanged has to follow only when the text
    // really changed. setAccessInformation() works the same way.
    setItemInfoValue(QStringLiteral("licenseInfo"), licenseInfo, false);
    emit licenseInfoChanged();
}

QString AppInfo::accessInformation() const
{
    return itemText("accessInformation");
}

void AppInfo::setAccessInformation(const QString& accessInformation)
{
    if (accessInformation == this->accessInformation())
        return;
    setItemInfoValue(QStringLiteral("accessInformation"), accessInformation, false);
    emit accessInformationChanged();
}

QDateTime AppInfo::created() const
{
    return fromEpochValue(m_itemInfo.value(QStringLiteral("created")));
}

QDateTime AppInfo::modified() const
{
    // A local app is as new as its files on disk, whatever its item information says.
    // statusUpdate() relies on this to notice local edits.
    if (m_isLocal)
        return newestFileTime();
    return fromEpochValue(m_itemInfo.value(QStringLiteral("modified")));
}

QDateTime AppInfo::newestFileTime() const
{
    if (!hasFolder())
        return {};
    QDateTime newest;
    // Looks at the files directly in the folder only: an edit in a sub-folder doesn't count, and
    // hidden files are not listed without QDir::Hidden.
    const QFileInfoList files = QDir(m_folderPath).entryInfoList(QDir::Files, QDir::NoSort);
    for (const QFileInfo& file : files) {
        if (file.fileName().endsWith(QLatin1String(".user")))
            continue;
        const QDateTime time = file.lastModified();
        // The first file is taken whatever its time. If no file qualifies, the result stays
        // invalid.
        if (!newest.isValid() || time > newest)
            newest = time;
    }
    return newest;
}

QUrl AppInfo::thumbnail() const
{
    // A path set by setPath() or setThumbnailUrl() goes before the folder's own thumbnail file.
    const QString file = m_thumbnailPath.isEmpty() ? folderFilePath(kThumbnailFileName) : m_thumbnailPath;
    // A placeholder returns its file without looking whether it exists. Otherwise the file is used
    // only for a local app and only if it exists, and the portal's thumbnail URL is the last
    // choice.
    if (m_placeholder)
        return file.isEmpty() ? QUrl() : FileUtility::pathUrl(file);
    if (m_isLocal && !file.isEmpty() && QFileInfo::exists(file))
        return FileUtility::pathUrl(file);
    return QUrl(m_itemInfo.value(QStringLiteral("thumbnailUrl")).toString());
}

void AppInfo::setThumbnailUrl(const QUrl& url)
{
    m_thumbnailPath = FileUtility::resolvedUrlPath(url, true);
}

// Local state

bool AppInfo::pinned() const
{
    return m_localInfo.value(QStringLiteral("pinned"), false).toBool();
}

void AppInfo::setPinned(bool pinned)
{
    if (pinned == this->pinned())
        return;
    m_localInfo.insert(QStringLiteral("pinned"), pinned);
    // Saved at once, unlike the other setters. Without a folder the new state still holds in
    // memory and is signalled, but it is lost with the object.
    if (hasFolder())
        writeLocalInfo();
    else
        qCCritical(velkitCoreCategory) << Q_FUNC_INFO << "No folder: pinned state not saved";
    emit pinnedChanged();
}

// Portal comparison

bool AppInfo::statusUpdate(const QVariantMap& cacheEntry)
{
    // Both flags start from false, so an empty entry leaves the app marked as neither outdated nor
    // changed.
    m_isUpdateAvailable = false;
    m_isUpdatedLocally = false;
    emit statusChanged();

    if (cacheEntry.isEmpty()) {
        qCWarning(velkitCoreCategory) << Q_FUNC_INFO << "Cache entry empty";
        return true;
    }

    const QDateTime portalTime = fromEpochValue(cacheEntry.value(QStringLiteral("modified")));
    const QDateTime localTime = modified();
    // At most one flag ends up true. With a portal time of 2000 and a local time of 1500 an update
    // is available; with 2500 locally the app was updated locally; equal times set neither.
    m_isUpdateAvailable = localTime < portalTime;
    emit statusChanged();
    m_isUpdatedLocally = portalTime < localTime;
    emit statusChanged();
    return true;
}

QString AppInfo::sortTitle() const
{
    // An item that is neither local nor known by an id gets an empty key, whatever its title.
    // Other titles are put in lower case so that sorting ignores case.
    if (!m_isLocal && itemId().isEmpty())
        return {};
    return title().toLower();
}
