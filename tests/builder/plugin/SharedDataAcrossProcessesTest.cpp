// The shared record between real processes: test hosts that load the plugin
// through QML (tests/builder/host with hosted/SharedRecord.qml), every case
// in its own TMPDIR, read back from this process straight from the System V
// segment.

#include "EventWait.h"
#include "HostRun.h"
#include "SharedMemoryCase.h"
#include "SignedLines.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace SharedDataAcrossProcessesTest {

const QString kRecordQml = QStringLiteral(LOOMCRAFT_HOSTED_QML_DIR "/SharedRecord.qml");
const QString kKey = QStringLiteral(" Makerloft");
// A write is seen at the other process's next poll, one second apart at most.
constexpr qint64 kNoticedWithin = 1500;

struct Line
{
    QString word;
    qint64 time = 0;
    QString json;
};

Line parse(const QString& text)
{
    Line line;
    line.word = text.section(QLatin1Char(' '), 0, 0);
    line.time = text.section(QLatin1Char(' '), 1, 1).toLongLong();
    line.json = text.section(QLatin1Char(' '), 2);
    return line;
}

// Waits until the host has ticked at or after the time: polls of its own have
// run since, as its poll timer and its tick timer run on one clock.
bool tickedAfter(HostRun& run, qint64 time)
{
    return waitUntil([&] {
        const QStringList ticks = run.linesStartingWith(QStringLiteral("tick "));
        return !ticks.isEmpty() && parse(ticks.last()).time >= time;
    });
}

void expectSignedLog(HostRun& run)
{
    for (const QString& line : run.log().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("Terrix.Loomcraft."))) {
            EXPECT_TRUE(beginsWithSignature(line.section(QLatin1Char('|'), 2))) << line.toStdString();
        }
    }
}

class LoomcraftSharedDataAcrossProcesses : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(memoryCase.isValid()); }

    SharedMemoryCase memoryCase;
};

// Two writes within a second make one dataChanged in the other process, at
// its next poll, after which it reads the later object; the writer hears of
// each own write once and its own polls stay quiet.
TEST_F(LoomcraftSharedDataAcrossProcesses, tellsTheOtherProcessOfWritesWithinASecond)
{
    HostRun watcher(kRecordQml, { QStringLiteral("watch") });
    ASSERT_FALSE(watcher.waitForLine(QStringLiteral("ready ")).isEmpty()) << watcher.log().toStdString();
    HostRun writer(kRecordQml, { QStringLiteral("write"), R"({"step":1})", R"({"step":2})" });
    const Line wrote = parse(writer.waitForLine(QStringLiteral("wrote ")));
    ASSERT_GT(wrote.time, 0) << writer.log().toStdString();

    const Line changed = parse(watcher.waitForLine(QStringLiteral("changed ")));
    ASSERT_EQ(changed.word, QStringLiteral("changed")) << watcher.log().toStdString();
    EXPECT_LE(changed.time - wrote.time, kNoticedWithin);
    EXPECT_EQ(changed.json, QStringLiteral(R"({"step":2})"));

    ASSERT_TRUE(tickedAfter(watcher, changed.time + 2200));
    ASSERT_TRUE(tickedAfter(writer, wrote.time + 2200));
    EXPECT_EQ(watcher.linesStartingWith(QStringLiteral("changed ")).size(), 1);
    const QStringList own = writer.linesStartingWith(QStringLiteral("changed "));
    ASSERT_EQ(own.size(), 2);
    EXPECT_EQ(parse(own[0]).json, QStringLiteral(R"({"step":1})"));
    EXPECT_EQ(parse(own[1]).json, QStringLiteral(R"({"step":2})"));

    // The record as the segment holds it: counter, byte count, UTF-8 text.
    const SharedMemoryCase::Segment segment = memoryCase.segment(kKey);
    ASSERT_TRUE(segment.exists);
    EXPECT_EQ(segment.size, 65536);
    EXPECT_EQ(segment.mode, 0600);
    EXPECT_EQ(segment.attached, 2);
    EXPECT_EQ(qFromLittleEndian<qint32>(segment.bytes.constData()), 2);
    EXPECT_EQ(qFromLittleEndian<qint32>(segment.bytes.constData() + 4), 10);
    EXPECT_EQ(segment.bytes.mid(8, 11), QByteArray(R"({"step":2})", 10) + '\0');

    EXPECT_TRUE(watcher.close());
    EXPECT_TRUE(writer.close());
    // The last process to leave removes the segment.
    EXPECT_FALSE(memoryCase.segment(kKey).exists);
    expectSignedLog(watcher);
    expectSignedLog(writer);
}

// A process that attaches to a record already written hears of it at its
// first poll; a null member comes across as null.
TEST_F(LoomcraftSharedDataAcrossProcesses, tellsALateProcessAtItsFirstPoll)
{
    const QString object = QStringLiteral(R"({"signedIn":true,"token":null})");
    HostRun writer(kRecordQml, { QStringLiteral("write"), object });
    ASSERT_FALSE(writer.waitForLine(QStringLiteral("wrote ")).isEmpty()) << writer.log().toStdString();

    HostRun late(kRecordQml, { QStringLiteral("watch") });
    const Line ready = parse(late.waitForLine(QStringLiteral("ready ")));
    ASSERT_EQ(ready.word, QStringLiteral("ready")) << late.log().toStdString();
    EXPECT_EQ(ready.json, object);
    const Line changed = parse(late.waitForLine(QStringLiteral("changed ")));
    ASSERT_EQ(changed.word, QStringLiteral("changed"));
    EXPECT_LE(changed.time - ready.time, kNoticedWithin);
    EXPECT_EQ(changed.json, object);

    EXPECT_TRUE(late.close());
    EXPECT_TRUE(writer.close());
}

// A crashed process leaves its segment behind with the record in it; the
// next process, alone with it, starts from an empty record.
TEST_F(LoomcraftSharedDataAcrossProcesses, startsFromAnEmptyRecordAfterACrash)
{
    HostRun crashing(kRecordQml, { QStringLiteral("write"), R"({"refreshToken":"secret"})" });
    ASSERT_FALSE(crashing.waitForLine(QStringLiteral("wrote ")).isEmpty()) << crashing.log().toStdString();
    crashing.kill();
    SharedMemoryCase::Segment left = memoryCase.segment(kKey);
    ASSERT_TRUE(left.exists);
    EXPECT_EQ(left.attached, 0);
    EXPECT_TRUE(left.bytes.contains("secret"));

    HostRun next(kRecordQml, { QStringLiteral("watch") });
    const Line ready = parse(next.waitForLine(QStringLiteral("ready ")));
    ASSERT_EQ(ready.word, QStringLiteral("ready")) << next.log().toStdString();
    EXPECT_EQ(ready.json, QStringLiteral("{}"));
    const SharedMemoryCase::Segment cleared = memoryCase.segment(kKey);
    EXPECT_EQ(cleared.bytes, QByteArray(65536, '\0'));
    EXPECT_EQ(cleared.mode, 0600);
    ASSERT_TRUE(tickedAfter(next, ready.time + 2200));
    EXPECT_TRUE(next.linesStartingWith(QStringLiteral("changed ")).isEmpty());
    EXPECT_TRUE(next.close());
}

} // namespace SharedDataAcrossProcessesTest
