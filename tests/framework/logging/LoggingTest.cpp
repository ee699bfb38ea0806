// The process-wide logging object: log files, syslog datagrams to a stand-in
// receiver on 127.0.0.1, many threads, masking and handler chaining.

#include "logging/Logging.h"

#include "LogCapture.h"
#include "SyslogReceiver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <thread>
#include <vector>

Q_LOGGING_CATEGORY(testCategory, "Tallyform.Test")

namespace {

const QString kDefaultPattern = QStringLiteral("%{if-category}%{category}: %{endif}%{message}");

QStringList expectedStartLabels()
{
    QStringList labels = { QStringLiteral("Logging started"), QStringLiteral("Application Name"),
        QStringLiteral("Application Version"), QStringLiteral("Application File Path"),
        QStringLiteral("Application Directory Path"), QStringLiteral("Velkit Version"), QStringLiteral("Qt Version"),
        QStringLiteral("Operating System"), QStringLiteral("Operating System Type"),
        QStringLiteral("Operating System Version"), QStringLiteral("Kernel Type"), QStringLiteral("Kernel Version"),
        QStringLiteral("Build ABI"), QStringLiteral("Current CPU Architecture"),
        QStringLiteral("Build CPU Architecture"), QStringLiteral("SSL Library Version"), QStringLiteral("Host name"),
        QStringLiteral("Domain name") };
    if (QLocale::system().name() != QLocale().name())
        labels << QStringLiteral("System locale");
    labels << QStringLiteral("Default locale") << QStringLiteral("Release Type");
    return labels;
}

QStringList readRecords(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// The label of a field record "... - - $ Label: value"; empty for others.
QString fieldLabel(const QString& record)
{
    static const QRegularExpression field(QStringLiteral(R"(^<14>1 \S+ \S+ \S+ \d+ - - \$ ([^:]+): )"));
    return field.match(record).captured(1);
}

QStringList fieldLabels(const QStringList& records)
{
    QStringList labels;
    for (const QString& record : records) {
        const QString label = fieldLabel(record);
        if (!label.isEmpty())
            labels << label;
    }
    return labels;
}

QString machineHostName()
{
    const QString name = QHostInfo::localHostName();
    return name.indexOf(QLatin1Char('.')) > 0 ? name.section(QLatin1Char('.'), 0, 0) : name;
}

// Fills %HOST%, %APP% and %PID%; the time fields stay for matchesAtSomeSecond.
QString withProcess(QString expected)
{
    expected.replace(QLatin1String("%HOST%"), machineHostName());
    expected.replace(
        QLatin1String("%APP%"), QCoreApplication::applicationName().replace(QLatin1Char(' '), QLatin1Char('_')));
    expected.replace(QLatin1String("%PID%"), QString::number(QCoreApplication::applicationPid()));
    return expected;
}

// True when the record equals the expected text with its time fields (%UTC%
// RFC 5424, %BSD% RFC 3164, %LOCAL% local ISO) filled from any second between
// from and to, each field on its own: they are read at different moments.
bool matchesAtSomeSecond(const QByteArray& record, const QString& expected, const QDateTime& from, const QDateTime& to)
{
    static const QString fields[] = { QStringLiteral("%UTC%"), QStringLiteral("%BSD%"), QStringLiteral("%LOCAL%") };
    for (const QString& field : fields) {
        if (!expected.contains(field))
            continue;
        for (QDateTime t = from; t.toSecsSinceEpoch() <= to.toSecsSinceEpoch(); t = t.addSecs(1)) {
            QString text;
            if (field == fields[0])
                text = t.toUTC().toString(Qt::ISODate);
            else if (field == fields[1])
                text = QLocale::c().toString(t.toLocalTime(), QStringLiteral("MMM dd HH:mm:ss"));
            else
                text = t.toLocalTime().toString(Qt::ISODate);
            if (matchesAtSomeSecond(record, QString(expected).replace(field, text), from, to))
                return true;
        }
        return false;
    }
    return record == expected.toLocal8Bit();
}

QDateTime nowToTheSecond()
{
    QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

// Records the names of the logging object's signals in the order they come.
struct SignalLog
{
    explicit SignalLog(Logging& logging)
    {
        QObject::connect(&logging, &Logging::enabledChanged, &context, [this] { names << "enabledChanged"; });
        QObject::connect(
            &logging, &Logging::outputLocationChanged, &context, [this] { names << "outputLocationChanged"; });
        QObject::connect(&logging, &Logging::appendChanged, &context, [this] { names << "appendChanged"; });
        QObject::connect(
            &logging, &Logging::messagePatternChanged, &context, [this] { names << "messagePatternChanged"; });
        QObject::connect(&logging, &Logging::nameChanged, &context, [this] { names << "nameChanged"; });
        QObject::connect(&logging, &Logging::userDataChanged, &context, [this] { names << "userDataChanged"; });
    }
    QObject context;
    QStringList names;
};

// Keeps the console quiet while many records are written; installed before
// logging is enabled so that the logging object chains to it.
struct QuietHandler
{
    QuietHandler()
        : previous(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}))
    { }
    ~QuietHandler() { qInstallMessageHandler(previous); }
    QtMessageHandler previous;
};

class LoggingTest : public ::testing::Test
{
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    // The object lives for the whole process: every test starts from its
    // defaults.
    void reset()
    {
        logging.setEnabled(false);
        logging.setOutputLocation(QUrl());
        logging.setAppend(false);
        logging.setName(QString());
        logging.setUserData(QString());
        logging.setMessagePattern(kDefaultPattern);
    }

