// The tool window in the builder's test host, in real windows under Xvfb
// (its dialogs are widget dialogs): start-up from the command line, the
// apps and folder dialogs, an invalid folder, a tool that needs no app,
// and the side bar's remembered visibility. The hosted QML
// (hosted/ToolHost.qml) reports its state as lines.

#include "HostRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QString kToolHost = QStringLiteral(LOOMCRAFT_WINDOW_HOSTED_DIR "/ToolHost.qml");

// Returns void because gtest's fatal assertions need that. The file is closed, and so written out,
// when the function returns, before a host can read it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// Offers two folders to every test: one with the two JSON files of an app, one empty. The space in
// both names also checks that paths with spaces survive the command line and the report lines.
class ToolWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_app = m_folder.filePath(QStringLiteral("Road App"));
        ASSERT_TRUE(QDir().mkpath(m_app));
        writeFile(m_app + QStringLiteral("/appinfo.json"),
            R"({"title": "Road App", "version": {"major": 1, "minor": 4, "micro": 2}})");
        writeFile(m_app + QStringLiteral("/iteminfo.json"), R"({"title": "Road App", "snippet": "Counts roads"})");
        m_notAnApp = m_folder.filePath(QStringLiteral("plain folder"));
        ASSERT_TRUE(QDir().mkpath(m_notAnApp));
    }

    // The host's report of a stage ("start" or "after"): key → value.
    static QMap<QString, QString> report(HostRun& host, const QString& stage)
    {
        // Waiting for the closing "done" line makes sure the stage's other lines have arrived. A
        // plain expectation is used because a fatal one cannot stand in a function that returns a
        // value; after a failure the map holds whatever came.
        EXPECT_FALSE(host.waitForLine(stage + QStringLiteral(" done")).isEmpty()) << host.log().toStdString();
        QMap<QString, QString> values;
        for (const QString& line : host.linesStartingWith(stage + QLatin1Char(' '))) {
            const QString rest = line.mid(stage.size() + 1);
            // Only the first space divides key from value, so values may hold spaces: "start
            // fileDialog true Road Tool" gives the key "fileDialog" and the value "true Road
            // Tool".
            values.insert(rest.section(QLatin1Char(' '), 0, 0), rest.section(QLatin1Char(' '), 1));
        }
        return values;
    }

    QTemporaryDir m_folder;
    QString m_app;
    QString m_notAnApp;
};

TEST_F(ToolWindow, anAppFolderArgumentActivatesItWithoutADialog)
{
    // The folder and the appinfo.json inside it must lead to the same active app, with the folder
    // as its path.
    for (const QString& argument : { m_app, m_app + QStringLiteral("/appinfo.json") }) {
        HostRun host(kToolHost, { argument });
        const auto start = report(host, QStringLiteral("start"));
        EXPECT_EQ(start.value("appPath"), m_app) << argument.toStdString();
        EXPECT_EQ(start.value("appValid"), "true");
        EXPECT_EQ(start.value("appsDialog"), "false");
        // The value is the message's visibility, its text and its detail, in the form "visible
        // text | detail". With no message both texts are empty, which leaves two spaces before the
        // bar and one after it.
        EXPECT_EQ(start.value("message"), "false  | ");
        EXPECT_EQ(start.value("summary"), "true");
        EXPECT_EQ(start.value("toolArea"), "true") << "the host's content lies in the tool area";
        EXPECT_TRUE(host.log().contains(QStringLiteral("appFileInfo.path"))) << host.log().toStdString();
        EXPECT_TRUE(host.close());
    }
}

TEST_F(ToolWindow, oddCommandLines)
{
    // One real folder and 10 000 words that name nothing make 10 001 arguments, the number the log
    // must show. The app comes first, so the others must not displace it.
    QStringList many { m_app };
    for (int i = 0; i < 10000; ++i)
        many << QStringLiteral("argument-%1").arg(i);
    HostRun crowded(kToolHost, many);
    const auto start = report(crowded, QStringLiteral("start"));
    EXPECT_EQ(start.value("appPath"), m_app) << "the first of 10 001 arguments";
    EXPECT_TRUE(crowded.log().contains(QStringLiteral("#Args 10001")));
    EXPECT_TRUE(crowded.close());

    // A path that does not exist names its folder, which holds no app.
    const QString missing = m_notAnApp + QStringLiteral("/missing/app");
    HostRun absent(kToolHost, { missing }, { QStringLiteral("TF_ACTION=close-message") });
    const auto reported = report(absent, QStringLiteral("start"));
    EXPECT_EQ(reported.value("appValid"), "false");
    EXPECT_TRUE(reported.value("message").startsWith("true Folder does not contain a valid app project | "))
        << reported.value("message").toStdString();
    // The action closes the message, which ends the host by itself, so the test waits for the
    // process and does not call close().
    ASSERT_TRUE(absent.process().waitForFinished(30000));
}

