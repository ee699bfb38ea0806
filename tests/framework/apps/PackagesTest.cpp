// Portal package downloads, item packages and app packages against the local
// test server, whose routes play the portal's item information, data and
// thumbnail end points.

#include "AppTestSupport.h"
#include "PortalTestSupport.h"
#include "apps/AppFolders.h"
#include "apps/AppInfo.h"
#include "apps/AppPackage.h"
#include "apps/ItemPackage.h"
#include "apps/PortalPackageRequest.h"
#include "archive/ZipWriter.h"
#include "base/VelkitError.h"
#include "portal/PortalObject.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using AppTestSupport::SignalRecorder;

namespace {

const QString kRest = QStringLiteral("/sharing/rest/content/items/");
constexpr qint64 kModified = Q_INT64_C(1500000000000);

class PackagesTest : public ::testing::Test
{
protected:
    PackagesTest()
        : m_portal(m_server.httpUrl().toString(), QStringLiteral("secret-token"), true)
        , m_portalObject(m_portal.object())
    { }

    // A zip archive of the given entries, as the portal would send it.
    QByteArray zipOf(const QMap<QString, QByteArray>& entries)
    {
        const QString archive = m_temp.filePath(QStringLiteral("build-%1.zip").arg(++m_serial));
        ZipWriter writer;
        writer.setPath(archive);
        for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
            const QString source = m_temp.filePath(QStringLiteral("entry"));
            QFile file(source);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(it.value());
            file.close();
            EXPECT_TRUE(writer.addFile(source, it.key()));
        }
        QFile file(archive);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray jpeg()
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        return bytes;
    }

    void route(const QString& path, const QVariantMap& reply)
    {
        QVariantMap route = reply;
        route.insert(QStringLiteral("method"), QStringLiteral("POST"));
        route.insert(QStringLiteral("path"), kRest + path);
        m_server.addRoute(route);
    }

    void serveItem(const QString& id, const QVariantMap& info, const QByteArray& data)
    {
        route(id, { { QStringLiteral("json"), info } });
        route(id + QStringLiteral("/data"),
            { { QStringLiteral("bodyBase64"), QString::fromLatin1(data.toBase64()) },
                { QStringLiteral("headers"),
                    QVariantMap { { QStringLiteral("Content-Type"), QStringLiteral("application/zip") } } } });
    }

    QVariantMap info(const QString& id, const QString& title, const QVariantMap& more = {})
    {
        QVariantMap map { { QStringLiteral("id"), id }, { QStringLiteral("title"), title },
            { QStringLiteral("modified"), kModified }, { QStringLiteral("type"), QStringLiteral("Code Sample") } };
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            map.insert(it.key(), it.value());
        return map;
    }

    QList<RecordedRequest> requestsFor(const QString& id) const
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_server.requests()) {
            if (request.path.startsWith(kRest + id))
                found << request;
        }
        return found;
    }

    template <typename Predicate>
    static bool waitFor(Predicate done)
    {
        for (int i = 0; i < 1000 && !done(); ++i)
            QTest::qWait(10);
        return done();
    }

    TestHttpServer m_server;
    TestPortal m_portal;
    PortalObject m_portalObject;
    QNetworkAccessManager m_manager;
    QTemporaryDir m_temp;
    int m_serial = 0;
};

class PortalPackageRequestTest : public PackagesTest
{
protected:
    PortalPackageRequestTest()
    {
        m_request.setPortal(&m_portalObject);
        m_request.setNetworkAccessManager(&m_manager);
        m_request.setDataFolder(QDir(m_temp.filePath(QStringLiteral("packages"))));
        m_request.setItemFolder(QDir(m_temp.filePath(QStringLiteral("items"))));
        QObject::connect(&m_request, &PortalPackageRequest::error,
            [this](VelkitError* error) { m_errorMessage = error->message(); });
    }

    bool run(const QString& id)
    {
        m_request.requestItem(id, false);
        return waitFor([&] {
            return m_recorder.names().contains(QStringLiteral("ready"))
                || m_recorder.names().contains(QStringLiteral("error"));
        });
    }

    QStringList stages() const
    {
        QStringList names = m_recorder.names();
        names.removeAll(QStringLiteral("progress"));
        return names;
    }

    PortalPackageRequest m_request;
    SignalRecorder m_recorder { &m_request };
    QString m_errorMessage;
};

