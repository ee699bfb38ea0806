/*
 * Runs a program to its end, blocking the caller, and keeps its exit code and error text for later
 * reading.
 */
#include "TestProcess.h"

#include <QProcess>

QString TestProcess::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished() is false when the program did not start or the time ran out; a crash does
    // count as finished, so the exit status is checked as well.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        m_exitCode = -1;
        m_errorOutput = process.errorString();
        return QString();
    }
    m_exitCode = process.exitCode();
    m_errorOutput = QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}
