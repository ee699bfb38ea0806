/*
 * Drives the process's one application object through plugin paths, link registration, start-up
 * arguments and file-open events. Links that the application accepts end up in a LinkReceiver,
 * which a test sets as the app object before it registers the scheme, as registration without an
 * object is refused. The object, the URL handler and the host arguments outlive a test, so the
 * fixture resets them after each one.
 */
#include "QmlApplication.h"
#include "HostArguments.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFileOpenEvent>
#include <QTemporaryDir>

namespace {

// Keeps the URLs handed to its slot in order of arrival, so a test can check how many came as well
// as what they hold.
class LinkReceiver : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> received;

public slots:
    void openUrl(const QUrl& url) { received << url; }
};

QmlApplication* application()
{
    // The cast is unchecked: it relies on the test program having made a QmlApplication as its
    // application object.
    return static_cast<QmlApplication*>(QCoreApplication::instance());
}

class QmlApplicationTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The receiver is a local of the test body and is already destroyed here, so neither the
        // URL handler nor the application may go on referring to it.
        QDesktopServices::unsetUrlHandler(QStringLiteral("terrix-tallyform"));
        application()->setAppObject(nullptr);
        HostArguments::setArguments({});
    }
};

TEST_F(QmlApplicationTest, PluginFolderBesideTheProgramIsALibraryPath)
{
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkdir(QStringLiteral("plugins")));
    QmlApplication::addPluginFolder(program.path());
    // Qt keeps library paths in canonical form, so the expected path is made canonical too; a
    // temporary folder reached through a symbolic link would not match otherwise.
    const QString folder = QDir(program.path()).canonicalPath() + QStringLiteral("/plugins");
    EXPECT_TRUE(QCoreApplication::libraryPaths().contains(folder)) << folder.toStdString();
    // Library paths belong to the whole process and TearDown does not reset them.
    QCoreApplication::removeLibraryPath(folder);
}

TEST_F(QmlApplicationTest, RegistrationNeedsRootAndScheme)
{
    LogCapture log;
    application()->setAppObject(nullptr);
    application()->registerUrlScheme(QStringLiteral("terrix-tallyform"));
    EXPECT_TRUE(log.contains(QStringLiteral("Null appObject")));

    LinkReceiver receiver;
    // With an object set, the empty scheme is the one reason left to refuse.
    application()->setAppObject(&receiver);
    application()->registerUrlScheme(QString());
    EXPECT_TRUE(log.contains(QStringLiteral("Empty urlScheme value")));
}

// The prefix test ignores case; of two links only the last is delivered, and
// only once.
TEST_F(QmlApplicationTest, CommandLineLinkDeliveredOnce)
{
    LinkReceiver receiver;
    application()->setAppObject(&receiver);
    application()->registerUrlScheme(QStringLiteral("terrix-tallyform"));
    HostArguments::setArguments({ QStringLiteral("prog"), QStringLiteral("TERRIX-TALLYFORM://open?itemId=1"),
        QStringLiteral("https://example.invalid/"),
        QStringLiteral("Terrix-Tallyform://open?itemId=2&field:name=Jörg") });
    LogCapture log;
    application()->initialize();
    // The answers a link carries may be personal data: they stay out of the log.
    EXPECT_TRUE(log.contains(QStringLiteral("terrix-tallyform://open")));
    EXPECT_FALSE(log.contains(QStringLiteral("Jörg")));
    ASSERT_EQ(receiver.received.size(), 1);
    // QUrl lower-cases the scheme, so "Terrix-Tallyform" in the argument reads back in small
    // letters.
    EXPECT_EQ(receiver.received.first().scheme(), QStringLiteral("terrix-tallyform"));
    EXPECT_EQ(receiver.received.first().query(QUrl::FullyDecoded), QStringLiteral("itemId=2&field:name=Jörg"));

    HostArguments::setArguments({ QStringLiteral("prog") });
    // A second start without a link in the arguments must not deliver the earlier one again, so
    // the count stays 1.
    application()->initialize();
    EXPECT_EQ(receiver.received.size(), 1);
}

TEST_F(QmlApplicationTest, FileOpenEventsForwardOnlyTheOwnScheme)
{
    LinkReceiver receiver;
    application()->setAppObject(&receiver);
    application()->registerUrlScheme(QStringLiteral("terrix-tallyform"));

    QFileOpenEvent own(QUrl(QStringLiteral("terrix-tallyform://open?itemId=3")));
    EXPECT_TRUE(QCoreApplication::sendEvent(application(), &own));
    QFileOpenEvent other(QUrl(QStringLiteral("file:///etc/passwd")));
    // The foreign URL's event counts as handled as well; that it was not forwarded shows only in
    // the receiver's count below.
    EXPECT_TRUE(QCoreApplication::sendEvent(application(), &other));

    ASSERT_EQ(receiver.received.size(), 1);
    EXPECT_EQ(receiver.received.first().toString(), QStringLiteral("terrix-tallyform://open?itemId=3"));
}

} // namespace

#include "QmlApplicationTest.moc"
