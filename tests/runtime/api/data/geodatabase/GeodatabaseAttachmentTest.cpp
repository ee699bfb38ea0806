// Attachments of a local table's rows: each background operation answers
// exactly once with its message, the bytes stored are the bytes the sqlite3
// tool reads back, and the attachment rows changed since the last
// synchronisation.

#include "Geodatabase_fixture.h"
#include "WaitUntil.h"

#include "data/GeodatabaseAttachment.h"
#include "data/Geodatabase_feature_table_impl.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>

#include <functional>

namespace geodatabase_attachment_test {

using namespace VexaRuntimeQt;
using namespace geodatabase_test;

// The point layer "Sites" with attachments linked by its GlobalID.
std::string sites_json()
{
    // The tests lean on these values: id 3 comes back as layerId() of an edit result,
    // hasAttachments is what SetUp asserts, and the name Sites gives the attachment table
    // Sites__ATTACH that the SQL statements read.
    return "{\"id\":3,\"name\":\"Sites\",\"type\":\"Feature Layer\",\"geometryType\":\"vexaGeometryPoint\","
           "\"objectIdField\":\"OBJECTID\",\"globalIdField\":\"GlobalID\",\"hasAttachments\":true,"
           "\"capabilities\":\"Create,Delete,Query,Update,Editing\","
           "\"extent\":{\"xmin\":0,\"ymin\":0,\"xmax\":10,\"ymax\":10,\"spatialReference\":{\"wkid\":4326}},"
           "\"fields\":["
        + field("OBJECTID", "vexaFieldTypeOID", "OBJECTID", ",\"editable\":false") + ","
        + field("GlobalID", "vexaFieldTypeGlobalID", "GlobalID", ",\"editable\":false") + ","
        + field("NAME", "vexaFieldTypeString", "Name", ",\"length\":50,\"editable\":true,\"nullable\":true") + "]}";
}

// Writes the file and lets go of it: the constructor's cache and source are locals, so a test
// reaches the rows through path alone. The folder is deleted with this object, so it must outlive
// any Geodatabase opened on path.
struct Sites_file
{
    // Sites 1 to 3; with change tracking they are the last synchronisation.
    explicit Sites_file(bool tracked)
    {
        auto cache = Mr::Feature_cache::create(path.toStdString(), false);
        auto sites = cache->add_feature_source(parsed(sites_json()), 0);
        // Row 2, for example, is the point (2, 2) named "site 2". The tests address these rows as
        // object ids 1 to 3 and use 999 for a feature that does not exist.
        for (int i = 1; i <= 3; ++i)
            sites->add_row(point_row(i, i, "site " + std::to_string(i)), true);
        // Tracking starts after the rows are in, which makes them the baseline. An attachment
        // added later is then the one change that added_attachments() reports.
        if (tracked)
            sites->set_change_tracked(true, "service", 0);
    }
    // Must stay declared before path, whose initializer asks for the folder's name; members are
    // initialized in the order of declaration, and before the constructor's body uses path.
    QTemporaryDir folder;
    QString path = QDir(folder.path()).filePath(QStringLiteral("sites.geodatabase"));
};

// The arguments of the first signal a spy records, after waiting until one
// of the spies has one; the others must stay silent and the first must
// not fire twice.
QList<QVariant> answer(const std::function<void()>& call, QSignalSpy& expected, std::vector<QSignalSpy*> silent = {})
{
    // The spies have to be connected by now, as a signal emitted during the call itself would
    // otherwise be missed. That is why callers create them first and pass the call as a function.
    call();
    // Silent spies count as well, so a wrong signal ends the wait at once and shows up in the
    // checks below instead of using up the whole time limit.
    auto heard = [&] {
        int count = expected.count();
        for (QSignalSpy* spy : silent)
            count += spy->count();
        return count;
    };
    test_support::wait_until([&] { return heard() != 0; }, 30000);
    // A second answer would arrive in the same way.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // EXPECT is needed here because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns one. On a timeout the count is 0, this check fails and
    // the caller gets an empty list.
    EXPECT_EQ(expected.count(), 1);
    for (QSignalSpy* spy : silent)
        EXPECT_EQ(spy->count(), 0);
    // An empty list means that no answer came, so callers test for it before at(0). Taking the
    // entry out also leaves the spy without it, and its count drops from 1 to 0.
    return expected.isEmpty() ? QList<QVariant>() : expected.takeFirst();
}

std::unique_ptr<GeodatabaseAttachment> attachment(
    const QByteArray& bytes, const QString& name, const QString& content_type)
{
    // The buffer ends with this function while the attachment lives on, so the constructor has to
    // take the bytes during the call. The buffer is handed over without being opened here.
    QBuffer buffer;
    buffer.setData(bytes);
    return std::make_unique<GeodatabaseAttachment>(&buffer, name, content_type);
}

// Each test gets a fresh file, geodatabase and table. The helpers turn one background call into a
// plain return value: they connect a spy, run the call through answer() and unpack the signal's
// arguments.
struct Attachments : ::testing::Test
{
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // sites without checking it for null again.
        sites = geodatabase->geodatabaseFeatureTable(QStringLiteral("Sites"));
        ASSERT_TRUE(sites);
        ASSERT_TRUE(sites->hasAttachments());
    }

