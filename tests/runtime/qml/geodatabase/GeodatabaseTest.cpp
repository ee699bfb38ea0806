// The QML geodatabase opened by path: tables listed once per opening with
// one wrapper per index, exact names, the replica of a sync-enabled file,
// and files that cannot be opened showing only as valid false.

#include "GeodatabaseFixture.h"

#include "geodatabase/QmlGeodatabase.h"
#include "geodatabase/QmlGeodatabaseAttachment.h"
#include "geodatabase/QmlGeodatabaseFeatureTable.h"
#include "geodatabase/QmlGeodatabaseSyncTask.h"
#include "values/QmlServiceError.h"

#include <QFile>
#include <QQmlListReference>
#include <QSignalSpy>

using namespace qml_geodatabase_test;

namespace {

// Reads the table through the QML list property, as a script would. The geodatabase keeps the
// object, so callers must not delete it.
QObject* tableAt(QmlGeodatabase& geodatabase, int index)
{
    QQmlListReference list(&geodatabase, "geodatabaseFeatureTables");
    return list.at(index);
}

// Makes a new list reference on each call, so the count belongs to the file open at that moment.
int tableCount(QmlGeodatabase& geodatabase)
{
    return QQmlListReference(&geodatabase, "geodatabaseFeatureTables").count();
}

} // namespace

using GeodatabaseTest = GeodatabaseFixture;

TEST_F(GeodatabaseTest, OpensItsTablesAndKeepsOneWrapperPerIndexUntilReopened)
{
    // Declared before the geodatabase and so destroyed after it, which keeps the file in place for
    // as long as it may be open.
    Geodatabase_file file(5);
    QmlGeodatabase geodatabase;
    QSignalSpy path(&geodatabase, &QmlGeodatabase::pathChanged);
    QSignalSpy valid(&geodatabase, &QmlGeodatabase::validChanged);
    geodatabase.setPath(file.path);
    EXPECT_TRUE(geodatabase.isValid());
    EXPECT_EQ(geodatabase.path(), file.path);
    EXPECT_EQ((std::pair<int, int>(path.count(), valid.count())), (std::pair<int, int>(1, 1)));
    ASSERT_EQ(tableCount(geodatabase), 3);
    QObject* first = tableAt(geodatabase, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, tableAt(geodatabase, 0));
    EXPECT_EQ(first->property("tableName").toString(), QStringLiteral("Parcels"));

    // Setting the path already open is no reopening: there is no second signal, and wrappers
    // handed out earlier stay in use.
    geodatabase.setPath(file.path);
    EXPECT_EQ(path.count(), 1);
    EXPECT_EQ(first, tableAt(geodatabase, 0));

    // A second file with 2 parcels instead of 5, so the feature count read below shows which file
    // the new wrapper belongs to.
    Geodatabase_file other(2, 5, {}, 1, QStringLiteral("other.geodatabase"));
    geodatabase.setPath(other.path);
    EXPECT_EQ(path.count(), 2);
    QObject* reopened = tableAt(geodatabase, 0);
    EXPECT_NE(reopened, first);
    EXPECT_EQ(reopened->property("numberOfFeatures").toString(), QStringLiteral("2"));
}

// Both lookups reach the same wrapper for a layer and return null when nothing matches. The name
// must match in case here, unlike the layer name set on a declared table.
TEST_F(GeodatabaseTest, NamesAreExactAndLayerIdsFindTheirTable)
{
    Geodatabase_file file(3);
    QmlGeodatabase geodatabase;
    geodatabase.setPath(file.path);
    EXPECT_TRUE(geodatabase.geodatabaseFeatureTable(QStringLiteral("Parcels")));
    EXPECT_EQ(geodatabase.geodatabaseFeatureTable(QStringLiteral("parcels")), nullptr);
    QmlGeodatabaseFeatureTable* owners = geodatabase.geodatabaseFeatureTableByLayerId(2);
    ASSERT_TRUE(owners);
    EXPECT_EQ(owners->tableName(), QStringLiteral("Owners"));
    EXPECT_EQ(owners, geodatabase.geodatabaseFeatureTable(QStringLiteral("Owners")));
    EXPECT_EQ(geodatabase.geodatabaseFeatureTableByLayerId(9), nullptr);
}

