// SensorPort made from QML, opened on the slave side of a pseudo-terminal
// whose master side plays the sensor.

#include "QmlObject.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {

// Waits up to 3 s for the spy to hold at least count signals.
bool waitForCount(QSignalSpy& spy, int count)
{
    // At most 300 rounds of 10 ms make the 3 s. The count is checked before each wait, so signals
    // that have already come are noticed, whereas QSignalSpy::wait only returns true for a new
    // one.
    for (int i = 0; i < 300 && spy.count() < count; ++i)
        QTest::qWait(10);
    return spy.count() >= count;
}

const QByteArray kPortSource = "import Terrix.Velkit.Sensors 1.0\nSensorPort {}\n";

class SensorPortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(port.object) << port.errors.toStdString();
        char name[256] = {};
        // The fixture keeps its own descriptor of the slave side, so the terminal stays up while
        // the port is closed.
        ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        // The master must not block, or the read loop in deviceReads would hang once the data is
        // used up. The flags are read first so that the others are kept.
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        port.object->setProperty("portName", QString::fromLocal8Bit(name));
    }

    void TearDown() override
    {
        // The port goes first, so that it lets go of the slave side while the terminal still
        // exists.
        port.object.reset();
        ::close(master);
        ::close(slave);
    }

    void open()
    {
        QSignalSpy opened(port.object.get(), SIGNAL(connectionStateChanged(bool)));
        QMetaObject::invokeMethod(port.object.get(), "connect");
        // The count is checked without waiting: connect has to emit the signal before it returns.
        ASSERT_EQ(opened.count(), 1);
        ASSERT_TRUE(opened.first().first().toBool());
    }

    void deviceWrites(const QByteArray& bytes) const
    {
        // One write has to take all the bytes; on a short write the test would wait for data that
        // was never sent.
        ASSERT_EQ(::write(master, bytes.constData(), bytes.size()), bytes.size());
    }

    // What the port sent to the device: read until `expected` bytes have
    // come (up to 3 s). With nothing expected, what came within a short
    // while, which must stay empty.
    QByteArray deviceReads(int expected) const
    {
        QByteArray bytes;
        const auto readAvailable = [&] {
            char buffer[256];
            ssize_t n;
            // The loop ends on 0 or -1, and -1 is the normal end here, when the master has nothing
            // more to read.
            while ((n = ::read(master, buffer, sizeof buffer)) > 0)
                bytes.append(buffer, static_cast<int>(n));
        };
        if (expected == 0) {
            QTest::qWait(200);
            readAvailable();
            return bytes;
        }
        const bool arrived = QTest::qWaitFor(
            [&] {
                readAvailable();
                return bytes.size() >= expected;
            },
            3000);
        EXPECT_TRUE(arrived) << "the device got " << bytes.size() << " of " << expected << " bytes";
        return bytes;
    }

    // The tests use 0 for text lines, 1 for separated fields and 2 for NMEA sentences, each with
    // its own received signal.
    void setFormat(int format) { port.object->setProperty("dataFormat", format); }

    QmlObject port { kPortSource };
    int master = -1;
    int slave = -1;
};

} // namespace

TEST_F(SensorPortTest, NewPortDefaults)
{
    EXPECT_EQ(port.object->property("dataFormat").toInt(), 0);
    EXPECT_EQ(port.object->property("baudRate").toInt(), 9600);
    EXPECT_EQ(port.object->property("csvSeparator").toChar(), QLatin1Char(','));
    EXPECT_EQ(port.object->property("endOfLine").toString(), QStringLiteral("\r\n"));
    EXPECT_FALSE(port.object->property("isConnected").toBool());
}

TEST_F(SensorPortTest, SettersSignalEveryWriteAndBaudRateReportsTheStoredRate)
{
    // The text inside SIGNAL has to match the declared signature, with the enumeration's scope, or
    // the spy does not connect.
    QSignalSpy format(port.object.get(), SIGNAL(dataFormatChanged(SensorPort::DataFormat)));
    QSignalSpy separator(port.object.get(), SIGNAL(csvSeparatorChanged(QChar)));
    QSignalSpy baud(port.object.get(), SIGNAL(baudRateChanged(int)));
    // The format and separator written here are the defaults, and each write still has to emit its
    // signal.
    setFormat(0);
    port.object->setProperty("csvSeparator", QChar(QLatin1Char(',')));
    port.object->setProperty("baudRate", 4800);
    EXPECT_EQ(format.count(), 1);
    EXPECT_EQ(separator.count(), 1);
    ASSERT_EQ(baud.count(), 1);
    EXPECT_EQ(baud.first().first().toInt(), 4800);
    open();
    // A rate set on the closed port has to survive the opening.
    EXPECT_EQ(port.object->property("baudRate").toInt(), 4800);
    port.object->setProperty("baudRate", 19200);
    EXPECT_EQ(baud.last().first().toInt(), 19200);
}