    AttachmentEditResult add(qint64 feature, GeodatabaseAttachment* item)
    {
        // Refused edits arrive through the same complete signal as successful ones, so there is no
        // second spy to keep silent. The default result returned below stands for no answer, which
        // answer() has already recorded as a failure.
        QSignalSpy done(sites, &GeodatabaseFeatureTable::addAttachmentComplete);
        const QList<QVariant> arguments = answer([&] { sites->addAttachment(feature, item); }, done);
        return arguments.isEmpty() ? AttachmentEditResult() : arguments.at(0).value<AttachmentEditResult>();
    }
    AttachmentEditResult update(qint64 feature, qint64 id, GeodatabaseAttachment* item)
    {
        QSignalSpy done(sites, &GeodatabaseFeatureTable::updateAttachmentComplete);
        const QList<QVariant> arguments = answer([&] { sites->updateAttachment(feature, id, item); }, done);
        return arguments.isEmpty() ? AttachmentEditResult() : arguments.at(0).value<AttachmentEditResult>();
    }
    AttachmentEditResult remove(qint64 feature, qint64 id)
    {
        QSignalSpy done(sites, &GeodatabaseFeatureTable::deleteAttachmentComplete);
        const QList<QVariant> arguments = answer([&] { sites->deleteAttachment(feature, id); }, done);
        return arguments.isEmpty() ? AttachmentEditResult() : arguments.at(0).value<AttachmentEditResult>();
    }
    QList<AttachmentInfo> infos(qint64 feature)
    {
        QSignalSpy done(sites, &GeodatabaseFeatureTable::queryAttachmentInfosComplete);
        QSignalSpy failed(sites, &GeodatabaseFeatureTable::queryAttachmentInfosError);
        // The error signal must stay silent even for a feature that does not exist: infos(999) is
        // expected to complete with an empty list.
        const QList<QVariant> arguments = answer([&] { sites->queryAttachmentInfos(feature); }, done, { &failed });
        return arguments.isEmpty() ? QList<AttachmentInfo>() : arguments.at(0).value<QList<AttachmentInfo>>();
    }
    // The attachment handed out, owned by the caller now.
    std::unique_ptr<GeodatabaseAttachment> retrieve(qint64 feature, qint64 id)
    {
        QSignalSpy done(sites, &GeodatabaseFeatureTable::retrieveAttachmentComplete);
        QSignalSpy failed(sites, &GeodatabaseFeatureTable::retrieveAttachmentError);
        const QList<QVariant> arguments = answer([&] { sites->retrieveAttachment(feature, id); }, done, { &failed });
        if (arguments.isEmpty())
            return nullptr;
        // The signal carries the attachment first and the requested id second. The id is echoed
        // even when the attachment is null, as for a missing feature.
        EXPECT_EQ(arguments.at(1).toLongLong(), id);
        return std::unique_ptr<GeodatabaseAttachment>(arguments.at(0).value<GeodatabaseAttachment*>());
    }
    QString stored_hex(qint64 attachment_id)
    {
        // Joins the columns into one line, such as 89504E47000102|a.png|image/png|7. In SQLite, ||
        // with a NULL operand gives NULL, so a row with a NULL column reads as an empty string,
        // just like a missing row.
        return sqlite(file.path,
            QStringLiteral("select hex(DATA) || '|' || ATT_NAME || '|' || CONTENT_TYPE || '|' || DATA_SIZE "
                           "from Sites__ATTACH where ATTACHMENTID = %1;")
                .arg(attachment_id))
            .trimmed();
    }

