/*
 * Runs Server_file downloads and Server_folder walks against a local HTTP server that serves a
 * temporary folder. A test writes files below served, downloads into local, and compares bytes or
 * SHA-256 trees. The server's recorded requests are the second evidence: they show which ranges
 * and listings were asked for, so tests clear them before the step they measure. The first part of
 * a URL's path chooses how the server answers, for example whole, stalled or dropped. Cancellation
 * is tested with the transfer on a worker thread and cancel() called from the test's thread.
 */
#include "network/Server_file.h"
#include "network/Server_folder.h"
#include "network/transfer_timeout_setting.h"

#include "LocalServerTest.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <map>
#include <memory>
#include <random>

using namespace VexaRuntimeQt;

namespace ServerFilesTest {

using Tree = std::map<QString, QByteArray>; // relative path → sha256 (hex)

// Streams the file through the hash instead of loading it. A file that cannot be read gives an
// empty array, which differs from the 64 hex digits of an empty file.
QByteArray sha256_of(const QString& file)
{
    QFile f(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !hash.addData(&f))
        return QByteArray();
    return hash.result().toHex();
}

// Every file below the folder, by relative path.
Tree tree_of(const QString& folder)
{
    Tree tree;
    // Partial files are listed too, so a leftover .part makes a tree comparison fail. Empty
    // folders do not appear.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        tree[QDir(folder).relativeFilePath(file)] = sha256_of(file);
    }
    return tree;
}

// Creates missing parent folders first. A failed ASSERT here returns only from this helper: the
// failure is recorded, but the calling test goes on.
void write_file(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A missing file reads as empty, just like an empty one, so tests that must tell them apart also
// check that the file exists.
QByteArray read_file(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The generator is taken by reference so that successive calls give different bytes, while a fixed
// seed makes a run repeatable.
QByteArray random_bytes(std::mt19937& random, int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(random() & 0xff);
    return bytes;
}

// Server files and folders against the stand-in's file tree.
class Server_files : public LocalServerTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the server is used below. A fatal failure here keeps the
        // test body from running.
        LocalServerTest::SetUp();
        ASSERT_TRUE(served.isValid());
        ASSERT_TRUE(local.isValid());
        server->serveFiles(served.path());
    }
    void TearDown() override
    {
        // Both settings outlive the fixture. Resetting them here also covers a test that an ASSERT
        // ended before its own reset.
        set_transfer_timeout_ms(0);
        set_transfer_deadline_ms(0);
    }

    QString served_path(const QString& rel) const { return served.filePath(rel); }
    QString local_path(const QString& rel) const { return local.filePath(rel); }
    QString file_url(const QString& variant, const QString& rel) const
    {
        // The variant may carry its own argument: files-stall/400000 with big.tpk gives
        // /files-stall/400000/big.tpk.
        return server->httpUrl(QStringLiteral("/") + variant + QStringLiteral("/") + rel).toString();
    }
    QByteArray listing(const QString& rel) const
    {
        return read_url(server->httpUrl(QStringLiteral("/listing/") + rel));
    }
    // Fetches with a separate curl process, so a listing does not depend on the code under test.
    // If curl cannot start or fails to connect, the result is empty.
    static QByteArray read_url(const QUrl& url)
    {
        QProcess curl;
        curl.start(QStringLiteral("curl"), { QStringLiteral("-s"), url.toString() });
        curl.waitForFinished(120000);
        return curl.readAllStandardOutput();
    }
    QStringList listed_paths() const
    {
        QStringList paths;
        // Cuts the 9 characters of "/listing/", so /listing/a/a1 becomes a/a1 and the top listing
        // becomes an empty string. The order of the recorded requests is kept.
        for (const RecordedRequest& request : server->requests())
            if (request.path.startsWith(QStringLiteral("/listing/")))
                paths << request.path.mid(9);
        return paths;
    }

    QTemporaryDir served;
    QTemporaryDir local;
};

TEST_F(Server_files, AnExistingTargetIsReturnedWithoutARequest)
{
    // Only the local side has this file, so its content can come from nowhere but the earlier
    // copy.
    write_file(local_path(QStringLiteral("done.bin")), "already here");
    Server_file file(file_url(QStringLiteral("files"), QStringLiteral("done.bin")));
    EXPECT_EQ(file.name(), QStringLiteral("done.bin"));
    // With false the first argument is a folder and the file's name is added to it; with true, as
    // in later tests, it is the target path itself.
    const QFileInfo target = file.download(local.path(), false);
    EXPECT_TRUE(target.exists());
    EXPECT_EQ(read_file(target.filePath()), QByteArray("already here"));
    EXPECT_TRUE(server->requests().isEmpty());
}

