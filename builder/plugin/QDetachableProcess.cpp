#include "QDetachableProcess.h"

namespace TerrixLoomcraft {

QDetachableProcess::QDetachableProcess(QObject* parent)
    : QProcess(parent)
{ }

bool QDetachableProcess::detach()
{
    if (state() == QProcess::Starting)
        waitForStarted(startTimeout);
    if (state() != QProcess::Running)
        return false;

    // QProcess kills a child it believes running when it is destroyed, and
    // reports the end only of a child it believes running.
    setProcessState(QProcess::NotRunning);

    // The child keeps its output pipes until this object is gone: what it
    // writes is read and dropped, so it never blocks on a full pipe and the
    // read buffers stay empty.
    connect(this, &QProcess::readyReadStandardOutput, this, &QDetachableProcess::discardOutput);
    connect(this, &QProcess::readyReadStandardError, this, &QDetachableProcess::discardOutput);
    discardOutput();
    return true;
}

void QDetachableProcess::discardOutput()
{
    readAllStandardOutput();
    readAllStandardError();
}

} // namespace TerrixLoomcraft
