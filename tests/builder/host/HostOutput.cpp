/*
 * Writes lines as UTF-8 and flushes each one, so that a process reading the pipe need not wait for
 * a full buffer.
 */
#include "HostOutput.h"

#include <QDateTime>

#include <cstdio>

void HostOutput::write(const QString& line)
{
    std::fputs(line.toUtf8().append('\n').constData(), stdout);
    std::fflush(stdout);
}

qint64 HostOutput::now() const
{
    return QDateTime::currentMSecsSinceEpoch();
}
