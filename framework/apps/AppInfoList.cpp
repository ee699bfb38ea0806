/*
 * Builds a gallery's app list from the local app folders and the results of a portal search, and
 * hands it to QML as list properties. refreshApplets() does each rebuild: it empties the lists,
 * scans the folders, merges the stored search results and sorts. A search runs page by page:
 * startSearch() sends a request, onReadyStateChanged() checks the reply, and processResponse()
 * stores the results, asks for the next page or ends the search, and rebuilds the list.
 * m_searchResults outlives a rebuild, while the AppInfo objects are replaced by it. m_isRefreshing
 * marks a running search and keeps a second one from starting.
 */
#include "AppInfoList.h"

#include "AppFolders.h"
#include "AppInfo.h"
#include "ItemNames.h"
#include "base/VelkitError.h"
#include "base/VelkitLogging.h"
#include "files/FileUtility.h"

#include <QFileInfo>
#include <QQmlEngine>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Results asked for per request. Numbering starts at 1, so a full first page is followed by one
// that starts at 51.
constexpr int kSearchPageSize = 50;

// Tags every app carries, which would make useless filter choices.
const QStringList kIgnoredTags = { QStringLiteral("Qml"), QStringLiteral("qml"), QStringLiteral("QML"),
    QStringLiteral("app"), QStringLiteral("App") };

