// TcpSocket against a QTcpServer on 127.0.0.1 started by each test.

#include "LogCapture.h"
#include "QmlObject.h"

#include <gtest/gtest.h>

#include <QJSValue>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

const QByteArray kSocketSource = "import Terrix.Velkit.Networking 1.0\nTcpSocket {}\n";

class TcpSocketTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // No port is given, so the system picks a free one and the tests read it from
        // serverPort().
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        ASSERT_TRUE(socket.object) << socket.errors.toStdString();
        // The spy needs an existing object to attach to, so it is made only after the check above,
        // and is held by pointer for that reason.
        received = std::make_unique<QSignalSpy>(socket.object.get(), SIGNAL(dataReceived(QVariant)));
    }

    // Connects the QML socket (with the mode given, or its default) and
    // accepts the connection on the server side.
    void connectSocket(int mode = -1)
    {
        // A negative mode means that the argument is left out of the call, so the default of
        // connectToHost itself is tested.
        if (mode < 0) {
            QMetaObject::invokeMethod(
                socket.object.get(), "connectToHost", Q_ARG(QString, "127.0.0.1"), Q_ARG(quint16, server.serverPort()));
        } else {
            QMetaObject::invokeMethod(socket.object.get(), "connectToHost", Q_ARG(QString, "127.0.0.1"),
                Q_ARG(quint16, server.serverPort()), Q_ARG(int, mode));
        }
        ASSERT_TRUE(server.waitForNewConnection(5000));
        peer = server.nextPendingConnection();
        // The server can hold the connection before the client has handled its own side of it.
        // This wait runs the event loop until the QML socket reports state 3 as well.
        ASSERT_TRUE(QTest::qWaitFor([&] { return socket.object->property("state").toInt() == 3; }, 5000));
    }

    void send(const QJSValue& value)
    {
        QMetaObject::invokeMethod(socket.object.get(), "sendData", Q_ARG(QJSValue, value));
    }

    // Everything the peer receives until `expected` bytes have come.
    QByteArray peerReads(int expected)
    {
        // Data may come in several parts, so each poll appends what is there until the count is
        // reached.
        QByteArray bytes;
        const bool arrived = QTest::qWaitFor(
            [&] {
                bytes += peer->readAll();
                return bytes.size() >= expected;
            },
            5000);
        EXPECT_TRUE(arrived);
        // The extra 50 ms catch bytes beyond the expected count, so sending too much makes the
        // caller's comparison fail.
        QTest::qWait(50);
        return bytes + peer->readAll();
    }

    QStringList receivedTexts() const
    {
        QStringList texts;
        for (const QList<QVariant>& arguments : *received)
            texts << arguments.at(0).toString();
        return texts;
    }

    // Members are destroyed in reverse order: the spy first, then the QML socket, then the server,
    // which owns the socket that peer points to.
    QTcpServer server;
    QTcpSocket* peer = nullptr;
    QmlObject socket { kSocketSource };
    std::unique_ptr<QSignalSpy> received;
};

TEST_F(TcpSocketTest, DefaultModeIsLineModeText)
{
    QSignalSpy textModeChanged(socket.object.get(), SIGNAL(textModeChanged()));
    connectSocket();
    EXPECT_TRUE(socket.object->property("textMode").toBool());
    // The spy was attached before the connection was opened, so the single signal is the switch
    // from off to on.
    EXPECT_EQ(textModeChanged.count(), 1);
    EXPECT_EQ(socket.object->property("remotePort").toInt(), server.serverPort());
    EXPECT_EQ(socket.object->property("remoteName").toString(), QStringLiteral("127.0.0.1"));

    // A partial line is held back until its end arrives.
    peer->write("hel");
    peer->flush();
    QTest::qWait(150);
    EXPECT_EQ(received->count(), 0);
    peer->write("lo\nsecond\n");
    peer->flush();
    // The held "hel" is joined with "lo" from the second write, and that write's other line comes
    // as a signal of its own. Line ends stay in the text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return received->count() == 2; }, 5000));
    EXPECT_EQ(receivedTexts(), QStringList({ "hello\n", "second\n" }));
}

