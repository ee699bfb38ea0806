// Attachments from QML's side: one status per kind of operation with its
// refusals, a null attachment or an id that is no number changing no
// status, results that fail ending Errored, retrieved bytes equal to the
// file's; and attachment files that never leave the folder asked for.

#include "GeodatabaseFixture.h"

#include "Log_capture.h"

#include "core/QmlError.h"
#include "geodatabase/QmlAttachmentEditResult.h"
#include "geodatabase/QmlGeodatabase.h"
#include "geodatabase/QmlGeodatabaseAttachment.h"
#include "geodatabase/QmlGeodatabaseFeatureTable.h"

#include "data/GeodatabaseAttachment.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

using namespace qml_geodatabase_test;

namespace {

// A file that cannot be opened reads as empty bytes, so a comparison with expected content fails
// instead of stopping the test.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves just this helper, not the test that called it. The file is closed, and so
// flushed, when the function returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The buffer is local, so the attachment must have taken its bytes by the time this returns.
std::shared_ptr<VexaRuntimeQt::GeodatabaseAttachment> attachmentNamed(const QString& name, const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    return std::make_shared<VexaRuntimeQt::GeodatabaseAttachment>(&buffer, name, QStringLiteral("text/plain"));
}

} // namespace

// Opens the same kind of local table for each test but adds no attachment, so a test may count
// rows from zero. Files to load and save live in a separate temporary folder.
class AttachmentTest : public GeodatabaseFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first. If the table is missing, the ASSERT here keeps the
        // test body from running with a null pointer.
        GeodatabaseFixture::SetUp();
        geodatabase.setPath(file.path);
        parcels = geodatabase.geodatabaseFeatureTable(QStringLiteral("Parcels"));
        ASSERT_TRUE(parcels);
    }

    Geodatabase_file file { 4 };
    QTemporaryDir folder;
    QmlGeodatabase geodatabase;
    QmlGeodatabaseFeatureTable* parcels = nullptr;
};

