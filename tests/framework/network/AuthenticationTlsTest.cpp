/*
 * Runs NetworkRequest against a local HTTPS server with a self-signed certificate and checks when
 * TLS errors are reported, when an approval lets the connection through, and when a user name and
 * password leave the client. Many tests first let a probe fail so that the certificate is
 * reported, approve it, then send the request under test and compare signal counts, error codes
 * and the requests the server recorded. Approvals outlive the request that made them, which is why
 * a probe can open the way for a later one. The order matters: report first, then approve, then
 * send.
 */
#include "NetworkTestSupport.h"
#include "TestHttpServer.h"

#include "LogCapture.h"
#include "network/NetworkRequestHeaders.h"
#include "network/http/SslApprovals.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslError>

#include <memory>

namespace {

// Every test has its own server, so its own self-signed certificate: the
// approvals of one test do not reach another.
class AuthenticationTlsTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp() keeps the test body from running, so no test sends to a server
    // that is not up.
    void SetUp() override { ASSERT_TRUE(server.isRunning()); }

    // Shows the certificate's errors to a script, which accepts them: the
    // certificate is approved for the URL's host.
    static void approveCertificate(const QUrl& url)
    {
        NetworkRequest probe;
        probe.setUrl(url);
        QSignalSpy reports(&probe, &NetworkRequest::sslErrors);
        // This send is meant to fail: the flag is still off, so the handshake stops and the errors
        // are reported once.
        probe.send();
        ASSERT_TRUE(waitForDone(probe));
        ASSERT_EQ(reports.count(), 1);
        // Set after the report, the flag approves the certificate just reported; set before the
        // send, it would approve nothing. The approval is kept outside the probe, which may then
        // go out of scope.
        probe.setIgnoreSslErrors(true);
    }

    // Returns when the request has finished, so callers can read status, error code and spies
    // right away. A failed ASSERT leaves this helper only; the calling test goes on to its own
    // checks.
    static void run(NetworkRequest& request)
    {
        request.send();
        ASSERT_TRUE(waitForDone(request));
    }

    // Builds the value a server must see for HTTP Basic authentication: user, colon and password
    // joined, then Base64 encoded as one string.
    static QByteArray basic(const char* user, const char* password)
    {
        return "Basic " + (QByteArray(user) + ':' + password).toBase64();
    }

    // Answers http and https and keeps both in one request list. A connection refused during the
    // handshake leaves no entry, so an empty list shows that no HTTP request got through.
    TestHttpServer server;
};

