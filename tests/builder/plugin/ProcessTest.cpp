// Process, SynchronousProcess and the singleton's run methods with real
// programs: /bin/sh, cat, sleep and the scripts the cases pass to the shell.

#include "EventWait.h"
#include "LogCapture.h"
#include "SignalRecorder.h"
#include "SignedLines.h"
#include "plugin/AppProcess.h"
#include "plugin/Loomcraft.h"
#include "plugin/SynchronousProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace ProcessTest {

using namespace TerrixLoomcraft;

const QString kShell = QStringLiteral("/bin/sh");
const QString kReplacement = QString(QChar::ReplacementCharacter);

bool processExists(quint64 processId)
{
    return ::kill(pid_t(processId), 0) == 0 || errno != ESRCH;
}

// Adjacent output events of one channel joined: how a stream is cut into
// reads depends on timing, what it says does not.
QStringList joinedOutput(const QStringList& events)
{
    QStringList joined;
    for (const QString& event : events) {
        const QString name = event.section(QLatin1Char(':'), 0, 0);
        const bool text = name == QLatin1String("standardOutput") || name == QLatin1String("standardError");
        if (text && !joined.isEmpty() && joined.last().section(QLatin1Char(':'), 0, 0) == name)
            joined.last() += event.mid(name.size() + 1);
        else
            joined << event;
    }
    return joined;
}

void expectSignedLines(const LogCapture& log)
{
    for (const LogCapture::Entry& entry : log.entries()) {
        if (entry.category.startsWith(QLatin1String("Terrix.Loomcraft."))) {
            EXPECT_TRUE(beginsWithSignature(entry.text)) << entry.text.toStdString();
        }
    }
}

TEST(LoomcraftProcess, reportsStartOutputAndEndInOrder)
{
    LogCapture log;
    AppProcess process;
    SignalRecorder recorder(&process);
    process.start(kShell, { QStringLiteral("-c"), QStringLiteral("printf one; sleep 0.3; printf two") });
    ASSERT_TRUE(recorder.waitFor(QStringLiteral("exitStatusChanged")));

    EXPECT_EQ(joinedOutput(recorder.eventsWithout({ QStringLiteral("stateChanged") })),
        QStringList({ "programChanged", "argumentsChanged", "workingDirectoryChanged", "started", "processIdChanged",
            "standardOutput:onetwo", "finished", "exitCodeChanged", "exitStatusChanged" }));
    // Starting, Running, NotRunning.
    EXPECT_EQ(recorder.events().count(QStringLiteral("stateChanged")), 3);
    EXPECT_EQ(process.state(), AppProcess::NotRunning);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(process.exitStatus(), AppProcess::NormalExit);
    expectSignedLines(log);
}

TEST(LoomcraftProcess, runsACommandAloneWithoutArguments)
{
    Loomcraft loomcraft;
    std::unique_ptr<AppProcess> process(loomcraft.run(QStringLiteral("echo")));
    SignalRecorder recorder(process.get());
    ASSERT_TRUE(recorder.waitFor(QStringLiteral("finished")));
    EXPECT_EQ(recorder.texts(QStringLiteral("standardOutput")), QStringLiteral("\n"));
    EXPECT_EQ(process->program(), QStringLiteral("echo"));
    EXPECT_TRUE(process->arguments().isEmpty());
}

TEST(LoomcraftProcess, takesACommandWithBlanksAsOneProgramName)
{
    Loomcraft loomcraft;
    std::unique_ptr<AppProcess> process(loomcraft.run(QStringLiteral("sleep 5")));
    SignalRecorder recorder(process.get());
    ASSERT_TRUE(waitUntil([&] { return process->state() == AppProcess::NotRunning; }));
    if (!recorder.events().contains(QStringLiteral("errorChanged"))) {
        ASSERT_TRUE(recorder.waitFor(QStringLiteral("errorChanged")));
    }
    EXPECT_EQ(process->error(), AppProcess::FailedToStart);
    EXPECT_FALSE(recorder.events().contains(QStringLiteral("started")));
    EXPECT_EQ(process->program(), QStringLiteral("sleep 5"));
}

// A character whose bytes arrive in two reads is decoded whole, on either
// channel.
TEST(LoomcraftProcess, decodesACharacterSplitBetweenTwoReads)
{
    for (const char* channel : { "standardOutput", "standardError" }) {
        const QString redirect = QLatin1String(channel) == QLatin1String("standardError") ? " >&2" : "";
        AppProcess process;
        SignalRecorder recorder(&process);
        process.start(kShell,
            { QStringLiteral("-c"), QStringLiteral("printf '\\303'%1; sleep 0.3; printf '\\251!'%1").arg(redirect) });
        ASSERT_TRUE(recorder.waitFor(QStringLiteral("finished"))) << channel;
        EXPECT_EQ(recorder.texts(QLatin1String(channel)), QString::fromUtf8("\xc3\xa9!")) << channel;
    }
}

