// The attachment model of a feature over a local table: rows only once the
// query completes, one add and one query at a time, rows removed and their
// deletes sent one after the other, a failed delete's row back at its place,
// fetched data per model, and one delivered attachment shared by every
// model that waits for it.

#include "GeodatabaseFixture.h"

#include "geodatabase/QmlGeodatabase.h"
#include "geodatabase/QmlGeodatabaseAttachment.h"
#include "geodatabase/QmlGeodatabaseAttachmentModel.h"
#include "geodatabase/QmlGeodatabaseFeature.h"
#include "geodatabase/QmlGeodatabaseFeatureTable.h"

#include "data/GeodatabaseAttachment.h"
#include "data/GeodatabaseFeatureTable.h"

#include <QBuffer>
#include <QSignalSpy>

using namespace qml_geodatabase_test;

// Runs the attachment model against a real local table. SetUp gives feature 1 four attachments and
// feature 2 one, written through the table so that no model is involved. A test then makes a
// feature wrapper, takes its model and waits with eventually(), because the answers arrive through
// the event loop. Row counts are checked twice where it matters: in the model, which changes at
// once, and in the database file by SQL, which follows later.
class AttachmentModelTest : public GeodatabaseFixture
{
protected:
    void SetUp() override
    {
        GeodatabaseFixture::SetUp();
        geodatabase.setPath(file.path);
        parcels = geodatabase.geodatabaseFeatureTable(QStringLiteral("Parcels"));
        ASSERT_TRUE(parcels);
        for (int i = 0; i < 4; ++i)
            addThroughTable(1, "a" + QString::number(i));
        addThroughTable(2, "other");
    }

    // Writes an attachment past the model and waits for its completion, so the next add starts
    // when the table is idle. The file name gets ".txt" but the bytes are the bare name: "a0.txt"
    // holds "a0".
    void addThroughTable(qint64 featureId, const QString& name)
    {
        VexaRuntimeQt::GeodatabaseFeatureTable* table = parcels->rtGeodatabaseTable();
        // The spy is connected before the add, and the buffer and attachment stay on the stack
        // until the wait ends, so they outlive the operation that uses them.
        QSignalSpy done(table, &VexaRuntimeQt::GeodatabaseFeatureTable::addAttachmentComplete);
        QBuffer bytes;
        bytes.setData(name.toUtf8());
        VexaRuntimeQt::GeodatabaseAttachment attachment(&bytes, name + ".txt", QStringLiteral("text/plain"));
        table->addAttachment(featureId, &attachment);
        ASSERT_TRUE(done.wait(30000));
    }

    // Name and bytes are the same text, so a fetched row can be checked against its own name. The
    // buffer ends with this function, so callers rely on the attachment having taken its bytes.
    std::unique_ptr<QmlGeodatabaseAttachment> attachmentNamed(const QString& name)
    {
        QBuffer bytes;
        bytes.setData(name.toUtf8());
        return std::make_unique<QmlGeodatabaseAttachment>(
            std::make_shared<VexaRuntimeQt::GeodatabaseAttachment>(&bytes, name, QStringLiteral("text/plain")),
            nullptr);
    }

    // The model of a new wrapper of the feature, with its rows loaded.
    QmlGeodatabaseAttachmentModel* modelOf(const QString& featureId, std::unique_ptr<QmlFeature>& holder)
    {
        // The holder owns the feature wrapper and the model goes with it, so it must outlive every
        // use of the returned pointer. The query's rows arrive later; callers wait for the count.
        holder.reset(parcels->feature(featureId));
        auto* feature = qobject_cast<QmlGeodatabaseFeature*>(holder.get());
        return feature ? feature->attachmentModel() : nullptr;
    }