// Strings that differ only in case compare as equal, so "Maps" and "maps" both stay in the list,
// in no fixed order.
void sortIgnoringCase(QStringList& list)
{
    std::sort(list.begin(), list.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

// Each key is computed once: a local app's date means a folder listing.
template <typename KeyOf>
void sortByKey(QList<AppInfo*>& list, bool descending, KeyOf keyOf)
{
    using Key = decltype(keyOf(nullptr));
    // keyOf(nullptr) above is only examined for its type and never runs, so the null pointer is
    // not followed.
    std::vector<std::pair<Key, AppInfo*>> keyed;
    keyed.reserve(list.size());
    for (AppInfo* info : std::as_const(list))
        keyed.emplace_back(keyOf(info), info);
    // Descending swaps the operands instead of negating the test: negated, two equal keys would
    // each come before the other, which std::sort does not allow. Only the keys are compared, so
    // apps with equal keys end up in no fixed order.
    std::sort(keyed.begin(), keyed.end(),
        [descending](const auto& a, const auto& b) { return descending ? b.first < a.first : a.first < b.first; });
    for (int i = 0; i < list.size(); ++i)
        list[i] = keyed[i].second;
}

} // namespace

AppInfoList::AppInfoList(QObject* parent)
    : VelkitObject(parent)
    , m_searchQuery(defaultSearchQuery())
{
    m_dataFolder.setPath(AppFolders::dataPath());
    m_modulesFolder.setPath(AppFolders::modulesPath());
    m_settingsFolder.setPath(AppFolders::settingsPath());
    FileUtility::ensureFolder(m_dataFolder);
    FileUtility::ensureFolder(m_modulesFolder);
    FileUtility::ensureFolder(m_settingsFolder);
    // m_searchPaths is still empty here, so this is the first of the default apps folders.
    FileUtility::ensureFolder(folderPath(Apps));

    connect(&m_filter, &AppFilter::filterChanged, this, &AppInfoList::onFilterChanged);

    m_searchRequest.setMethod(QStringLiteral("POST"));
    m_searchRequest.setResponseType(QStringLiteral("json"));
    connect(&m_searchRequest, &NetworkRequest::readyStateChanged, this, &AppInfoList::onReadyStateChanged);

    // Called for its side effect: it creates the cache folder and "packages" below it.
    packagesDir(false);
}

// The AppInfo objects need no code here: they are children of the list and are destroyed by its
// QObject base.
AppInfoList::~AppInfoList() = default;

QString AppInfoList::defaultSearchQuery()
{
    // Matches two kinds of item: native applications without their installers, and code samples
    // that carry both the "app" and the "qml" tag.
    return QStringLiteral("((type:\"Native Application\" AND NOT type:\"Native Application Installer\") OR "
                          "(tags:\"app\" AND tags:\"qml\" AND type:\"Code Sample\"))");
}

void AppInfoList::classBegin()
{
    qCDebug(velkitNetworkCategory) << Q_FUNC_INFO;
}

void AppInfoList::componentComplete()
{
    qCDebug(velkitNetworkCategory) << Q_FUNC_INFO;
    // Done here and not in the constructor because QML ties an object to its engine only after
    // constructing it. A list created from C++ has no engine, and its request is left as it is.
    if (QQmlEngine* engine = qmlEngine(this))
        m_searchRequest.setNetworkAccessManager(engine->networkAccessManager());
}

// Folders

QString AppInfoList::appsSearchPaths() const
{
    // Paths set by a script replace the default ones altogether; setting an empty list brings the
    // defaults back.
    return m_searchPaths.isEmpty() ? AppFolders::appsPaths() : m_searchPaths;
}

QStringList AppInfoList::searchPaths() const
{
    return AppFolders::split(appsSearchPaths());
}

void AppInfoList::setSearchPaths(const QStringList& paths)
{
    // Only stores the paths; the folders are scanned at the next rebuild, for example through
    // refresh().
    m_searchPaths = paths.join(QLatin1Char(';'));
    emit searchPathsChanged();
}

QDir AppInfoList::folder(FolderType folderType) const
{
    switch (folderType) {
    case Apps:
        return QDir(AppFolders::first(appsSearchPaths()));
    case Templates:
        return QDir(AppFolders::first(AppFolders::templatesPaths()));
    case Tools:
        return QDir(AppFolders::first(AppFolders::toolsPaths()));
    case Data:
        return m_dataFolder;
    case Modules:
        return m_modulesFolder;
    case Settings:
        return m_settingsFolder;
    }
    // Reached only by a value outside the enum, which C++ code or a script could pass as a number.
    return QDir(QStringLiteral("."));
}

QString AppInfoList::folderPath(FolderType folderType) const
{
    switch (folderType) {
    case Apps:
        return AppFolders::first(appsSearchPaths());
    case Templates:
        return AppFolders::first(AppFolders::templatesPaths());
    case Tools:
        return AppFolders::first(AppFolders::toolsPaths());
    default:
        return folder(folderType).path();
    }
}

QDir AppInfoList::cacheDir()
{
    if (m_cacheFolder.path().isEmpty() || m_cacheFolder.path() == QLatin1String("."))
        m_cacheFolder.setPath(AppFolders::cachePath());
    // Checked at each call, so a cache folder removed while the program runs is created and hidden
    // again.
    if (m_cacheFolder.exists())
        return m_cacheFolder;

    // A failure is only logged. The caller still gets the folder and must expect file operations
    // in it to fail.
    if (!FileUtility::ensureFolder(m_cacheFolder))
        qCCritical(velkitManagerCategory) << Q_FUNC_INFO << "Error creating" << m_cacheFolder.path();
    FileUtility::setHidden(m_cacheFolder.path(), true);
    return m_cacheFolder;
}

QDir AppInfoList::cacheDir(const QString& subFolder)
{
    // Going through cacheDir() sets the parent up first, so it is hidden when it is created.
    const QDir folder(cacheDir().filePath(subFolder));
    if (!FileUtility::ensureFolder(folder))
        qCCritical(velkitManagerCategory) << Q_FUNC_INFO << "Error creating subdir:" << folder.path();
    return folder;
}

QDir AppInfoList::packagesDir(bool cacheRoot)
{
    return cacheRoot ? cacheDir() : cacheDir(QStringLiteral("packages"));
}

// Properties

void AppInfoList::setPortal(QObject* portal)
{
    // Setting the same portal again must not connect a second time, or each sign-in change would
    // be handled twice.
    if (portal == m_portal.portal())
        return;
    // Has to come before setPortal(), while m_portal still knows the old object. Otherwise the old
    // portal's sign-in changes would go on rebuilding this list.
    if (QObject* old = m_portal.portal())
        disconnect(old, SIGNAL(signedInChanged()), this, SLOT(onSignedInChanged()));
    m_portal.setPortal(portal);
    // The portal is known only as a QObject, so the signal is looked up by name at run time.
    if (portal && m_portal.isValid())
        connect(portal, SIGNAL(signedInChanged()), this, SLOT(onSignedInChanged()));
    emit portalChanged();
}

void AppInfoList::setSigninRequired(bool required)
{
    if (required == m_signinRequired)
        return;
    m_signinRequired = required;
    emit signinRequiredChanged();
}

void AppInfoList::setAutoRefresh(bool autoRefresh)
{
    if (autoRefresh == m_autoRefresh)
        return;
    m_autoRefresh = autoRefresh;
    emit autoRefreshChanged();
}

void AppInfoList::setRefreshing(bool refreshing)
{
    if (refreshing == m_isRefreshing)
        return;
    m_isRefreshing = refreshing;
    emit isRefreshingChanged();
}

bool AppInfoList::canSearch() const
{
    // With m_signinRequired false this is true whatever the portal's state; otherwise a valid
    // portal with a signed-in user is needed. It gates both the sending of a search by refresh()
    // and the merging of stored results.
    return (m_portal.isValid() && m_portal.signedIn()) || !m_signinRequired;
}

// The lists

QList<AppInfo*> AppInfoList::appList()
{
    // Loads on first use. An empty list counts as not loaded, so as long as there are no apps each
    // call scans the folders again.
    if (m_apps.isEmpty()) {
        refreshApplets();
        sortApps();
    }
    return m_apps;
}

QList<AppInfo*> AppInfoList::filteredAppList()
{
    // onFilterChanged() empties this list, and the next read fills it again here. A filter that
    // accepts nothing leaves it empty, so it is then worked out at each read.
    if (m_filteredApps.isEmpty())
        refreshFilteredApplets();
    return m_filteredApps;
}

QQmlListProperty<AppInfo> AppInfoList::apps()
{
    appList();
    // The property holds the address of m_apps, not a copy, so appCount() and appAt() see the list
    // as it is at the time of their call.
    return QQmlListProperty<AppInfo>(this, &m_apps, &AppInfoList::appCount, &AppInfoList::appAt);
}

QQmlListProperty<AppInfo> AppInfoList::filteredApps()
{
    filteredAppList();
    return QQmlListProperty<AppInfo>(this, &m_filteredApps, &AppInfoList::appCount, &AppInfoList::appAt);
}

int AppInfoList::appCount(QQmlListProperty<AppInfo>* list)
{
    return static_cast<QList<AppInfo*>*>(list->data)->size();
}

AppInfo* AppInfoList::appAt(QQmlListProperty<AppInfo>* list, int index)
{
    const auto* apps = static_cast<QList<AppInfo*>*>(list->data);
    // The list can be rebuilt between a script's reading of the count and of an item, so an index
    // may be out of range by then.
    return index >= 0 && index < apps->size() ? apps->at(index) : nullptr;
}

AppInfo* AppInfoList::findApp(const QString& itemId) const
{
    // Unpublished local apps have no id: nothing from the portal is theirs.
    if (itemId.isEmpty())
        return nullptr;
    for (AppInfo* info : m_apps) {
        if (info->itemId() == itemId)
            return info;
    }
    return nullptr;
}

void AppInfoList::clearList()
{
    // Sends no signals; callers announce the change once the lists are filled again.
    // m_searchResults is kept, so the next merge can use it.
    m_tags.clear();
    m_owners.clear();
    m_access.clear();
    m_filteredApps.clear();
    // Scripts may still hold an app that leaves the list: it goes once the
    // current events are handled, and reads as null afterwards.
    for (AppInfo* info : std::as_const(m_apps))
        info->deleteLater();
    m_apps.clear();
    m_onlineUpdatesCount = 0;
    m_localUpdatesCount = 0;
}

void AppInfoList::appListChanged()
{
    qCDebug(velkitCoreCategory) << Q_FUNC_INFO;
    // The lists are complete before appsChanged goes out, so a binding that reads them at once
    // gets the new apps.
    clearList();
    refreshApplets();
    emit appsChanged();
    onFilterChanged();
}

void AppInfoList::onFilterChanged()
{
    qCDebug(velkitCoreCategory) << Q_FUNC_INFO;
    // Only drops the filtered list; filteredAppList() rebuilds it from m_apps when it is next
    // read. Several filter changes in a row thus cost one pass if nobody reads in between.
    m_filteredApps.clear();
    emit filteredAppsChanged();
    emit countsChanged();
}

void AppInfoList::onOnlineStateChanged(bool online)
{
    Q_UNUSED(online)
    appListChanged();
}

void AppInfoList::refreshApplets()
{
    QString folders;
    // The types are bits: 5 is App (1) plus Tool (4), so the apps and tools folders are scanned
    // and the templates folders are not. With 0 no folder is scanned.
    const int types = m_filter.types();
    if (types & AppInfo::App)
        folders += appsSearchPaths() + QLatin1Char(';');
    if (types & AppInfo::Template)
        folders += AppFolders::templatesPaths() + QLatin1Char(';');
    if (types & AppInfo::Tool)
        folders += AppFolders::toolsPaths() + QLatin1Char(';');

    clearList();
    if (!m_nullTitle.isEmpty()) {
        // The placeholder bypasses addApp(), so it adds nothing to the tag, owner and access
        // choices. It does not have to pass the filter's type check either, but enters the
        // filtered list only when accepted.
        auto* placeholder = new AppInfo(QString(), this);
        placeholder->setTitle(m_nullTitle);
        placeholder->setThumbnailUrl(m_nullThumbnail);
        placeholder->setLocal(false);
        placeholder->setPlaceholder(true);
        m_apps.append(placeholder);
        if (m_filter.accept(placeholder))
            m_filteredApps.append(placeholder);
    }
    const QStringList paths = AppFolders::split(folders);
    for (const QString& path : paths)
        scanFolder(path);

    // Runs after the scan, because a result is matched by id against the local apps already
    // listed.
    if (canSearch())
        mergeSearchResults();

    sortApps();

    // Removed only now, when the scan and the merge have both added their tags.
    for (const QString& tag : kIgnoredTags)
        m_tags.removeAll(tag);
    sortIgnoringCase(m_tags);
    sortIgnoringCase(m_owners);
    sortIgnoringCase(m_access);
    emit tagsChanged();
    emit ownersChanged();
    emit accessChanged();

    qCDebug(velkitManagerCategory) << Q_FUNC_INFO << "AppInfos #" << m_apps.size() << "Online updates"
                                   << m_onlineUpdatesCount << "Local updates" << m_localUpdatesCount;
    // appsChanged is left to appListChanged(): reading the apps property can end up here, and must
    // not announce a change of that same property.
    emit countsChanged();
}

void AppInfoList::scanFolder(const QString& path)
{
    // Without QDir::Hidden, entries the file system hides are never visited.
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    const QString owner = m_filter.owner();
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        // When hidden() is set, names that begin with "." or "_" are left out, so a folder "_old"
        // is skipped before its content is looked at.
        if (m_filter.hidden() && (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char('_'))))
            continue;
        const QString appPath = entry.absoluteFilePath();
        if (!AppInfo::isLocalApp(appPath))
            continue;

        auto* info = new AppInfo(appPath, this);
        if (!m_filter.acceptsType(info) || (!owner.isEmpty() && info->owner() != owner)) {
            // Deleted at once, unlike in clearList(): the object has not been listed yet, so no
            // script can hold it.
            delete info;
            continue;
        }
        addApp(info);
    }
}