    // The order of these members matters: the geodatabase needs file.path when it is built, and it
    // is destroyed before file removes the folder beneath it.
    Sites_file file { false };
    std::unique_ptr<Geodatabase> geodatabase = std::make_unique<Geodatabase>(file.path);
    GeodatabaseFeatureTable* sites = nullptr;
};

TEST_F(Attachments, adding_validates_then_stores_the_bytes)
{
    // Each case breaks one rule, except the third, which has no bytes, name or content type: it
    // expects the zero-byte message, which fixes that check as the first of the three.
    struct Case
    {
        qint64 feature;
        QByteArray bytes;
        const char* name;
        const char* content_type;
        bool null_attachment;
        const char* message;
    };
    // The length is given because the data holds a zero byte; without it the array would end after
    // the first four bytes.
    const QByteArray photo("\x89PNG\0\x01\x02", 7);
    for (const Case& c : {
             Case { 1, {}, "", "", true, "No attachment specified." },
             Case { 999, photo, "a.png", "image/png", false, "Unable to add attachment." },
             Case { 1, {}, "", "", false, "Cannot add a zero-byte attachment." },
             Case { 1, {}, "a.png", "image/png", false, "Cannot add a zero-byte attachment." },
             Case { 1, photo, "", "image/png", false, "Cannot add an attachment with no name." },
             Case { 1, photo, "a.png", "", false, "Cannot add an attachment with no content type." },
         }) {
        const auto item = attachment(c.bytes, QString::fromLatin1(c.name), QString::fromLatin1(c.content_type));
        const AttachmentEditResult result = add(c.feature, c.null_attachment ? nullptr : item.get());
        EXPECT_FALSE(result.isSuccess()) << c.message;
        EXPECT_EQ(result.error().description(), QString::fromLatin1(c.message));
        EXPECT_EQ(result.error().code(), -1);
        // The edit operation is 1 for adding, 2 for updating and 3 for deleting in the results
        // checked by this test and the next ones.
        EXPECT_EQ(result.editOperation(), 1);
        EXPECT_EQ(result.objectId(), c.feature);
        EXPECT_TRUE(result.isAttachment());
        // The global id is empty for the null attachment and for feature 999. The four cases
        // refused for their content carry the id of feature 1, so the feature has been looked up
        // by the time the content is refused.
        EXPECT_EQ(result.globalId().isEmpty(), c.feature == 999 || c.null_attachment) << c.message;
    }
    // None of the six refused calls may leave a row behind. The tool ends its output with a line
    // break, hence "0\n".
    EXPECT_EQ(sqlite(file.path, "select count(*) from Sites__ATTACH;"), "0\n");

    const auto item = attachment(photo, QStringLiteral("a.png"), QStringLiteral("image/png"));
    const AttachmentEditResult added = add(2, item.get());
    ASSERT_TRUE(added.isSuccess()) << added.error().description().toStdString();
    EXPECT_GT(added.attachmentObjectId(), 0);
    EXPECT_EQ(added.layerId(), 3);
    EXPECT_EQ(added.globalId().size(), 38) << "the feature's own global id";
    // The result holds two ids, one of the feature and one of the attachment row; mixing them up
    // would break the link between the two.
    EXPECT_NE(added.globalId(), added.attachmentGlobalId());
    EXPECT_EQ(added.attachmentGlobalId().size(), 38);
    EXPECT_EQ(
        stored_hex(added.attachmentObjectId()), QString::fromLatin1(photo.toHex().toUpper()) + "|a.png|image/png|7");

    const std::unique_ptr<GeodatabaseAttachment> read = retrieve(2, added.attachmentObjectId());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->data(), photo);
    EXPECT_EQ(read->name(), QStringLiteral("a.png"));
    EXPECT_EQ(read->attachmentId(), added.attachmentObjectId());
    // The caller's unique_ptr owns the attachment, so it must have no QObject parent that could
    // delete it as well.
    EXPECT_EQ(read->parent(), nullptr);
}

