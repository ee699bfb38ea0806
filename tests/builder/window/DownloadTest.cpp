// Downloading an app that is only on the portal, in the tool window of the
// builder's test host under Xvfb, from the portal stand-in: the question,
// No changing nothing, Yes showing the progress overlay and then "Download
// Completed", whose acceptance alone runs the callback, or "Download Error"
// with the package's message.

#include "EventWait.h"
#include "HostRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace {

const QString kDownloadToolHost = QStringLiteral(LOOMCRAFT_WINDOW_HOSTED_DIR "/ToolHost.qml");

void controlStandIn(const QByteArray& command)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(qEnvironmentVariable("TF_PORTAL_URL") + QStringLiteral("/_server/items")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // Declared after the manager, so the reply is deleted first, while its parent still exists.
    std::unique_ptr<QNetworkReply> reply(manager.post(request, command));
    waitUntil([&] { return reply->isFinished(); });
    ASSERT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
}

class Download : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariable("TF_PORTAL_URL").isEmpty()) << "runs under the portal stand-in";
        // QSettings uses the folder "Unknown Organization" for a program that sets no organization
        // name. The file has to be written before start(), so that the host finds the portal in
        // it.
        const QString file = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)
            + QStringLiteral("/Unknown Organization/loomcraft_test_host.conf");
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Portal/portalUrl"),
            qEnvironmentVariable("TF_PORTAL_URL").replace(QStringLiteral("http:"), QStringLiteral("https:")));
        settings.sync();
        // One item that downloads whole and one whose data request answers with status 500. In the
        // raw string \" and \n stay as typed, so it is the JSON parser that resolves them.
        controlStandIn(R"({"items": [
            {"id": "portalapp", "access": "public", "title": "Portal App", "type": "Native Application",
             "typeKeywords": ["QML"], "dataEntries": [
               {"name": "appinfo.json", "text": "{\"title\": \"Portal App\", \"version\": {\"major\": 2, \"minor\": 0, \"micro\": 0}}"},
               {"name": "main.qml", "text": "import QtQuick 2.0\nItem {}\n"}]},
            {"id": "brokenapp", "access": "public", "title": "Broken App", "type": "Native Application",
             "dataText": "x", "failures": {"data": {"status": 500}}}]})");
    }

    // The caller owns the host and puts it into a unique_ptr, whose destructor kills a host still
    // running when an ASSERT ends the test early.
    static HostRun* start(const QString& item, const QString& answer)
    {
        return new HostRun(kDownloadToolHost, {},
            { QStringLiteral("TF_APP_REQUIRED=false"), QStringLiteral("TF_ACTION=download-app"),
                QStringLiteral("TF_ITEM_ID=") + item, QStringLiteral("TF_ANSWER=") + answer });
    }
};

TEST_F(Download, noChangesNothing)
{
    std::unique_ptr<HostRun> host(start(QStringLiteral("portalapp"), QStringLiteral("no")));
    ASSERT_FALSE(host->waitForLine(QStringLiteral("event answered no")).isEmpty()) << host->log().toStdString();
    // Waiting for the shorter prefix and comparing the whole line shows the wrong value at once,
    // where waiting for "true" would run into the timeout.
    EXPECT_EQ(host->waitForLine(QStringLiteral("event portalOnly")), QStringLiteral("event portalOnly true"));
    // The question's text holds "\r\n"; the host's lines end at the "\n".
    const QString question = host->waitForLine(QStringLiteral("event message true"));
    EXPECT_EQ(question, QStringLiteral("event message true Download App |  Portal App is not on your local system.\r"));
    const QStringList lines = host->lines();
    // Guards the at() below: the second half of the question arrives as a line of its own, right
    // after the first.
    ASSERT_LT(lines.indexOf(question) + 1, lines.size());
    EXPECT_EQ(lines.at(lines.indexOf(question) + 1), QStringLiteral("Would you like to download it now? | "));
    // The check for missing progress lines means something only once the action is over; earlier
    // it could pass because they had not come yet.
    host->waitForLine(QStringLiteral("after done"));
    EXPECT_TRUE(host->linesStartingWith(QStringLiteral("event progress")).isEmpty());
    // Nothing after the blank means an empty path: no app became active.
    EXPECT_EQ(host->waitForLine(QStringLiteral("after appPath")), QStringLiteral("after appPath "));
    EXPECT_TRUE(host->close());
}

TEST_F(Download, yesDownloadsAndTheCallbackWaitsForTheMessage)
{
    std::unique_ptr<HostRun> host(start(QStringLiteral("portalapp"), QStringLiteral("yes")));
    ASSERT_FALSE(host->waitForLine(QStringLiteral("event progress true"), 60000).isEmpty())
        << host->log().toStdString();
    const QString completed = host->waitForLine(QStringLiteral("event message true Download Completed"), 60000);
    EXPECT_EQ(completed, QStringLiteral("event message true Download Completed | Portal App download completed | "))
        << host->log().toStdString();
    ASSERT_FALSE(host->waitForLine(QStringLiteral("event callback")).isEmpty());
    // Taken after the callback was seen, so the lines written before it are in the list and their
    // positions can be compared.
    const QStringList lines = host->lines();
    EXPECT_LT(lines.indexOf(QStringLiteral("event progress false")), lines.indexOf(completed));
    EXPECT_LT(lines.indexOf(QStringLiteral("event accepting")), lines.indexOf(QStringLiteral("event callback")))
        << "the callback runs only once the message is accepted";
    // The downloaded app is the active app, in the list's local apps folder.
    const QString report = host->waitForLine(QStringLiteral("after appPath"));
    // "after appPath " is 14 characters long, so mid(14) leaves the bare path.
    EXPECT_TRUE(QDir(report.mid(14)).exists(QStringLiteral("appinfo.json"))) << report.toStdString();
    EXPECT_TRUE(host->close());
}

TEST_F(Download, aFailedDownloadReportsTheError)
{
    std::unique_ptr<HostRun> host(start(QStringLiteral("brokenapp"), QStringLiteral("yes")));
    // Matches the title only and leaves the wording of the package's message open.
    const QString error = host->waitForLine(QStringLiteral("event message true Download Error"), 60000);
    EXPECT_FALSE(error.isEmpty()) << host->log().toStdString();
    // The error message is accepted as well, so the missing callback below comes from the failure
    // and not from a message still open.
    EXPECT_FALSE(host->waitForLine(QStringLiteral("event accepting")).isEmpty());
    host->waitForLine(QStringLiteral("after done"));
    EXPECT_TRUE(host->linesStartingWith(QStringLiteral("event callback")).isEmpty());
    EXPECT_EQ(host->waitForLine(QStringLiteral("after appPath")), QStringLiteral("after appPath "));
    EXPECT_TRUE(host->close());
}

} // namespace
