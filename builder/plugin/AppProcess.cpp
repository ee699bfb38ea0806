#include "AppProcess.h"

#include "LoomcraftLogging.h"

namespace TerrixLoomcraft {

AppProcess::AppProcess(QObject* parent)
    : ProcessObject(m_child, QtDebugMsg, parent)
{
    watch();
    connect(&m_child, &QProcess::readyReadStandardError, this, &AppProcess::onReadyStandardError);
    connect(&m_child, &QProcess::readyReadStandardOutput, this, &AppProcess::onReadyStandardOutput);
}

AppProcess::~AppProcess()
{
    // The process member kills and waits for a running child as it is
    // destroyed, after this object's own part is gone: its last signals must
    // not reach the slots here.
    m_child.disconnect(this);
}

void AppProcess::start()
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << m_process.program() << m_process.arguments();
    startProcess();
}

void AppProcess::start(const QString& command, const QStringList& arguments)
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << command << arguments;
    setCommand(command, arguments);
    startProcess();
    reportCommand();
}

bool AppProcess::detach()
{
    if (!m_child.detach())
        return false;
    // The child is on its own from here: nothing more of it is reported.
    m_child.disconnect(this);
    return true;
}

void AppProcess::startProcess()
{
    // A new run starts its output streams afresh.
    m_outputDecoder.finish();
    m_errorDecoder.finish();
    m_process.start(QIODevice::ReadWrite);
}

void AppProcess::reportStartedFirst()
{
    // The child's first output can be seen before the notice that it has
    // started, which is already waiting (the child started before it could
    // write): taking that notice now reports the start before the output.
    if (m_process.state() == QProcess::Starting)
        m_process.waitForStarted(0);
}

void AppProcess::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    const QString output = m_outputDecoder.decode(m_process.readAllStandardOutput()) + m_outputDecoder.finish();
    if (!output.isEmpty())
        emit standardOutput(output);

    // Error text that arrives with the end is passed on like the text read
    // while the child ran, so none of it is lost.
    const QString error = m_errorDecoder.decode(m_process.readAllStandardError()) + m_errorDecoder.finish();
    if (!error.isEmpty()) {
        emit standardError(error);
        emit errorChanged();
    }
    ProcessObject::onFinished(exitCode, exitStatus);
}

void AppProcess::onReadyStandardError()
{
    reportStartedFirst();
    const QString text = m_errorDecoder.decode(m_process.readAllStandardError());
    if (!text.isEmpty())
        emit standardError(text);
}

void AppProcess::onReadyStandardOutput()
{
    reportStartedFirst();
    const QString text = m_outputDecoder.decode(m_process.readAllStandardOutput());
    if (!text.isEmpty())
        emit standardOutput(text);
}

} // namespace TerrixLoomcraft
