/*
 * Builds app folders in a temporary directory, constructs AppInfo objects from folder paths, item
 * files, resource URLs or plain maps, and checks the values, signals and files that come out.
 * Three places matter throughout: the JSON files on disk, the copy an AppInfo holds in memory, and
 * the signals that announce a change of that copy. Setters work on memory, write() and setPinned()
 * reach the disk, and setPath() and refresh() read it again. Where signals are checked, the
 * recorder or spy is attached after construction, so it sees just the calls that follow.
 */
#include "apps/AppInfo.h"

#include "AppTestSupport.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace AppTestSupport;

namespace {

// GoogleTest makes a new fixture object for each test, so every test has its own temporary
// directory and folder names such as "s" or "v" can be reused between tests.
class AppInfoTest : public ::testing::Test
{
protected:
    // A null map and an empty map are different input: with a pointer to an empty appInfo the
    // folder counts as a local app, with nullptr it does not (see IsLocalAppRules).
    QString makeApp(const QString& name, const QVariantMap* appInfo, const QVariantMap* itemInfo)
    {
        return makeAppFolder(QDir(m_dir.path()), name, appInfo, itemInfo);
    }
    static void setTime(const QString& path, qint64 msecs)
    {
        // ReadWrite keeps the content, where WriteOnly alone would truncate the JSON just written.
        // setFileTime() needs the file to be open.
        QFile file(path);
        // A failed ASSERT leaves this helper but not the calling test, and it compiles only in a
        // function that returns void.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(msecs), QFileDevice::FileModificationTime));
    }