// Follows one attachment through its life on the table: refused adds, a real add with a query
// beside it, retrieve, query, failing operations and delete. The steps build on each other, as the
// id returned by the add is what retrieve and delete use later.
TEST_F(AttachmentTest, EachKindHasItsOwnStatusAndRefusesASecondStart)
{
    const QString path = folder.filePath("note.txt");
    writeFile(path, "attachment bytes");
    QmlGeodatabaseAttachment attachment;
    ASSERT_TRUE(attachment.loadFromFile(QUrl::fromLocalFile(path), QStringLiteral("text/plain")));
    EXPECT_EQ(attachment.name(), QStringLiteral("note.txt"));
    // The name is the last part of the path, and the size is the 16 bytes written above.
    EXPECT_EQ(attachment.size(), 16);

    Log_capture log;
    // Neither a null attachment nor the id "x" starts anything, so the status is still Ready after
    // both and the add that follows is the first to run.
    parcels->addAttachment("1", nullptr);
    EXPECT_TRUE(log.contains("GeodatabaseAttachment is null"));
    EXPECT_EQ(parcels->addAttachmentStatus(), QmlEnums::AttachmentEditStatusReady);
    parcels->addAttachment("x", &attachment);
    EXPECT_EQ(parcels->addAttachmentStatus(), QmlEnums::AttachmentEditStatusReady);

    QSignalSpy added(parcels, &QmlGeodatabaseFeatureTable::addAttachmentStatusChanged);
    parcels->addAttachment("1", &attachment);
    EXPECT_EQ(parcels->addAttachmentStatus(), QmlEnums::AttachmentEditStatusInProgress);
    // Meant for feature 2 while the add to feature 1 is running. It is dropped, not queued: the
    // table holds a single row when the first add is done.
    parcels->addAttachment("2", &attachment);
    EXPECT_TRUE(log.contains("There is an addAttachment operation currently in progress."));
    EXPECT_TRUE(log.contains("Please try again after the current operation completes."));
    // Another kind runs beside it.
    parcels->queryAttachmentInfos("1");
    EXPECT_EQ(parcels->queryAttachmentInfosStatus(), QmlEnums::QueryAttachmentInfosStatusInProgress);
    ASSERT_TRUE(eventually([&] { return parcels->addAttachmentStatus() != QmlEnums::AttachmentEditStatusInProgress; }));
    // The run up to Completed is told by one status signal, and the refused add contributes none.
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(parcels->addAttachmentStatus(), QmlEnums::AttachmentEditStatusCompleted);
    // Each read of the result builds a new object that the caller owns, so the two pointers differ
    // while the id inside is the same.
    std::unique_ptr<QmlAttachmentEditResult> one(parcels->addAttachmentResult());
    std::unique_ptr<QmlAttachmentEditResult> two(parcels->addAttachmentResult());
    EXPECT_NE(one.get(), two.get());
    EXPECT_TRUE(one->isSuccess());
    EXPECT_EQ(one->attachmentObjectId(), two->attachmentObjectId());
    const QString attachmentId = one->attachmentObjectId();
    EXPECT_EQ(sqlite(file.path, "SELECT count(*) FROM Parcels__ATTACH;").trimmed(), QStringLiteral("1"));

    // Lets the query that ran beside the add finish before another of its kind is started further
    // down.
    ASSERT_TRUE(eventually(
        [&] { return parcels->queryAttachmentInfosStatus() != QmlEnums::QueryAttachmentInfosStatusInProgress; }));

    // Retrieve: null before, then the file's bytes.
    EXPECT_EQ(parcels->retrieveAttachmentResult(), nullptr);
    // An id that is no number is refused before anything starts, so the status stays Ready and the
    // valid call after it is free to run.
    parcels->retrieveAttachment("1", "x");
    EXPECT_EQ(parcels->retrieveAttachmentStatus(), QmlEnums::RetrieveAttachmentStatusReady);
    parcels->retrieveAttachment("1", attachmentId);
    ASSERT_TRUE(eventually(
        [&] { return parcels->retrieveAttachmentStatus() != QmlEnums::RetrieveAttachmentStatusInProgress; }));
    ASSERT_EQ(parcels->retrieveAttachmentStatus(), QmlEnums::RetrieveAttachmentStatusCompleted);
    std::unique_ptr<QmlGeodatabaseAttachment> retrieved(parcels->retrieveAttachmentResult());
    ASSERT_TRUE(retrieved);
    EXPECT_EQ(retrieved->rtAttachment()->data(), fileBytes(path));

    // The earlier query overlapped the add, so its answer need not include the new row. This one
    // starts after the add is complete and must list it.
    parcels->queryAttachmentInfos("1");
    ASSERT_TRUE(eventually(
        [&] { return parcels->queryAttachmentInfosStatus() == QmlEnums::QueryAttachmentInfosStatusCompleted; }));
    ASSERT_EQ(parcels->attachmentInfos().size(), 1);
    EXPECT_EQ(parcels->attachmentInfos().first().toMap().value("name").toString(), QStringLiteral("note.txt"));

    // An add to a feature that does not exist fails: Errored, not Completed.
    parcels->addAttachment("999", &attachment);
    ASSERT_TRUE(eventually([&] { return parcels->addAttachmentStatus() != QmlEnums::AttachmentEditStatusInProgress; }));
    EXPECT_EQ(parcels->addAttachmentStatus(), QmlEnums::AttachmentEditStatusErrored);
    std::unique_ptr<QmlAttachmentEditResult> refused(parcels->addAttachmentResult());
    // A failed operation still leaves a result to read; it is there but reports no success.
    EXPECT_FALSE(refused->isSuccess());

    // Deleting a missing attachment fails: Errored, not Completed.
    parcels->deleteAttachment("1", "999");
    ASSERT_TRUE(
        eventually([&] { return parcels->deleteAttachmentStatus() != QmlEnums::AttachmentEditStatusInProgress; }));
    EXPECT_EQ(parcels->deleteAttachmentStatus(), QmlEnums::AttachmentEditStatusErrored);
    // The failed delete does not block the table: from Errored a new delete starts and ends
    // Completed.
    parcels->deleteAttachment("1", attachmentId);
    ASSERT_TRUE(
        eventually([&] { return parcels->deleteAttachmentStatus() != QmlEnums::AttachmentEditStatusInProgress; }));
    EXPECT_EQ(parcels->deleteAttachmentStatus(), QmlEnums::AttachmentEditStatusCompleted);
}