TEST_F(PortalPackageRequestTest, InstallsDataInformationAndAJpegThumbnailAsPng)
{
    serveItem(QStringLiteral("item1"),
        info(QStringLiteral("item1"), QStringLiteral("First"),
            { { QStringLiteral("thumbnail"), QStringLiteral("thumbnail/ago.jpg") } }),
        zipOf({ { QStringLiteral("index.qml"), "Item {}" }, { QStringLiteral("sub/a.txt"), "A" } }));
    route(QStringLiteral("item1/info/thumbnail/ago.jpg"),
        { { QStringLiteral("bodyBase64"), QString::fromLatin1(jpeg().toBase64()) } });

    ASSERT_TRUE(run(QStringLiteral("item1")));
    EXPECT_EQ(stages(), QStringList({ "itemInfoReady", "dataReady", "thumbnailReady", "ready" }));

    const QDir folder(m_temp.filePath(QStringLiteral("items/item1")));
    EXPECT_TRUE(folder.exists(QStringLiteral("index.qml")));
    EXPECT_TRUE(folder.exists(QStringLiteral("sub/a.txt")));
    EXPECT_FALSE(QFileInfo::exists(m_temp.filePath(QStringLiteral("packages/item1.zip"))));
    EXPECT_TRUE(QImage(folder.filePath(QStringLiteral("thumbnail.png"))).width() == 8);
    EXPECT_FALSE(folder.exists(QStringLiteral("thumbnail.jpg")));

    const QString infoPath = folder.filePath(QStringLiteral("iteminfo.json"));
    const QVariantMap stored = AppTestSupport::readJson(infoPath);
    EXPECT_EQ(stored.value(QStringLiteral("title")).toString(), QStringLiteral("First"));
    EXPECT_EQ(stored.value(QStringLiteral("thumbnail")).toString(), QStringLiteral("thumbnail/thumbnail.png"));
    EXPECT_EQ(QFileInfo(infoPath).lastModified().toMSecsSinceEpoch() / 1000, kModified / 1000);

    // The token travels in the bodies, never in an address.
    const QList<RecordedRequest> requests = requestsFor(QStringLiteral("item1"));
    ASSERT_EQ(requests.size(), 3);
    for (const RecordedRequest& request : requests) {
        EXPECT_EQ(request.method, QStringLiteral("POST"));
        EXPECT_TRUE(request.query.isEmpty()) << request.target.toStdString();
        EXPECT_EQ(formOf(request).queryItemValue(QStringLiteral("token")), QStringLiteral("secret-token"));
    }
    EXPECT_EQ(formOf(requests.at(0)).queryItemValue(QStringLiteral("f")), QStringLiteral("pjson"));
    EXPECT_FALSE(formOf(requests.at(1)).hasQueryItem(QStringLiteral("f")));
}

TEST_F(PortalPackageRequestTest, WithoutThumbnailNoThumbnailRequest)
{
    serveItem(QStringLiteral("item2"), info(QStringLiteral("item2"), QStringLiteral("Second")),
        zipOf({ { QStringLiteral("a.txt"), "A" } }));
    ASSERT_TRUE(run(QStringLiteral("item2")));
    EXPECT_EQ(stages(), QStringList({ "itemInfoReady", "dataReady", "thumbnailReady", "ready" }));
    EXPECT_EQ(requestsFor(QStringLiteral("item2")).size(), 2);
}

// Thumbnail names that would leave the item's folder or address are not used.
TEST_F(PortalPackageRequestTest, UnsafeThumbnailNamesAreNotFetched)
{
    serveItem(QStringLiteral("item3"),
        info(QStringLiteral("item3"), QStringLiteral("Third"),
            { { QStringLiteral("thumbnail"), QStringLiteral("../../../x.png") } }),
        zipOf({ { QStringLiteral("a.txt"), "A" } }));
    ASSERT_TRUE(run(QStringLiteral("item3")));
    EXPECT_EQ(stages(), QStringList({ "itemInfoReady", "dataReady", "thumbnailReady", "ready" }));
    EXPECT_EQ(requestsFor(QStringLiteral("item3")).size(), 2);
}

TEST_F(PortalPackageRequestTest, EveryFailureEndsInError)
{
    const struct
    {
        const char* id;
        QVariantMap dataReply;
    } cases[] = {
        { "jsonbody",
            { { QStringLiteral("json"),
                QVariantMap { { QStringLiteral("error"),
                    QVariantMap { { QStringLiteral("code"), 400 },
                        { QStringLiteral("message"), QStringLiteral("Item gone") } } } } } } },
        { "notzip", { { QStringLiteral("body"), QStringLiteral("plain text") } } },
        { "status500", { { QStringLiteral("status"), 500 }, { QStringLiteral("body"), QStringLiteral("Internal") } } },
    };
    for (const auto& c : cases) {
        const QString id = QString::fromLatin1(c.id);
        route(id, { { QStringLiteral("json"), info(id, id) } });
        route(id + QStringLiteral("/data"), c.dataReply);
        m_recorder.clear();
        ASSERT_TRUE(run(id)) << c.id;
        EXPECT_EQ(stages(), QStringList({ "itemInfoReady", "error" })) << c.id;
    }
    EXPECT_EQ(m_errorMessage.isEmpty(), false);
}

