/*
 * Declares the gallery type that QML creates and binds to, together with the state behind its
 * properties. The lists are filled when first read, so reading apps or filteredApps can scan
 * folders. The setters for the query, the search paths, the placeholder and the sort order only
 * store their value, which counts from the next request, rebuild or sort; refresh() brings such
 * changes in. Rebuilds and searches report back through signals, and a search finishes long after
 * the call that began it.
 */
#pragma once

#include "AppFilter.h"
#include "base/VelkitObject.h"
#include "network/NetworkRequest.h"
#include "portal/PortalObject.h"

#include <QDir>
#include <QQmlListProperty>
#include <QQmlParserStatus>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

class AppInfo;
class VelkitError;

// The apps of a gallery: those installed in the local app folders, merged
// with the apps a portal search finds for the signed-in user, narrowed by a
// filter and sorted by title or date, with the tags, owners and access levels
// that occur among them. Also owns the layout of the framework's local
// folders.
class AppInfoList : public VelkitObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(QQmlListProperty<AppInfo> apps READ apps NOTIFY appsChanged)
    Q_PROPERTY(QQmlListProperty<AppInfo> filteredApps READ filteredApps NOTIFY filteredAppsChanged)
    Q_PROPERTY(AppFilter* filter READ filter CONSTANT)
    Q_PROPERTY(QStringList tags READ tags NOTIFY tagsChanged)
    Q_PROPERTY(QStringList owners READ owners NOTIFY ownersChanged)
    Q_PROPERTY(QStringList access READ access NOTIFY accessChanged)
    Q_PROPERTY(QStringList searchPaths READ searchPaths WRITE setSearchPaths NOTIFY searchPathsChanged)
    Q_PROPERTY(QString dataPath READ dataPath CONSTANT)
    Q_PROPERTY(int onlineUpdatesCount READ onlineUpdatesCount NOTIFY countsChanged)
    Q_PROPERTY(int localUpdatesCount READ localUpdatesCount NOTIFY countsChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY isRefreshingChanged)
    Q_PROPERTY(QObject* portal READ portal WRITE setPortal NOTIFY portalChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery)
    Q_PROPERTY(bool signinRequired READ signinRequired WRITE setSigninRequired NOTIFY signinRequiredChanged)
    Q_PROPERTY(QString nullTitle READ nullTitle WRITE setNullTitle)
    Q_PROPERTY(QUrl nullThumbnail READ nullThumbnail WRITE setNullThumbnail)
    Q_PROPERTY(bool autoRefresh READ autoRefresh WRITE setAutoRefresh NOTIFY autoRefreshChanged)

public:
    // Apps, Templates and Tools stand for lists of folders, of which folder() and folderPath()
    // return the first; the others are single folders fixed at construction.
    enum FolderType {
        Apps = 0,
        Templates = 1,
        Tools = 2,
        Data = 3,
        Modules = 4,
        Settings = 5,
    };
    Q_ENUM(FolderType)

    enum SortOrder {
        Ascending = 0,
        Descending = 1,
    };
    Q_ENUM(SortOrder)

    explicit AppInfoList(QObject* parent = nullptr);
    ~AppInfoList() override;

    // The AppInfo objects belong to the list and are replaced at each rebuild, so a script should
    // not keep one beyond appsChanged.
    QQmlListProperty<AppInfo> apps();
    QQmlListProperty<AppInfo> filteredApps();
    AppFilter* filter() { return &m_filter; }
    QStringList tags() const { return m_tags; }
    QStringList owners() const { return m_owners; }
    QStringList access() const { return m_access; }
    QStringList searchPaths() const;
    void setSearchPaths(const QStringList& paths);
    QString dataPath() const { return m_dataFolder.path(); }
    int onlineUpdatesCount() const { return m_onlineUpdatesCount; }
    int localUpdatesCount() const { return m_localUpdatesCount; }
    bool isRefreshing() const { return m_isRefreshing; }
    QObject* portal() const { return m_portal.portal(); }
    void setPortal(QObject* portal);
    QString searchQuery() const { return m_searchQuery; }
    // Read anew for each page requested, not just at the start of a search.
    void setSearchQuery(const QString& query) { m_searchQuery = query; }
    bool signinRequired() const { return m_signinRequired; }
    void setSigninRequired(bool required);
    QString nullTitle() const { return m_nullTitle; }
    // A title that is not empty adds a placeholder entry at the next rebuild; an empty one leaves
    // it out.
    void setNullTitle(const QString& title) { m_nullTitle = title; }
    QUrl nullThumbnail() const { return m_nullThumbnail; }
    void setNullThumbnail(const QUrl& thumbnail) { m_nullThumbnail = thumbnail; }
    bool autoRefresh() const { return m_autoRefresh; }
    void setAutoRefresh(bool autoRefresh);

    Q_INVOKABLE QString folderPath(FolderType folderType) const;
    // Rebuilds from the folders and the stored results; with search set it also queries the
    // portal, provided canSearch() allows it.
    Q_INVOKABLE void refresh(bool search = false);
    Q_INVOKABLE void sortByName(SortOrder sortOrder);
    Q_INVOKABLE void sortByDate(SortOrder sortOrder);
    Q_INVOKABLE void clearSort();

    // The hidden cache folder, created on first use.
    QDir cacheDir();
    // A sub-folder of the cache folder, created when missing.
    QDir cacheDir(const QString& subFolder);
    // True gives the cache folder itself, false its "packages" sub-folder; either is created when
    // missing.
    QDir packagesDir(bool cacheRoot);
    QDir folder(FolderType folderType) const;

    // The apps as C++ lists, for the framework's other types and tests.
    QList<AppInfo*> appList();
    // Returns a copy of the list, but the pointers in it last only until the next rebuild.
    QList<AppInfo*> filteredAppList();
    QVariantList searchResults() const { return m_searchResults; }

    void classBegin() override;
    void componentComplete() override;

    static QString defaultSearchQuery();