// Cancelled from another thread while the server stalls: the partial file
// stays, and the next download asks for the rest and appends it.
TEST_F(Server_files, ACancelledDownloadResumesWhereItStopped)
{
    std::mt19937 random(7);
    const QByteArray bytes = random_bytes(random, 1500000);
    write_file(served_path(QStringLiteral("big.tpk")), bytes);
    const int cut = 400000;
    Server_file file(file_url(QStringLiteral("files-stall/%1").arg(cut), QStringLiteral("big.tpk")));
    const QString part = local_path(QStringLiteral("big.tpk.part"));

    // The placeholder path shows that the empty path checked below was really returned by
    // download() and is not just a default.
    QFileInfo first(QStringLiteral("not set"));
    std::unique_ptr<QThread> worker(QThread::create([&] { first = file.download(local.path(), false); }));
    worker->start();
    // The partial file reaches the cut, then the server sends nothing more.
    QElapsedTimer waited;
    waited.start();
    // A new QFileInfo is made on each turn because one object may cache the size. The time limit
    // turns a hang into a failed check.
    while (QFileInfo(part).size() < cut && waited.elapsed() < 120000)
        QThread::msleep(5);
    ASSERT_EQ(QFileInfo(part).size(), cut);
    file.cancel();
    ASSERT_TRUE(worker->wait(120000));
    // A cancelled download returns an empty path, while a failed one returns the path of a target
    // that does not exist. Reading first is sound only after wait() has returned.
    EXPECT_TRUE(first.filePath().isEmpty());
    EXPECT_EQ(QFileInfo(part).size(), cut);
    EXPECT_FALSE(QFileInfo::exists(local_path(QStringLiteral("big.tpk"))));

    server->clearRequests();
    // The same object is used again: cancelling ends the running download but does not bar a later
    // one. The range must start at the partial file's size, leaving 1100000 of the 1500000 bytes
    // to fetch.
    const QFileInfo second = file.download(local.path(), false);
    ASSERT_TRUE(second.exists());
    EXPECT_EQ(read_file(second.filePath()), bytes);
    EXPECT_FALSE(QFileInfo::exists(part));
    const QList<RecordedRequest> requests = server->requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].header("Range"), QByteArray("bytes=400000-"));
}

