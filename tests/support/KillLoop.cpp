/*
 * Each round starts a new child, waits for its "ready", kills it after a random pause and checks
 * what it left; the first failure ends the run with its text.
 */
#include "KillLoop.h"

#include <QProcess>
#include <QThread>

#include <csignal>
#include <random>

KillLoop::KillLoop(const QString& program, const QStringList& arguments)
    : m_program(program)
    , m_arguments(arguments)
{ }

QString KillLoop::run(int kills, const Check& check, int maximumPauseMicroseconds)
{
    std::mt19937 random(20231217);
    std::uniform_int_distribution<int> pause(0, maximumPauseMicroseconds);
    for (int i = 0; i < kills; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(m_program, m_arguments);
        if (!child.waitForStarted(10000))
            return QStringLiteral("child did not start: ") + child.errorString();
        QByteArray output;
        // The word can arrive split over two reads, so the search covers all output so far; an
        // exit or ten silent seconds also ends the loop.
        while (!output.contains("ready") && child.waitForReadyRead(10000))
            output += child.readAllStandardOutput();
        if (!output.contains("ready")) {
            child.kill();
            child.waitForFinished();
            return QStringLiteral("child failed before its first write, exit code %1").arg(child.exitCode());
        }
        QThread::usleep(unsigned(pause(random)));
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished(10000);
        // Death by SIGKILL is reported as CrashExit; a child that ended by itself first would
        // leave the kill untested.
        if (child.exitStatus() != QProcess::CrashExit)
            return QStringLiteral("child stopped on its own, exit code %1").arg(child.exitCode());
        const QString problem = check();
        if (!problem.isEmpty())
            return QStringLiteral("after kill %1: %2").arg(i + 1).arg(problem);
    }
    return QString();
}
