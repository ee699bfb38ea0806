// The shared record in real System V shared memory, every case in its own
// TMPDIR: its layout, capacity and change notifications, a record left
// without a process, sizes no writer stores and an object without a
// segment. Two objects of one process stand for two processes here; the
// cases across real processes run through the test host
// (SharedDataAcrossProcessesTest).

#include "plugin/SharedData.h"
#include "LogCapture.h"
#include "SharedMemoryCase.h"
#include "SignedLines.h"
#include "plugin/Loomcraft.h"

#include <gtest/gtest.h>

#include <QSharedMemory>
#include <QSignalSpy>
#include <QtEndian>
#include <memory>

#include <climits>

namespace SharedDataTest {

using namespace TerrixLoomcraft;

const QString kKey = Loomcraft::sharedDataKey();
constexpr int kSize = Loomcraft::sharedDataSize;

QByteArray record(qint32 counter, qint32 size, const QByteArray& text)
{
    QByteArray bytes(8, '\0');
    qToLittleEndian(counter, bytes.data());
    qToLittleEndian(size, bytes.data() + 4);
    return bytes + text;
}

class LoomcraftSharedData : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(memoryCase.isValid()); }

    // No timer: the cases run the poll step themselves.
    static std::unique_ptr<SharedData> make(int interval = 0)
    {
        return std::make_unique<SharedData>(kKey, kSize, interval);
    }

    static void poll(SharedData& data)
    {
        ASSERT_TRUE(QMetaObject::invokeMethod(&data, "onUpdateTimer", Qt::DirectConnection));
    }

    QByteArray segmentBytes() const { return memoryCase.segment(kKey).bytes; }

    qint32 storedCounter() const { return qFromLittleEndian<qint32>(segmentBytes().constData()); }

    SharedMemoryCase memoryCase;
};

TEST_F(LoomcraftSharedData, keepsTheRecordInTheDescribedLayout)
{
    LogCapture log;
    auto data = make();
    ASSERT_TRUE(data->isAttached());
    EXPECT_TRUE(data->nativeKey().startsWith(memoryCase.folder()));

    SharedMemoryCase::Segment segment = memoryCase.segment(kKey);
    ASSERT_TRUE(segment.exists);
    EXPECT_EQ(segment.size, 65536);
    EXPECT_EQ(segment.mode, 0600);
    EXPECT_EQ(segment.bytes, QByteArray(65536, '\0'));
    EXPECT_EQ(data->capacity(), 65528);
    EXPECT_TRUE(data->object().isEmpty());

    data->setObject({ { QStringLiteral("signedIn"), true }, { QStringLiteral("user"), QStringLiteral("j\u00f6rg") } });
    const QByteArray text = QByteArrayLiteral("{\"signedIn\":true,\"user\":\"j\xc3\xb6rg\"}");
    EXPECT_EQ(segmentBytes().left(8 + text.size()), record(1, text.size(), text));
    EXPECT_EQ(data->stringData(), QString::fromUtf8(text));

    for (const LogCapture::Entry& entry : log.entries())
        EXPECT_TRUE(beginsWithSignature(entry.text) || !entry.category.startsWith(QLatin1String("Terrix.Loomcraft")))
            << entry.text.toStdString();
}

TEST_F(LoomcraftSharedData, storesAnEmptyObjectAsTwoBytesAndNotifiesOnce)
{
    auto data = make();
    QSignalSpy changes(data.get(), &SharedData::dataChanged);
    data->setObject({});
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(segmentBytes().left(10), record(1, 2, "{}"));
    EXPECT_TRUE(data->object().isEmpty());

    // Its own next poll sees its own counter.
    poll(*data);
    EXPECT_EQ(changes.count(), 1);
}

// The capacity is a count of UTF-8 bytes: 33,000 two-byte characters are
// fewer characters than the capacity and still too many bytes.
TEST_F(LoomcraftSharedData, refusesTextBeyondTheCapacityAndKeepsTheOldObject)
{
    auto data = make();
    QSignalSpy changes(data.get(), &SharedData::dataChanged);
    // {"t":"..."} is 8 bytes around the text.
    const QVariantMap fits { { QStringLiteral("t"), QString(65520, QLatin1Char('x')) } };
    data->setObject(fits);
    ASSERT_EQ(changes.count(), 1);
    ASSERT_EQ(data->object(), fits);

    struct TooLarge
    {
        QString text;
        const char* message;
    };
    const QList<TooLarge> cases { { QString(65521, QLatin1Char('x')), "Object data too large 65529 > 65528" },
        { QString(33000, QChar(0x00e9)), "Object data too large 66008 > 65528" } };
    for (const TooLarge& tooLarge : cases) {
        LogCapture log;
        data->setObject({ { QStringLiteral("t"), tooLarge.text } });
        EXPECT_TRUE(log.contains(QLatin1String(tooLarge.message))) << log.text().toStdString();
        EXPECT_EQ(changes.count(), 1);
        EXPECT_EQ(storedCounter(), 1);
        EXPECT_EQ(data->object(), fits);
    }
}