// Whatever goes wrong, no target is left that is not the file, and what an
// earlier attempt left stays only when it is still good.
TEST_F(Server_files, AFailedDownloadLeavesNoTarget)
{
    std::mt19937 random(11);
    const QByteArray bytes = random_bytes(random, 200000);
    write_file(served_path(QStringLiteral("f.bin")), bytes);
    // The inner address is encoded twice because it passes through two redirects, each taking off
    // one layer: its slash is %2F inside and %252F outside. This chain is expected to fail,
    // whereas the single redirect at the end of the test succeeds.
    const QByteArray twice = QUrl::toPercentEncoding(
        QStringLiteral("/redirect/302?to=") + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("/files/f.bin"))));
    // A failure goes back to what was there before the attempt. With 5000 bytes on disk and a drop
    // at 150000, the partial file is again those 5000 bytes; with none on disk, nothing stays.
    // Cancelling differs, as it keeps the bytes that arrived.
    const struct
    {
        QString url;
        qint64 partial; // bytes of an earlier attempt, -1 for none
        QByteArray part_after; // the partial file after the attempt, "none" when gone
    } cases[] = {
        { file_url(QStringLiteral("files"), QStringLiteral("missing.bin")), -1, "none" },
        { file_url(QStringLiteral("files-full"), QStringLiteral("f.bin")), 1000, bytes.left(1000) },
        { file_url(QStringLiteral("files-badrange"), QStringLiteral("f.bin")), 1000, bytes.left(1000) },
        { file_url(QStringLiteral("files-drop/150000"), QStringLiteral("f.bin")), -1, "none" },
        { file_url(QStringLiteral("files-drop/150000"), QStringLiteral("f.bin")), 5000, bytes.left(5000) },
        { server->httpUrl(QStringLiteral("/redirect/302?to=") + QString::fromLatin1(twice)).toString(), -1, "none" },
    };
    int index = 0;
    for (const auto& c : cases) {
        server->serveFiles(served.path()); // every drop happens afresh
        // Each case has its own target, so leftovers of one cannot be resumed by the next.
        const QString target = local_path(QStringLiteral("t%1.bin").arg(index++));
        if (c.partial >= 0)
            write_file(target + QStringLiteral(".part"), bytes.left(int(c.partial)));
        Server_file file(c.url);
        const QFileInfo result = file.download(target, true);
        EXPECT_FALSE(result.filePath().isEmpty()) << c.url.toStdString();
        EXPECT_FALSE(result.exists()) << c.url.toStdString();
        if (c.part_after == "none")
            EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".part"))) << c.url.toStdString();
        else
            EXPECT_EQ(read_file(target + QStringLiteral(".part")), c.part_after) << c.url.toStdString();
        // The redirect's side file must be gone too, whichever way the attempt failed.
        EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".part.redirect"))) << c.url.toStdString();
    }

    // A server that stalls mid-body: the transfer times out.
    set_transfer_timeout_ms(1000);
    // The server stops after 1000 of 200000 bytes. A timeout counts as a failure, so those bytes
    // are not kept, unlike after a cancel.
    Server_file stalled(file_url(QStringLiteral("files-stall/1000"), QStringLiteral("f.bin")));
    EXPECT_FALSE(stalled.download(local_path(QStringLiteral("stalled.bin")), true).exists());
    EXPECT_FALSE(QFileInfo::exists(local_path(QStringLiteral("stalled.bin.part"))));
    set_transfer_timeout_ms(0);
    // A redirect whose target answers whole replaces an earlier partial file.
    write_file(local_path(QStringLiteral("moved.bin.part")), "stale bytes");
    Server_file moved(server->httpUrl(QStringLiteral("/redirect/302?to=")
        + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("/files/f.bin")))).toString());
    // The stale text is no beginning of the served file, so appending to it would show in the byte
    // comparison.
    const QFileInfo done = moved.download(local_path(QStringLiteral("moved.bin")), true);
    ASSERT_TRUE(done.exists());
    EXPECT_EQ(read_file(done.filePath()), bytes);
}

// A partial file that already holds the whole file: the server answers the
// range from its end with 416 and the file's size, and the download is done
// (as curl -C - takes it). A partial file the server's file cannot continue
// (longer than it) is dropped and the file fetched from the start.
TEST_F(Server_files, APartialFileOfTheWholeFileCompletesOn416)
{
    std::mt19937 random(416);
    const QByteArray bytes = random_bytes(random, 200000);
    write_file(served_path(QStringLiteral("f.bin")), bytes);
    // In the first case the 200000 bytes are complete and one request settles it. In the second,
    // "longer" adds 6 bytes, so the range from 200006 cannot be continued and a second request
    // starts at 0.
    const struct
    {
        QByteArray partial;
        QList<QByteArray> ranges; // asked for, in order
    } cases[] = {
        { bytes, { "bytes=200000-" } },
        { bytes + "longer", { "bytes=200006-", "bytes=0-" } },
    };
    int index = 0;
    for (const auto& c : cases) {
        server->clearRequests();
        const QString target = local_path(QStringLiteral("t%1.bin").arg(index++));
        write_file(target + QStringLiteral(".part"), c.partial);
        Server_file file(file_url(QStringLiteral("files"), QStringLiteral("f.bin")));
        const QFileInfo result = file.download(target, true);
        ASSERT_TRUE(result.exists()) << c.ranges.last().toStdString();
        EXPECT_EQ(read_file(result.filePath()), bytes);
        EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".part")));
        // Collects the range of every recorded request, so an extra request fails the comparison
        // as well as a wrong range.
        QList<QByteArray> asked;
        for (const RecordedRequest& request : server->requests())
            asked << request.header("Range");
        EXPECT_EQ(asked, c.ranges);
    }
}