TEST_F(TcpSocketTest, LineModeSendsTextWithLineEndAndRefusesNumbers)
{
    connectSocket();
    LogCapture log;
    send(QJSValue(42));
    EXPECT_TRUE(log.contains(QStringLiteral("Unsupported data type:")));
    const auto& entries = log.entries();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.last().type, QtDebugMsg);
    send(QJSValue(QStringLiteral("a")));
    send(QJSValue(QStringLiteral("")));
    // Three bytes are due: "a" with its line end makes two, the empty text sends a line end alone,
    // and the refused number 42 adds nothing.
    EXPECT_EQ(peerReads(3), QByteArray("a\n\n"));
}

TEST_F(TcpSocketTest, BytesWithTextModeOff)
{
    connectSocket(3);
    EXPECT_FALSE(socket.object->property("textMode").toBool());
    send(QJSValue(QStringLiteral("")));
    send(QJSValue(QStringLiteral("xy")));
    send(socket.engine->toScriptValue(QByteArray("\x01\x02", 2)));
    // Without text mode no line end is added, so the empty text sends nothing and the sum is 0 + 2
    // + 2 = 4 bytes.
    EXPECT_EQ(peerReads(4), QByteArray("xy\x01\x02", 4));

    peer->write("ab\ncd");
    peer->flush();
    QByteArray bytes;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // TCP keeps the order of bytes but not the borders of writes, so pieces are joined
            // until all 5 bytes are there. Each one is removed once read, or the next poll would
            // add it again.
            for (; !received->isEmpty(); received->removeFirst()) {
                const QVariant value = received->first().at(0);
                EXPECT_EQ(value.userType(), QMetaType::QByteArray);
                bytes += value.toByteArray();
            }
            return bytes.size() == 5;
        },
        5000));
    EXPECT_EQ(bytes, QByteArray("ab\ncd"));
}

TEST_F(TcpSocketTest, OverLongLineIsDroppedAndReadingResumesAfterItsEnd)
{
    connectSocket();
    LogCapture log;
    peer->write(QByteArray(1024 * 1024 + 4096, 'x'));
    // These bytes follow 1,052,672 others without a line end, so "tail" still belongs to the long
    // line and is lost with it. The first whole line afterwards is "next".
    peer->write("tail\nnext\n");
    peer->flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return received->count() == 1; }, 10000));
    EXPECT_EQ(receivedTexts(), QStringList({ "next\n" }));
    EXPECT_TRUE(log.contains(QStringLiteral("dropped")));
}

TEST_F(TcpSocketTest, TextModeWrittenBeforeOpenStaysOffAndNotifiesNothing)
{
    QSignalSpy textModeChanged(socket.object.get(), SIGNAL(textModeChanged()));
    socket.object->setProperty("textMode", true);
    EXPECT_FALSE(socket.object->property("textMode").toBool());
    EXPECT_EQ(textModeChanged.count(), 0);

    connectSocket(3);
    socket.object->setProperty("textMode", true);
    EXPECT_TRUE(socket.object->property("textMode").toBool());
    socket.object->setProperty("textMode", true);
    // Opening with mode 3 left textMode off, so of the two writes only the first is a change.
    EXPECT_EQ(textModeChanged.count(), 1);
}

TEST_F(TcpSocketTest, RefusedConnectionReportsError)
{
    // The port is read before close(), since a server that no longer listens reports port 0.
    const quint16 closedPort = server.serverPort();
    server.close();
    QSignalSpy errorChanged(socket.object.get(), SIGNAL(errorChanged()));
    QMetaObject::invokeMethod(
        socket.object.get(), "connectToHost", Q_ARG(QString, "127.0.0.1"), Q_ARG(quint16, closedPort));
    ASSERT_TRUE(QTest::qWaitFor([&] { return errorChanged.count() > 0; }, 5000));
    // The error number expected here is 0, so the number alone would not show a failure; the
    // signal and the text that is not empty do.
    EXPECT_EQ(socket.object->property("error").toInt(), 0);
    EXPECT_FALSE(socket.object->property("errorString").toString().isEmpty());
    EXPECT_EQ(socket.object->property("state").toInt(), 0);
}

} // namespace