TEST_F(Attachments, the_caller_may_drop_its_attachment_at_once)
{
    // Names are kept as given: a path, quotes and a line break are text.
    const QString name = QStringLiteral("../o'brien \"x\"\nline.txt");
    // Large enough to show a cut or a partly written blob, and of one repeated byte so that its
    // end is easy to check.
    const QByteArray bytes(300000, 'z');
    QSignalSpy done(sites, &GeodatabaseFeatureTable::addAttachmentComplete);
    const QList<QVariant> arguments = answer(
        [&] {
            // The item is destroyed when this lambda returns, which is before answer() starts to
            // wait. The operation therefore cannot go back to the caller's object for the bytes or
            // the name.
            auto item = attachment(bytes, name, QStringLiteral("text/plain"));
            sites->addAttachment(1, item.get());
        },
        done);
    ASSERT_FALSE(arguments.isEmpty());
    const AttachmentEditResult result = arguments.at(0).value<AttachmentEditResult>();
    ASSERT_TRUE(result.isSuccess());
    const QList<AttachmentInfo> listed = infos(1);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.at(0).name(), name);
    EXPECT_EQ(listed.at(0).size(), bytes.size());
    // SQLite's substr counts from 1, so starting at 299998 yields the bytes 299998, 299999 and
    // 300000. Each is 'z', 7A in hex, which gives 7A7A7A.
    EXPECT_EQ(sqlite(file.path,
                  QStringLiteral("select length(DATA) || '|' || hex(substr(DATA, 299998)) "
                                 "from Sites__ATTACH where ATTACHMENTID = %1;")
                      .arg(result.attachmentObjectId())),
        "300000|7A7A7A\n");
}