void AppInfoList::addApp(AppInfo* info)
{
    addFilterChoices(info);
    m_apps.append(info);
    // The same pointer goes into both lists; the filtered one owns nothing.
    if (m_filter.accept(info))
        m_filteredApps.append(info);
}

void AppInfoList::addFilterChoices(const AppInfo* info)
{
    const QStringList tags = info->tags();
    for (const QString& tag : tags) {
        // Compared with case, so each exact spelling is listed once. Empty owners and access
        // levels below are left out as choices.
        if (!m_tags.contains(tag))
            m_tags.append(tag);
    }
    const QString owner = info->owner();
    if (!owner.isEmpty() && !m_owners.contains(owner))
        m_owners.append(owner);
    const QString access = info->access();
    if (!access.isEmpty() && !m_access.contains(access))
        m_access.append(access);
}

void AppInfoList::mergeSearchResults()
{
    for (const QVariant& value : std::as_const(m_searchResults)) {
        const QVariantMap result = value.toMap();
        const QString id = result.value(QStringLiteral("id")).toString();
        // The item is already listed, so the local app is kept and only compared with the portal's
        // entry; a second AppInfo would show the same item twice.
        if (AppInfo* info = findApp(id)) {
            // The two flags are counted separately, so an app with both set adds one to each
            // count.
            if (info->statusUpdate(result)) {
                if (info->isUpdateAvailable())
                    ++m_onlineUpdatesCount;
                if (info->isUpdatedLocally())
                    ++m_localUpdatesCount;
            }
            // The comparison may have changed what the filter decides, so the app is tested again.
            // The contains() check keeps one that addApp() already put there from appearing twice.
            if (m_filter.accept(info) && !m_filteredApps.contains(info))
                m_filteredApps.append(info);
            continue;
        }

        // No listed app has this id, or the result has none: it becomes an entry without a folder,
        // built from the portal's data alone.
        auto* info = new AppInfo(result, this);
        if (!m_filter.acceptsType(info)) {
            delete info;
            continue;
        }
        addApp(info);
    }
}