TEST_F(LoomcraftSharedData, readsAStoredNullAsNull)
{
    auto data = make();
    data->setObject({ { QStringLiteral("token"), QVariant::fromValue(nullptr) },
        { QStringLiteral("portal"), QVariantMap { { QStringLiteral("user"), QVariant::fromValue(nullptr) } } } });
    EXPECT_EQ(data->stringData(), QStringLiteral("{\"portal\":{\"user\":null},\"token\":null}"));
    const QVariantMap object = data->object();
    ASSERT_TRUE(object.contains(QStringLiteral("token")));
    EXPECT_EQ(object.value(QStringLiteral("token")).userType(), int(QMetaType::Nullptr));
    EXPECT_EQ(object.value(QStringLiteral("portal")).toMap().value(QStringLiteral("user")).userType(),
        int(QMetaType::Nullptr));
}

// No writer stores a size outside 0 to the capacity; a reader that finds one
// reads nothing beyond the segment.
TEST_F(LoomcraftSharedData, readsASizeOutsideTheCapacityAsAnEmptyObject)
{
    auto data = make();
    data->setObject({ { QStringLiteral("a"), 1 } });
    for (const qint32 size : { -1, 65529, INT_MAX, INT_MIN }) {
        QByteArray field(4, '\0');
        qToLittleEndian(size, field.data());
        ASSERT_TRUE(memoryCase.writeSegment(kKey, kSize, 4, field));
        LogCapture log;
        EXPECT_TRUE(data->object().isEmpty()) << size;
        EXPECT_TRUE(log.contains(QStringLiteral("Data size out of range: %1").arg(size))) << size;
        bool critical = false;
        for (const LogCapture::Entry& entry : log.entries())
            critical = critical || entry.type == QtCriticalMsg;
        EXPECT_TRUE(critical) << size;
    }
}

TEST_F(LoomcraftSharedData, notifiesAnotherWriterOnceAtTheNextPoll)
{
    auto reader = make();
    auto writer = make();
    QSignalSpy changes(reader.get(), &SharedData::dataChanged);
    writer->setObject({ { QStringLiteral("n"), 1 } });
    writer->setObject({ { QStringLiteral("n"), 2 } });
    EXPECT_EQ(changes.count(), 0);
    poll(*reader);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(reader->object(), QVariantMap({ { QStringLiteral("n"), 2 } }));
    poll(*reader);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(LoomcraftSharedData, notifiesAtTheFirstPollWhenTheCounterIsAboveZero)
{
    auto writer = make();
    writer->setObject({ { QStringLiteral("signedIn"), true } });
    auto late = make();
    QSignalSpy changes(late.get(), &SharedData::dataChanged);
    EXPECT_EQ(late->object(), writer->object());
    poll(*late);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(LoomcraftSharedData, pollsOnItsTimer)
{
    auto reader = make(20);
    auto writer = make();
    QSignalSpy changes(reader.get(), &SharedData::dataChanged);
    writer->setObject({ { QStringLiteral("n"), 1 } });
    EXPECT_TRUE(changes.wait(30000));
}

// A segment outlives a process that crashed: the next process, alone with
// it, starts from a zeroed record and none of the old one (a refresh token
// here) comes back. A record another process still holds is kept.
TEST_F(LoomcraftSharedData, clearsARecordLeftWithoutAProcess)
{
    const QByteArray text = QByteArrayLiteral("{\"refreshToken\":\"secret\"}");
    ASSERT_TRUE(memoryCase.writeSegment(kKey, kSize, 0, record(5, text.size(), text)));
    ASSERT_EQ(memoryCase.segment(kKey).attached, 0);

    auto data = make();
    ASSERT_TRUE(data->isAttached());
    QSignalSpy changes(data.get(), &SharedData::dataChanged);
    EXPECT_TRUE(data->object().isEmpty());
    EXPECT_EQ(segmentBytes(), QByteArray(kSize, '\0'));
    poll(*data);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(LoomcraftSharedData, keepsARecordAnotherProcessHolds)
{
    const QByteArray text = QByteArrayLiteral("{\"refreshToken\":\"shared\"}");
    ASSERT_TRUE(memoryCase.writeSegment(kKey, kSize, 0, record(5, text.size(), text)));
    QSharedMemory other(kKey);
    ASSERT_TRUE(other.attach());

    auto data = make();
    EXPECT_EQ(data->stringData(), QString::fromUtf8(text));
    QSignalSpy changes(data.get(), &SharedData::dataChanged);
    poll(*data);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(LoomcraftSharedData, withoutASegmentReadsEmptyAndRefusesWrites)
{
    LogCapture log;
    SharedData data(kKey + QStringLiteral(" without segment"), 0, 1000);
    EXPECT_FALSE(data.isAttached());
    EXPECT_TRUE(log.contains(QStringLiteral("Unable to create:")));
    QSignalSpy changes(&data, &SharedData::dataChanged);

    EXPECT_TRUE(data.object().isEmpty());
    log.clear();
    EXPECT_FALSE(data.setStringData(QStringLiteral("{\"a\":1}")));
    data.setObject({ { QStringLiteral("a"), 1 } });
    poll(data);
    EXPECT_EQ(changes.count(), 0);
    int critical = 0;
    for (const LogCapture::Entry& entry : log.entries())
        critical += entry.type == QtCriticalMsg && entry.text.contains(QLatin1String("No shared memory segment"));
    EXPECT_EQ(critical, 2);
}

} // namespace SharedDataTest