TEST_F(Attachments, listing_reading_updating_and_deleting)
{
    QList<qint64> ids;
    for (const char* name : { "one.jpg", "two.jpg", "three.jpg" }) {
        // The file name doubles as the content, so "two.jpg" is stored as 7 bytes, the size
        // expected in the listing below.
        const auto item = attachment(QByteArray(name), QString::fromLatin1(name), QStringLiteral("image/jpeg"));
        const AttachmentEditResult added = add(1, item.get());
        ASSERT_TRUE(added.isSuccess());
        ids.append(added.attachmentObjectId());
    }
    const QList<AttachmentInfo> listed = infos(1);
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed.at(0).name(), QStringLiteral("one.jpg"));
    EXPECT_EQ(listed.at(2).name(), QStringLiteral("three.jpg"));
    EXPECT_EQ(listed.at(1).attachmentId(), ids.at(1));
    EXPECT_EQ(listed.at(1).contentType(), QStringLiteral("image/jpeg"));
    EXPECT_EQ(listed.at(1).size(), 7);
    // A feature without attachments and a feature that does not exist give the same answer, an
    // empty list.
    EXPECT_TRUE(infos(2).isEmpty());
    EXPECT_TRUE(infos(999).isEmpty());
    EXPECT_EQ(retrieve(999, ids.at(0)), nullptr) << "a missing feature: complete with null";
    EXPECT_EQ(retrieve(1, 12345), nullptr);

    struct Update
    {
        qint64 feature, attachment;
        bool null_attachment;
        const char* message;
    };
    // Holds no bytes, name or content type. Used with feature 999 and attachment 12345, it shows
    // that the feature and then the attachment are looked up before the empty content is refused.
    const auto nothing = attachment({}, QString(), QString());
    for (const Update& c : {
             Update {
                 1, ids.at(0), true, "The GeodatabaseAttachment argument is invalid so there is nothing to update." },
             Update { 999, ids.at(0), false, "An error occurred while locating the feature to update." },
             Update { 1, 12345, false, "The specified attachment to update was not found." },
             Update { 1, ids.at(0), false,
                 "The attachment to update was located but no valid attributes were found to update." },
         }) {
        const AttachmentEditResult result
            = update(c.feature, c.attachment, c.null_attachment ? nullptr : nothing.get());
        EXPECT_FALSE(result.isSuccess());
        EXPECT_EQ(result.error().description(), QString::fromLatin1(c.message));
        EXPECT_EQ(result.editOperation(), 2);
        // The requested attachment id is returned even when the update fails, so the caller can
        // tell which edit the answer belongs to.
        EXPECT_EQ(result.attachmentObjectId(), c.attachment);
    }
    // A new name only: the stored bytes stay.
    const auto renamed = attachment({}, QStringLiteral("first.jpg"), QString());
    const AttachmentEditResult result = update(1, ids.at(0), renamed.get());
    ASSERT_TRUE(result.isSuccess()) << result.error().description().toStdString();
    EXPECT_EQ(result.attachmentGlobalId().size(), 38);
    EXPECT_EQ(stored_hex(ids.at(0)),
        QString::fromLatin1(QByteArray("one.jpg").toHex().toUpper()) + "|first.jpg|image/jpeg|7");
    // The opposite mix: bytes and content type change while the name two.jpg stays. The stored
    // size has to follow the new bytes, from 7 to 9.
    const auto replaced = attachment(QByteArray("new bytes"), QString(), QStringLiteral("text/plain"));
    ASSERT_TRUE(update(1, ids.at(1), replaced.get()).isSuccess());
    EXPECT_EQ(stored_hex(ids.at(1)),
        QString::fromLatin1(QByteArray("new bytes").toHex().toUpper()) + "|two.jpg|text/plain|9");

    struct Delete
    {
        qint64 feature, attachment;
        const char* message;
    };
    // In the last case the attachment exists but belongs to feature 1. Asking through feature 2
    // must not find it, so an id alone is not enough to delete a row.
    for (const Delete& c : {
             Delete { 999, ids.at(2), "An error occurred while locating the feature to update." },
             Delete { 1, 12345, "The specified attachment to delete was not found." },
             Delete { 2, ids.at(2), "The specified attachment to delete was not found." },
         }) {
        const AttachmentEditResult failed = remove(c.feature, c.attachment);
        EXPECT_FALSE(failed.isSuccess()) << c.message;
        EXPECT_EQ(failed.error().description(), QString::fromLatin1(c.message));
        EXPECT_TRUE(failed.attachmentGlobalId().isEmpty());
        EXPECT_EQ(failed.editOperation(), 3);
    }
    // Succeeds only if the refused calls above left the row in place, as two of them named this
    // same attachment.
    const AttachmentEditResult deleted = remove(1, ids.at(2));
    ASSERT_TRUE(deleted.isSuccess());
    EXPECT_EQ(deleted.attachmentGlobalId().size(), 38);
    EXPECT_EQ(
        sqlite(file.path, QStringLiteral("select count(*) from Sites__ATTACH where ATTACHMENTID = %1;").arg(ids.at(2))),
        "0\n");
    EXPECT_EQ(infos(1).size(), 2);
}