    int attachmentRows(int featureId)
    {
        // Attachments refer to their feature by GlobalID and not by OBJECTID, so the count needs
        // the join. The output is text with a line end, trimmed before the conversion.
        return sqlite(file.path,
            QString("SELECT count(*) FROM Parcels__ATTACH a JOIN Parcels p ON a.REL_GLOBALID = p.GlobalID "
                    "WHERE p.OBJECTID = %1;")
                .arg(featureId))
            .trimmed()
            .toInt();
    }

    // Members are destroyed in reverse order, so the geodatabase goes before the file it has open.
    Geodatabase_file file { 4 };
    QmlGeodatabase geodatabase;
    QmlGeodatabaseFeatureTable* parcels = nullptr;
};

TEST_F(AttachmentModelTest, RowsArriveWithTheQueryAndRefreshSendsNoSecondOne)
{
    std::unique_ptr<QmlFeature> holder;
    QmlGeodatabaseAttachmentModel* model = modelOf("1", holder);
    ASSERT_TRUE(model);
    EXPECT_EQ(model, qobject_cast<QmlGeodatabaseFeature*>(holder.get())->attachmentModel());
    // The query was started when the model was made, but its answer needs the event loop, which
    // has not run yet.
    EXPECT_EQ(model->count(), 0);
    QSignalSpy count(model, &QmlGeodatabaseAttachmentModel::countChanged);
    QSignalSpy answers(
        parcels->rtGeodatabaseTable(), &VexaRuntimeQt::GeodatabaseFeatureTable::queryAttachmentInfosComplete);
    model->refresh();
    ASSERT_TRUE(eventually([&] { return model->count() == 4; }));
    // Gives a wrongly sent second query time to answer; without the pause the counts of 1 could
    // pass too early.
    QTest::qWait(50);
    EXPECT_EQ(count.count(), 1);
    EXPECT_EQ(answers.count(), 1);

    const QHash<int, QByteArray> roles = model->roleNames();
    // The numbers start just above Qt::UserRole, 256, and are compared literally, since views may
    // use them directly.
    EXPECT_EQ(roles,
        (QHash<int, QByteArray> { { 257, "name" }, { 258, "contentType" }, { 259, "size" }, { 260, "isDataLocal" },
            { 261, "attachmentId" }, { 262, "attachmentUrl" } }));
    EXPECT_EQ(model->data(model->index(0), 257).toString(), QStringLiteral("a0.txt"));
    // A row begins with the attachment's info alone. Until its data is fetched there is no
    // attachment to hand out, so get() gives null.
    EXPECT_EQ(model->get(0), nullptr);
    EXPECT_FALSE(model->isDataLocal(0));
}

TEST_F(AttachmentModelTest, AppendsOneAtATimeAtTheEndAndFetchesTheNewRow)
{
    std::unique_ptr<QmlFeature> holder;
    QmlGeodatabaseAttachmentModel* model = modelOf("1", holder);
    ASSERT_TRUE(eventually([&] { return model->count() == 4; }));
    auto first = attachmentNamed("first.txt");
    auto second = attachmentNamed("second.txt");
    model->append(first.get());
    // The first add is still running, so this one is refused and not queued: the count goes from 4
    // to 5 and stays there.
    model->append(second.get());
    ASSERT_TRUE(eventually([&] { return model->count() == 5; }));
    EXPECT_EQ(model->getInfo(4).value("name").toString(), QStringLiteral("first.txt"));
    // The model fetches the data of a row it appended by itself; no fetchData() is called here.
    ASSERT_TRUE(eventually([&] { return model->isDataLocal(4); }));
    ASSERT_TRUE(model->get(4));
    EXPECT_EQ(model->get(4)->rtAttachment()->data(), QByteArray("first.txt"));
    QTest::qWait(50);
    EXPECT_EQ(model->count(), 5);
    EXPECT_EQ(attachmentRows(1), 5);

    // A row made by insertRows is filled by adding a new row at the end.
    ASSERT_TRUE(model->insertRows(1, 1));
    // Five rows and the blank one make six. Setting the blank row adds a seventh at index 6 and
    // leaves row 1 empty.
    model->set(1, second.get());
    ASSERT_TRUE(eventually([&] { return model->count() == 7; }));
    EXPECT_TRUE(model->getInfo(1).isEmpty());
    EXPECT_EQ(model->getInfo(6).value("name").toString(), QStringLiteral("second.txt"));
}