// A feature or attachment id that is no decimal number would once have
// become 0 and acted on that id: every attachment operation refuses it with
// a parameter error naming the argument, and its status stays Ready.
TEST_F(AttachmentTest, IdsThatAreNoNumberStartNoAttachmentOperation)
{
    QmlGeodatabaseAttachment attachment(attachmentNamed("note.txt", "bytes"), nullptr);
    QList<QPair<QmlEnums::Category, QString>> errors;
    // Category and text are copied out while the signal is delivered, so the checks never touch
    // the error object later.
    QObject::connect(parcels, &QmlObject::error, [&](QmlError* error) {
        errors.append({ error->category(), error->description() });
    });
    // "1x" and "1.5" start with a valid digit, so accepting a numeric beginning would let them
    // through as 1; the whole text must be a number. The empty text and "-" have no digit at all.
    const struct Case
    {
        const char* what;
        std::function<void()> call;
        std::function<int()> status;
        const char* argument;
    } cases[] = {
        { "update, feature", [&] { parcels->updateAttachment("x", "1", &attachment); },
            [&] { return int(parcels->updateAttachmentStatus()); }, "featureId" },
        { "update, attachment", [&] { parcels->updateAttachment("1", "1x", &attachment); },
            [&] { return int(parcels->updateAttachmentStatus()); }, "attachmentId" },
        { "delete, feature", [&] { parcels->deleteAttachment("", "1"); },
            [&] { return int(parcels->deleteAttachmentStatus()); }, "featureId" },
        { "delete, attachment", [&] { parcels->deleteAttachment("1", "1.5"); },
            [&] { return int(parcels->deleteAttachmentStatus()); }, "attachmentId" },
        { "retrieve, feature", [&] { parcels->retrieveAttachment("one", "1"); },
            [&] { return int(parcels->retrieveAttachmentStatus()); }, "featureId" },
        { "add, feature", [&] { parcels->addAttachment("-", &attachment); },
            [&] { return int(parcels->addAttachmentStatus()); }, "featureId" },
    };
    for (const Case& c : cases) {
        errors.clear();
        // The status is compared with its value just before the call, so a row checks its own call
        // and not what earlier rows did.
        const int before = c.status();
        c.call();
        EXPECT_EQ(c.status(), before) << c.what;
        // Exactly one error per call: the first bad argument is reported and the operation goes no
        // further.
        ASSERT_EQ(errors.size(), 1) << c.what;
        EXPECT_EQ(errors.first().first, QmlEnums::CategoryParameter) << c.what;
        EXPECT_TRUE(errors.first().second.contains(QLatin1String(c.argument))) << c.what;
    }
}