void AppInfoList::refreshFilteredApplets()
{
    const QList<AppInfo*> apps = appList();
    qCDebug(velkitCoreCategory) << Q_FUNC_INFO << apps.size();
    // Must follow appList(), which may load the apps and fill m_filteredApps on the way. Cleared
    // before that call, the list would get each accepted app twice.
    m_filteredApps.clear();
    for (AppInfo* info : apps) {
        if (m_filter.accept(info))
            m_filteredApps.append(info);
    }
    sortApps();
}

// Sorting

void AppInfoList::sortApps()
{
    sort(m_apps);
    sort(m_filteredApps);
}

void AppInfoList::sort(QList<AppInfo*>& list) const
{
    const bool descending = m_sortOrder == Descending;
    if (m_sortByDate)
        sortByKey(list, descending, [](const AppInfo* info) { return info->modified(); });
    else
        sortByKey(list, descending, [](const AppInfo* info) { return info->sortTitle(); });
}

void AppInfoList::sortByName(SortOrder sortOrder)
{
    // Only records the order, as sortByDate() and clearSort() do; the lists are rearranged when
    // sortApps() next runs.
    m_sortOrder = sortOrder;
    m_sortByDate = false;
}

void AppInfoList::sortByDate(SortOrder sortOrder)
{
    m_sortOrder = sortOrder;
    m_sortByDate = true;
}