TEST_F(AttachmentModelTest, RemovedRowsAreDeletedOneAfterTheOtherAndFailuresComeBack)
{
    std::unique_ptr<QmlFeature> holder;
    QmlGeodatabaseAttachmentModel* model = modelOf("1", holder);
    ASSERT_TRUE(eventually([&] { return model->count() == 4; }));
    // Rows 3 and 4 are asked for but the last index is 3, so the whole call is ignored and row 3
    // is not removed either.
    model->remove(3, 2);
    EXPECT_EQ(model->count(), 4);
    const QString kept0 = model->getInfo(0).value("name").toString();
    const QString kept3 = model->getInfo(3).value("name").toString();
    // Takes out the middle two of four rows. The model shrinks at once, while the deletes reach
    // the database one by one, hence the wait below.
    model->remove(1, 2);
    EXPECT_EQ(model->count(), 2);
    EXPECT_EQ(model->getInfo(0).value("name").toString(), kept0);
    EXPECT_EQ(model->getInfo(1).value("name").toString(), kept3);
    ASSERT_TRUE(eventually([&] { return attachmentRows(1) == 2; }));

    // A row whose delete fails (an id the table lacks) returns to its place.
    ASSERT_TRUE(model->insertRows(1, 1));
    // Connected after the insert, so it counts two changes: the row leaving, 3 to 2, and coming
    // back, 2 to 3.
    QSignalSpy count(model, &QmlGeodatabaseAttachmentModel::countChanged);
    model->remove(1);
    EXPECT_EQ(model->count(), 2);
    ASSERT_TRUE(eventually([&] { return model->count() == 3; }));
    EXPECT_TRUE(model->getInfo(1).isEmpty());
    EXPECT_EQ(model->getInfo(2).value("name").toString(), kept3);
    EXPECT_EQ(count.count(), 2);
    EXPECT_EQ(attachmentRows(1), 2);
}

TEST_F(AttachmentModelTest, FetchesReachOnlyTheModelsWaitingAndAreSharedAmongThem)
{
    std::unique_ptr<QmlFeature> oneHolder;
    std::unique_ptr<QmlFeature> twinHolder;
    std::unique_ptr<QmlFeature> otherHolder;
    // One at a time: an info answer names no feature, so every model whose
    // query is pending takes it.
    QmlGeodatabaseAttachmentModel* one = modelOf("1", oneHolder);
    ASSERT_TRUE(eventually([&] { return one->count() == 4; }));
    QmlGeodatabaseAttachmentModel* twin = modelOf("1", twinHolder);
    ASSERT_TRUE(eventually([&] { return twin->count() == 4; }));
    QmlGeodatabaseAttachmentModel* other = modelOf("2", otherHolder);
    ASSERT_TRUE(eventually([&] { return other->count() == 1; }));
    QSignalSpy untouched(other, &QAbstractItemModel::dataChanged);
    one->fetchData(0);
    twin->fetchData(0);
    ASSERT_TRUE(eventually([&] { return one->isDataLocal(0) && twin->isDataLocal(0); }));
    // Both models asked for the same attachment, and one delivery serves both: the pointers are
    // equal, not merely the contents.
    EXPECT_EQ(one->get(0)->rtAttachment(), twin->get(0)->rtAttachment());
    EXPECT_EQ(untouched.count(), 0);
    EXPECT_FALSE(other->isDataLocal(0));
    // Each model frees its own wrapper; the shared attachment goes with the last.
    twinHolder.reset();
    // Objects released with deleteLater() go when their event is delivered. Delivering it here
    // makes sure the twin's are gone before the other model is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(one->get(0)->rtAttachment()->name(), one->getInfo(0).value("name").toString());
}