// One request object is sent twice: refused first, accepted after approval. The spies exist before
// the first send and stay attached, so their counts run over both sends.
TEST_F(AuthenticationTlsTest, SelfSignedCertificateIsReportedThenAcceptedOnceApproved)
{
    NetworkRequest request;
    request.setUrl(server.httpsUrl(QStringLiteral("/status/200")));
    QSignalSpy reports(&request, &NetworkRequest::sslErrors);
    QSignalSpy ignored(&request, &NetworkRequest::sslErrorsIgnored);
    QSignalSpy errors(&request, &NetworkRequest::error);
    run(request);

    ASSERT_EQ(reports.count(), 1);
    const QVariantList list = reports.at(0).at(0).toList();
    // One map per TLS error. A single entry means that no host name or date error came along with
    // the self-signed one.
    ASSERT_EQ(list.size(), 1);
    const QVariantMap report = list.at(0).toMap();
    EXPECT_EQ(report.value(QStringLiteral("error")).toInt(), int(QSslError::SelfSignedCertificate));
    EXPECT_FALSE(report.value(QStringLiteral("errorString")).toString().isEmpty());

    const QVariantMap certificate = report.value(QStringLiteral("certificate")).toMap();
    EXPECT_TRUE(certificate.value(QStringLiteral("isSelfSigned")).toBool());
    EXPECT_FALSE(certificate.value(QStringLiteral("isNull")).toBool());
    EXPECT_FALSE(certificate.value(QStringLiteral("isBlacklisted")).toBool());
    EXPECT_TRUE(certificate.value(QStringLiteral("text")).toString().contains(QStringLiteral("Tallyform Test")));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Both ends of the validity period are compared with one timestamp. LE also admits a
    // certificate that became valid at this very moment.
    EXPECT_LE(certificate.value(QStringLiteral("effectiveDate")).toDateTime(), now);
    EXPECT_GT(certificate.value(QStringLiteral("expiryDate")).toDateTime(), now);
    // A distinguished name may repeat an attribute, so the values are string lists. Whole maps are
    // compared below, so an unexpected extra key fails the test as well.
    const QVariantMap subject { { QStringLiteral("C"), QStringList { QStringLiteral("NO") } },
        { QStringLiteral("ST"), QStringList { QStringLiteral("Oslo") } },
        { QStringLiteral("L"), QStringList { QStringLiteral("Oslo") } },
        { QStringLiteral("O"), QStringList { QStringLiteral("Tallyform Test") } },
        { QStringLiteral("CN"), QStringList { QStringLiteral("127.0.0.1") } } };
    // Absent attributes, the organizational unit among them, have no key.
    EXPECT_EQ(certificate.value(QStringLiteral("subject")).toMap(), subject);
    // A self-signed certificate is its own issuer, so both names must be equal.
    EXPECT_EQ(certificate.value(QStringLiteral("issuer")).toMap(), subject);

    EXPECT_EQ(request.errorCode(), int(QNetworkReply::SslHandshakeFailedError));
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(ignored.count(), 0);
    // The handshake comes before any HTTP data, so after a refusal the server has nothing
    // recorded.
    EXPECT_TRUE(server.requests().isEmpty());

    // Accepting after the report approves that certificate for that host.
    request.setIgnoreSslErrors(true);
    run(request);
    EXPECT_EQ(request.errorCode(), 0);
    EXPECT_EQ(request.status(), 200);
    // The accepted errors now arrive through sslErrorsIgnored, with the same list as the earlier
    // report, while sslErrors keeps its count of 1 from the first send.
    ASSERT_EQ(ignored.count(), 1);
    EXPECT_EQ(ignored.at(0).at(0).toList(), list);
    EXPECT_EQ(reports.count(), 1);
}

// ignoreSslErrors alone accepts nothing the user has not seen.
TEST_F(AuthenticationTlsTest, IgnoringWithoutApprovalAcceptsNothing)
{
    NetworkRequest request;
    // The reverse order of approveCertificate(): the flag is set while nothing has been reported
    // for the host, so the outcome is that of a first contact without the flag.
    request.setIgnoreSslErrors(true);
    request.setUrl(server.httpsUrl(QStringLiteral("/status/200")));
    QSignalSpy reports(&request, &NetworkRequest::sslErrors);
    run(request);
    EXPECT_EQ(reports.count(), 1);
    EXPECT_EQ(request.errorCode(), int(QNetworkReply::SslHandshakeFailedError));
    EXPECT_TRUE(server.requests().isEmpty());
}

// Two servers on one host differ in port and certificate. The first is reached, the second still
// refused, so neither the host nor the flag is enough to accept a certificate.
TEST_F(AuthenticationTlsTest, ApprovalCoversOnlyThatCertificate)
{
    approveCertificate(server.httpsUrl(QStringLiteral("/status/200")));
    TestHttpServer other; // same host, another self-signed certificate
    ASSERT_TRUE(other.isRunning());

    NetworkRequest request;
    request.setIgnoreSslErrors(true);
    request.setUrl(server.httpsUrl(QStringLiteral("/status/200")));
    run(request);
    EXPECT_EQ(request.status(), 200);

    // Attached after the successful request, so the count belongs to the second server alone.
    QSignalSpy reports(&request, &NetworkRequest::sslErrors);
    request.setUrl(other.httpsUrl(QStringLiteral("/status/200")));
    run(request);
    EXPECT_EQ(reports.count(), 1);
    EXPECT_EQ(request.errorCode(), int(QNetworkReply::SslHandshakeFailedError));
    EXPECT_TRUE(other.requests().isEmpty());
}

