#include "AppProcess.h"

#include "LoomcraftLogging.h"

namespace TerrixLoomcraft {

AppProcess::AppProcess(QObject* parent)
    : VelkitObject(parent)
{
    connect(&m_process, &QProcess::stateChanged, this, &AppProcess::onStateChanged);
    connect(&m_process, &QProcess::errorOccurred, this, &AppProcess::onError);
    connect(&m_process, &QProcess::started, this, &AppProcess::onStarted);
    connect(&m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this, &AppProcess::onFinished);
    connect(&m_process, &QProcess::readyReadStandardError, this, &AppProcess::onReadyStandardError);
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &AppProcess::onReadyStandardOutput);
}

AppProcess::~AppProcess()
{
    // The process member kills and waits for a running child as it is
    // destroyed, after this object's own part is gone: its last signals must
    // not reach the slots here.
    m_process.disconnect(this);
}

AppProcess::ProcessState AppProcess::state() const
{
    return static_cast<ProcessState>(m_process.state());
}

AppProcess::ProcessError AppProcess::error() const
{
    return static_cast<ProcessError>(m_process.error());
}

quint64 AppProcess::processId() const
{
    return static_cast<quint64>(m_process.processId());
}

int AppProcess::exitCode() const
{
    return m_process.exitCode();
}

AppProcess::ExitStatus AppProcess::exitStatus() const
{
    return static_cast<ExitStatus>(m_process.exitStatus());
}

QString AppProcess::program() const
{
    return m_process.program();
}

void AppProcess::setProgram(const QString& program)
{
    if (program == m_process.program())
        return;
    m_process.setProgram(program);
    emit programChanged();
}

QStringList AppProcess::arguments() const
{
    return m_process.arguments();
}

void AppProcess::setArguments(const QStringList& arguments)
{
    if (arguments == m_process.arguments())
        return;
    m_process.setArguments(arguments);
    emit argumentsChanged();
}

QString AppProcess::workingDirectory() const
{
    return m_process.workingDirectory();
}

void AppProcess::setWorkingDirectory(const QString& workingDirectory)
{
    if (workingDirectory == m_process.workingDirectory())
        return;
    m_process.setWorkingDirectory(workingDirectory);
    emit workingDirectoryChanged();
}

void AppProcess::start()
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << m_process.program() << m_process.arguments();
    startProcess();
}

void AppProcess::start(const QString& command, const QStringList& arguments)
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << command << arguments;
    m_process.setProgram(command);
    m_process.setArguments(arguments);
    startProcess();
    emit programChanged();
    emit argumentsChanged();
    emit workingDirectoryChanged();
}

bool AppProcess::detach()
{
    if (!m_process.detach())
        return false;
    // The child is on its own from here: nothing more of it is reported.
    m_process.disconnect(this);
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

void AppProcess::onStateChanged(QProcess::ProcessState newState)
{
    Q_UNUSED(newState)
    emit stateChanged();
}

void AppProcess::onError(QProcess::ProcessError error)
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << int(error);
    emit errorChanged();
}

void AppProcess::onStarted()
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << m_process.program() << m_process.arguments();
    emit started();
    emit processIdChanged();
}

void AppProcess::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    Q_UNUSED(exitCode)
    Q_UNUSED(exitStatus)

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

    emit finished();
    emit exitCodeChanged();
    emit exitStatusChanged();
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