    // Deletes the folder with everything in it when the fixture is destroyed, which is after the
    // test body and its local AppInfo objects are gone.
    QTemporaryDir m_dir;
};

// An appinfo.json is enough for isLocal(), but not for isValid() or isEditable(). The next test
// adds item information with an id and gets both.
TEST_F(AppInfoTest, FolderWithOnlyAppInfoIsLocalButNotValid)
{
    const QVariantMap appInfo { { "title", "x" } };
    AppInfo info(makeApp("only", &appInfo, nullptr), nullptr);
    EXPECT_TRUE(info.isLocal());
    EXPECT_FALSE(info.isValid());
    EXPECT_FALSE(info.isEditable());
    EXPECT_TRUE(info.itemId().isEmpty());
    EXPECT_FALSE(info.isPublished());
}

TEST_F(AppInfoTest, DefaultsAreStoredAndWritten)
{
    const QVariantMap appInfo { { "title", "t" } };
    // The keyword is upper case on purpose: "TOOL" still has to give the type Tool.
    const QVariantMap itemInfo { { "id", "abc" }, { "typeKeywords", QStringList { "QML", "TOOL" } } };
    const QString path = makeApp("tool", &appInfo, &itemInfo);
    AppInfo info(path, nullptr);

    EXPECT_TRUE(info.isValid());
    EXPECT_TRUE(info.isEditable());
    EXPECT_EQ(info.source(), QUrl::fromLocalFile(path + "/main.qml"));
    EXPECT_EQ(info.type(), AppInfo::Tool);
    EXPECT_EQ(info.typeString(), "Tool");
    // With no version in the file each component takes its own default: major 1, minor 0 and a
    // last part of 1.
    EXPECT_EQ(info.version(), "1.0.1");
    EXPECT_TRUE(info.settingsSource().isEmpty());
    EXPECT_EQ(info.helpPath(), path);

    // The input had neither mainFile nor type, so finding both in the written file shows that the
    // defaults are saved along with the title that was read. write() also creates .info.json,
    // which did not come from makeApp's two maps.
    ASSERT_TRUE(info.write());
    const QVariantMap written = readJson(path + "/appinfo.json");
    EXPECT_EQ(written.value("mainFile"), "main.qml");
    EXPECT_EQ(written.value("type"), "Tool");
    EXPECT_EQ(written.value("title"), "t");
    EXPECT_EQ(readJson(path + "/iteminfo.json").value("id"), "abc");
    EXPECT_TRUE(QFileInfo::exists(path + "/.info.json"));
}

// A type in the app information wins over the keywords, and it may be a name in any case or a
// number. Without one the keywords decide, and with no match the type is App.
TEST_F(AppInfoTest, TypeFromAppInfoOrKeywords)
{
    struct Case
    {
        QVariant type;
        QStringList keywords;
        AppInfo::AppType expected;
    };
    // In the third row "tool" comes first in the list and Template still wins, so the list order
    // does not decide. An explicit type that is not recognised, such as 3 or "widget", gives
    // Unknown and not the App used when the type is absent.
    const Case cases[] = {
        { QVariant(), {}, AppInfo::App },
        { QVariant(), { "Template" }, AppInfo::Template },
        { QVariant(), { "tool", "template" }, AppInfo::Template },
        { "TEMPLATE", { "tool" }, AppInfo::Template },
        { 4, {}, AppInfo::Tool },
        { 3, {}, AppInfo::Unknown },
        { "widget", {}, AppInfo::Unknown },
    };
    for (const Case& c : cases) {
        QVariantMap appInfo;
        // An invalid QVariant marks "no type": the key is left out altogether, because a stored
        // empty value would be a different case.
        if (c.type.isValid())
            appInfo.insert("type", c.type);
        const QVariantMap itemInfo { { "typeKeywords", c.keywords } };
        // Each round reuses the folder "typed", so the files must be written again before the
        // AppInfo that reads them is made.
        AppInfo info(makeApp("typed", &appInfo, &itemInfo), nullptr);
        EXPECT_EQ(info.type(), c.expected) << c.type.toString().toStdString() << c.keywords.join(',').toStdString();
    }
}

TEST_F(AppInfoTest, VersionComponents)
{
    // Only major is given, so the other two parts fall back separately: 2, 0 and 1 make "2.0.1".
    const QVariantMap appInfo { { "version", QVariantMap { { "major", 2 } } } };
    AppInfo info(makeApp("v", &appInfo, nullptr), nullptr);
    EXPECT_EQ(info.version(), "2.0.1");

    const QVariantMap bare;
    AppInfo plain(makeApp("plain", &bare, nullptr), nullptr);
    QSignalSpy changed(&plain, &AppInfo::versionChanged);
    // The stored component counts as 0 when absent, so 0 is no change.
    plain.setMajorVersion(0);
    // Reading still gives the default 1, because nothing was stored. The getter's default and the
    // 0 used for the comparison are two different values.
    EXPECT_EQ(plain.majorVersion(), 1);
    EXPECT_EQ(changed.count(), 0);
    // Storing 4 differs from the absent component's 0, so this is the one call that signals. Major
    // and the last part keep their defaults, which gives "1.4.1".
    plain.setMinorVersion(4);
    EXPECT_EQ(plain.version(), "1.4.1");
    EXPECT_EQ(changed.count(), 1);
}

// The order of the specific signal and itemInfoChanged is not uniform: title and owner announce
// themselves before it, tags and licence information after it. Code that listens may depend on
// this, so the lists are compared exactly.
TEST_F(AppInfoTest, SettersChangeMemoryAndSignalInOrder)
{
    const QVariantMap appInfo;
    const QVariantMap itemInfo { { "title", "Old" }, { "owner", "me" } };
    AppInfo info(makeApp("s", &appInfo, &itemInfo), nullptr);
    SignalRecorder recorder(&info);

    // Setting the value already held must emit nothing, not even itemInfoChanged.
    info.setTitle("Old");
    EXPECT_TRUE(recorder.names().isEmpty());
    info.setTitle("New");
    EXPECT_EQ(recorder.names(), (QStringList { "titleChanged", "itemInfoChanged" }));

    recorder.clear();
    // Tags are trimmed and blank ones dropped: " " disappears and " a " becomes "a".
    info.setTags({ " ", " a ", "b" });
    EXPECT_EQ(info.tags(), (QStringList { "a", "b" }));
    EXPECT_EQ(recorder.names(), (QStringList { "itemInfoChanged", "tagsChanged" }));

    recorder.clear();
    info.setLicenseInfo("<b>free</b>");
    EXPECT_EQ(recorder.names(), (QStringList { "itemInfoChanged", "licenseInfoChanged" }));

    recorder.clear();
    // The "itemInfo/" prefix sends the value to the item information, and the generic setter still
    // emits the signal that belongs to the key.
    info.setValue("itemInfo/owner", "you");
    EXPECT_EQ(recorder.names(), (QStringList { "ownerChanged", "itemInfoChanged" }));
    // Without a prefix the key goes to the app information, where propertyValue() looks inside the
    // "properties" map and returns its second argument for a name that is missing.
    info.setValue("properties", QVariantMap { { "color", "red" } });
    EXPECT_EQ(info.propertyValue("color"), "red");
    EXPECT_EQ(info.propertyValue("missing", 7), 7);

    // Nothing reached the disk.
    EXPECT_EQ(readJson(info.path() + "/iteminfo.json").value("title"), "Old");
}

// Both files hold an "owner" so that reading the wrong one shows at once. The prefix is case
// sensitive: "ItemInfo/owner" is not found in either map and returns the fallback, while a miss
// without a fallback gives an invalid QVariant.
TEST_F(AppInfoTest, ValueReadsAppInfoOrItemInfo)
{
    const QVariantMap appInfo { { "owner", "author" } };
    const QVariantMap itemInfo { { "owner", "publisher" } };
    AppInfo info(makeApp("v", &appInfo, &itemInfo), nullptr);
    EXPECT_EQ(info.value("itemInfo/owner"), "publisher");
    EXPECT_EQ(info.value("owner"), "author");
    EXPECT_EQ(info.value("ItemInfo/owner", "none"), "none");
    EXPECT_FALSE(info.value("absent").isValid());
}

// A QJSValue is bound to its engine, so the map must receive plain Qt types instead: arrays become
// lists, objects become maps, and dates from script or C++ become milliseconds as qint64.
TEST_F(AppInfoTest, ScriptValuesAreNormalised)
{
    QJSEngine engine;
    QVariantMap map;
    AppInfo::setInfoValue(map, "list", QVariant::fromValue(engine.evaluate("[1, 'a']")), false);
    AppInfo::setInfoValue(map, "object", QVariant::fromValue(engine.evaluate("({ k: 2 })")), false);
    AppInfo::setInfoValue(map, "date", QVariant::fromValue(engine.evaluate("new Date(5000)")), false);
    AppInfo::setInfoValue(map, "cppDate", QDateTime::fromMSecsSinceEpoch(7000), false);
    EXPECT_EQ(map.value("list").userType(), QMetaType::QVariantList);
    EXPECT_EQ(map.value("list").toList().size(), 2);
    EXPECT_EQ(map.value("object").toMap().value("k").toInt(), 2);
    EXPECT_EQ(map.value("date"), QVariant(qint64(5000)));
    EXPECT_EQ(map.value("cppDate"), QVariant(qint64(7000)));
    // With the last argument true, a key that is already present keeps its value and the call
    // returns false, so the list still has its two elements.
    EXPECT_FALSE(AppInfo::setInfoValue(map, "list", 1, true));
    EXPECT_EQ(map.value("list").toList().size(), 2);
}

// Of the three entries two remain: the string "abc" is expanded to a map with itemId and name both
// "abc", the map is kept, and the number 7 is dropped.
TEST_F(AppInfoTest, DependenciesKeepStringsAndMapsOnly)
{
    const QVariantMap appInfo { { "dependencies", QVariantList { "abc", QVariantMap { { "itemId", "def" } }, 7 } } };
    AppInfo info(makeApp("d", &appInfo, nullptr), nullptr);
    const QVariantList dependencies = info.dependencies();
    ASSERT_EQ(dependencies.size(), 2);
    EXPECT_EQ(dependencies[0].toMap(), (QVariantMap { { "itemId", "abc" }, { "name", "abc" } }));
    EXPECT_EQ(dependencies[1].toMap().value("itemId"), "def");
}

TEST_F(AppInfoTest, PathChangeSignalsInOrder)
{
    const QVariantMap appInfo;
    const QString path = makeApp("p", &appInfo, nullptr);
    // Constructed without a path so that the recorder is connected before the first load. A path
    // given to the constructor would be loaded before anything could listen.
    AppInfo info;
    SignalRecorder recorder(&info);
    info.setPath(path);
    // Clearing the status flags announces itself before the list.
    const QStringList expected { "statusChanged", "statusChanged", "pathChanged", "itemIdChanged", "titleChanged",
        "snippetChanged", "descriptionChanged", "tagsChanged", "thumbnailChanged", "createdChanged", "modifiedChanged",
        "statusChanged", "requirementChanged", "dependenciesChanged", "propertiesChanged", "itemInfoChanged",
        "licenseInfoChanged", "accessInformationChanged", "versionChanged" };
    EXPECT_EQ(recorder.names(), expected);

    // Every assignment reloads, also of the same path.
    recorder.clear();
    info.setPath(path);
    EXPECT_EQ(recorder.names(), expected);
}

// Given a JSON file instead of a folder, AppInfo takes the folder as its path and the item
// information from that file, while json() still comes from appinfo.json and the pinned state from
// .info.json in the same folder.
TEST_F(AppInfoTest, CachedItemFileAndItsThumbnail)
{
    const QVariantMap appInfo { { "title", "cache" } };
    const QString folder = makeApp("cache", &appInfo, nullptr);
    writeJson(folder + "/abc.json", { { "id", "abc" }, { "title", "Cached" }, { "thumbnailUrl", "http://x/t.png" } });
    writeJson(folder + "/.info.json", { { "pinned", true } });

    AppInfo info(folder + "/abc.json", nullptr);
    EXPECT_EQ(info.path(), folder);
    EXPECT_EQ(info.itemId(), "abc");
    EXPECT_EQ(info.title(), "Cached");
    EXPECT_EQ(info.json().value("title"), "cache");
    EXPECT_TRUE(info.pinned());
    // The thumbnail beside the item file is used once it exists.
    EXPECT_EQ(info.thumbnail(), QUrl("http://x/t.png"));
    // An empty file will do, as only its existence counts. The same object returns the new URL
    // without a refresh, so the check is made when thumbnail() is called.
    QFile png(folder + "/abc.png");
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.close();
    EXPECT_EQ(info.thumbnail(), QUrl::fromLocalFile(folder + "/abc.png"));
}

TEST_F(AppInfoTest, ThumbnailOfLocalAppPortalItemAndPlaceholder)
{
    const QVariantMap appInfo;
    const QVariantMap itemInfo { { "thumbnailUrl", "http://portal/thumb.png" } };
    const QString path = makeApp("t", &appInfo, &itemInfo);
    AppInfo info(path, nullptr);
    EXPECT_EQ(info.thumbnail(), QUrl("http://portal/thumb.png"));
    // The folder's own thumbnail.png takes precedence over the thumbnailUrl of the item
    // information as soon as it exists.
    QFile png(path + "/thumbnail.png");
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.close();
    EXPECT_EQ(info.thumbnail(), QUrl::fromLocalFile(path + "/thumbnail.png"));

    AppInfo portalItem(itemInfo, nullptr);
    EXPECT_EQ(portalItem.thumbnail(), QUrl("http://portal/thumb.png"));

    AppInfo placeholder(QString(), nullptr);
    placeholder.setThumbnailUrl(QUrl("qrc:/images/defaultThumbnail.png"));
    placeholder.setPlaceholder(true);
    EXPECT_EQ(placeholder.thumbnail(), QUrl("qrc:///images/defaultThumbnail.png"));
}

TEST_F(AppInfoTest, ModifiedOfLocalAppIsItsNewestPlainFile)
{
    const QVariantMap appInfo;
    const QVariantMap itemInfo { { "modified", 1000 } };
    const QString path = makeApp("m", &appInfo, &itemInfo);
    // Both files need an explicit time: a file just written carries the current time, which would
    // be far newer than the 3,000,000 ms expected here.
    setTime(path + "/appinfo.json", 2'000'000);
    setTime(path + "/iteminfo.json", 3'000'000);
    writeJson(path + "/project.user", {});
    // The .user file and the hidden file are the newest at 9,000,000 ms and must be passed over.
    // The item's own 1000 is not used either, as the app has a folder.
    setTime(path + "/project.user", 9'000'000);
    writeJson(path + "/.hidden", {});
    setTime(path + "/.hidden", 9'000'000);

    AppInfo info(path, nullptr);
    EXPECT_EQ(info.modified().toMSecsSinceEpoch(), 3'000'000);
    AppInfo portalItem(itemInfo, nullptr);
    EXPECT_EQ(portalItem.modified().toMSecsSinceEpoch(), 1000);
    // A missing date gives an invalid QDateTime and not the start of 1970, which a missing number
    // read as 0 would produce.
    EXPECT_FALSE(AppInfo(QVariantMap(), nullptr).created().isValid());
}

// The local side is the newest file time, 3,000,000 ms here. A portal time of 5,000,000 means an
// update is available, 1,000,000 means the local app was changed later, and equal times set
// neither flag.
TEST_F(AppInfoTest, StatusUpdateComparesWithThePortalEntry)
{
    struct Case
    {
        const char* name;
        qint64 portalTime;
        bool updateAvailable;
        bool updatedLocally;
    };
    const Case cases[] = {
        { "portal newer", 5'000'000, true, false },
        { "local newer", 1'000'000, false, true },
        { "equal", 3'000'000, false, false },
    };
    const QVariantMap appInfo;
    const QString path = makeApp("s", &appInfo, &appInfo);
    setTime(path + "/appinfo.json", 3'000'000);
    setTime(path + "/iteminfo.json", 3'000'000);
    for (const Case& c : cases) {
        // A new object for each case, so that flags set by one comparison cannot carry over to the
        // next.
        AppInfo info(path, nullptr);
        QSignalSpy status(&info, &AppInfo::statusChanged);
        EXPECT_TRUE(info.statusUpdate({ { "modified", c.portalTime } }));
        EXPECT_EQ(info.isUpdateAvailable(), c.updateAvailable) << c.name;
        EXPECT_EQ(info.isUpdatedLocally(), c.updatedLocally) << c.name;
        // The number of signals is the same in all three cases, also when the times are equal and
        // no flag ends up set.
        EXPECT_EQ(status.count(), 3) << c.name;
    }

    AppInfo info(path, nullptr);
    // Sets the update flag first, so that the empty entry below has something to clear. An empty
    // entry is logged but still returns true.
    info.statusUpdate({ { "modified", 5'000'000 } });
    LogCapture log;
    EXPECT_TRUE(info.statusUpdate({}));
    EXPECT_TRUE(log.contains("Cache entry empty"));
    EXPECT_FALSE(info.isUpdateAvailable());
}

TEST_F(AppInfoTest, PinnedIsSavedAtOnce)
{
    const QVariantMap appInfo;
    const QString path = makeApp("pin", &appInfo, nullptr);
    AppInfo info(path, nullptr);
    QSignalSpy pinned(&info, &AppInfo::pinnedChanged);
    info.setPinned(true);
    // The repeated call changes nothing and must not signal again, hence the count of 1.
    info.setPinned(true);
    EXPECT_EQ(pinned.count(), 1);
    EXPECT_EQ(readJson(path + "/.info.json").value("pinned"), true);
    // A second object made from the same folder proves that the state came from the disk, without
    // any call of write().
    EXPECT_TRUE(AppInfo(path, nullptr).pinned());
}

// An empty folder path joined with a file name would be a relative path, which resolves against
// the working folder. The two files placed there would show up as a wrong title or be overwritten.
TEST_F(AppInfoTest, WithoutFolderNothingIsReadOrWrittenInTheWorkingFolder)
{
    const QString previous = QDir::currentPath();
    // The working folder belongs to the whole process. From here on the test uses only EXPECT, so
    // that a failure cannot skip the line at the end that restores it.
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    writeJson(m_dir.filePath("appinfo.json"), { { "title", "working folder" } });
    writeJson(m_dir.filePath("iteminfo.json"), { { "title", "working folder" } });

    AppInfo portalItem(QVariantMap { { "id", "abc" }, { "title", "Portal" } }, nullptr);
    LogCapture log;
    EXPECT_FALSE(portalItem.write());
    EXPECT_TRUE(log.contains("No folder"));
    EXPECT_EQ(readJson(m_dir.filePath("iteminfo.json")).value("title"), "working folder");
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(".info.json")));

    // Clearing the path also discards the item data that came from the map, and must not load the
    // files in the working folder in its place.
    portalItem.clearPath();
    EXPECT_TRUE(portalItem.title().isEmpty());
    EXPECT_FALSE(portalItem.json().contains("title"));
    EXPECT_FALSE(portalItem.isLocal());
    EXPECT_FALSE(portalItem.isValid());
    EXPECT_TRUE(portalItem.source().isEmpty());

    // An undefined variable empties the whole path. Replacing just the variable would leave
    // "/app", a different and absolute folder.
    AppInfo undefinedVariable("$NO_SUCH_VARIABLE/app", nullptr);
    EXPECT_TRUE(undefinedVariable.path().isEmpty());
    QDir::setCurrent(previous);
}

