// One sign-in shared by the tool windows of two (then three) host processes
// through the builder's shared record, against the portal stand-in: window
// A signs in through the real dialog; B, started signed out, signs in with
// the shared refresh token and opens no dialog; a record for another portal
// is cleaned and makes C open the dialog, keeping the members others put
// there; A signing out leaves B signed in; no log holds a secret.

#include "EventWait.h"
#include "HostRun.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString kSignInToolHost = QStringLiteral(LOOMCRAFT_WINDOW_HOSTED_DIR "/ToolHost.qml");
const QString kSharedRecord = QStringLiteral(LOOMCRAFT_WINDOW_HOSTED_DIR "/SharedRecord.qml");

QString portalUrl()
{
    return qEnvironmentVariable("TF_PORTAL_URL").replace(QStringLiteral("http:"), QStringLiteral("https:"));
}

// The recorded requests' targets and bodies, as text.
QString recordedTraffic()
{
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.get(
        QNetworkRequest(QUrl(qEnvironmentVariable("TF_PORTAL_URL") + QStringLiteral("/_server/requests")))));
    // The body is complete only once the reply has finished. If the request fails or brings no
    // JSON array, the loop below has nothing to walk and the result is empty, which the caller's
    // minimum count of secrets turns into a failure.
    waitUntil([&] { return reply->isFinished(); });
    QString traffic;
    const QJsonArray records = QJsonDocument::fromJson(reply->readAll()).array();
    for (const QJsonValue& value : records) {
        const QJsonObject record = value.toObject();
        traffic += record.value(QStringLiteral("target")).toString() + QLatin1Char('\n');
        // Bodies are recorded in base64, so they must be decoded before the search for secrets can
        // see into them. The line breaks keep one record's text from running into the next.
        traffic
            += QString::fromUtf8(QByteArray::fromBase64(record.value(QStringLiteral("body")).toString().toLatin1()));
        traffic += QLatin1Char('\n');
    }
    return traffic;
}

// Reads the shared record through a host process of its own, as the tool windows do, so what comes
// back is what another process would see. Each call starts and closes one host.
QJsonObject readRecord()
{
    HostRun reader(kSharedRecord, {});
    const QString line = reader.waitForLine(QStringLiteral("record "));
    reader.close();
    // Seven characters are cut, the length of "record " with its space; the rest is the record as
    // JSON. An empty line gives an empty object.
    return QJsonDocument::fromJson(line.mid(7).toUtf8()).object();
}

// Prepares one small app folder and the host's settings file before any host starts. The folder
// goes away with the fixture, so the hosts are closed inside the test.
class SharedSignIn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no host is started without
        // a portal to talk to.
        ASSERT_FALSE(qEnvironmentVariable("TF_PORTAL_URL").isEmpty()) << "runs under the portal stand-in";
        ASSERT_TRUE(m_folder.isValid());
        m_app = m_folder.filePath(QStringLiteral("app"));
        ASSERT_TRUE(QDir().mkpath(m_app));
        QFile info(m_app + QStringLiteral("/appinfo.json"));
        ASSERT_TRUE(info.open(QIODevice::WriteOnly));
        info.write(R"({"title": "Shared", "version": {"major": 1, "minor": 0, "micro": 0}})");
        info.close();
        // The host's settings: the portal every window signs in to.
        const QString file = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)
            + QStringLiteral("/Unknown Organization/loomcraft_test_host.conf");
        // The path is spelled out because the settings belong to the host process, not to this
        // test. "Unknown Organization" is the folder Qt uses when an application names no
        // organization.
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Portal/portalUrl"), portalUrl());
        // Writes the file now, since the hosts are separate processes and read it from disk; the
        // status is meaningful only after the write.
        settings.sync();
        ASSERT_EQ(settings.status(), QSettings::NoError);
    }

    QTemporaryDir m_folder;
    QString m_app;
};