// Tries a folder, a missing file, an empty one, plain text and a database cut short. None may open
// as valid, and no error signal is expected, only the flag.
TEST_F(GeodatabaseTest, FilesThatCannotBeOpenedGiveValidFalseAndNoTables)
{
    Geodatabase_file good(40);
    QTemporaryDir folder;
    const QString empty = folder.filePath("empty.geodatabase");
    const QString text = folder.filePath("text.geodatabase");
    const QString truncated = folder.filePath("truncated.geodatabase");
    // Opening for writing is enough to create the file with no bytes in it.
    QFile(empty).open(QIODevice::WriteOnly);
    {
        // The inner scopes close each file, and so write out its content, before a geodatabase
        // tries to open it.
        QFile file(text);
        file.open(QIODevice::WriteOnly);
        file.write("this is no database\n");
    }
    {
        QFile source(good.path);
        source.open(QIODevice::ReadOnly);
        const QByteArray bytes = source.readAll();
        QFile file(truncated);
        file.open(QIODevice::WriteOnly);
        // Keeping the first third preserves the beginning of the database but not the rest. Some
        // tables might still be listed from it, so the table count is not checked for this file.
        file.write(bytes.left(bytes.size() / 3));
    }
    for (const QString& path : { folder.path(), folder.filePath("missing.geodatabase"), empty, text, truncated }) {
        // A new geodatabase for each path keeps one failure from affecting the next.
        QmlGeodatabase geodatabase;
        QSignalSpy changed(&geodatabase, &QmlGeodatabase::pathChanged);
        geodatabase.setPath(path);
        EXPECT_FALSE(geodatabase.isValid()) << qPrintable(path);
        EXPECT_EQ(geodatabase.path(), path);
        EXPECT_EQ(changed.count(), 1);
        // Where nothing exists the public geodatabase has no path, so the
        // same path reopens (and signals) again; a file it could not open
        // keeps its path and is not reopened.
        geodatabase.setPath(path);
        // The folder is named separately because QFileInfo::exists is true for folders too. The
        // folder and the missing file therefore expect 2 signals, the other three files 1.
        const bool nothingThere = path == folder.path() || !QFileInfo::exists(path);
        EXPECT_EQ(changed.count(), nothingThere ? 2 : 1) << qPrintable(path);
        EXPECT_FALSE(geodatabase.isSyncEnabled());
        EXPECT_TRUE(geodatabase.serviceUrl().isEmpty());
        EXPECT_FALSE(geodatabase.hasLocalEdits());
        // Whatever a damaged file lists, reading it must not crash.
        for (int i = 0; i < tableCount(geodatabase); ++i)
            tableAt(geodatabase, i);
        if (path != truncated) {
            EXPECT_EQ(tableCount(geodatabase), 0) << qPrintable(path);
        }
    }
}

TEST_F(GeodatabaseTest, TildeOpensUnderTheHomeFolder)
{
    // The process id in the name keeps test runs going on at the same time from using the same
    // file in the home folder.
    const QString name = QStringLiteral("qml-geodatabase-test-%1.geodatabase").arg(QCoreApplication::applicationPid());
    Geodatabase_file file(2);
    const QString target = QDir::home().filePath(name);
    // QFile::copy does not overwrite, so a file left there under this name stops the test here.
    ASSERT_TRUE(QFile::copy(file.path, target));
    {
        QmlGeodatabase geodatabase;
        geodatabase.setPath("~/" + name);
        EXPECT_TRUE(geodatabase.isValid());
        // The path reads back expanded, not with the tilde it was set with.
        EXPECT_EQ(geodatabase.path(), target);
    }
    // Objects the geodatabase left for deferred deletion may still hold the file, so they are
    // destroyed before it is removed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QFile::remove(target);
}