TEST_F(SensorPortTest, TextLinesArriveWithLineFeedOnlyAndBurstsAreNotHeldBack)
{
    open();
    QSignalSpy text(port.object.get(), SIGNAL(textReceived(QString)));
    deviceWrites("abc\r\nde");
    ASSERT_TRUE(text.wait(3000));
    // Only the complete line is reported, with its carriage return removed; "de" waits for its
    // end. takeFirst empties the spy, so the counts below start from zero.
    EXPECT_EQ(text.takeFirst().first().toString(), QStringLiteral("abc\n"));
    deviceWrites("f\r\none\ntwo\n");
    // One write finishes the waiting line and brings two more, so three signals must follow
    // without further input.
    ASSERT_TRUE(waitForCount(text, 3));
    EXPECT_EQ(text.count(), 3);
    EXPECT_EQ(text.at(0).first().toString(), QStringLiteral("def\n"));
    EXPECT_EQ(text.at(1).first().toString(), QStringLiteral("one\n"));
    EXPECT_EQ(text.at(2).first().toString(), QStringLiteral("two\n"));
}

TEST_F(SensorPortTest, ALongRunWithoutLineEndComesInBoundedPieces)
{
    open();
    QSignalSpy text(port.object.get(), SIGNAL(textReceived(QString)));
    deviceWrites(QByteArray(5000, 'x'));
    // With fewer than 2048 characters in a piece, 5000 need at least three, so two are sure to
    // come even if the last part is held back.
    ASSERT_TRUE(waitForCount(text, 2));
    for (const QList<QVariant>& piece : text)
        EXPECT_LT(piece.first().toString().size(), 2048);
}

TEST_F(SensorPortTest, CsvTrimsOnlyTheLastField)
{
    setFormat(1);
    port.object->setProperty("csvSeparator", QChar(QLatin1Char(';')));
    open();
    QSignalSpy csv(port.object.get(), SIGNAL(csvReceived(QStringList)));
    deviceWrites("a; b;c \r\n");
    ASSERT_TRUE(csv.wait(3000));
    // The space before "b" stays and the one after "c" goes together with the line end.
    EXPECT_EQ(csv.first().first().toStringList(), (QStringList { "a", " b", "c" }));
}

TEST_F(SensorPortTest, NmeaSentencesAreSplitAndChecked)
{
    setFormat(2);
    open();
    QSignalSpy nmea(port.object.get(), SIGNAL(nmeaReceived(QString, QString, QStringList, bool)));
    // "GPGGA,1,2" XORs to 0x55, "PGRME,5,M" to 0x35, "GPGGA,1,2,3" to 0x4A
    // (sent in lower case).
    deviceWrites("$GPGGA,1,2*55\r\n!AIVDM,1,2*00\r\n$GP,1\r\n$PGRME,5,M*35\r\n$GPGGA,1,2,3*4a\r\n$GPGGA,1,2*00\r\n");
    // Six sentences went in and four are reported. The one starting with an exclamation mark and
    // the short "$GP,1" give no signal, while the last one does in spite of its wrong checksum,
    // marked as not valid.
    ASSERT_TRUE(waitForCount(nmea, 4));
    // A short extra wait lets a fifth signal show itself before the exact count is checked.
    QTest::qWait(50);
    EXPECT_EQ(nmea.count(), 4);
    // The address is normally split after two characters, GPGGA into GP and GGA. One that starts
    // with P is split after that letter, PGRME into P and GRME.
    const struct
    {
        QString talker;
        QString type;
        QStringList fields;
        bool valid;
    } expected[] = {
        { "GP", "GGA", { "1", "2" }, true },
        { "P", "GRME", { "5", "M" }, true },
        { "GP", "GGA", { "1", "2", "3" }, true },
        { "GP", "GGA", { "1", "2" }, false },
    };
    for (int i = 0; i < 4; ++i) {
        const QList<QVariant> arguments = nmea.at(i);
        EXPECT_EQ(arguments.at(0).toString(), expected[i].talker) << i;
        EXPECT_EQ(arguments.at(1).toString(), expected[i].type) << i;
        EXPECT_EQ(arguments.at(2).toStringList(), expected[i].fields) << i;
        EXPECT_EQ(arguments.at(3).toBool(), expected[i].valid) << i;
    }
}

TEST_F(SensorPortTest, SendAndSendLine)
{
    open();
    QMetaObject::invokeMethod(port.object.get(), "send", Q_ARG(QString, QString()));
    EXPECT_TRUE(deviceReads(0).isEmpty());
    QMetaObject::invokeMethod(port.object.get(), "sendLine", Q_ARG(QString, QString()));
    // An empty line still sends its end, so 2 bytes are due; READ below makes 4 + 2 = 6.
    EXPECT_EQ(deviceReads(2), QByteArrayLiteral("\r\n"));
    QMetaObject::invokeMethod(port.object.get(), "sendLine", Q_ARG(QString, QStringLiteral("READ")));
    EXPECT_EQ(deviceReads(6), QByteArrayLiteral("READ\r\n"));
}

TEST_F(SensorPortTest, OpenCloseAndDestructionSignalTheState)
{
    QSignalSpy state(port.object.get(), SIGNAL(connectionStateChanged(bool)));
    QMetaObject::invokeMethod(port.object.get(), "disconnect");
    // Closing a port that was never opened is no change of state, so nothing is emitted.
    EXPECT_EQ(state.count(), 0);
    open();
    // A second connect leaves the open port alone.
    QMetaObject::invokeMethod(port.object.get(), "connect");
    EXPECT_TRUE(port.object->property("isConnected").toBool());
    // Drops the signal from opening, so that the one counted below can only come from the
    // destruction.
    state.clear();

    port.object.reset();
    ASSERT_EQ(state.count(), 1);
    EXPECT_FALSE(state.first().first().toBool());
}