// Error text that is still to be passed on when the child ends (here the
// rest of a character the child never finished) comes through
// standardError(text) before errorChanged(), and nothing of a large error
// output is lost.
TEST(LoomcraftProcess, passesOnTheErrorTextLeftAtTheEnd)
{
    AppProcess process;
    SignalRecorder recorder(&process);
    process.start(kShell, { QStringLiteral("-c"), QStringLiteral("printf 'caf\\303' >&2") });
    ASSERT_TRUE(recorder.waitFor(QStringLiteral("exitStatusChanged")));
    EXPECT_EQ(recorder.texts(QStringLiteral("standardError")), QStringLiteral("caf") + kReplacement);
    const QStringList events = joinedOutput(recorder.eventsWithout({ QStringLiteral("stateChanged") }));
    ASSERT_GE(events.size(), 5);
    EXPECT_EQ(events.mid(events.size() - 5),
        QStringList({ QStringLiteral("standardError:caf") + kReplacement, "errorChanged", "finished", "exitCodeChanged",
            "exitStatusChanged" }));

    AppProcess large;
    SignalRecorder largeRecorder(&large);
    large.start(kShell, { QStringLiteral("-c"), QStringLiteral("head -c 300000 /dev/zero | tr '\\0' e >&2") });
    ASSERT_TRUE(largeRecorder.waitFor(QStringLiteral("finished")));
    EXPECT_EQ(largeRecorder.texts(QStringLiteral("standardError")), QString(300000, QLatin1Char('e')));
}

TEST(LoomcraftProcess, detachesOnlyARunningChild)
{
    AppProcess finished;
    SignalRecorder finishedRecorder(&finished);
    finished.start(QStringLiteral("true"));
    ASSERT_TRUE(finishedRecorder.waitFor(QStringLiteral("finished")));
    EXPECT_FALSE(finished.detach());

    auto running = std::make_unique<AppProcess>();
    SignalRecorder recorder(running.get());
    running->start(QStringLiteral("sleep"), { QStringLiteral("30") });
    ASSERT_TRUE(recorder.waitFor(QStringLiteral("started")));
    const quint64 processId = running->processId();
    ASSERT_GT(processId, 0u);
    recorder.clear();
    EXPECT_TRUE(running->detach());
    EXPECT_EQ(running->state(), AppProcess::NotRunning);
    EXPECT_EQ(recorder.events(), QStringList { QStringLiteral("stateChanged") });

    // The child outlives the object.
    running.reset();
    EXPECT_TRUE(processExists(processId));
    ::kill(pid_t(processId), SIGKILL);
}

TEST(LoomcraftProcess, endsAChildThatRunsWhenDestroyed)
{
    for (bool synchronous : { false, true }) {
        quint64 processId = 0;
        if (synchronous) {
            auto process = std::make_unique<SynchronousProcess>();
            process->setTimeout(200);
            process->start(QStringLiteral("sleep"), { QStringLiteral("30") });
            processId = process->processId();
        } else {
            auto process = std::make_unique<AppProcess>();
            SignalRecorder recorder(process.get());
            process->start(QStringLiteral("sleep"), { QStringLiteral("30") });
            ASSERT_TRUE(recorder.waitFor(QStringLiteral("started")));
            processId = process->processId();
        }
        ASSERT_GT(processId, 0u) << synchronous;
        EXPECT_FALSE(processExists(processId)) << synchronous;
    }
}

// A write of the current value changes nothing and says nothing; a new value
// is stored and notified once; a new time-out is stored in silence.
TEST(LoomcraftProcess, notifiesOnlyChangedValues)
{
    struct Write
    {
        const char* property;
        QVariant value;
        const char* signal;
    };
    const QList<Write> writes { { "program", QStringLiteral("cat"), "programChanged" },
        { "arguments", QStringList { QStringLiteral("-u") }, "argumentsChanged" },
        { "workingDirectory", QStringLiteral("/tmp"), "workingDirectoryChanged" } };

    AppProcess process;
    SynchronousProcess synchronous;
    for (QObject* object : { static_cast<QObject*>(&process), static_cast<QObject*>(&synchronous) }) {
        QList<Write> cases = writes;
        if (object == &synchronous)
            cases << Write { "standardInput", QStringLiteral("text"), "standardInputChanged" };
        for (const Write& write : cases) {
            SignalRecorder recorder(object);
            ASSERT_TRUE(object->setProperty(write.property, write.value));
            EXPECT_EQ(recorder.events(), QStringList { QLatin1String(write.signal) }) << write.property;
            recorder.clear();
            ASSERT_TRUE(object->setProperty(write.property, write.value));
            EXPECT_TRUE(recorder.events().isEmpty()) << write.property;
            EXPECT_EQ(object->property(write.property), write.value) << write.property;
        }
    }

    SignalRecorder recorder(&synchronous);
    EXPECT_EQ(synchronous.timeout(), SynchronousProcess::defaultTimeout);
    synchronous.setTimeout(1234);
    EXPECT_EQ(synchronous.timeout(), 1234);
    EXPECT_TRUE(recorder.events().isEmpty());
}

