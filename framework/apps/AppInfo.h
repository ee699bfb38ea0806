#pragma once

#include "base/VelkitObject.h"

#include <QDateTime>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// The information of one app, kept in three JSON files of its folder:
// "appinfo.json" (the author's configuration), "iteminfo.json" (the portal
// item the app is published as) and the hidden ".info.json" (local state of
// the user's copy). Also decides whether a folder holds a local app and
// compares a local copy with the portal's entry for the same item.
class AppInfo : public VelkitObject
{
    Q_OBJECT

    Q_PROPERTY(bool isValid READ isValid NOTIFY pathChanged)
    Q_PROPERTY(bool isEditable READ isEditable NOTIFY pathChanged)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QUrl pathUrl READ pathUrl WRITE setPathUrl NOTIFY pathChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY pathChanged)
    Q_PROPERTY(QUrl settingsSource READ settingsSource NOTIFY pathChanged)
    Q_PROPERTY(QUrl aboutSource READ aboutSource NOTIFY pathChanged)
    Q_PROPERTY(QString helpFile READ helpFile NOTIFY pathChanged)
    Q_PROPERTY(QString helpPath READ helpPath NOTIFY pathChanged)
    Q_PROPERTY(QString projectFile READ projectFile NOTIFY pathChanged)
    Q_PROPERTY(QVariantMap json READ json)
    Q_PROPERTY(QVariantMap properties READ properties NOTIFY propertiesChanged)
    Q_PROPERTY(QVariantMap itemInfo READ itemInfo NOTIFY itemInfoChanged)
    Q_PROPERTY(int majorVersion READ majorVersion WRITE setMajorVersion NOTIFY versionChanged)
    Q_PROPERTY(int minorVersion READ minorVersion WRITE setMinorVersion NOTIFY versionChanged)
    Q_PROPERTY(int microVersion READ microVersion WRITE setMicroVersion NOTIFY versionChanged)
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    Q_PROPERTY(AppType type READ type CONSTANT)
    Q_PROPERTY(QString typeString READ typeString CONSTANT)
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY itemIdChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString snippet READ snippet WRITE setSnippet NOTIFY snippetChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QStringList tags READ tags WRITE setTags NOTIFY tagsChanged)
    Q_PROPERTY(QUrl thumbnail READ thumbnail NOTIFY thumbnailChanged)
    Q_PROPERTY(QDateTime created READ created NOTIFY createdChanged)
    Q_PROPERTY(QDateTime modified READ modified NOTIFY modifiedChanged)
    Q_PROPERTY(QString owner READ owner NOTIFY ownerChanged)
    Q_PROPERTY(QString access READ access CONSTANT)
    Q_PROPERTY(int avgRating READ avgRating CONSTANT)
    Q_PROPERTY(int numRatings READ numRatings CONSTANT)
    Q_PROPERTY(QString licenseInfo READ licenseInfo WRITE setLicenseInfo NOTIFY licenseInfoChanged)
    Q_PROPERTY(
        QString accessInformation READ accessInformation WRITE setAccessInformation NOTIFY accessInformationChanged)
    Q_PROPERTY(bool isOnlineRequired READ isOnlineRequired NOTIFY requirementChanged)
    Q_PROPERTY(bool isSignInRequired READ isSignInRequired NOTIFY requirementChanged)
    Q_PROPERTY(QVariantList dependencies READ dependencies WRITE setDependencies NOTIFY dependenciesChanged)
    Q_PROPERTY(bool isLocal READ isLocal NOTIFY statusChanged)
    Q_PROPERTY(bool isPublished READ isPublished NOTIFY statusChanged)
    Q_PROPERTY(bool isUpdateAvailable READ isUpdateAvailable NOTIFY statusChanged)
    Q_PROPERTY(bool isUpdatedLocally READ isUpdatedLocally NOTIFY statusChanged)
    Q_PROPERTY(bool pinned READ pinned WRITE setPinned NOTIFY pinnedChanged)