    QString logFolder() const { return QDir::homePath() + QStringLiteral("/Terrix/Makerloft/Logs"); }

    Logging& logging = *Logging::instance();
};

TEST_F(LoggingTest, DefaultsAndOneObject)
{
    EXPECT_EQ(Logging::instance(), &logging);
    EXPECT_FALSE(logging.enabled());
    EXPECT_TRUE(logging.outputLocation().isEmpty());
    EXPECT_FALSE(logging.append());
    EXPECT_EQ(logging.messagePattern(), kDefaultPattern);
    EXPECT_TRUE(logging.name().isEmpty());
    EXPECT_TRUE(logging.userData().isEmpty());
    EXPECT_EQ(logging.thread(), QCoreApplication::instance()->thread());
}

TEST_F(LoggingTest, DefaultFileIsTimeStampedAndEndsOnlyWhenDisabled)
{
    SignalLog signalLog(logging);
    logging.setEnabled(true);
    ASSERT_TRUE(logging.enabled());
    EXPECT_EQ(signalLog.names, QStringList({ "outputLocationChanged", "enabledChanged" }));

    const QString path = logging.outputLocation().toLocalFile();
    const QRegularExpression defaultName(QStringLiteral("^%1/%2-\\d{8}-\\d{6}\\.log$")
                                             .arg(QRegularExpression::escape(logFolder()),
                                                 QRegularExpression::escape(QCoreApplication::applicationName())));
    EXPECT_TRUE(defaultName.match(path).hasMatch()) << path.toStdString();

    const int line = __LINE__ + 1;
    qCWarning(testCategory).noquote() << "first message";
    QStringList records = readRecords(path);
    EXPECT_EQ(fieldLabels(records), expectedStartLabels());
    ASSERT_FALSE(records.isEmpty());
    EXPECT_EQ(records.constLast().section(QLatin1Char(' '), 6),
        QStringLiteral("[Makerloft@32473 category=\"Tallyform.Test\" function=\"%1\" filename=\"LoggingTest.cpp\" "
                       "line=\"%2\"] Tallyform.Test: first message")
            .arg(QString::fromUtf8(Q_FUNC_INFO))
            .arg(line));
    EXPECT_TRUE(records.constLast().startsWith(QLatin1String("<12>1 ")));

    logging.setEnabled(false);
    EXPECT_EQ(signalLog.names.constLast(), QStringLiteral("enabledChanged"));
    records = readRecords(path);
    EXPECT_EQ(fieldLabel(records.constLast()), QStringLiteral("Logging ended"));
    EXPECT_EQ(fieldLabels(records).count(QStringLiteral("Logging ended")), 1);

    // A message after disabling is not written.
    qCWarning(testCategory) << "after";
    EXPECT_EQ(readRecords(path).size(), records.size());
}

TEST_F(LoggingTest, AppendingUsesUndatedFileAndKeepsItsContent)
{
    logging.setAppend(true);
    const QString path = logFolder() + QStringLiteral("/%1.log").arg(QCoreApplication::applicationName());
    ASSERT_TRUE(QDir().mkpath(logFolder()));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier line\n");
    }

