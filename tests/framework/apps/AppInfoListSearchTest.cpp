/*
 * Runs an AppInfoList against a local HTTP server that plays the portal and checks the requests it
 * sends and the list it builds. The query word picks the server's answer, such as one page, three
 * pages, an error or paging that does not advance. A search goes out from refresh(true) or from
 * signing in and ends with refreshComplete, on failure too. Most tests call the fixture's
 * search(), which waits for that signal, and then look at the recorded requests and the apps.
 */
#include "apps/AppInfo.h"
#include "apps/AppInfoList.h"
#include "base/VelkitError.h"

#include "AppTestSupport.h"
#include "LogCapture.h"
#include "PortalTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace AppTestSupport;

namespace {

// Collects the "start" value of each search request in the order of arrival, which shows the pages
// asked for. Requests to other paths, such as for thumbnails, are passed over.
QStringList searchStarts(const QList<RecordedRequest>& requests)
{
    QStringList starts;
    for (const RecordedRequest& request : requests) {
        if (request.path == "/sharing/rest/search")
            starts.append(formOf(request).queryItemValue("start"));
    }
    return starts;
}

// An app list over a local apps folder, searching the test portal.
class AppInfoListSearchTest : public ::testing::Test
{
protected:
    AppInfoListSearchTest()
        : m_server(portalFixtures())
        , m_portal(m_server.httpUrl().toString(), QStringLiteral("secret-token"), true)
    {
        // The list takes its folders from these settings when it is constructed, so they are
        // written first and the list is made here and not among the initializers.
        QSettings settings;
        settings.setValue("appletsPath", m_dir.filePath("Apps"));
        settings.setValue("dataPath", m_dir.filePath("Data"));
        settings.setValue("settingsPath", m_dir.filePath("Settings"));
        settings.setValue("cachePath", m_dir.filePath(".cache"));
        m_list = std::make_unique<AppInfoList>();
        m_list->setPortal(m_portal.object());
    }

    // The settings outlive the fixture, so the keys are removed, or a later test would inherit
    // these folders. The default portal's key is included because one test below sets it.
    ~AppInfoListSearchTest() override
    {
        QSettings settings;
        for (const char* key : { "appletsPath", "dataPath", "settingsPath", "cachePath", "defaultPortalUrl" })
            settings.remove(key);
    }