TEST(GeodatabaseAttachments, a_table_without_source_answers_each_call_once)
{
    // Built without a geodatabase, so there are no rows to work on. Edits still report through
    // their complete signals, while the two queries use their error signals.
    GeodatabaseFeatureTable table;
    const auto item = attachment(QByteArray("x"), QStringLiteral("x.txt"), QStringLiteral("text/plain"));
    // Pairs each call with the signal that answers it, so one loop can check three different
    // signals. The calls capture table and item by reference; both outlive the loop.
    struct Edit
    {
        std::function<void()> call;
        void (GeodatabaseFeatureTable::*signal)(const AttachmentEditResult&);
        const char* message;
    };
    for (const Edit& c : {
             Edit { [&] { table.addAttachment(1, item.get()); }, &GeodatabaseFeatureTable::addAttachmentComplete,
                 "Unable to add attachment." },
             Edit { [&] { table.updateAttachment(1, 2, item.get()); },
                 &GeodatabaseFeatureTable::updateAttachmentComplete, "Unable to update attachment." },
             Edit { [&] { table.deleteAttachment(1, 2); }, &GeodatabaseFeatureTable::deleteAttachmentComplete,
                 "An unspecified error occurred." },
         }) {
        QSignalSpy done(&table, c.signal);
        const QList<QVariant> arguments = answer(c.call, done);
        ASSERT_FALSE(arguments.isEmpty()) << c.message;
        EXPECT_EQ(arguments.at(0).value<AttachmentEditResult>().error().description(), QString::fromLatin1(c.message));
        EXPECT_EQ(arguments.at(0).value<AttachmentEditResult>().error().code(), -1);
    }

    QSignalSpy retrieved(&table, &GeodatabaseFeatureTable::retrieveAttachmentComplete);
    QSignalSpy retrieve_failed(&table, &GeodatabaseFeatureTable::retrieveAttachmentError);
    // The roles are swapped compared with the fixture's retrieve(): here the error is expected and
    // the complete signal must stay silent.
    const QList<QVariant> failure = answer([&] { table.retrieveAttachment(1, 5); }, retrieve_failed, { &retrieved });
    ASSERT_FALSE(failure.isEmpty());
    EXPECT_EQ(failure.at(0).value<ServiceError>().message(), QStringLiteral("GeodatabaseFeatureTable not initialized"));
    EXPECT_EQ(failure.at(0).value<ServiceError>().code(), -1);
    // The error signal also carries the requested attachment id as its second argument.
    EXPECT_EQ(failure.at(1).toLongLong(), 5);

    QSignalSpy listed(&table, &GeodatabaseFeatureTable::queryAttachmentInfosComplete);
    QSignalSpy list_failed(&table, &GeodatabaseFeatureTable::queryAttachmentInfosError);
    const QList<QVariant> list_failure = answer([&] { table.queryAttachmentInfos(1); }, list_failed, { &listed });
    ASSERT_FALSE(list_failure.isEmpty());
    EXPECT_EQ(
        list_failure.at(0).value<ServiceError>().message(), QStringLiteral("GeodatabaseFeatureTable not initialized"));
}