// A file takes as long as the line needs: the total deadline of other
// transfers does not cut a download that keeps arriving.
TEST_F(Server_files, ADownloadOutlastsTheTransferDeadline)
{
    set_transfer_deadline_ms(300);
    // 3000 bytes in chunks of 500 are six chunks; with 150 ms between them the body takes about
    // 750 ms.
    Server_file file(server->httpUrl(QStringLiteral("/bytes/3000?delay=150&chunk=500")).toString());
    QElapsedTimer clock;
    clock.start();
    const QFileInfo target = file.download(local_path(QStringLiteral("slow.bin")), true);
    // Twice the deadline must have passed, otherwise a fast answer would let the test succeed
    // without having outlasted anything.
    EXPECT_GE(clock.elapsed(), 600);
    ASSERT_TRUE(target.exists());
    EXPECT_EQ(read_file(target.filePath()), TestHttpServer::patternBytes(0, 3000));
}

class Server_folders : public Server_files
{
protected:
    // a/{a1/x, y}, b/{b1/{target, z}}, c/w, top.txt
    void make_tree()
    {
        // Each file holds its own path, so no two have the same content.
        for (const char* rel : { "a/a1/x", "a/y", "b/b1/target", "b/b1/z", "c/w", "top.txt" })
            write_file(served_path(QString::fromLatin1(rel)), QByteArray("file ") + rel);
    }
    // Builds the top folder from listing text fetched by curl, then clears the recorded requests:
    // what a test counts afterwards comes from the folder alone. The name "copy" is given here and
    // becomes the folder below the download target.
    Server_folder top(const QString& variant = QString())
    {
        const QString suffix = variant.isEmpty() ? QString() : QStringLiteral("?variant=") + variant;
        const QByteArray text = read_url(server->httpUrl(QStringLiteral("/listing/") + suffix));
        server->clearRequests();
        return Server_folder::from_listing(QString::fromUtf8(text), QStringLiteral("copy"), nullptr);
    }
};

TEST_F(Server_folders, AListedFolderIsNotListedAgain)
{
    make_tree();
    Server_folder folder = top();
    EXPECT_EQ(folder.depth(), 0);
    // Only top.txt counts: files() holds the folder's direct files, not those of its subfolders.
    ASSERT_EQ(folder.files().size(), 1);
    folder.list(true);
    QStringList first = listed_paths();
    // Sorted because this test is about which listings are fetched, not their order. The top is
    // absent since its text was handed over.
    first.sort();
    EXPECT_EQ(first,
        QStringList({ QStringLiteral("a"), QStringLiteral("a/a1"), QStringLiteral("b"), QStringLiteral("b/b1"),
            QStringLiteral("c") }));
    server->clearRequests();
    folder.list(true);
    EXPECT_TRUE(listed_paths().isEmpty());
}

