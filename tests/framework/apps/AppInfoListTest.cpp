/*
 * Builds app folders in a temporary directory, lets an AppInfoList scan them and checks the order
 * and content of what it offers. The list takes its folders from the settings at construction, so
 * SetUp writes those first and the tests add their apps before they create the list. After that,
 * changes to sorting, and to filter values used while scanning, show only after refresh(), whereas
 * the filtered list follows its filter directly. No portal takes part.
 */
#include "apps/AppInfoList.h"
#include "apps/AppInfo.h"

#include "AppTestSupport.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace AppTestSupport;

namespace {

// Turns a list into its titles in order, so one comparison covers both content and sorting.
QStringList titles(const QList<AppInfo*>& apps)
{
    QStringList result;
    for (const AppInfo* info : apps)
        result.append(info->title());
    return result;
}

// Local folders of apps, templates and tools, set through the application's
// settings keys the list reads.
class AppInfoListTest : public ::testing::Test
{
protected:
    // Each folder is named after its own settings key below the temporary root. Only the apps and
    // templates folders are created, because tests fill them; the others are left for the list to
    // make.
    void SetUp() override
    {
        m_root = QDir(m_dir.path());
        QSettings settings;
        for (const char* key : kFolderKeys)
            settings.setValue(key, m_root.filePath(QString::fromLatin1(key)));
        m_apps = QDir(m_root.filePath("appletsPath"));
        m_templates = QDir(m_root.filePath("templatesPath"));
        m_root.mkpath(m_apps.path());
        m_root.mkpath(m_templates.path());
    }

    // The settings are shared by the whole test program, so they are removed before they can point
    // a later test at a deleted folder.
    void TearDown() override
    {
        QSettings settings;
        for (const char* key : kFolderKeys)
            settings.remove(key);
    }

    void addApp(const QDir& folder, const QString& name, const QVariantMap& itemInfo,
        const QVariantMap& appInfo = QVariantMap())
    {
        makeAppFolder(folder, name, &appInfo, &itemInfo);
    }