TEST_F(GeodatabaseTest, ReplicaValuesOfSyncEnabledAndPlainFiles)
{
    Geodatabase_file plain(3);
    // Done before the file is opened, so the geodatabase never sees it as a replica.
    Geodatabase_file::unregister(plain.path);
    Geodatabase_file replica(
        3, 5, "https://127.0.0.1/server/rest/services/City/FeatureServer", 1, QStringLiteral("replica.geodatabase"));
    QmlGeodatabase a;
    a.setPath(plain.path);
    EXPECT_FALSE(a.isSyncEnabled());
    EXPECT_TRUE(a.serviceUrl().isEmpty());
    QmlGeodatabase b;
    b.setPath(replica.path);
    EXPECT_TRUE(b.isSyncEnabled());
    EXPECT_EQ(b.syncModel(), QmlEnums::SyncModelLayer);
    EXPECT_EQ(b.serviceUrl(), QStringLiteral("https://127.0.0.1/server/rest/services/City/FeatureServer"));
    EXPECT_FALSE(b.hasLocalEdits());
    QmlGeodatabaseFeatureTable* parcels = b.geodatabaseFeatureTable(QStringLiteral("Parcels"));
    ASSERT_TRUE(parcels);
    // Compared with the exact text "-1" and not by sign, because rows added to a replica get
    // negative ids as well.
    EXPECT_NE(parcels->addFeature(QVariantMap { { "attributes", QVariantMap { { "NAME", "new" } } },
                  { "geometry", QVariantMap { { "x", 1 }, { "y", 2 } } } }),
        QStringLiteral("-1"));
    EXPECT_TRUE(b.hasLocalEdits());
}

// A path naming a variable nobody defined resolves to nothing, never to the
// rest of the path from the file-system root: the geodatabase closes the file
// it had and opens nothing, an attachment loads nothing, and a generate
// ends with the missing-file-name error.
TEST_F(GeodatabaseTest, PathsWithUndefinedVariablesOpenAndWriteNothing)
{
    const QString undefined = QStringLiteral("$TF_NO_SUCH_VARIABLE/tmp/x.geodatabase");
    Geodatabase_file file(3);
    QmlGeodatabase geodatabase;
    geodatabase.setPath(file.path);
    ASSERT_TRUE(geodatabase.isValid());
    // Attached after the first file was opened, so the one signal counted is the change from that
    // file to nothing.
    QSignalSpy changed(&geodatabase, &QmlGeodatabase::pathChanged);
    geodatabase.setPath(undefined);
    EXPECT_FALSE(geodatabase.isValid());
    // The path ends up empty, whereas a file that merely fails to open keeps the path it was
    // given.
    EXPECT_TRUE(geodatabase.path().isEmpty());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(tableCount(geodatabase), 0);

    QmlGeodatabaseAttachment attachment;
    // Were the variable simply dropped, this would name /etc/hostname, which exists on many
    // systems and would give the attachment a size above 0.
    EXPECT_FALSE(attachment.loadFromFile(QUrl(QStringLiteral("$TF_NO_SUCH_VARIABLE/etc/hostname")), "text/plain"));
    EXPECT_EQ(attachment.size(), 0);

    QmlGeodatabaseSyncTask task;
    task.setUrl(QStringLiteral("http://127.0.0.1:9/server/rest/services/City/FeatureServer"));
    task.generateGeodatabase(QVariantMap { { "layerIds", QVariantList { 0 } } }, undefined);
    // The task reports its end later, so the error is fetched only once the status says Errored.
    // The exact message shows that the file name was refused, not that the connection failed.
    ASSERT_TRUE(eventually([&] { return task.generateStatus() == QmlEnums::GenerateStatusErrored; }));
    std::unique_ptr<QmlServiceError> error(task.generateGeodatabaseError());
    EXPECT_EQ(error->property("message").toString(), QStringLiteral("A non-empty filename must be specified."));
    // This is where the file would have landed had the undefined variable been read as empty text.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/x.geodatabase")));
}