// What an application keeps of an approval: the certificate's fingerprint,
// given back for the host in a later run, where nothing was reported yet.
TEST_F(AuthenticationTlsTest, KeptFingerprintIsTheOnlyCertificateAcceptedForItsHost)
{
    const QUrl url = server.httpsUrl(QStringLiteral("/status/200"));
    NetworkRequest probe;
    probe.setUrl(url);
    QSignalSpy reports(&probe, &NetworkRequest::sslErrors);
    QSignalSpy fingerprintChanges(&probe, &NetworkRequest::sslFingerprintChanged);
    // The refused first contact supplies the fingerprint. The probe's flag stays off, so the probe
    // itself approves nothing and the later results rest on approveFingerprint().
    run(probe);
    ASSERT_EQ(reports.count(), 1);
    const QString fingerprint = probe.sslFingerprint();
    // A SHA-256 digest has 32 bytes, hence 64 hex digits, here in lower case and without
    // separators.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(fingerprint).hasMatch())
        << fingerprint.toStdString();
    EXPECT_EQ(fingerprintChanges.count(), 1);
    const QVariantMap certificate
        = reports.at(0).at(0).toList().at(0).toMap().value(QStringLiteral("certificate")).toMap();
    EXPECT_EQ(certificate.value(QStringLiteral("sha256Fingerprint")).toString(), fingerprint);

    const QString host = url.host();
    // Refused in turn: a null string, three digits, 62 digits (31 bytes), 66 digits (33 bytes),
    // and the right length with a first character that is no hex digit.
    for (const QString& malformed : { QString(), QStringLiteral("abc"), fingerprint.left(62),
             fingerprint + QStringLiteral("00"), QString(fingerprint).replace(0, 1, QStringLiteral("g")) })
        EXPECT_FALSE(SslApprovals::approveFingerprint(host, malformed)) << malformed.toStdString();
    EXPECT_FALSE(SslApprovals::approveFingerprint(QString(), fingerprint));

    // Another fingerprint given for the host takes the place of the first.
    // (Checked before any request succeeds: a connection accepted once
    // carries later requests without a new handshake.)
    ASSERT_TRUE(SslApprovals::approveFingerprint(host, fingerprint));
    // Sixty-four times "a" is well formed and therefore taken, but it does not match the server's
    // certificate. The request below must fail, which shows that the first approval is gone.
    ASSERT_TRUE(SslApprovals::approveFingerprint(host, QString(64, QLatin1Char('a'))));
    NetworkRequest request;
    request.setIgnoreSslErrors(true);
    request.setUrl(url);
    QSignalSpy requestReports(&request, &NetworkRequest::sslErrors);
    run(request);
    EXPECT_EQ(requestReports.count(), 1);
    EXPECT_EQ(request.errorCode(), int(QNetworkReply::SslHandshakeFailedError));
    // The fingerprint describes the certificate the server presented, not the one approved, and
    // can be read after a failed handshake too.
    EXPECT_EQ(request.sslFingerprint(), fingerprint);

    // Written as openssl shows it: upper case, colons between the bytes.
    QString shown;
    // Puts a colon before each pair except the first: "a1b2c3" would become "A1:B2:C3". The 64
    // digits turn into 95 characters, 31 of them colons.
    for (int i = 0; i < fingerprint.size(); i += 2)
        shown += (i ? QStringLiteral(":") : QString()) + fingerprint.mid(i, 2).toUpper();
    ASSERT_TRUE(SslApprovals::approveFingerprint(host, shown));
    run(request);
    EXPECT_EQ(request.status(), 200);
    // Still 1, left from the refused send: the accepted one adds no report.
    EXPECT_EQ(requestReports.count(), 1);
    EXPECT_EQ(request.sslFingerprint(), fingerprint);
}