TEST(LoomcraftSynchronousProcess, pipesItsInputThroughAProgram)
{
    QString input;
    for (int i = 0; input.size() < 1000000; ++i)
        input += QStringLiteral("line %1 h\u00e9llo \u2713\n").arg(i);

    Loomcraft loomcraft;
    std::unique_ptr<SynchronousProcess> process(loomcraft.runSynchronous(QStringLiteral("cat"), {}, input));
    EXPECT_EQ(process->standardOutput(), input);
    EXPECT_TRUE(process->standardError().isEmpty());
    EXPECT_EQ(process->exitCode(), 0);
    EXPECT_EQ(process->state(), SynchronousProcess::NotRunning);

    // The output arrives after the end, the error output last.
    SignalRecorder recorder(process.get());
    process->start(kShell, { QStringLiteral("-c"), QStringLiteral("cat; echo oops >&2") });
    EXPECT_EQ(recorder.eventsWithout({ QStringLiteral("stateChanged") }),
        QStringList({ "programChanged", "argumentsChanged", "workingDirectoryChanged", "started", "processIdChanged",
            "finished", "exitCodeChanged", "exitStatusChanged", "standardOutputChanged", "standardErrorChanged" }));
    EXPECT_EQ(process->standardOutput(), input);
    EXPECT_EQ(process->standardError(), QStringLiteral("oops\n"));

    // Zero bytes are text like any other.
    process->start(kShell, { QStringLiteral("-c"), QStringLiteral("printf 'a\\000b'") });
    EXPECT_EQ(process->standardOutput(), QString::fromUtf8("a\0b", 3));
}

TEST(LoomcraftSynchronousProcess, returnsAtTheTimeOutAndStillReportsTheEnd)
{
    LogCapture log;
    SynchronousProcess process;
    SignalRecorder recorder(&process);
    process.setTimeout(200);
    process.start(QStringLiteral("sleep"), { QStringLiteral("5") });

    EXPECT_TRUE(log.contains(QStringLiteral("waitForFinished error")));
    EXPECT_EQ(process.state(), SynchronousProcess::Running);
    EXPECT_TRUE(process.standardOutput().isEmpty());
    EXPECT_FALSE(recorder.events().contains(QStringLiteral("finished")));

    ASSERT_TRUE(recorder.waitFor(QStringLiteral("exitStatusChanged")));
    const QStringList events = recorder.eventsWithout({ QStringLiteral("stateChanged") });
    EXPECT_EQ(events.mid(events.indexOf(QStringLiteral("finished"))),
        QStringList({ "finished", "exitCodeChanged", "exitStatusChanged" }));
    EXPECT_FALSE(events.contains(QStringLiteral("standardOutputChanged")));
    EXPECT_TRUE(process.standardOutput().isEmpty());
    expectSignedLines(log);
}

TEST(LoomcraftSynchronousProcess, reportsAProgramThatCannotStart)
{
    LogCapture log;
    SynchronousProcess process;
    SignalRecorder recorder(&process);
    process.start(QStringLiteral("/nonexistent/program"));

    EXPECT_EQ(process.error(), SynchronousProcess::FailedToStart);
    EXPECT_TRUE(recorder.events().contains(QStringLiteral("errorChanged")));
    EXPECT_FALSE(recorder.events().contains(QStringLiteral("standardOutputChanged")));
    EXPECT_FALSE(recorder.events().contains(QStringLiteral("standardErrorChanged")));
    bool critical = false;
    for (const LogCapture::Entry& entry : log.entries())
        critical
            = critical || (entry.type == QtCriticalMsg && entry.category == QLatin1String("Terrix.Loomcraft.Core"));
    EXPECT_TRUE(critical);
    EXPECT_TRUE(log.contains(QStringLiteral("waitForStarted error")));
    EXPECT_TRUE(process.standardOutput().isEmpty());
    expectSignedLines(log);
}

TEST(LoomcraftRunDetached, startsAProgramThatOutlivesTheCall)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Loomcraft loomcraft;
    const quint64 processId = loomcraft.runDetached(
        kShell, { QStringLiteral("-c"), QStringLiteral("pwd > where.txt; exec sleep 30") }, folder.path());
    ASSERT_GT(processId, 0u);
    const QString where = QDir(folder.path()).filePath(QStringLiteral("where.txt"));
    ASSERT_TRUE(waitUntil([&] { return QFile(where).size() > 0; }));
    QFile file(where);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QDir(QString::fromUtf8(file.readAll()).trimmed()).canonicalPath(), QDir(folder.path()).canonicalPath());
    ASSERT_TRUE(waitUntil([&] { return processExists(processId); }));
    ::kill(pid_t(processId), SIGKILL);
}

TEST(LoomcraftRunDetached, returnsZeroForAMissingProgram)
{
    LogCapture log;
    Loomcraft loomcraft;
    EXPECT_EQ(loomcraft.runDetached(QStringLiteral("/nonexistent/tool"), { QStringLiteral("-x") }), 0u);
    EXPECT_TRUE(log.contains(QStringLiteral(
        "Error starting detached command: \"/nonexistent/tool\" arguments: (\"-x\") workingDirectory: \"\"")))
        << log.text().toStdString();
    expectSignedLines(log);
}

} // namespace ProcessTest