    logging.setEnabled(true);
    ASSERT_TRUE(logging.enabled());
    EXPECT_EQ(logging.outputLocation(), QUrl::fromLocalFile(path));
    logging.setEnabled(false);
    logging.setEnabled(true); // the same file again
    logging.setEnabled(false);
    QStringList records = readRecords(path);
    EXPECT_EQ(records.constFirst(), QStringLiteral("earlier line"));
    EXPECT_EQ(fieldLabels(records).count(QStringLiteral("Logging started")), 2);

    // Without append the file that outputLocation names is emptied first.
    logging.setAppend(false);
    logging.setEnabled(true);
    EXPECT_EQ(logging.outputLocation(), QUrl::fromLocalFile(path));
    logging.setEnabled(false);
    records = readRecords(path);
    EXPECT_EQ(fieldLabels(records).count(QStringLiteral("Logging started")), 1);
    EXPECT_NE(records.constFirst(), QStringLiteral("earlier line"));
}

TEST_F(LoggingTest, OutputLocationIsFixedWhileEnabled)
{
    QTemporaryDir dir;
    const QUrl first = QUrl::fromLocalFile(dir.filePath(QStringLiteral("first.log")));
    const QUrl second = QUrl::fromLocalFile(dir.filePath(QStringLiteral("second.log")));
    logging.setOutputLocation(first);
    logging.setEnabled(true);
    ASSERT_TRUE(logging.enabled());

    SignalLog signalLog(logging);
    logging.setOutputLocation(second);
    EXPECT_EQ(logging.outputLocation(), first);
    EXPECT_TRUE(signalLog.names.isEmpty());

    logging.setEnabled(false);
    logging.setOutputLocation(second);
    logging.setOutputLocation(second);
    EXPECT_EQ(logging.outputLocation(), second);
    EXPECT_EQ(signalLog.names, QStringList({ "enabledChanged", "outputLocationChanged" }));
}

TEST_F(LoggingTest, PropertiesSignalOnlyOnChange)
{
    SignalLog signalLog(logging);
    logging.setAppend(true);
    logging.setAppend(true);
    logging.setName(QStringLiteral("Console Name"));
    logging.setName(QStringLiteral("Console Name"));
    logging.setUserData(QStringLiteral("u"));
    logging.setUserData(QStringLiteral("u"));
    logging.setMessagePattern(kDefaultPattern);
    logging.setEnabled(false);
    EXPECT_EQ(signalLog.names, QStringList({ "appendChanged", "nameChanged", "userDataChanged" }));
}

TEST_F(LoggingTest, FileThatCannotBeOpenedRefusesEnabling)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    logging.setOutputLocation(QUrl::fromLocalFile(dir.filePath(QStringLiteral("blocker/app.log"))));

    SignalLog signalLog(logging);
    logging.setEnabled(true);
    EXPECT_FALSE(logging.enabled());
    EXPECT_TRUE(signalLog.names.isEmpty());
}

// The default name made in a failed attempt stays, so the next attempt tries
// the same file.
TEST_F(LoggingTest, DefaultFolderThatCannotBeMadeKeepsTheName)
{
    const QString terrix = QDir::homePath() + QStringLiteral("/Terrix");
    QDir(terrix).removeRecursively();
    QFile blocker(terrix);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    SignalLog signalLog(logging);
    logging.setEnabled(true);
    EXPECT_FALSE(logging.enabled());
    EXPECT_EQ(signalLog.names, QStringList({ "outputLocationChanged" }));
    const QUrl location = logging.outputLocation();
    EXPECT_TRUE(location.toLocalFile().startsWith(logFolder() + QLatin1Char('/')));

    logging.setEnabled(true);
    EXPECT_FALSE(logging.enabled());
    EXPECT_EQ(logging.outputLocation(), location);
    blocker.remove();
}