// In a folder that is not a local app, write() saves the item information, here read from
// abc.json, to iteminfo.json, but logs a message and creates no appinfo.json, which would turn the
// folder into a local app.
TEST_F(AppInfoTest, NotLocalAppKeepsItsAppInfoFile)
{
    const QString path = makeApp("notlocal", nullptr, nullptr);
    writeJson(path + "/abc.json", { { "id", "abc" } });
    AppInfo info(path + "/abc.json", nullptr);
    ASSERT_FALSE(info.isLocal());
    LogCapture log;
    info.write();
    EXPECT_TRUE(log.contains("Not a local app"));
    EXPECT_FALSE(QFileInfo::exists(path + "/appinfo.json"));
    EXPECT_EQ(readJson(path + "/iteminfo.json").value("id"), "abc");
}

// Needs the testapp folder compiled into the test program's resources. The URL becomes the file
// path ":/testapp", and the app is valid but not editable, since Qt resources are read-only.
TEST_F(AppInfoTest, AppInTheResources)
{
    AppInfo info(QUrl("qrc:/testapp/main.qml"), nullptr);
    EXPECT_EQ(info.path(), ":/testapp");
    EXPECT_TRUE(info.isLocal());
    EXPECT_TRUE(info.isValid());
    EXPECT_FALSE(info.isEditable());
    EXPECT_EQ(info.source(), QUrl("qrc:/testapp/main.qml"));
    EXPECT_EQ(info.aboutSource(), QUrl("qrc:/testapp/about.qml"));
    EXPECT_EQ(info.title(), "Resource app");
    EXPECT_EQ(info.pathUrl(), QUrl("qrc:///testapp"));
    EXPECT_TRUE(AppInfo::isLocalApp("qrc:/testapp"));
}