void AppInfoList::clearSort()
{
    m_sortOrder = Ascending;
    m_sortByDate = false;
}

// Refreshing

void AppInfoList::refresh(bool search)
{
    qCDebug(velkitCoreCategory) << Q_FUNC_INFO << search;
    emit refreshStart();
    appListChanged();
    // With a search, refreshComplete comes from finishSearch() or failSearch() once the last reply
    // is in; without one the refresh is already over here.
    if (search && canSearch())
        searchPortal();
    else
        emit refreshComplete();
}

void AppInfoList::onSignedInChanged()
{
    const bool signedIn = m_portal.isValid() && m_portal.signedIn();
    qCDebug(velkitManagerCategory) << Q_FUNC_INFO << signedIn;
    // Signing out drops the results found for the user. On signing in, searchPortal() empties them
    // too, so the rebuild below shows the local apps until the first page arrives.
    if (!signedIn)
        m_searchResults.clear();
    else if (m_autoRefresh)
        searchPortal();
    appListChanged();
}

void AppInfoList::searchPortal()
{
    if (m_isRefreshing) {
        qCCritical(velkitManagerCategory) << Q_FUNC_INFO << "Refresh already in progress";
        return;
    }
    qCDebug(velkitManagerCategory) << Q_FUNC_INFO;
    // Set before the request goes out, because onReadyStateChanged() ignores replies while no
    // search is marked as running.
    setRefreshing(true);
    m_searchResults.clear();
    startSearch(1);
}