TEST_F(LoggingTest, MessagePatternShapesRecordsAndConsole)
{
    SignalLog signalLog(logging);
    logging.setMessagePattern(QStringLiteral("%{type} %{message}"));
    EXPECT_EQ(signalLog.names, QStringList({ "messagePatternChanged" }));
    const QMessageLogContext context;
    EXPECT_EQ(qFormatLogMessage(QtWarningMsg, context, QStringLiteral("x")), QStringLiteral("warning x"));

    QTemporaryDir dir;
    logging.setOutputLocation(QUrl::fromLocalFile(dir.filePath(QStringLiteral("p.log"))));
    logging.setEnabled(true);
    qCWarning(testCategory).noquote() << "hello";
    logging.setEnabled(false);
    const QStringList records = readRecords(dir.filePath(QStringLiteral("p.log")));
    ASSERT_GE(records.size(), 2);
    EXPECT_TRUE(records.at(records.size() - 2).endsWith(QLatin1String("] warning hello")));
}

TEST_F(LoggingTest, QmlMessagesNameTheirFileOnly)
{
    QTemporaryDir dir;
    logging.setOutputLocation(QUrl::fromLocalFile(dir.filePath(QStringLiteral("qml.log"))));
    logging.setEnabled(true);
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nQtObject { Component.onCompleted: console.warn('from qml') }",
            QUrl(QStringLiteral("file:///surveys/forms/Survey.qml")));
        std::unique_ptr<QObject> object(component.create());
        ASSERT_TRUE(object) << component.errorString().toStdString();
    }
    logging.setEnabled(false);
    const QStringList records = readRecords(dir.filePath(QStringLiteral("qml.log")));
    const QStringList fromQml = records.filter(QStringLiteral("from qml"));
    ASSERT_EQ(fromQml.size(), 1);
    EXPECT_TRUE(fromQml.constFirst().startsWith(QLatin1String("<12>1 ")));
    EXPECT_TRUE(fromQml.constFirst().contains(QLatin1String(" filename=\"Survey.qml\" line=\"2\"]")))
        << fromQml.constFirst().toStdString();
}

TEST_F(LoggingTest, SyslogRecordsAreByteExact)
{
    SyslogReceiver receiver;
    ASSERT_NE(receiver.port(), 0);
    logging.setOutputLocation(QUrl(receiver.url()));
    logging.setName(QStringLiteral("Field Console"));
    const QDateTime from = nowToTheSecond();
    logging.setEnabled(true);
    ASSERT_TRUE(logging.enabled());
    const int startCount = expectedStartLabels().size();
    ASSERT_TRUE(receiver.waitForDatagrams(startCount));
    EXPECT_TRUE(matchesAtSomeSecond(receiver.datagrams().at(0),
        withProcess(QStringLiteral("<14>1 %UTC% %HOST% Field_Console %PID% - - $ Logging started: %LOCAL%")), from,
        QDateTime::currentDateTime()))
        << receiver.datagrams().at(0).toStdString();

    logging.setUserData(QStringLiteral("site@1 name=\"North\" at=\"%{filename}:%{line}\""));
    const int line = __LINE__ + 1;
    qCWarning(testCategory).noquote() << "sync done";
    ASSERT_TRUE(receiver.waitForDatagrams(startCount + 1));
    const QString expected
        = withProcess(QStringLiteral("<12>1 %UTC% %HOST% Field_Console %PID% - [Makerloft@32473 "
                                     "category=\"Tallyform.Test\" function=\"%1\" filename=\"LoggingTest.cpp\" "
                                     "line=\"%2\"][site@1 name=\"North\" at=\"LoggingTest.cpp:%2\"] "
                                     "Tallyform.Test: sync done"))
              .arg(QString::fromUtf8(Q_FUNC_INFO))
              .arg(line);
    EXPECT_TRUE(matchesAtSomeSecond(receiver.datagrams().at(startCount), expected, from, QDateTime::currentDateTime()))
        << receiver.datagrams().at(startCount).toStdString();

    logging.setEnabled(false);
    ASSERT_TRUE(receiver.waitForDatagrams(startCount + 2));
    EXPECT_TRUE(matchesAtSomeSecond(receiver.datagrams().constLast(),
        withProcess(QStringLiteral("<14>1 %UTC% %HOST% Field_Console %PID% - [site@1 name=\"North\" at=\":0\"] "
                                   "$ Logging ended: %LOCAL%")),
        from, QDateTime::currentDateTime()))
        << receiver.datagrams().constLast().toStdString();
}