TEST_F(AuthenticationTlsTest, TlsErrorsReachOnlyTheirOwnRequest)
{
    // QNetworkAccessManager has one sslErrors signal for all its replies, so requests sharing a
    // manager must tell their own errors from another's. Declared first, it is destroyed after
    // both requests.
    QNetworkAccessManager manager;
    NetworkRequest secure;
    NetworkRequest plain;
    secure.setNetworkAccessManager(&manager);
    plain.setNetworkAccessManager(&manager);
    secure.setUrl(server.httpsUrl(QStringLiteral("/status/200")));
    plain.setUrl(server.httpUrl(QStringLiteral("/bytes/1000?delay=200&chunk=1000")));
    QSignalSpy secureReports(&secure, &NetworkRequest::sslErrors);
    QSignalSpy plainReports(&plain, &NetworkRequest::sslErrors);
    // The plain request goes first and asks for a delayed answer, so that the two overlap and its
    // reply is open while the other's handshake fails.
    plain.send();
    secure.send();
    ASSERT_TRUE(waitForDone(secure));
    ASSERT_TRUE(waitForDone(plain));
    EXPECT_EQ(secureReports.count(), 1);
    EXPECT_EQ(plainReports.count(), 0);
    EXPECT_EQ(plain.errorCode(), 0);
    EXPECT_EQ(plain.status(), 200);
}

TEST_F(AuthenticationTlsTest, ChallengeIsAnsweredOnce)
{
    approveCertificate(server.httpsUrl(QStringLiteral("/status/200")));
    // Drops what the approval phase may have recorded, so that sent[0] is the first request of
    // this test.
    server.clearRequests();

    NetworkRequest request;
    request.setIgnoreSslErrors(true);
    request.setUser(QStringLiteral("ann"));
    request.setPassword(QStringLiteral("s3cret"));
    request.setUrl(server.httpsUrl(QStringLiteral("/auth/basic?user=ann&password=s3cret")));
    run(request);
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.errorCode(), 0);
    QList<RecordedRequest> sent = server.requests();
    // The first request goes out without credentials and is challenged; the second answers with
    // them. User and password are thus not volunteered before the server asks.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_FALSE(sent[0].hasHeader("Authorization"));
    EXPECT_EQ(sent[1].header("Authorization"), basic("ann", "s3cret"));

    // Wrong credentials: one attempt, then the authentication error.
    server.clearRequests();
    LogCapture log;
    QSignalSpy errors(&request, &NetworkRequest::error);
    // The query tells the server which password to expect, "right", while the request is given
    // "wrong".
    request.setUrl(server.httpsUrl(QStringLiteral("/auth/basic?user=bob&password=right")));
    request.setUser(QStringLiteral("bob"));
    request.setPassword(QStringLiteral("wrong"));
    run(request);
    EXPECT_EQ(request.errorCode(), int(QNetworkReply::AuthenticationRequiredError));
    EXPECT_EQ(request.status(), 401);
    EXPECT_EQ(errors.count(), 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Clearing invalid authenticator")));
    sent = server.requests();
    // Two again, not three: the second 401 ends the exchange instead of starting another attempt
    // with the same password.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[1].header("Authorization"), basic("bob", "wrong"));
}

// After a change of password the next request asks the server again instead
// of reusing what was remembered.
TEST_F(AuthenticationTlsTest, ChangedPasswordIsNotReplacedByRememberedOne)
{
    approveCertificate(server.httpsUrl(QStringLiteral("/status/200")));
    NetworkRequest request;
    request.setIgnoreSslErrors(true);
    request.setUser(QStringLiteral("ann"));
    request.setPassword(QStringLiteral("s3cret"));
    request.setUrl(server.httpsUrl(QStringLiteral("/auth/basic?user=ann&password=s3cret")));
    run(request);
    ASSERT_EQ(request.status(), 200);

    server.clearRequests();
    // The URL still names the old password as the valid one. Had it been reused, the request would
    // have ended with 200 instead of the error below.
    request.setPassword(QStringLiteral("changed"));
    run(request);
    EXPECT_EQ(request.errorCode(), int(QNetworkReply::AuthenticationRequiredError));
    // Also catches an old password sent on a first attempt, which the final error code would not
    // reveal.
    for (const RecordedRequest& sent : server.requests())
        EXPECT_NE(sent.header("Authorization"), basic("ann", "s3cret"));
}