    // A local app whose files are older than any portal entry.
    void addLocalApp(const QString& id, const QString& title)
    {
        const QVariantMap appInfo;
        const QVariantMap itemInfo { { "id", id }, { "title", title } };
        const QString path = makeAppFolder(QDir(m_dir.filePath("Apps")), id, &appInfo, &itemInfo);
        for (const char* name : { "appinfo.json", "iteminfo.json" }) {
            QFile file(path + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            // The time is a billion seconds after the epoch. Setting it needs an open file, and
            // ReadWrite, unlike WriteOnly alone, keeps the contents.
            file.setFileTime(QDateTime::fromMSecsSinceEpoch(1'000'000'000'000), QFileDevice::FileModificationTime);
        }
    }

    // Runs a search with the query and waits until the list says it is done.
    bool search(const QString& query)
    {
        m_list->setSearchQuery(query);
        QSignalSpy complete(m_list.get(), &AppInfoList::refreshComplete);
        m_list->refresh(true);
        // A refresh can complete before refresh() returns, as it does when nobody is signed in. A
        // wait() begun after that would miss the signal and run into its 15 seconds, so the count
        // is looked at first.
        return complete.count() > 0 || complete.wait(15000);
    }

    // Gives the first entry with the id, or null. The entries are replaced at each rebuild, so the
    // pointer should not be kept across a refresh.
    AppInfo* app(const QString& id)
    {
        for (AppInfo* info : m_list->appList()) {
            if (info->itemId() == id)
                return info;
        }
        return nullptr;
    }

    // Members are destroyed in reverse order: the list goes first, while the portal, the server
    // and the folder it uses still exist.
    QTemporaryDir m_dir;
    TestHttpServer m_server;
    TestPortal m_portal;
    std::unique_ptr<AppInfoList> m_list;
};

TEST_F(AppInfoListSearchTest, OnePageSearch)
{
    ASSERT_TRUE(m_server.isRunning());
    QSignalSpy refreshing(m_list.get(), &AppInfoList::isRefreshingChanged);
    QSignalSpy complete(m_list.get(), &AppInfoList::refreshComplete);
    ASSERT_TRUE(search("single"));
    EXPECT_EQ(complete.count(), 1);
    EXPECT_FALSE(m_list->isRefreshing());
    // The flag changes twice, once to true at the start and once back to false at the end.
    EXPECT_EQ(refreshing.count(), 2);

    const QList<RecordedRequest> requests = m_server.requests();
    ASSERT_EQ(requests.size(), 1);
    const QUrlQuery form = formOf(requests.first());
    EXPECT_EQ(requests.first().method, "POST");
    // All parameters travel in the form body, so the token does not appear in the address.
    EXPECT_TRUE(requests.first().query.isEmpty());
    EXPECT_EQ(form.queryItemValue("start"), "1");
    EXPECT_EQ(form.queryItemValue("num"), "50");
    EXPECT_EQ(form.queryItemValue("f"), "pjson");
    EXPECT_EQ(form.queryItemValue("q"), "single");
    EXPECT_EQ(form.queryItemValue("token"), "secret-token");

    AppInfo* found = app("aaa111");
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(found->isLocal());
    EXPECT_EQ(found->title(), "Inspection");
    // The thumbnail address carries no token.
    EXPECT_EQ(found->thumbnail(), m_server.httpUrl("/sharing/rest/content/items/aaa111/info/thumbnail/inspection.png"));
    EXPECT_EQ(m_list->owners(), QStringList { "mapper" });
}

TEST_F(AppInfoListSearchTest, PagesAreFetchedUntilTheLastAndMerged)
{
    addLocalApp("aaa111", "Inspection here");
    // One of the portal's entries is a template, which the default filter would leave out of the
    // list.
    m_list->filter()->setTypes(AppInfo::App | AppInfo::Template);
    QSignalSpy apps(m_list.get(), &AppInfoList::appsChanged);
    ASSERT_TRUE(search("three"));

    // Each page asks for 50 entries, so the starts are 1, 51 and 101.
    EXPECT_EQ(searchStarts(m_server.requests()), (QStringList { "1", "51", "101" }));
    // One rebuild for the refresh itself, then one per page.
    EXPECT_EQ(apps.count(), 4);
    // The raw results keep all four entries, including the one that also exists locally; joining
    // the two happens only in the app list.
    EXPECT_EQ(m_list->searchResults().size(), 4);

    // The local copy is not listed twice; the portal copy is newer.
    int inspections = 0;
    for (AppInfo* info : m_list->appList())
        inspections += info->itemId() == "aaa111";
    EXPECT_EQ(inspections, 1);
    EXPECT_TRUE(app("aaa111")->isLocal());
    // The local files carry the very old time set above, so the portal's copy counts as the newer
    // one. That makes one online update and no local one.
    EXPECT_TRUE(app("aaa111")->isUpdateAvailable());
    EXPECT_EQ(m_list->onlineUpdatesCount(), 1);
    EXPECT_EQ(m_list->localUpdatesCount(), 0);
    ASSERT_NE(app("ccc333"), nullptr);
    EXPECT_EQ(app("ccc333")->type(), AppInfo::Template);

    // Without a thumbnail, or with one that would climb out of the item's
    // folder, the default picture stands in.
    EXPECT_EQ(app("ccc333")->thumbnail(), QUrl("qrc:///images/defaultThumbnail.png"));
    EXPECT_EQ(app("ddd444")->thumbnail(), QUrl("qrc:///images/defaultThumbnail.png"));
    EXPECT_EQ(m_list->tags(), QStringList { "birds" });
}

TEST_F(AppInfoListSearchTest, PagingStopsWhenTheNextStartDoesNotGrow)
{
    LogCapture log;
    ASSERT_TRUE(search("stuck"));
    // Gives a wrongly sent second request time to arrive before the requests are counted.
    QTest::qWait(200);
    EXPECT_EQ(searchStarts(m_server.requests()), QStringList { "1" });
    EXPECT_FALSE(m_list->isRefreshing());
    EXPECT_TRUE(log.contains("Search stopped"));
    // What the page did contain is kept although the paging was stopped.
    EXPECT_NE(app("eee555"), nullptr);
}

TEST_F(AppInfoListSearchTest, FailuresEndTheSearchWithAnError)
{
    struct Case
    {
        const char* query;
        int code;
        const char* message;
    };
    const Case cases[] = {
        { "denied", 498, "Invalid token." },
        { "broken", 500, "HTTP status 500" },
    };
    for (const Case& c : cases) {
        QSignalSpy errors(m_list.get(), &AppInfoList::error);
        int code = -1;
        QString message;
        // The values are copied while the signal is being delivered, so the test does not rely on
        // the error object living on afterwards.
        auto connection = QObject::connect(m_list.get(), &AppInfoList::error, [&](VelkitError* error) {
            code = error->code();
            message = error->message();
        });
        ASSERT_TRUE(search(c.query)) << c.query;
        // The lambda refers to variables of this turn of the loop, so it must be disconnected
        // before they go out of scope and the next search can emit an error.
        QObject::disconnect(connection);
        EXPECT_EQ(errors.count(), 1) << c.query;
        EXPECT_EQ(code, c.code) << c.query;
        EXPECT_TRUE(message.startsWith(c.message)) << c.query << message.toStdString();
        EXPECT_FALSE(m_list->isRefreshing()) << c.query;
    }
    // A failed search does not block the next one.
    m_server.clearRequests();
    // The recorded requests were cleared first, so the single start "1" belongs to this search and
    // not to the failed ones.
    ASSERT_TRUE(search("single"));
    EXPECT_EQ(searchStarts(m_server.requests()), QStringList { "1" });
    EXPECT_NE(app("aaa111"), nullptr);
}

TEST_F(AppInfoListSearchTest, NetworkFailureEndsTheSearch)
{
    // Listening and closing again yields a port that was free a moment ago, so a connection to it
    // should be refused at once.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString address = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    TestPortal unreachable(address, QStringLiteral("t"), true);
    m_list->setPortal(unreachable.object());

    QSignalSpy errors(m_list.get(), &AppInfoList::error);
    ASSERT_TRUE(search("single"));
    EXPECT_EQ(errors.count(), 1);
    EXPECT_FALSE(m_list->isRefreshing());
}

TEST_F(AppInfoListSearchTest, SecondSearchWhileOneRunsIsRefused)
{
    m_list->setSearchQuery("three");
    QSignalSpy complete(m_list.get(), &AppInfoList::refreshComplete);
    LogCapture log;
    m_list->refresh(true);
    // No events are processed between the two calls, so the first search is still waiting for its
    // answer. The starts show that the second call added no request.
    m_list->refresh(true);
    EXPECT_TRUE(log.contains("Refresh already in progress"));
    ASSERT_TRUE(complete.wait(15000));
    EXPECT_EQ(searchStarts(m_server.requests()), (QStringList { "1", "51", "101" }));
}

TEST_F(AppInfoListSearchTest, NoSearchWithoutSignedInPortal)
{
    m_portal.setSignedIn(false);
    QSignalSpy start(m_list.get(), &AppInfoList::refreshStart);
    QSignalSpy complete(m_list.get(), &AppInfoList::refreshComplete);
    m_list->refresh(true);
    // Without a signed-in portal the refresh still starts and completes, both before refresh()
    // returns, so no wait is needed.
    EXPECT_EQ(start.count(), 1);
    EXPECT_EQ(complete.count(), 1);
    QTest::qWait(100);
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(AppInfoListSearchTest, WithoutSignInRequiredTheDefaultPortalIsSearchedWithoutToken)
{
    // The list already exists at this point, so the default portal's address is read later than
    // construction, unlike the folders.
    QSettings().setValue("defaultPortalUrl", m_server.httpUrl().toString());
    m_list->setPortal(nullptr);
    m_list->setSigninRequired(false);
    ASSERT_TRUE(search("single"));
    const QList<RecordedRequest> requests = m_server.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(formOf(requests.first()).queryItemValue("token"), "");
    EXPECT_NE(app("aaa111"), nullptr);
}

TEST_F(AppInfoListSearchTest, SigningInSearchesAndSigningOutForgets)
{
    // The portal begins as signed in, so it is signed out first to make the later sign-in a real
    // change. No refresh is called: the sign-in alone starts the search.
    m_portal.setSignedIn(false);
    m_list->setSearchQuery("single");
    QSignalSpy complete(m_list.get(), &AppInfoList::refreshComplete);
    m_portal.setSignedIn(true);
    ASSERT_TRUE(complete.wait(15000));
    EXPECT_NE(app("aaa111"), nullptr);

    m_portal.setSignedIn(false);
    // Signing out empties the results at once. The app was known only from the portal, so it
    // leaves the list as well.
    EXPECT_TRUE(m_list->searchResults().isEmpty());
    EXPECT_EQ(app("aaa111"), nullptr);
}

} // namespace