class LoggingRfc3164Test : public LoggingTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(LoggingRfc3164Test, SchemeSelectsTheOldForm)
{
    SyslogReceiver receiver;
    logging.setOutputLocation(QUrl(receiver.url(QString::fromLatin1(GetParam()))));
    logging.setUserData(QStringLiteral("not in this form"));
    const QDateTime from = nowToTheSecond();
    logging.setEnabled(true);
    ASSERT_TRUE(logging.enabled());
    const int startCount = expectedStartLabels().size();
    qCWarning(testCategory).noquote() << "old form";
    ASSERT_TRUE(receiver.waitForDatagrams(startCount + 1));
    const QDateTime to = QDateTime::currentDateTime();
    EXPECT_TRUE(matchesAtSomeSecond(receiver.datagrams().at(0),
        withProcess(QStringLiteral("<14>%BSD% %HOST% %APP%: $ Logging started: %LOCAL%")), from, to))
        << receiver.datagrams().at(0).toStdString();
    EXPECT_TRUE(matchesAtSomeSecond(receiver.datagrams().at(startCount),
        withProcess(QStringLiteral("<12>%BSD% %HOST% %APP%: Tallyform.Test: old form")), from, to))
        << receiver.datagrams().at(startCount).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Schemes, LoggingRfc3164Test, ::testing::Values("syslog0", "syslogx"));

TEST_F(LoggingTest, SyslogWithoutHostStaysDisabled)
{
    logging.setOutputLocation(QUrl(QStringLiteral("syslog://:514")));
    SignalLog signalLog(logging);
    LogCapture capture;
    logging.setEnabled(true);
    EXPECT_FALSE(logging.enabled());
    EXPECT_TRUE(signalLog.names.isEmpty());
    ASSERT_EQ(capture.entries().size(), 1);
    EXPECT_EQ(capture.entries().at(0).type, QtCriticalMsg);
    EXPECT_EQ(capture.entries().at(0).category, QStringLiteral("Terrix.Velkit.Core"));
    EXPECT_TRUE(capture.contains(QStringLiteral("Empty hostname:"))) << capture.text().toStdString();
}

QByteArray readHostsFile()
{
    QFile hosts(QStringLiteral("/etc/hosts"));
    return hosts.open(QIODevice::ReadOnly) ? hosts.readAll() : QByteArray();
}

// A host name is looked up off the GUI thread: enabling completes later.
class LoggingNamedHostTest : public LoggingTest
{
protected:
    void SetUp() override
    {
        LoggingTest::SetUp();
        // The name must come from the hosts file, never from a name server.
        if (!QString::fromLocal8Bit(readHostsFile())
                 .contains(QRegularExpression(
                     QStringLiteral(R"((^|\n)127\.0\.0\.1[ \t]+([^\n]*[ \t])?localhost([ \t]|$|\n))"))))
            GTEST_SKIP() << "the hosts file does not map localhost to 127.0.0.1";
        const QList<QHostAddress> addresses = QHostInfo::fromName(QStringLiteral("localhost")).addresses();
        if (addresses.isEmpty() || addresses.constFirst() != QHostAddress(QHostAddress::LocalHost))
            GTEST_SKIP() << "localhost does not resolve to 127.0.0.1 first";
        logging.setOutputLocation(QUrl(QStringLiteral("syslog://localhost:%1").arg(receiver.port())));
    }