TEST_F(AuthenticationTlsTest, NoCredentialsOverPlainHttp)
{
    NetworkRequest request;
    request.setUser(QStringLiteral("ann"));
    request.setPassword(QStringLiteral("s3cret"));
    request.setUrl(server.httpUrl(QStringLiteral("/auth/basic?user=ann&password=s3cret")));
    run(request);
    EXPECT_EQ(request.errorCode(), int(QNetworkReply::AuthenticationRequiredError));
    const QList<RecordedRequest> sent = server.requests();
    // Path and credentials match the https test; the scheme differs. One entry means that the 401
    // was final and no second attempt followed.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(sent[0].hasHeader("Authorization"));
}

// A redirect to another host carries neither the request's credentials nor
// an Authorization header set by the caller.
TEST_F(AuthenticationTlsTest, NoCredentialsAfterARedirectToAnotherHost)
{
    // The same server and port under another host name: a different host to the client, yet both
    // hops land in one request list.
    const QString other
        = QStringLiteral("https://localhost:%1/auth/basic?user=ann&password=s3cret").arg(server.httpsUrl().port());
    approveCertificate(server.httpsUrl(QStringLiteral("/status/200")));
    // Approvals are held per host, so the same certificate needs a second one for localhost.
    // Without it the redirect would end at the handshake and sent[1] would not exist.
    approveCertificate(QUrl(other));
    server.clearRequests();

    NetworkRequest request;
    request.setIgnoreSslErrors(true);
    request.setUser(QStringLiteral("ann"));
    request.setPassword(QStringLiteral("s3cret"));
    // Set by hand, the header goes out on the first request without a challenge, so the two hops
    // can be compared.
    request.headers()->insert(QStringLiteral("Authorization"), QString::fromLatin1(basic("ann", "s3cret")));
    // The target contains "?" and "&" itself. Unencoded, its "&password=" would be read as a
    // parameter of the redirect URL.
    request.setUrl(
        server.httpsUrl(QStringLiteral("/redirect/302?to=") + QString::fromLatin1(QUrl::toPercentEncoding(other))));
    run(request);
    EXPECT_EQ(request.errorCode(), int(QNetworkReply::AuthenticationRequiredError));
    const QList<RecordedRequest> sent = server.requests();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].header("Authorization"), basic("ann", "s3cret"));
    // Proves that the redirect was followed to the other host name, so the missing header is not
    // due to a missing hop.
    EXPECT_TRUE(sent[1].header("Host").startsWith("localhost"));
    EXPECT_FALSE(sent[1].hasHeader("Authorization"));
}

TEST_F(AuthenticationTlsTest, NoRedirectFromHttpsDownToHttp)
{
    approveCertificate(server.httpsUrl(QStringLiteral("/status/200")));
    server.clearRequests();
    NetworkRequest request;
    request.setIgnoreSslErrors(true);
    request.setUrl(server.httpsUrl(QStringLiteral("/redirect/301?to=")
        + QString::fromLatin1(QUrl::toPercentEncoding(server.httpUrl(QStringLiteral("/echo")).toString()))));
    run(request);
    EXPECT_EQ(request.errorCode(), int(QNetworkReply::InsecureRedirectError));
    // The status stays that of the redirect, because the http target is not contacted. Plain
    // requests go into the same list, so a single https entry confirms it.
    EXPECT_EQ(request.status(), 301);
    const QList<RecordedRequest> sent = server.requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].scheme, QStringLiteral("https"));
}

} // namespace