TEST_F(PortalPackageRequestTest, PortalErrorForTheInformationStopsThere)
{
    route(QStringLiteral("gone1"),
        { { QStringLiteral("json"),
            QVariantMap { { QStringLiteral("error"),
                QVariantMap { { QStringLiteral("code"), 400 },
                    { QStringLiteral("messageCode"), QStringLiteral("CONT_0001") },
                    { QStringLiteral("message"), QStringLiteral("Item does not exist") } } } } } });
    ASSERT_TRUE(run(QStringLiteral("gone1")));
    EXPECT_EQ(stages(), QStringList({ "error" }));
    EXPECT_EQ(m_errorMessage, QStringLiteral("Item does not exist"));
    EXPECT_EQ(requestsFor(QStringLiteral("gone1")).size(), 1);
}

TEST_F(PortalPackageRequestTest, InvalidItemIdsAreRefusedBeforeAnyRequest)
{
    for (const QString& id : { QStringLiteral("../x"), QStringLiteral(""), QStringLiteral("a/b") }) {
        m_recorder.clear();
        m_request.requestItem(id, false);
        EXPECT_EQ(stages(), QStringList({ "error" })) << id.toStdString();
    }
    EXPECT_TRUE(m_server.requests().isEmpty());
}

TEST_F(PortalPackageRequestTest, ExplicitDataFileNameIsUsedUnchanged)
{
    serveItem(QStringLiteral("item4"), info(QStringLiteral("item4"), QStringLiteral("Fourth")),
        zipOf({ { QStringLiteral("a.txt"), "A" } }));
    m_request.setDataFileName(QStringLiteral("package.bin"));
    m_request.requestItem(QStringLiteral("item4"), true);
    ASSERT_TRUE(waitFor([&] { return stages().contains(QStringLiteral("itemInfoReady")); }));
    QDir().mkpath(m_temp.filePath(QStringLiteral("items/item4")));
    m_request.requestData(false);
    ASSERT_TRUE(waitFor([&] { return stages().contains(QStringLiteral("ready")); }));
    EXPECT_TRUE(QFileInfo::exists(m_temp.filePath(QStringLiteral("packages/package.bin"))));
    EXPECT_TRUE(QFileInfo::exists(m_temp.filePath(QStringLiteral("items/item4/iteminfo.json"))));
}

class ItemPackageTest : public PackagesTest
{
protected:
    ItemPackageTest()
    {
        m_package.setPortal(m_portal.object());
        m_package.setNetworkAccessManager(&m_manager);
    }

    bool run(const QString& id)
    {
        QSignalSpy complete(&m_package, &ItemPackage::downloadComplete);
        QSignalSpy failed(&m_package, &ItemPackage::downloadError);
        m_package.download(id);
        return waitFor([&] { return complete.count() + failed.count() > 0; });
    }

    ItemPackage m_package;
};

