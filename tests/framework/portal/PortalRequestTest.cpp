/*
 * Sends PortalRequest calls to a local HTTP server and checks which of three ends they reach:
 * completed with a map, completed without arguments, or an error. The fixture takes the parameters
 * from a PortalObject around a test portal, posts them and runs the event loop until a signal spy
 * counts something new. Tests then read the spies, the copied error fields and the requests the
 * server recorded, which show how the token travelled.
 */
#include "portal/PortalRequest.h"
#include "base/VelkitError.h"
#include "portal/PortalObject.h"

#include "LogCapture.h"
#include "PortalTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

namespace {

class PortalRequestTest : public ::testing::Test
{
protected:
    PortalRequestTest()
        : m_server(portalFixtures())
        , m_portal(m_server.httpUrl().toString(), QStringLiteral("secret-token"), true)
        , m_completedMap(&m_request, qOverload<const QVariantMap&>(&PortalRequest::completed))
        , m_completed(&m_request, qOverload<>(&PortalRequest::completed))
        , m_error(&m_request, qOverload<VelkitError*>(&PortalRequest::error))
    {
        m_request.setMethod(QStringLiteral("POST"));
        // The fields are copied while the signal is delivered, so no test depends on how long the
        // error object lives.
        QObject::connect(&m_request, qOverload<VelkitError*>(&PortalRequest::error), [this](VelkitError* error) {
            m_errorCode = error->code();
            m_errorMessage = error->message();
            m_errorDetails = error->details();
        });
    }

    // Posts the portal's parameters to a path under its REST address and waits
    // for the single signal the call ends with.
    void call(const QString& path, const QString& format)
    {
        PortalObject portal(m_portal.object());
        m_request.setUrl(QUrl(portal.restUrl() + path));
        m_request.send(QVariant(portal.requestParameters(format)));
        // Counting from the present total, not from zero, lets one test make several calls. The
        // wait is at most 300 turns of 10 ms, about 3 seconds; on a timeout it just returns and
        // the caller's checks on the counts fail.
        const int before = signalCount();
        for (int i = 0; i < 300 && signalCount() == before; ++i)
            QTest::qWait(10);
    }
    int signalCount() const { return m_completedMap.count() + m_completed.count() + m_error.count(); }

    // The order of these members matters: the portal is built from the server's address, and the
    // spies connect to a request that must already exist.
    TestHttpServer m_server;
    TestPortal m_portal;
    PortalRequest m_request;
    QSignalSpy m_completedMap;
    QSignalSpy m_completed;
    QSignalSpy m_error;
    // Starts at -1 so that a reported code of 0 can be told from no error at all.
    int m_errorCode = -1;
    QString m_errorMessage;
    QString m_errorDetails;
};

TEST_F(PortalRequestTest, JsonReplyCompletesOnceWithTheObject)
{
    ASSERT_TRUE(m_server.isRunning());
    m_request.setResponseType(QStringLiteral("json"));
    QSignalSpy states(&m_request, &NetworkRequest::readyStateChanged);
    call(QStringLiteral("/content/items/abc123"), QStringLiteral("pjson"));
    // An assertion, because first() below must not be called on an empty spy.
    ASSERT_EQ(m_completedMap.count(), 1);
    EXPECT_EQ(m_completed.count(), 0);
    EXPECT_EQ(m_error.count(), 0);
    EXPECT_EQ(m_completedMap.first().first().toMap().value("title"), "Field survey");
    // The request passes through several states on the way, so more than one change is expected.
    EXPECT_GT(states.count(), 1);

    // The token travelled in the body, not in the address.
    const RecordedRequest sent = m_server.requests().last();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_TRUE(sent.query.isEmpty());
    EXPECT_EQ(formOf(sent).queryItemValue("token"), "secret-token");
    EXPECT_EQ(formOf(sent).queryItemValue("f"), "pjson");
}

TEST_F(PortalRequestTest, UpperCaseJsonIsJson)
{
    m_request.setResponseType(QStringLiteral("JSON"));
    call(QStringLiteral("/content/items/abc123"), QStringLiteral("pjson"));
    EXPECT_EQ(m_completedMap.count(), 1);
}

TEST_F(PortalRequestTest, PortalErrorObjectBecomesAnError)
{
    m_request.setResponseType(QStringLiteral("json"));
    LogCapture log;
    call(QStringLiteral("/content/items/locked"), QStringLiteral("pjson"));
    ASSERT_EQ(m_error.count(), 1);
    EXPECT_EQ(m_completedMap.count(), 0);
    EXPECT_EQ(m_errorMessage, "You do not have permissions to access this resource or perform this operation.");
    // The portal's message arrives with no code or details here, which gives 0 and an empty
    // string.
    EXPECT_EQ(m_errorCode, 0);
    EXPECT_TRUE(m_errorDetails.isEmpty());
}

TEST_F(PortalRequestTest, DownloadCompletesWithoutAResponseObject)
{
    // No response type is set, so the argument-free signal ends the call. The empty format drops
    // f, which leaves the token as the only form item.
    call(QStringLiteral("/content/items/abc123/data"), QString());
    EXPECT_EQ(m_completed.count(), 1);
    EXPECT_EQ(m_completedMap.count(), 0);
    const QUrlQuery form = formOf(m_server.requests().last());
    EXPECT_EQ(form.queryItems().size(), 1);
    EXPECT_EQ(form.queryItemValue("token"), "secret-token");
}

TEST_F(PortalRequestTest, HttpFailureEndsWithAnError)
{
    m_request.setResponseType(QStringLiteral("json"));
    call(QStringLiteral("/content/items/broken"), QStringLiteral("pjson"));
    ASSERT_EQ(m_error.count(), 1);
    // For an HTTP failure the status itself becomes the error code.
    EXPECT_EQ(m_errorCode, 500);
    EXPECT_TRUE(m_errorMessage.startsWith("HTTP status 500"));
    EXPECT_FALSE(m_errorDetails.contains("secret-token"));

    // The request can be sent again afterwards.
    call(QStringLiteral("/content/items/abc123"), QStringLiteral("pjson"));
    // The error spy already holds one entry from the first call, so the helper has waited for a
    // second signal.
    EXPECT_EQ(m_completedMap.count(), 1);
}

TEST_F(PortalRequestTest, NetworkFailureEndsWithAnError)
{
    // Listening briefly and closing again yields a port number on which nothing answers, so the
    // connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();

    m_request.setResponseType(QStringLiteral("json"));
    m_request.setUrl(QUrl(QStringLiteral("http://127.0.0.1:%1/sharing/rest/content/items/abc123").arg(port)));
    m_request.send(QVariant(QVariantMap { { "f", "pjson" } }));
    // The error may already have been counted, and wait() only notices a new emission, so the
    // count is looked at first.
    ASSERT_TRUE(m_error.count() == 1 || m_error.wait(10000));
    EXPECT_NE(m_errorCode, 0);
    EXPECT_FALSE(m_errorMessage.isEmpty());
    EXPECT_EQ(m_completedMap.count(), 0);
}

} // namespace