    SyslogReceiver receiver;
};

TEST_F(LoggingNamedHostTest, EnablesWhenTheLookUpAnswers)
{
    QSignalSpy enabledChanged(&logging, &Logging::enabledChanged);
    LogCapture capture;
    logging.setEnabled(true);
    EXPECT_FALSE(logging.enabled());
    logging.setOutputLocation(QUrl(QStringLiteral("syslog://127.0.0.1:1")));
    EXPECT_EQ(logging.outputLocation().host(), QStringLiteral("localhost"));

    ASSERT_TRUE(enabledChanged.wait(5000));
    EXPECT_TRUE(logging.enabled());
    EXPECT_TRUE(capture.contains(QStringLiteral("address: \"127.0.0.1\" port: %1").arg(receiver.port())))
        << capture.text().toStdString();
    ASSERT_TRUE(receiver.waitForDatagrams(1));
    EXPECT_TRUE(receiver.datagrams().at(0).contains(" - - $ Logging started: "));
    logging.setEnabled(false);
}

TEST_F(LoggingNamedHostTest, DisablingWhileLookingUpWithdrawsTheRequest)
{
    QSignalSpy enabledChanged(&logging, &Logging::enabledChanged);
    logging.setEnabled(true);
    logging.setEnabled(false);
    QTest::qWait(300);
    EXPECT_FALSE(logging.enabled());
    EXPECT_EQ(enabledChanged.count(), 0);
    EXPECT_TRUE(receiver.datagrams().isEmpty());
}

// Every record of every thread arrives whole and exactly once.
void checkThreadRecords(const QList<QByteArray>& records, int threads, int perThread)
{
    static const QRegularExpression message(QStringLiteral(
        R"(^<14>1 \S+ \S+ \S+ \d+ - \[Makerloft@32473 category="Tallyform\.Test" [^\]]*\] Tallyform\.Test: t(\d+) m(\d+) (x+)$)"));
    QSet<QString> seen;
    for (const QByteArray& record : records) {
        const QString text = QString::fromLocal8Bit(record);
        if (fieldLabel(text).size())
            continue;
        const QRegularExpressionMatch match = message.match(text);
        ASSERT_TRUE(match.hasMatch()) << text.toStdString();
        EXPECT_EQ(match.capturedLength(3), 200);
        const QString key = match.captured(1) + QLatin1Char('/') + match.captured(2);
        EXPECT_FALSE(seen.contains(key)) << key.toStdString();
        seen.insert(key);
    }
    EXPECT_EQ(seen.size(), threads * perThread);
}

void logFromThreads(int threads, int perThread)
{
    const QString padding(200, QLatin1Char('x'));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t, perThread, &padding] {
            for (int i = 0; i < perThread; ++i)
                qCInfo(testCategory).noquote() << QStringLiteral("t%1 m%2 %3").arg(t).arg(i).arg(padding);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
}

TEST_F(LoggingTest, ManyThreadsWriteWholeRecordsToTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("threads.log"));
    QuietHandler quiet;
    logging.setOutputLocation(QUrl::fromLocalFile(path));
    logging.setEnabled(true);
    logFromThreads(8, 500);
    logging.setEnabled(false);

    QList<QByteArray> records;
    for (const QString& line : readRecords(path))
        records << line.toLocal8Bit();
    checkThreadRecords(records, 8, 500);
    EXPECT_EQ(fieldLabel(QString::fromLocal8Bit(records.constFirst())), QStringLiteral("Logging started"));
    EXPECT_EQ(fieldLabel(QString::fromLocal8Bit(records.constLast())), QStringLiteral("Logging ended"));
}

TEST_F(LoggingTest, ManyThreadsSendWholeDatagrams)
{
    SyslogReceiver receiver;
    QuietHandler quiet;
    logging.setOutputLocation(QUrl(receiver.url()));
    logging.setEnabled(true);
    logFromThreads(8, 250);
    logging.setEnabled(false);

    const int expected = expectedStartLabels().size() + 8 * 250 + 1;
    ASSERT_TRUE(receiver.waitForDatagrams(expected, 10000)) << receiver.datagrams().size();
    EXPECT_EQ(receiver.datagrams().size(), expected);
    checkThreadRecords(receiver.datagrams(), 8, 250);
}