TEST_F(ItemPackageTest, TilePackageIsStoredAsAFileAndExists)
{
    serveItem(QStringLiteral("tiles1"),
        info(QStringLiteral("tiles1"), QStringLiteral("Tiles"),
            { { QStringLiteral("type"), QStringLiteral("Tile Package") },
                { QStringLiteral("name"), QStringLiteral("city.tpk") } }),
        "not unpacked");
    EXPECT_FALSE(m_package.exists(QStringLiteral("tiles1")));
    ASSERT_TRUE(run(QStringLiteral("tiles1")));
    EXPECT_EQ(m_package.status(), ItemPackage::Ready);
    EXPECT_TRUE(m_package.exists(QStringLiteral("tiles1")));
    const QDir folder(QDir(AppFolders::dataPath()).filePath(QStringLiteral("tiles1")));
    QFile file(folder.filePath(QStringLiteral("city.tpk")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("not unpacked"));
    EXPECT_TRUE(folder.exists(QStringLiteral("iteminfo.json")));
}

TEST_F(ItemPackageTest, OtherItemsAreUnpackedWhereExistsLooks)
{
    serveItem(QStringLiteral("data1"), info(QStringLiteral("data1"), QStringLiteral("Data")),
        zipOf({ { QStringLiteral("rows.csv"), "a,b" } }));
    QSignalSpy started(&m_package, &ItemPackage::downloadStarted);
    ASSERT_TRUE(run(QStringLiteral("data1")));
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(m_package.status(), ItemPackage::Ready);
    EXPECT_TRUE(m_package.exists(QStringLiteral("data1")));
    EXPECT_TRUE(QFileInfo::exists(QDir(m_package.dataPath()).filePath(QStringLiteral("data1/rows.csv"))));
}

TEST_F(ItemPackageTest, FailuresEndInErrorStatus)
{
    route(QStringLiteral("broken1"),
        { { QStringLiteral("json"), info(QStringLiteral("broken1"), QStringLiteral("Broken")) } });
    route(QStringLiteral("broken1/data"), { { QStringLiteral("status"), 500 } });
    QSignalSpy failed(&m_package, &ItemPackage::downloadError);
    ASSERT_TRUE(run(QStringLiteral("broken1")));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(m_package.status(), ItemPackage::Error);
    EXPECT_FALSE(m_package.exists(QStringLiteral("../broken1")));
}

TEST_F(ItemPackageTest, SamePortalChangesNothing)
{
    QSignalSpy changed(&m_package, &ItemPackage::portalChanged);
    m_package.setPortal(m_portal.object());
    EXPECT_EQ(changed.count(), 0);
}

class AppPackageTest : public PackagesTest
{
protected:
    AppPackageTest()
    {
        m_package.setPortal(m_portal.object());
        m_package.setNetworkAccessManager(&m_manager);
    }

    void serveApp(const QString& id, const QVariantList& dependencies)
    {
        const QVariantMap appInfo { { QStringLiteral("title"), id }, { QStringLiteral("dependencies"), dependencies } };
        serveItem(id, info(id, id),
            zipOf(
                { { QStringLiteral("appinfo.json"), QJsonDocument(QJsonObject::fromVariantMap(appInfo)).toJson() } }));
    }

    bool run(const QString& id)
    {
        AppInfo remote(info(id, id), nullptr);
        m_package.setAppInfo(&remote);
        m_package.download();
        return waitFor(
            [&] { return m_package.status() == ItemPackage::Ready || m_package.status() == ItemPackage::Error; });
    }

    AppPackage m_package;
};

TEST_F(AppPackageTest, AppWithoutDependenciesIsReady)
{
    serveApp(QStringLiteral("app1"), {});
    ASSERT_TRUE(run(QStringLiteral("app1")));
    EXPECT_EQ(m_package.status(), ItemPackage::Ready);
    EXPECT_TRUE(m_package.statusMessage().isEmpty());
    EXPECT_EQ(
        m_package.appInfo()->path(), QDir(AppPackage::installFolder(AppInfo::App)).filePath(QStringLiteral("app1")));
}

TEST_F(AppPackageTest, MissingDependenciesAreFetchedInTurn)
{
    serveApp(QStringLiteral("app2"),
        { QStringLiteral("dep1"), QVariantMap { { QStringLiteral("name"), QStringLiteral("no id") } },
            QVariantMap { { QStringLiteral("itemId"), QStringLiteral("dep2") } } });
    serveItem(QStringLiteral("dep1"), info(QStringLiteral("dep1"), QStringLiteral("Dependency One")),
        zipOf({ { QStringLiteral("a"), "1" } }));
    serveItem(QStringLiteral("dep2"), info(QStringLiteral("dep2"), QStringLiteral("Dependency Two")),
        zipOf({ { QStringLiteral("b"), "2" } }));
    QStringList messages;
    QObject::connect(&m_package, &AppPackage::statusMessageChanged, [&] { messages << m_package.statusMessage(); });

    ASSERT_TRUE(run(QStringLiteral("app2")));
    EXPECT_EQ(m_package.status(), ItemPackage::Ready);
    EXPECT_EQ(messages,
        QStringList({ QStringLiteral("Downloading dependency 1 of 3\r\nDependency One"),
            QStringLiteral("Downloading dependency 3 of 3\r\nDependency Two") }));

    // A second install finds both dependencies present and fetches none.
    m_server.clearRequests();
    messages.clear();
    ASSERT_TRUE(run(QStringLiteral("app2")));
    EXPECT_EQ(m_package.status(), ItemPackage::Ready);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(requestsFor(QStringLiteral("dep")).isEmpty());
}

TEST_F(AppPackageTest, DependencyFailureEndsInError)
{
    serveApp(QStringLiteral("app3"), { QStringLiteral("dep3") });
    route(QStringLiteral("dep3"),
        { { QStringLiteral("json"),
            QVariantMap { { QStringLiteral("error"),
                QVariantMap { { QStringLiteral("code"), 403 },
                    { QStringLiteral("message"), QStringLiteral("You do not have permissions") } } } } } });
    QSignalSpy errorChanged(&m_package, &AppPackage::errorChanged);
    ASSERT_TRUE(run(QStringLiteral("app3")));
    EXPECT_EQ(m_package.status(), ItemPackage::Error);
    EXPECT_EQ(m_package.error()->message(), QStringLiteral("You do not have permissions"));
    EXPECT_EQ(errorChanged.count(), 1);
}

} // namespace