TEST_F(Server_folders, FindFileFetchesOnlyTheListingsOnTheWay)
{
    make_tree();
    Server_folder folder = top();
    const std::shared_ptr<Server_file> found = folder.find_file(QStringLiteral("target"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name(), QStringLiteral("target"));
    // The earlier subfolder a and its tree, then b and b1; never c.
    EXPECT_EQ(listed_paths(),
        QStringList({ QStringLiteral("a"), QStringLiteral("a/a1"), QStringLiteral("b"), QStringLiteral("b/b1") }));
    // The match is case-sensitive, so this search ends without a result.
    EXPECT_FALSE(folder.find_file(QStringLiteral("Target")));
}

// Generated trees, some files with a partial file left at a random offset
// and every file's first answer cut at another: after the downloads end,
// the local tree is the served tree byte for byte, as curl -C - makes it.
TEST_F(Server_folders, DownloadToMirrorsTheTreeByteForByte)
{
    std::mt19937 random(20203);
    Tree served_tree;
    const QStringList folders { QString(), QStringLiteral("one"), QStringLiteral("one/two"), QStringLiteral("three") };
    QStringList files;
    // Files 0, 3, 6 and 9 also get a partial file. Its length is a remainder of the size, so it
    // can be empty but is always shorter than the file.
    for (int i = 0; i < 10; ++i) {
        const QString folder = folders[int(random() % folders.size())];
        const QString rel = (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("file%1.bin").arg(i);
        // Sizes run from 2 bytes to 5 MiB plus 1.
        const int size = int(random() % (5 * 1024 * 1024)) + 2;
        write_file(served_path(rel), random_bytes(random, size));
        files << rel;
        // The key starts with copy/ because the local tree is read from the folder above it.
        served_tree[QStringLiteral("copy/") + rel] = sha256_of(served_path(rel));
        // An earlier attempt stopped somewhere.
        if (i % 3 == 0)
            write_file(local_path(QStringLiteral("copy/") + rel + QStringLiteral(".part")),
                read_file(served_path(rel)).left(int(random() % size)));
    }
    Server_folder folder = top(QStringLiteral("drop"));
    // The first pass may leave files missing. The same folder object can walk again, as a failed
    // file does not end its use the way cancel() does.
    folder.download_to(local.path());
    // Files whose connection dropped are fetched by a second pass.
    folder.download_to(local.path());
    // Equality also proves that no partial file is left, since one would be an extra entry.
    EXPECT_EQ(tree_of(local.path()), served_tree);

    if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty())
        GTEST_SKIP() << "curl is not installed";
    // Serving anew makes the drops happen again, so curl meets the same cuts as the downloads
    // above.
    server->serveFiles(served.path());
    QTemporaryDir curl_folder;
    for (const QString& rel : files) {
        // For a file at the top, path() gives ".", which must become an empty string to name the
        // top listing. The other folder names have no dot to lose.
        const QJsonObject listing = QJsonDocument::fromJson(read_url(server->httpUrl(
            QStringLiteral("/listing/") + QFileInfo(rel).path().replace(QLatin1Char('.'), QString()) + QStringLiteral("?variant=drop")))).object();
        QString url;
        for (const QJsonValue& entry : listing.value(QStringLiteral("files")).toArray())
            if (entry.toObject().value(QStringLiteral("name")).toString() == QFileInfo(rel).fileName())
                url = entry.toObject().value(QStringLiteral("url")).toString();
        ASSERT_FALSE(url.isEmpty()) << rel.toStdString();
        // One flat folder is enough because the file numbers are unique across the folders.
        const QString out = curl_folder.filePath(QFileInfo(rel).fileName());
        // The first run is expected to break off and the second continues from the size on disk,
        // so only finishing is checked, not the exit code.
        for (int attempt = 0; attempt < 2; ++attempt) {
            QProcess curl;
            curl.start(QStringLiteral("curl"), { QStringLiteral("-s"), QStringLiteral("-C"), QStringLiteral("-"),
                QStringLiteral("-o"), out, url });
            ASSERT_TRUE(curl.waitForFinished(120000));
        }
        EXPECT_EQ(sha256_of(out), served_tree[QStringLiteral("copy/") + rel]) << rel.toStdString();
    }
}

// A listing that names itself as its own subfolder: each listing is fetched
// once per walk, and the walk ends.
TEST_F(Server_folders, AListingThatNamesItselfIsFetchedOnce)
{
    write_file(served_path(QStringLiteral("f.txt")), "f");
    const QString self = server->httpUrl(QStringLiteral("/self-listing")).toString();
    const QJsonObject listing { { QStringLiteral("name"), QStringLiteral("loop") },
        { QStringLiteral("folders"),
            QJsonArray { QJsonObject { { QStringLiteral("name"), QStringLiteral("loop") }, { QStringLiteral("url"), self } } } },
        { QStringLiteral("files"),
            QJsonArray { QJsonObject { { QStringLiteral("name"), QStringLiteral("f.txt") },
                { QStringLiteral("url"), file_url(QStringLiteral("files"), QStringLiteral("f.txt")) } } } } };
    // The route serves the same listing that is passed in as the top text, so the walk meets its
    // own address one level down.
    server->addRoute({ { QStringLiteral("method"), QStringLiteral("GET") }, { QStringLiteral("path"), QStringLiteral("/self-listing") },
        { QStringLiteral("status"), 200 }, { QStringLiteral("json"), listing.toVariantMap() } });
    const QString text = QString::fromUtf8(QJsonDocument(listing).toJson());
    const auto listings = [&] {
        int count = 0;
        for (const RecordedRequest& request : server->requests())
            count += request.path == QStringLiteral("/self-listing");
        return count;
    };

    Server_folder folder = Server_folder::from_listing(text, QStringLiteral("copy"), nullptr);
    folder.download_to(local.path());
    // The top comes as text and costs no request. Its subfolder loop is fetched once; the loop
    // inside that has the same address and is not fetched, so the tree ends at copy/loop/f.txt.
    EXPECT_EQ(listings(), 1);
    const QByteArray f = sha256_of(served_path(QStringLiteral("f.txt")));
    EXPECT_EQ(tree_of(local.path()), Tree({ { QStringLiteral("copy/f.txt"), f }, { QStringLiteral("copy/loop/f.txt"), f } }));

    server->clearRequests();
    // A new folder is needed because the first may already hold the fetched listing. Searching for
    // an absent name forces the walk to go everywhere it can.
    Server_folder searched = Server_folder::from_listing(text, QStringLiteral("copy"), nullptr);
    EXPECT_FALSE(searched.find_file(QStringLiteral("absent")));
    EXPECT_EQ(listings(), 1);
}

// A served tree deeper than a walk goes: the listings stop at the bound.
TEST_F(Server_folders, AWalkStopsAtTheDepthBound)
{
    QString deep;
    // Six levels more than the bound, so the file at the bottom lies clearly beyond it.
    for (int level = 0; level < Server_folder::max_folder_depth + 6; ++level)
        deep += QStringLiteral("d/");
    write_file(served_path(deep + QStringLiteral("bottom.txt")), "bottom");
    Server_folder folder = top();
    folder.list(true);
    // One request per level below the top, whose own listing came as text.
    EXPECT_EQ(listed_paths().size(), Server_folder::max_folder_depth);
    server->clearRequests();
    // The search keeps the same bound, so a file that exists on the server is still not found.
    EXPECT_FALSE(top().find_file(QStringLiteral("bottom.txt")));
    EXPECT_EQ(listed_paths().size(), Server_folder::max_folder_depth);
}

// A folder cancelled from another thread while its walk waits on a server
// that never ends: a subfolder's listing that drips, or a file that stalls.
// The walk returns at once with what it had and asks nothing more; nor does
// a later walk of the folder.
TEST_F(Server_folders, ACancelledWalkEndsAtOnce)
{
    write_file(served_path(QStringLiteral("later/late.txt")), "late");
    write_file(served_path(QStringLiteral("slow.bin")), TestHttpServer::patternBytes(0, 2000));
    const auto entry = [](const char* name, const QString& url) {
        return QJsonObject { { QStringLiteral("name"), QLatin1String(name) }, { QStringLiteral("url"), url } };
    };
    // This folder comes after the one that holds the walk up, so a request for it would show that
    // the walk went on after cancel().
    const QString later = server->httpUrl(QStringLiteral("/listing/later")).toString();
    const QString dripping = server->httpUrl(QStringLiteral("/drip/listing")).toString();
    const QString stalling = file_url(QStringLiteral("files-stall/100"), QStringLiteral("slow.bin"));
    const QJsonObject dripping_listing { { QStringLiteral("name"), QStringLiteral("top") },
        { QStringLiteral("folders"), QJsonArray { entry("slow", dripping), entry("later", later) } },
        { QStringLiteral("files"), QJsonArray {} } };
    // Here the stalling file is listed beside the folder later. That folder must stay unasked, so
    // the download has to take a folder's files before its subfolders.
    const QJsonObject stalling_file { { QStringLiteral("name"), QStringLiteral("top") },
        { QStringLiteral("folders"), QJsonArray { entry("later", later) } },
        { QStringLiteral("files"), QJsonArray { entry("slow.bin", stalling) } } };
    enum Walk { list, find, download };
    const struct
    {
        const char* name;
        QJsonObject listing;
        Walk walk;
        QString waits_on; // the URL the walk is held at
    } cases[] = {
        { "list, a listing drips", dripping_listing, list, dripping },
        { "find, a listing drips", dripping_listing, find, dripping },
        { "download, a listing drips", dripping_listing, download, dripping },
        { "download, a file stalls", stalling_file, download, stalling },
    };
    const auto requests_of = [&](const QString& url) {
        int count = 0;
        for (const RecordedRequest& request : server->requests())
            count += request.path == QUrl(url).path();
        return count;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir into;
        server->clearRequests();
        Server_folder folder
            = Server_folder::from_listing(QString::fromUtf8(QJsonDocument(c.listing).toJson()), QStringLiteral("copy"), nullptr);
        // The same walk runs twice: first on the worker, where it is cancelled, then on the test's
        // thread with the cancelled folder.
        const auto walk = [&] {
            switch (c.walk) {
            case list:
                folder.list(true);
                break;
            case find:
                // late.txt lies in the folder later, so a search that went on would find it and
                // fail this check.
                EXPECT_FALSE(folder.find_file(QStringLiteral("late.txt")));
                break;
            case download:
                folder.download_to(into.path());
                break;
            }
        };
        std::unique_ptr<QThread> worker(QThread::create(walk));
        worker->start();
        QElapsedTimer waited;
        waited.start();
        // Waits until the server has recorded the request. Cancelling earlier could hit a walk
        // that had not started, which would prove nothing about one held at the server.
        while (requests_of(c.waits_on) == 0 && waited.elapsed() < 60000)
            QThread::msleep(5);
        ASSERT_EQ(requests_of(c.waits_on), 1);
        const int requests_before = server->requests().size();
        QElapsedTimer clock;
        clock.start();
        folder.cancel();
        ASSERT_TRUE(worker->wait(60000));
        // The server would hold the walk without end, so returning within a second must be due to
        // cancel().
        EXPECT_LT(clock.elapsed(), 1000);
        walk();
        // Leaves time for a late request to reach the server before the count is compared.
        QThread::msleep(200);
        EXPECT_EQ(server->requests().size(), requests_before);
        EXPECT_EQ(requests_of(later), 0);
        EXPECT_FALSE(QFileInfo::exists(QDir(into.path()).filePath(QStringLiteral("copy/slow.bin"))));
    }
}

TEST_F(Server_folders, NamesThatWouldLeaveTheTargetAreRefused)
{
    const QString good_url = file_url(QStringLiteral("files"), QStringLiteral("good.txt"));
    write_file(served_path(QStringLiteral("good.txt")), "good");
    QJsonArray files;
    QJsonArray folders;
    // The zero character is joined in as a QChar so that it really ends up inside the name.
    for (const QString& name : { QStringLiteral("../x"), QStringLiteral("/etc/x"), QStringLiteral("a\\b"),
             QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
             QString() }) {
        // The refused entries have addresses that work, so what keeps them out is the name and not
        // a failed fetch.
        files.append(QJsonObject { { QStringLiteral("name"), name }, { QStringLiteral("url"), good_url } });
        folders.append(QJsonObject { { QStringLiteral("name"), name },
            { QStringLiteral("url"), server->httpUrl(QStringLiteral("/listing/")).toString() } });
    }
    files.append(QJsonObject { { QStringLiteral("name"), QStringLiteral("good.txt") }, { QStringLiteral("url"), good_url } });
    const QString text = QString::fromUtf8(QJsonDocument(QJsonObject {
        { QStringLiteral("name"), QStringLiteral("..") }, { QStringLiteral("files"), files }, { QStringLiteral("folders"), folders } })
                                               .toJson());
    const QString target = local_path(QStringLiteral("inside"));
    Server_folder folder = Server_folder::from_listing(text, QStringLiteral("copy"), nullptr);
    EXPECT_EQ(folder.files().size(), 1);
    EXPECT_TRUE(folder.folders().isEmpty());
    folder.download_to(target);
    // The tree is read from the folder above the target, so a file written outside inside/ would
    // show up too. The listing's own name ".." has no effect: the caller's "copy" is used.
    EXPECT_EQ(tree_of(local.path()), Tree({ { QStringLiteral("inside/copy/good.txt"), sha256_of(served_path(QStringLiteral("good.txt"))) } }));

    // A folder named ".." by its caller is not created outside the target.
    Server_folder escaping = Server_folder::from_listing(text, QStringLiteral(".."), nullptr);
    escaping.download_to(target);
    // From local/inside, ".." leads to local itself, so an escaped file would be found exactly
    // here.
    EXPECT_FALSE(QFileInfo::exists(local_path(QStringLiteral("good.txt"))));

    // A listing of 100 000 entries is read in bounded time, up to its cap.
    QString huge = QStringLiteral("{\"files\": [");
    for (int i = 0; i < 100000; ++i)
        huge += QStringLiteral("{\"name\": \"f%1\", \"url\": \"http://127.0.0.1:1/f\"},").arg(i);
    // Removes the comma after the last entry, which would make the text invalid JSON.
    huge.chop(1);
    huge += QStringLiteral("]}");
    Server_folder big = Server_folder::from_listing(huge, QStringLiteral("big"), nullptr);
    // Entries beyond the cap are left out while the listing itself is still accepted. Nothing is
    // downloaded, so the addresses are not contacted.
    EXPECT_EQ(big.files().size(), Server_folder::max_listing_entries);
}

} // namespace ServerFilesTest