TEST_F(AttachmentTest, FilesOfAnAttachmentNeverLeaveTheFolder)
{
    QmlGeodatabaseAttachment missing;
    missing.setName(QStringLiteral("kept"));
    EXPECT_FALSE(missing.loadFromFile(QUrl::fromLocalFile(folder.filePath("none")), "text/plain"));
    // A load that fails must leave the attachment as it was, so the name set before is still
    // there.
    EXPECT_EQ(missing.name(), QStringLiteral("kept"));

    // Saving goes one level below the temporary folder, which leaves known places above it where a
    // climbing name would show up.
    const QString target = folder.filePath("inner");
    QDir().mkpath(target);
    // Only the part after the last slash is used, so "../../escape.txt" is written as escape.txt.
    // When that part is empty, is "..", or contains a zero character or a backslash, the fixed
    // name "attachment" takes its place.
    const struct Case
    {
        QString name;
        QString written;
    } cases[] = {
        { "../../escape.txt", "escape.txt" },
        { "sub/dir/leaf.txt", "leaf.txt" },
        { "..", "attachment" },
        { "", "attachment" },
        { QString("nul") + QChar(0) + "x", "attachment" },
        { "back\\slash", "attachment" },
    };
    for (const Case& c : cases) {
        QmlGeodatabaseAttachment attachment(attachmentNamed(c.name, "data"), nullptr);
        // The second argument lets an existing file be replaced. Four of the names end up as
        // "attachment", so without it the second of them would fail.
        const QString saved = attachment.saveToFile(QUrl::fromLocalFile(target), true);
        EXPECT_EQ(saved, QDir(target).filePath(c.written)) << qPrintable(c.name);
        // The cleaned name is used for the file alone; the attachment keeps the name it was given.
        EXPECT_EQ(attachment.name(), c.name);
    }
    // One step up from the target is the temporary folder and two steps up is its parent, so both
    // places are checked for the escaping name.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("escape.txt")));
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath("../escape.txt")));

    QmlGeodatabaseAttachment again(attachmentNamed("leaf.txt", "other"), nullptr);
    // leaf.txt exists from the loop above. Without permission to replace it the save returns an
    // empty path, and the old bytes "data" must remain.
    EXPECT_EQ(again.saveToFile(QUrl::fromLocalFile(target), false), QString());
    EXPECT_EQ(fileBytes(QDir(target).filePath("leaf.txt")), QByteArray("data"));
    // A URL that is no local file cannot name a folder, so nothing is saved and the path is empty.
    EXPECT_EQ(again.saveToFile(QUrl("https://127.0.0.1/folder"), true), QString());
}

TEST_F(AttachmentTest, AttachmentUrlIsWrittenOnceIntoAPrivateFolderRemovedWithIt)
{
    QString folderPath;
    {
        // The inner block ends the attachment's life before the last check, which needs it
        // destroyed.
        QmlGeodatabaseAttachment attachment(attachmentNamed("../photo.jpg", "jpeg bytes"), nullptr);
        const QUrl url = attachment.attachmentUrl();
        ASSERT_TRUE(url.isLocalFile());
        const QFileInfo info(url.toLocalFile());
        EXPECT_EQ(info.fileName(), QStringLiteral("photo.jpg"));
        folderPath = info.absolutePath();
        // In Qt's permission flags 0x0070 covers the group and 0x0007 everyone else, so a zero
        // result means that neither can read, write or enter the folder.
        EXPECT_EQ(QFile::permissions(folderPath) & 0x0077, 0);
        // A second read writes nothing: the file's time stays.
        const QDateTime written = info.lastModified();
        // With the file removed, a second read that wrote again would bring it back. The same URL
        // with no file behind it shows that the first result is kept.
        QFile::remove(url.toLocalFile());
        EXPECT_EQ(attachment.attachmentUrl(), url);
        EXPECT_FALSE(QFileInfo::exists(url.toLocalFile()));
        Q_UNUSED(written)
    }
    // The folder itself goes with the attachment, so a URL must not be used after its attachment
    // is gone.
    EXPECT_FALSE(QFileInfo::exists(folderPath));
}

TEST_F(AttachmentTest, LargeAndEmptyFilesLoadWhole)
{
    const QString empty = folder.filePath("empty.bin");
    writeFile(empty, QByteArray());
    QmlGeodatabaseAttachment attachment;
    // An empty file is a successful load of size 0, not a failure.
    EXPECT_TRUE(attachment.loadFromFile(QUrl::fromLocalFile(empty), "application/octet-stream"));
    EXPECT_EQ(attachment.size(), 0);
    const QString large = folder.filePath("large.bin");
    {
        // resize() gives the file its 200 MiB length without the test having to build that much
        // data. The block closes the file before it is loaded.
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(200LL * 1024 * 1024));
    }
    EXPECT_TRUE(attachment.loadFromFile(QUrl::fromLocalFile(large), "application/octet-stream"));
    // The same attachment was loaded before with the empty file, so the size must be replaced: 200
    // * 1024 * 1024 is 209715200, which still fits an int.
    EXPECT_EQ(attachment.size(), 200 * 1024 * 1024);
    QFile::remove(large);
}