TEST_F(LoggingTest, SecretsNeverReachTheRecords)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("secrets.log"));
    LogCapture console; // the handler installed before, which the log chains to
    logging.setOutputLocation(QUrl::fromLocalFile(path));
    logging.setEnabled(true);
    qCInfo(testCategory) << "GET"
                         << QUrl(QStringLiteral("https://portal.example/sharing/rest/self?token=SECRET1&f=json"));
    qCInfo(testCategory).noquote() << R"({"username":"amy","password":"SECRET2"})";
    qCWarning(testCategory) << "Authorization:"
                            << "Bearer SECRET3";
    qCInfo(testCategory).noquote() << "refresh_token=SECRET4";
    // A portal reply map, a URL with a password, an encoded name, API keys
    // and the error text of a failed request, as Qt prints them.
    qCInfo(testCategory) << QVariantMap { { QStringLiteral("token"), QStringLiteral("SECRET5") },
        { QStringLiteral("expires"), 60 } };
    qCInfo(testCategory) << QUrl(QStringLiteral("https://amy:SECRET6@portal.example/x")).toString();
    qCInfo(testCategory).noquote() << "GET https://h/x?%74oken=SECRET7&apikey=SECRET8&sig=SECRET9";
    qCWarning(testCategory).noquote()
        << "Error transferring https://portal.example/x?key=SECRET10 - server replied: Forbidden";
    // A line break in logged text cannot forge a record.
    qCWarning(testCategory).noquote() << "itemId abc\n<14>1 forged record\r\tend";
    logging.setEnabled(false);

    const QString text = readRecords(path).join(QLatin1Char('\n'));
    EXPECT_FALSE(text.contains(QLatin1String("SECRET"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("?token=********&f=json")));
    EXPECT_TRUE(text.contains(QLatin1String(R"("username":"amy","password":"********")")));
    EXPECT_TRUE(text.contains(QLatin1String("Bearer ********")));
    EXPECT_TRUE(text.contains(QLatin1String(R"(("token", QVariant(QString, "********")))")));
    EXPECT_TRUE(text.contains(QLatin1String("https://amy:********@portal.example/x"))) << text.toStdString();
    EXPECT_TRUE(console.contains(QStringLiteral("Bearer ********")));
    EXPECT_FALSE(console.contains(QStringLiteral("SECRET"))) << console.text().toStdString();

    const QStringList forged = readRecords(path).filter(QStringLiteral("forged record"));
    ASSERT_EQ(forged.size(), 1);
    EXPECT_TRUE(forged.constFirst().endsWith(QLatin1String("itemId abc\\n<14>1 forged record\\r\\tend")))
        << forged.constFirst().toStdString();
    EXPECT_TRUE(console.contains(QStringLiteral("itemId abc\\n<14>1")));
}

// A message raised while the handler runs, here by the chained handler
// logging again through it, reaches the chained handler once and is neither
// written nor allowed to recurse.
QStringList chainedMessages;

void reentrantHandler(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    chainedMessages << message;
    if (chainedMessages.size() < 10)
        Logging::messageHandler(QtWarningMsg, context, QStringLiteral("again"));
}

TEST_F(LoggingTest, HandlerDoesNotRecurse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reentry.log"));
    chainedMessages.clear();
    const QtMessageHandler before = qInstallMessageHandler(&reentrantHandler);
    logging.setOutputLocation(QUrl::fromLocalFile(path));
    logging.setEnabled(true);
    qCWarning(testCategory).noquote() << "outer";
    logging.setEnabled(false);
    qInstallMessageHandler(before);

    EXPECT_EQ(chainedMessages, QStringList({ "outer", "again" }));
    const QStringList records = readRecords(path);
    EXPECT_EQ(records.filter(QStringLiteral("Tallyform.Test: outer")).size(), 1);
    EXPECT_TRUE(records.filter(QStringLiteral("again")).isEmpty());
}

} // namespace