    // Sets both files of an app to one time, so its date does not depend on which file is looked
    // at or on how fast the test wrote them. ReadWrite keeps the contents.
    static void setFolderTime(const QString& folder, qint64 msecs)
    {
        for (const char* name : { "appinfo.json", "iteminfo.json" }) {
            QFile file(folder + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            file.setFileTime(QDateTime::fromMSecsSinceEpoch(msecs), QFileDevice::FileModificationTime);
        }
    }

    static constexpr const char* kFolderKeys[]
        = { "appletsPath", "templatesPath", "toolboxPath", "dataPath", "modulesPath", "settingsPath", "cachePath" };
    QTemporaryDir m_dir;
    QDir m_root;
    QDir m_apps;
    QDir m_templates;
};

TEST_F(AppInfoListTest, ConstructionLaysOutTheFolders)
{
    AppInfoList list;
    for (const char* key : { "dataPath", "modulesPath", "settingsPath" })
        EXPECT_TRUE(QFileInfo(m_root.filePath(key)).isDir()) << key;
    EXPECT_TRUE(QFileInfo(m_root.filePath("cachePath/packages")).isDir());
    EXPECT_EQ(list.dataPath(), m_root.filePath("dataPath"));
    EXPECT_EQ(list.folderPath(AppInfoList::Settings), m_root.filePath("settingsPath"));
    EXPECT_EQ(list.folderPath(AppInfoList::Apps), m_apps.path());
    EXPECT_EQ(list.folderPath(AppInfoList::Templates), m_templates.path());
    // 42 is no folder type, and the answer is the current directory and not an empty path.
    EXPECT_EQ(list.folderPath(static_cast<AppInfoList::FolderType>(42)), ".");
    EXPECT_EQ(list.cacheDir().path(), m_root.filePath("cachePath"));
    // With true, the cache folder itself is returned and not the "packages" folder inside it.
    EXPECT_EQ(list.packagesDir(true).path(), m_root.filePath("cachePath"));
}

TEST_F(AppInfoListTest, SearchPaths)
{
    AppInfoList list;
    QSignalSpy changed(&list, &AppInfoList::searchPathsChanged);
    const QStringList two { m_root.filePath("one"), m_root.filePath("two") };
    list.setSearchPaths(two);
    EXPECT_EQ(list.searchPaths(), two);
    EXPECT_EQ(list.folderPath(AppInfoList::Apps), two.first());
    // An empty list does not mean searching nowhere: the paths fall back to the apps folder from
    // the settings. Both calls change the paths, hence two signals.
    list.setSearchPaths({});
    EXPECT_EQ(list.searchPaths(), QStringList { m_apps.path() });
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(AppInfoListTest, ScanSkipsHiddenAndUnderscoreFolders)
{
    addApp(m_apps, "visible", { { "title", "Visible" } });
    addApp(m_apps, "_draft", { { "title", "Draft" } });
    addApp(m_apps, ".secret", { { "title", "Secret" } });
    // A folder without app files is passed over in both scans.
    m_apps.mkpath("notanapp");

    AppInfoList list;
    EXPECT_EQ(titles(list.appList()), QStringList { "Visible" });

    // Showing hidden apps brings in the underscore folder only; the one that starts with a dot
    // stays out. The new value takes effect with the refresh.
    list.filter()->setHidden(false);
    list.refresh();
    EXPECT_EQ(titles(list.appList()), (QStringList { "Draft", "Visible" }));
}

TEST_F(AppInfoListTest, TypesOwnerAndFilterChoices)
{
    addApp(m_apps, "a",
        { { "title", "Alpha" }, { "owner", "bob" }, { "access", "public" },
            { "tags", QStringList { "qml", "Survey", "app" } } });
    addApp(m_apps, "b",
        { { "title", "beta" }, { "owner", "alice" }, { "access", "org" }, { "tags", QStringList { "maps", "QML" } } });
    addApp(m_templates, "t", { { "title", "Template" }, { "owner", "bob" } }, { { "type", "Template" } });

    AppInfoList list;
    EXPECT_EQ(titles(list.appList()), (QStringList { "Alpha", "beta" }));
    // "qml" and "app" are left out of the choices, whatever their case. The order ignores case
    // too: by character codes "Survey" would come before "maps".
    EXPECT_EQ(list.tags(), (QStringList { "maps", "Survey" }));
    EXPECT_EQ(list.owners(), (QStringList { "alice", "bob" }));
    EXPECT_EQ(list.access(), (QStringList { "org", "public" }));

    list.filter()->setTypes(AppInfo::App | AppInfo::Template);
    list.refresh();
    // Sorting by character codes would put "Template" before "beta".
    EXPECT_EQ(titles(list.appList()), (QStringList { "Alpha", "beta", "Template" }));

    // The owner is compared exactly, and only while scanning.
    list.filter()->setOwner("Bob");
    list.refresh();
    EXPECT_TRUE(list.appList().isEmpty());
    // The template comes back as well, since it has the same owner and its type is still allowed
    // by the filter set above.
    list.filter()->setOwner("bob");
    list.refresh();
    EXPECT_EQ(titles(list.appList()), (QStringList { "Alpha", "Template" }));
}

TEST_F(AppInfoListTest, FilteredListFollowsTheFilter)
{
    addApp(m_apps, "a", { { "title", "Alpha" }, { "tags", QStringList { "survey" } } });
    addApp(m_apps, "b", { { "title", "Beta" } });
    AppInfoList list;
    QSignalSpy filtered(&list, &AppInfoList::filteredAppsChanged);
    EXPECT_EQ(titles(list.filteredAppList()), (QStringList { "Alpha", "Beta" }));
    // Only the filtered list reacts, once and without a refresh; the full list keeps both apps.
    // "Alpha" passes through its tag, as its title does not contain the text.
    list.filter()->setText("#survey");
    EXPECT_EQ(filtered.count(), 1);
    EXPECT_EQ(titles(list.filteredAppList()), QStringList { "Alpha" });
    EXPECT_EQ(titles(list.appList()), (QStringList { "Alpha", "Beta" }));
}

TEST_F(AppInfoListTest, SortingAppliesAtTheNextRebuild)
{
    addApp(m_apps, "old", { { "title", "Old" } });
    addApp(m_apps, "new", { { "title", "New" } });
    addApp(m_apps, "mid", { { "title", "mid" } });
    // The times are 1000, 2000 and 3000 seconds after the epoch, an order that differs from the
    // one by name, so the two sortings cannot be confused.
    setFolderTime(m_apps.filePath("old"), 1'000'000);
    setFolderTime(m_apps.filePath("mid"), 2'000'000);
    setFolderTime(m_apps.filePath("new"), 3'000'000);

    AppInfoList list;
    EXPECT_EQ(titles(list.appList()), (QStringList { "mid", "New", "Old" }));
    list.sortByDate(AppInfoList::Descending);
    // Choosing a sorting only stores it; the entries stay as they are until the refresh, which
    // then puts the newest first.
    EXPECT_EQ(titles(list.appList()), (QStringList { "mid", "New", "Old" }));
    list.refresh();
    EXPECT_EQ(titles(list.appList()), (QStringList { "New", "mid", "Old" }));
    list.sortByName(AppInfoList::Descending);
    list.refresh();
    EXPECT_EQ(titles(list.appList()), (QStringList { "Old", "New", "mid" }));
    // Without a chosen sorting the list goes back to names in ascending order, ignoring case.
    list.clearSort();
    list.refresh();
    EXPECT_EQ(titles(list.appList()), (QStringList { "mid", "New", "Old" }));
}

TEST_F(AppInfoListTest, PlaceholderHeadsTheList)
{
    addApp(m_apps, "a", { { "title", "Alpha" } });
    AppInfoList list;
    // A title for the placeholder is enough to put it in the list, and no refresh is needed. It
    // stands before the real apps, which makes two entries here.
    list.setNullTitle("New app");
    list.setNullThumbnail(QUrl("qrc:/images/defaultThumbnail.png"));
    const QList<AppInfo*> apps = list.appList();
    ASSERT_EQ(apps.size(), 2);
    EXPECT_TRUE(apps.first()->isPlaceholder());
    EXPECT_EQ(apps.first()->title(), "New app");
    EXPECT_FALSE(apps.first()->isLocal());
    // The address was given with one slash and comes back in the form with three.
    EXPECT_EQ(apps.first()->thumbnail(), QUrl("qrc:///images/defaultThumbnail.png"));
}

TEST_F(AppInfoListTest, RebuildReplacesTheEntries)
{
    addApp(m_apps, "a", { { "title", "Alpha" } });
    AppInfoList list;
    // The QPointer turns null when the entry is deleted, which a plain pointer could not show.
    QPointer<AppInfo> first = list.appList().first();
    QSignalSpy apps(&list, &AppInfoList::appsChanged);
    QSignalSpy counts(&list, &AppInfoList::countsChanged);
    list.refresh();
    EXPECT_EQ(apps.count(), 1);
    EXPECT_GE(counts.count(), 1);
    EXPECT_NE(list.appList().first(), first.data());
    // Replaced entries are deleted later and not at once, so code that still holds one during the
    // rebuild does not lose it. No event loop runs in this test, so the pending deletions are
    // carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

} // namespace