signals:
    void appsChanged();
    void filteredAppsChanged();
    void portalChanged();
    void tagsChanged();
    void ownersChanged();
    void accessChanged();
    void refreshStart();
    // Also ends a search begun by a sign-in, which sends no refreshStart.
    void refreshComplete();
    // The object is deleted once control returns to the event loop, so a receiver must copy what
    // it wants to keep.
    void error(VelkitError* error);
    void countsChanged();
    void isRefreshingChanged();
    void signinRequiredChanged();
    void autoRefreshChanged();
    void searchPathsChanged();

public slots:
    // Rebuilds the list whichever way the state changed; the argument is not used.
    void onOnlineStateChanged(bool online);
    void onSignedInChanged();
    void onFilterChanged();

private slots:
    void onReadyStateChanged();

private:
    void searchPortal();
    void startSearch(int start);
    void processResponse(const QVariantMap& response);
    void failSearch(int code, const QString& message);
    void finishSearch();
    void setThumbnailUrl(QVariantMap& result, const QString& restUrl);
    void appListChanged();
    void clearList();
    void refreshApplets();
    void refreshFilteredApplets();
    void scanFolder(const QString& path);
    // Lists a new app, with its filter choices, and among the filtered ones
    // when the filter accepts it.
    void addApp(AppInfo* info);
    void addFilterChoices(const AppInfo* info);
    void mergeSearchResults();
    void sortApps();
    void sort(QList<AppInfo*>& list) const;
    bool canSearch() const;
    AppInfo* findApp(const QString& itemId) const;
    QString appsSearchPaths() const;
    void setRefreshing(bool refreshing);

    static int appCount(QQmlListProperty<AppInfo>* list);
    static AppInfo* appAt(QQmlListProperty<AppInfo>* list, int index);

    // Joined with ";". Empty means the default apps folders.
    QString m_searchPaths;
    QDir m_dataFolder;
    QDir m_modulesFolder;
    // Unset (".") until first used.
    QDir m_cacheFolder;
    QDir m_settingsFolder;
    AppFilter m_filter;
    QStringList m_tags;
    QStringList m_owners;
    QStringList m_access;
    // Owns its entries as QObject children. They are released through deleteLater(), so pointers
    // stay usable until the current events are handled.
    QList<AppInfo*> m_apps;
    // A subset of m_apps with the same pointers, so it must be cleared whenever m_apps is. Empty
    // means it is worked out at the next read.
    QList<AppInfo*> m_filteredApps;
    int m_onlineUpdatesCount = 0;
    int m_localUpdatesCount = 0;
    PortalObject m_portal;
    // True from searchPortal() until finishSearch() or failSearch(); each way out of a search has
    // to reset it, or later searches are refused.
    bool m_isRefreshing = false;
    QString m_searchQuery;
    NetworkRequest m_searchRequest;
    // The start of the page asked for last: a next page must begin after it.
    int m_searchStart = 0;
    // The item maps of the pages received so far, each with a "thumbnailUrl" added. Emptied when a
    // new search starts and on signing out.
    QVariantList m_searchResults;
    bool m_signinRequired = true;
    // Decides only whether signing in starts a search; refresh() does not look at it.
    bool m_autoRefresh = true;
    QString m_nullTitle;
    QUrl m_nullThumbnail;
    SortOrder m_sortOrder = Ascending;
    bool m_sortByDate = false;
};