void AppInfoList::startSearch(int start)
{
    m_searchStart = start;
    QVariantMap body = m_portal.requestParameters(QStringLiteral("pjson"));
    body.insert(QStringLiteral("start"), start);
    body.insert(QStringLiteral("num"), kSearchPageSize);
    body.insert(QStringLiteral("q"), m_searchQuery);

    const QUrl url(m_portal.restUrl() + QLatin1String("/search"));
    // The log gets a copy without the token; the request itself still sends it.
    QVariantMap shown = body;
    shown.remove(QStringLiteral("token"));
    qCDebug(velkitManagerCategory) << Q_FUNC_INFO << url << shown;

    m_searchRequest.setUrl(url);
    m_searchRequest.send(QVariant(body));
}

void AppInfoList::onReadyStateChanged()
{
    qCDebug(velkitManagerCategory) << Q_FUNC_INFO << m_searchRequest.readyState();
    // The signal is sent for each state of the transfer, and only the finished one carries a
    // result to read.
    if (m_searchRequest.readyState() != NetworkRequest::ReadyStateComplete || !m_isRefreshing)
        return;

    const int status = m_searchRequest.status();
    if (status != NetworkRequest::StatusCodeOK) {
        qCCritical(velkitManagerCategory) << Q_FUNC_INFO << "statusCode" << status << m_searchRequest.statusText();
        // Status 0 means no HTTP status was received, so the network error is reported instead. In
        // the other branch trimmed() drops the blank left by an empty status text: "HTTP status
        // 503 " becomes "HTTP status 503".
        if (status == 0)
            failSearch(m_searchRequest.errorCode(), m_searchRequest.errorText());
        else
            failSearch(
                status, QStringLiteral("HTTP status %1 %2").arg(status).arg(m_searchRequest.statusText()).trimmed());
        return;
    }

    const QVariantMap response = m_searchRequest.response().toMap();
    // The portal can report an error in the body of a reply whose HTTP status is 200, so the
    // status alone does not prove success.
    if (response.contains(QStringLiteral("error"))) {
        qCCritical(velkitManagerCategory) << Q_FUNC_INFO << "error" << response;
        const QVariantMap portalError = response.value(QStringLiteral("error")).toMap();
        failSearch(
            portalError.value(QStringLiteral("code")).toInt(), portalError.value(QStringLiteral("message")).toString());
        return;
    }
    processResponse(response);
}