TEST_F(ToolWindow, clearingTheActiveAppKeepsItsPath)
{
    // The action runs between the two reports, so "after" shows its effect. The folder is emptied
    // while the path stays.
    HostRun host(kToolHost, { m_app }, { QStringLiteral("TF_ACTION=clear-app") });
    const auto after = report(host, QStringLiteral("after"));
    EXPECT_EQ(after.value("appPath"), m_app);
    EXPECT_EQ(after.value("appFolder"), "");
    EXPECT_TRUE(host.close());
}

TEST_F(ToolWindow, withoutAnAppTheAppsDialogOpensAndCancellingQuits)
{
    // No argument and a single empty argument must behave alike: an empty string is not taken for
    // a path.
    for (const QStringList& arguments : { QStringList {}, QStringList { QString() } }) {
        HostRun host(kToolHost, arguments, { QStringLiteral("TF_ACTION=reject-apps-dialog") });
        const auto start = report(host, QStringLiteral("start"));
        EXPECT_EQ(start.value("appsDialog"), "true");
        EXPECT_EQ(start.value("appValid"), "false");
        ASSERT_TRUE(host.process().waitForFinished(30000)) << "cancelling quits";
        EXPECT_EQ(host.process().exitCode(), 0);
        // The host quits on the cancelled dialog, before it reaches the second stage, so no
        // "after" line may appear.
        EXPECT_TRUE(host.linesStartingWith(QStringLiteral("after ")).isEmpty());
    }
}

TEST_F(ToolWindow, aFolderWithoutAnAppIsReported)
{
    // Accepting the message leads on to the apps dialog and the host keeps running. Closing it
    // ends the host, so the second half needs a process of its own.
    HostRun host(kToolHost, { m_notAnApp }, { QStringLiteral("TF_ACTION=accept-message") });
    const auto start = report(host, QStringLiteral("start"));
    EXPECT_EQ(start.value("message"), "true Folder does not contain a valid app project | " + m_notAnApp);
    const auto after = report(host, QStringLiteral("after"));
    EXPECT_EQ(after.value("appsDialog"), "true") << "OK asks again";
    EXPECT_TRUE(host.close());

    HostRun closing(kToolHost, { m_notAnApp }, { QStringLiteral("TF_ACTION=close-message") });
    // The report's values are not needed here, but the call still waits until the start stage is
    // complete.
    report(closing, QStringLiteral("start"));
    ASSERT_TRUE(closing.process().waitForFinished(30000)) << "closing the message quits";
}

TEST_F(ToolWindow, aToolThatNeedsNoAppAsksNothing)
{
    HostRun host(kToolHost, {}, { QStringLiteral("TF_APP_REQUIRED=false") });
    const auto start = report(host, QStringLiteral("start"));
    EXPECT_EQ(start.value("appsDialog"), "false");
    EXPECT_EQ(start.value("message"), "false  | ");
    EXPECT_EQ(start.value("summary"), "false");
    EXPECT_EQ(start.value("statusBar"), "false");
    // The argument count is logged when an app is looked for, as the crowded command line above
    // shows; here the line must be missing.
    EXPECT_FALSE(host.log().contains(QStringLiteral("#Args")));
    EXPECT_TRUE(host.close());
}

TEST_F(ToolWindow, theFolderDialogWhenAsked)
{
    HostRun host(kToolHost, {}, { QStringLiteral("TF_FILE_DIALOG=true") });
    const auto start = report(host, QStringLiteral("start"));
    EXPECT_EQ(start.value("appsDialog"), "false");
    // The value joins the dialog's visibility and its window title.
    EXPECT_EQ(start.value("fileDialog"), "true Road Tool - Select App Folder");
    EXPECT_TRUE(host.close());
}

TEST_F(ToolWindow, theSideBarsVisibilityIsRemembered)
{
    // Both hosts that share the remembered value need this id. "Shown by default" holds only while
    // nothing has been stored for the id, so another test that hides the bar should use a
    // different one.
    const QStringList road { QStringLiteral("TF_TOOL_ID=road") };
    {
        // Each host lives in a block of its own and is closed before the next starts, so the value
        // has to pass through storage and not through a running process.
        HostRun host(kToolHost, { m_app }, road + QStringList { QStringLiteral("TF_ACTION=hide-side-bar") });
        EXPECT_EQ(report(host, QStringLiteral("start")).value("sideBar"), "true") << "shown by default";
        EXPECT_EQ(report(host, QStringLiteral("after")).value("sideBar"), "false");
        EXPECT_TRUE(host.close());
    }
    {
        HostRun host(kToolHost, { m_app }, road);
        EXPECT_EQ(report(host, QStringLiteral("start")).value("sideBar"), "false") << "hidden as it was left";
        EXPECT_TRUE(host.close());
    }
    {
        // Without an id the side bar is not shown at all, whatever was stored for "road".
        HostRun host(kToolHost, { m_app });
        EXPECT_EQ(report(host, QStringLiteral("start")).value("sideBar"), "false") << "no tool id: nothing shown";
        EXPECT_TRUE(host.close());
    }
}

} // namespace