TEST(GeodatabaseAttachments, changes_since_the_sync)
{
    {
        // Without tracking there is no baseline to compare with, and the three lists are expected
        // to be empty. The inner scope closes this geodatabase before the tracked file is made.
        Sites_file untracked(false);
        Geodatabase geodatabase(untracked.path);
        Geodatabase_feature_table_impl* table
            = geodatabase.geodatabaseFeatureTable(QStringLiteral("Sites"))->get_table_impl();
        EXPECT_TRUE(table->added_attachments().isEmpty());
        EXPECT_TRUE(table->updated_attachments().isEmpty());
        EXPECT_TRUE(table->deleted_attachments().isEmpty());
    }

    Sites_file file(true);
    Geodatabase geodatabase(file.path);
    GeodatabaseFeatureTable* sites = geodatabase.geodatabaseFeatureTable(QStringLiteral("Sites"));
    ASSERT_TRUE(sites);
    // From here on the test reads through the implementation object, whose calls return their
    // results directly instead of by signal.
    Geodatabase_feature_table_impl* table = sites->get_table_impl();
    // Tells an empty result from a failed one, since attachment_infos() returns an empty list for
    // a feature without attachments too.
    bool failed = false;
    EXPECT_TRUE(table->attachment_infos(1, failed).isEmpty());
    EXPECT_FALSE(failed);
    EXPECT_TRUE(table->added_attachments().isEmpty());

    const auto item = attachment(QByteArray("abc"), QStringLiteral("a.txt"), QStringLiteral("text/plain"));
    QSignalSpy added(sites, &GeodatabaseFeatureTable::addAttachmentComplete);
    answer([&] { sites->addAttachment(2, item.get()); }, added);
    const QList<QVariantMap> adds = table->added_attachments();
    ASSERT_EQ(adds.size(), 1);
    const QVariantMap row = adds.at(0);
    EXPECT_EQ(row.value("REL_OBJECTID").toLongLong(), 2);
    EXPECT_EQ(row.value("ATT_NAME").toString(), QStringLiteral("a.txt"));
    EXPECT_EQ(row.value("CONTENT_TYPE").toString(), QStringLiteral("text/plain"));
    EXPECT_EQ(row.value("REL_GLOBALID").toString().size(), 38);
    // The number gets a line break to match the tool's output, so the reported id is compared with
    // the one stored in the file.
    EXPECT_EQ(QString::number(row.value("ATTACHMENTID").toLongLong()) + "\n",
        sqlite(file.path, "select ATTACHMENTID from Sites__ATTACH where ATT_NAME = 'a.txt';"));
    // QVariantMap keeps its keys sorted, and "ATTACHMENTID" comes before "ATT_NAME" because 'A'
    // sorts before '_'. Comparing the whole list also shows that the attachment's bytes are not
    // part of the row.
    EXPECT_EQ(QStringList(row.keys()),
        (QStringList { "ATTACHMENTID", "ATT_NAME", "CONTENT_TYPE", "REL_GLOBALID", "REL_OBJECTID" }));

    // Returns a plain pointer that the caller has to delete, as done at the end of the test.
    GeodatabaseAttachment* read = table->read_attachment(2, row.value("ATTACHMENTID").toLongLong(), failed);
    ASSERT_TRUE(read);
    EXPECT_FALSE(failed);
    EXPECT_EQ(read->data(), QByteArray("abc"));
    delete read;
}

// What the probe writes for one case, run in a process of its own: nothing
// of this test's process (which made the file through the engine) is set up
// there.
QString first_call(const QStringList& arguments)
{
    QProcess probe;
    // FIRST_CALL_PROBE has to be defined by the build as a string literal that names the probe
    // program.
    probe.start(QStringLiteral(FIRST_CALL_PROBE), arguments);
    // The wait also fails when the program cannot be started or runs longer than 60 seconds. The
    // exit status is tested before the exit code, which is valid only after a normal exit. A
    // failure is returned as text, so the caller's comparison prints it.
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return QStringLiteral("probe failed: ") + QString::fromUtf8(probe.readAllStandardError());
    return QString::fromUtf8(probe.readAllStandardOutput());
}

// A geodatabase opened before any map or task reads its rows, deletes one
// and attaches a file, as the file itself shows afterwards.
TEST(FirstCall, AGeodatabaseOpenedFirstWorks)
{
    Sites_file file(false);
    // The probe counts the three rows before it deletes one. This process opens no Geodatabase on
    // the file, so the checks below see what the probe itself wrote.
    EXPECT_EQ(first_call({ QStringLiteral("geodatabase"), file.path }).toStdString(),
        "ids 3\ndeleted true\nattachment added\n");
    EXPECT_EQ(sqlite(file.path, "select count(*) from Sites where OBJECTID = 2;"), "0\n");
    // Rows 1 and 3 must still be there, so the delete removed row 2 and nothing else.
    EXPECT_EQ(sqlite(file.path, "select count(*) from Sites where OBJECTID in (1, 3);"), "2\n");
    EXPECT_EQ(sqlite(file.path, "select count(*) from Sites__ATTACH;"), "1\n");
}

// Each entry point made first hands the runtime's folder to the engine.
TEST(FirstCall, EveryEntryPointStartsTheRuntime)
{
    // Each entry point gets its own process. Within a single process only the first of them would
    // be a first call, and the other three would find the runtime already started.
    for (const char* entry : { "geodatabase", "service-table", "graphics-layer", "local-route-task" })
        EXPECT_EQ(first_call({ QStringLiteral("start-up"), QString::fromLatin1(entry) }).toStdString(),
            "install-folder set\n")
            << entry;
}

} // namespace geodatabase_attachment_test