TEST_F(SharedSignIn, everyWindowOfTheMachineSignsInOnce)
{
    // A learns this path at its start, but the file is created only near the end of the test; its
    // appearance is A's cue to sign out.
    const QString trigger = m_folder.filePath(QStringLiteral("sign-out-A"));
    HostRun a(kSignInToolHost, { m_app },
        { QStringLiteral("TF_ACTION=sign-in-with-dialog"), QStringLiteral("TF_SIGN_OUT_TRIGGER=") + trigger });
    ASSERT_FALSE(a.waitForLine(QStringLiteral("event dialog true"), 60000).isEmpty()) << a.log().toStdString();
    ASSERT_FALSE(a.waitForLine(QStringLiteral("event signedIn true"), 90000).isEmpty()) << a.log().toStdString();

    QJsonObject record = readRecord();
    EXPECT_TRUE(record.value(QStringLiteral("signedIn")).toBool());
    EXPECT_EQ(record.value(QStringLiteral("portalUrl")).toString(), portalUrl());
    EXPECT_TRUE(record.value(QStringLiteral("refreshToken")).toString().startsWith(QStringLiteral("rt-")));

    // B gets no action to carry out, so the token that A left in the record is its only way to
    // sign in without a dialog.
    HostRun b(kSignInToolHost, { m_app });
    ASSERT_FALSE(b.waitForLine(QStringLiteral("event signedIn true"), 60000).isEmpty()) << b.log().toStdString();
    EXPECT_TRUE(b.linesStartingWith(QStringLiteral("event dialog true")).isEmpty()) << "B opened no dialog";
    EXPECT_TRUE(b.log().contains(QStringLiteral("Shared data signin")));
    EXPECT_TRUE(b.log().contains(QStringLiteral("Using shared refresh token")));

    // A record for another portal, with a member another tool put there.
    HostRun writer(kSharedRecord, {},
        { QStringLiteral(
            R"(TF_RECORD_WRITE={"signedIn": true, "portalUrl": "https://other.invalid",)"
            R"( "authorizationUrl": "https://other.invalid/a", "refreshToken": "rt-other", "otherTool": "kept"})") });
    // The line shows that the writer has handled the record. C must not start earlier, or it could
    // still find A's valid record and sign in without a dialog.
    ASSERT_FALSE(writer.waitForLine(QStringLiteral("record ")).isEmpty());
    writer.close();
    HostRun c(kSignInToolHost, { m_app });
    ASSERT_FALSE(c.waitForLine(QStringLiteral("event dialog true"), 60000).isEmpty()) << c.log().toStdString();
    EXPECT_TRUE(c.log().contains(QStringLiteral("Shared authorization mismatch https://other.invalid")));
    record = readRecord();
    // Cleaning takes out the members that belong to the sign-in and leaves the rest, so a tool may
    // keep data of its own in the same record.
    EXPECT_EQ(record.value(QStringLiteral("otherTool")).toString(), QStringLiteral("kept"));
    EXPECT_FALSE(record.contains(QStringLiteral("portalUrl")));
    EXPECT_FALSE(record.contains(QStringLiteral("authorizationUrl")));
    EXPECT_FALSE(record.contains(QStringLiteral("refreshToken")));
    EXPECT_TRUE(c.close());

    // B's log already holds change lines from the earlier writes, so only a growth beyond this
    // count shows that A's sign-out reached it.
    const int changesSeenByB = b.log().count(QStringLiteral("sharedData.object changed:"));
    // Creates an empty file; the temporary QFile closes it at the end of the statement.
    QFile(trigger).open(QIODevice::WriteOnly);
    ASSERT_FALSE(a.waitForLine(QStringLiteral("event signedIn false"), 30000).isEmpty());
    // B must have seen the change before the check that it stayed signed in, which would otherwise
    // pass just because the news had not arrived. The wait's result is not used; the expectation
    // after it decides.
    waitUntil([&] { return b.log().count(QStringLiteral("sharedData.object changed:")) > changesSeenByB; });
    EXPECT_GT(b.log().count(QStringLiteral("sharedData.object changed:")), changesSeenByB);
    EXPECT_TRUE(b.linesStartingWith(QStringLiteral("event signedIn false")).isEmpty()) << "B stayed signed in";
    record = readRecord();
    EXPECT_FALSE(record.value(QStringLiteral("signedIn")).toBool());
    EXPECT_EQ(record.value(QStringLiteral("otherTool")).toString(), QStringLiteral("kept"));

    // No secret that crossed the wire is in either window's log.
    const QString traffic = recordedTraffic();
    QSet<QString> secrets;
    // Matches a prefix followed by 32 lower-case hex digits. The made-up "rt-other" from the
    // foreign record does not fit and is not counted.
    const QRegularExpression secret(QStringLiteral("(tok|rt|code)-[0-9a-f]{32}"));
    for (auto match = secret.globalMatch(traffic); match.hasNext();)
        secrets.insert(match.next().captured(0));
    // Guards the loop below: with no secrets found, it would compare nothing and pass. The set
    // drops repeats, so three different values are needed.
    EXPECT_GE(secrets.size(), 3) << traffic.left(2000).toStdString();
    const QString logs = a.log() + b.log();
    for (const QString& value : qAsConst(secrets))
        EXPECT_FALSE(logs.contains(value)) << "a log holds " << value.toStdString();
    EXPECT_TRUE(a.close());
    EXPECT_TRUE(b.close());
}

} // namespace