public:
    // A set of bits.
    enum AppType {
        Unknown = 0,
        App = 1,
        Template = 2,
        Tool = 4,
    };
    Q_ENUM(AppType)

    static constexpr const char* kAppInfoFileName = "appinfo.json";
    static constexpr const char* kItemInfoFileName = "iteminfo.json";
    static constexpr const char* kLocalInfoFileName = ".info.json";

    explicit AppInfo(QObject* parent = nullptr);
    AppInfo(const QString& path, QObject* parent);
    AppInfo(const QUrl& url, QObject* parent);
    // A portal item: the map is the item information; no folder.
    AppInfo(const QVariantMap& itemInfo, QObject* parent);

    bool isValid() const;
    bool isEditable() const;
    QString path() const { return m_path; }
    void setPath(const QString& path);
    QUrl pathUrl() const;
    void setPathUrl(const QUrl& url);
    QUrl source() const;
    QUrl settingsSource() const;
    QUrl aboutSource() const;
    QString helpFile() const;
    QString helpPath() const;
    QString projectFile() const;
    QVariantMap json() const { return m_appInfo; }
    QVariantMap properties() const;
    QVariantMap itemInfo() const { return m_itemInfo; }
    int majorVersion() const;
    void setMajorVersion(int value);
    int minorVersion() const;
    void setMinorVersion(int value);
    int microVersion() const;
    void setMicroVersion(int value);
    QString version() const;
    AppType type() const;
    QString typeString() const;
    QString itemId() const;
    void setItemId(const QString& itemId);
    QString title() const;
    void setTitle(const QString& title);
    QString snippet() const;
    void setSnippet(const QString& snippet);
    QString description() const;
    void setDescription(const QString& description);
    QStringList tags() const;
    void setTags(const QStringList& tags);
    QUrl thumbnail() const;
    QDateTime created() const;
    QDateTime modified() const;
    QString owner() const;
    QString access() const;
    int avgRating() const;
    int numRatings() const;
    QString licenseInfo() const;
    void setLicenseInfo(const QString& licenseInfo);
    QString accessInformation() const;
    void setAccessInformation(const QString& accessInformation);
    bool isOnlineRequired() const;
    bool isSignInRequired() const;
    QVariantList dependencies() const;
    void setDependencies(const QVariantList& dependencies);
    bool isLocal() const { return m_isLocal; }
    bool isPublished() const { return !itemId().isEmpty(); }
    bool isUpdateAvailable() const { return m_isUpdateAvailable; }
    bool isUpdatedLocally() const { return m_isUpdatedLocally; }
    bool pinned() const;
    void setPinned(bool pinned);

    Q_INVOKABLE void refresh();
    // Saves the three files; refuses, with a critical message, when the info
    // has no folder. True when every file it had to write was written.
    Q_INVOKABLE bool write();
    Q_INVOKABLE QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    Q_INVOKABLE void setValue(const QString& key, const QVariant& value);
    Q_INVOKABLE QVariant propertyValue(const QString& name, const QVariant& defaultValue = QVariant()) const;

    // Compares the portal's item JSON for this item with the local copy and
    // sets the update flags.
    bool statusUpdate(const QVariantMap& cacheEntry);
    // Stores a script value, normalised, into one of the information maps;
    // false when keepExisting kept a value already there.
    static bool setInfoValue(QVariantMap& map, const QString& key, const QVariant& value, bool keepExisting);
    bool writeAppInfo();
    static bool isLocalApp(const QString& path);
    void readAppInfo();
    void readItemInfo(const QString& filePath);
    void readLocalInfo();
    void setItemInfo(const QVariantMap& itemInfo);
    void clearItemInfo() { m_itemInfo.clear(); }
    void setItemInfoValue(const QString& key, const QVariant& value, bool keepExisting);
    void clearPath() { setPath(QString()); }
    void setThumbnailUrl(const QUrl& url);
    // The key the app list sorts by name with.
    QString sortTitle() const;

    bool isPlaceholder() const { return m_placeholder; }
    void setPlaceholder(bool placeholder) { m_placeholder = placeholder; }
    // Marks the info as standing for no local app (the app list's placeholder).
    void setLocal(bool local) { m_isLocal = local; }

signals:
    void pathChanged();
    void itemIdChanged();
    void titleChanged();
    void snippetChanged();
    void descriptionChanged();
    void tagsChanged();
    void thumbnailChanged();
    void createdChanged();
    void modifiedChanged();
    void statusChanged();
    void requirementChanged();
    void dependenciesChanged();
    void propertiesChanged();
    void itemInfoChanged();
    void licenseInfoChanged();
    void accessInformationChanged();
    void ownerChanged();
    void pinnedChanged();
    void versionChanged();

private:
    bool hasFolder() const { return !m_folderPath.isEmpty(); }
    QString folderFilePath(const QString& fileName) const;
    QUrl folderFileUrl(const QString& fileName) const;
    int versionComponent(const char* key, int defaultValue) const;
    void setVersionComponent(const char* key, int value);
    QString itemText(const char* key) const;
    void setItemText(const char* key, const QString& value);
    QDateTime newestFileTime() const;
    void emitContentSignals();
    bool writeLocalInfo();

    QString m_path;
    // Empty when the info has no folder (a portal item, or no path).
    QString m_folderPath;
    QVariantMap m_appInfo;
    QVariantMap m_itemInfo;
    QVariantMap m_localInfo;
    QString m_thumbnailPath;
    bool m_isLocal = false;
    bool m_isUpdateAvailable = false;
    bool m_isUpdatedLocally = false;
    bool m_placeholder = false;
};