void AppInfoList::processResponse(const QVariantMap& response)
{
    // A missing value reads as 0 and ends the search, just as a negative one does.
    const int nextStart = response.value(QStringLiteral("nextStart")).toInt();
    const QVariantList results = response.value(QStringLiteral("results")).toList();
    for (const QVariant& result : results)
        m_searchResults.append(result.toMap());
    qCDebug(velkitManagerCategory) << Q_FUNC_INFO << "Count" << m_searchResults.size();

    const QString restUrl = m_portal.restUrl();
    for (QVariant& result : m_searchResults) {
        QVariantMap map = result.toMap();
        setThumbnailUrl(map, restUrl);
        result = map;
    }

    qCDebug(velkitManagerCategory) << Q_FUNC_INFO << "nextStart" << nextStart;
    if (nextStart <= 0) {
        qCDebug(velkitManagerCategory) << Q_FUNC_INFO << "Search completed";
        // After a page that started at 1, a next start of 51 goes on to the last branch, while 0
        // or -1 ends the search here.
        finishSearch();
    } else if (nextStart <= m_searchStart) {
        // A page that does not move on would be asked for forever.
        qCWarning(velkitManagerCategory) << Q_FUNC_INFO << "Search stopped: next page" << nextStart
                                         << "does not follow page" << m_searchStart;
        finishSearch();
    } else {
        qCDebug(velkitManagerCategory) << Q_FUNC_INFO << "Search for next page of items" << nextStart;
        // Sent once the finished transfer has been wound up.
        QMetaObject::invokeMethod(
            this, [this, nextStart] { startSearch(nextStart); }, Qt::QueuedConnection);
    }

    // Runs for each page, so the gallery grows while later pages are still on their way.
    appListChanged();
}

void AppInfoList::finishSearch()
{
    setRefreshing(false);
    emit refreshComplete();
}

void AppInfoList::failSearch(int code, const QString& message)
{
    // The search ends here, so a later one is not refused as still running.
    auto* error = new VelkitError(message, m_searchRequest.url().toString(QUrl::RemoveQuery), this);
    error->setCode(code);
    // Cleared before the signals, so a handler of error or refreshComplete can start a new search.
    // Results from earlier pages stay in m_searchResults.
    setRefreshing(false);
    // The local variable hides the signal of the same name, hence "this->".
    emit this->error(error);
    emit refreshComplete();
    error->deleteLater();
}

void AppInfoList::setThumbnailUrl(QVariantMap& result, const QString& restUrl)
{
    const QString id = result.value(QStringLiteral("id")).toString();
    const QString thumbnail = result.value(QStringLiteral("thumbnail")).toString();
    // Both values come from the portal's reply and become part of an address, so they are checked
    // before use.
    if (!thumbnail.isEmpty() && ItemNames::isValidItemId(id) && ItemNames::isSafeRelativePath(thumbnail)) {
        // No token in the address: addresses end up in logs, caches and
        // histories. Thumbnails of public items load without one.
        QString encoded;
        // Encoded part by part to keep the slashes: "thumbnail/my map.png" becomes
        // "/thumbnail/my%20map.png".
        for (const QString& part : thumbnail.split(QLatin1Char('/')))
            encoded += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(part));
        result.insert(QStringLiteral("thumbnailUrl"),
            QString(restUrl + QLatin1String("/content/items/") + id + QLatin1String("/info") + encoded));
    } else {
        if (!thumbnail.isEmpty())
            qCWarning(velkitManagerCategory) << Q_FUNC_INFO << "Unusable item id or thumbnail name:" << id << thumbnail;
        qCDebug(velkitManagerCategory) << Q_FUNC_INFO << "Using default thumbnail" << id;
        result.insert(QStringLiteral("thumbnailUrl"),
            FileUtility::resolvedUrl(QStringLiteral(":/images/defaultThumbnail.png")).toString());
    }
    // Tells views of an app that is already listed; an item seen for the first time has no AppInfo
    // yet.
    if (AppInfo* info = findApp(id))
        emit info->thumbnailChanged();
}