// A folder with appinfo.json makes any path directly in it local, even readme.txt. Without that
// file the folder itself is not local, but a path to its main document is, whatever the case of
// the name.
TEST_F(AppInfoTest, IsLocalAppRules)
{
    const QVariantMap appInfo;
    const QString app = makeApp("app", &appInfo, nullptr);
    const QString plain = makeApp("plain", nullptr, nullptr);
    EXPECT_TRUE(AppInfo::isLocalApp(app));
    EXPECT_TRUE(AppInfo::isLocalApp(app + "/readme.txt"));
    EXPECT_FALSE(AppInfo::isLocalApp(plain));
    EXPECT_TRUE(AppInfo::isLocalApp(plain + "/Main.QML"));
    EXPECT_FALSE(AppInfo::isLocalApp(plain + "/readme.txt"));
    EXPECT_FALSE(AppInfo::isLocalApp(QString()));
}

TEST_F(AppInfoTest, RefreshRereadsTheFiles)
{
    const QVariantMap appInfo;
    const QVariantMap itemInfo { { "title", "One" } };
    const QString path = makeApp("r", &appInfo, &itemInfo);
    AppInfo info(path, nullptr);
    writeJson(path + "/iteminfo.json", { { "title", "Two" } });
    // The object keeps what it loaded: the changed file has no effect until refresh() is called.
    EXPECT_EQ(info.title(), "One");
    SignalRecorder recorder(&info);
    info.refresh();
    EXPECT_EQ(info.title(), "Two");
    // A refresh emits 13 signals where assigning a path emits 19: it starts at itemIdChanged,
    // without the status and path signals that come before it there, and ends with
    // accessInformationChanged.
    EXPECT_EQ(recorder.names().first(), "itemIdChanged");
    EXPECT_EQ(recorder.names().last(), "accessInformationChanged");
    EXPECT_EQ(recorder.names().size(), 13);
}

// An item without an id sorts under an empty title even though it has one. With an id the title is
// lowered, "Zed" to "zed", so sorting ignores case.
TEST_F(AppInfoTest, SortTitle)
{
    EXPECT_EQ(AppInfo(QVariantMap { { "title", "Zed" } }, nullptr).sortTitle(), "");
    EXPECT_EQ(AppInfo(QVariantMap { { "id", "a1" }, { "title", "Zed" } }, nullptr).sortTitle(), "zed");
}

} // namespace
