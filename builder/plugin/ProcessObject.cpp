#include "ProcessObject.h"

#include "LoomcraftLogging.h"

namespace TerrixLoomcraft {

ProcessObject::ProcessObject(QProcess& process, QtMsgType errorLogLevel, QObject* parent)
    : VelkitObject(parent)
    , m_process(process)
    , m_errorLogLevel(errorLogLevel)
{
}

void ProcessObject::watch()
{
    connect(&m_process, &QProcess::stateChanged, this, &ProcessObject::onStateChanged);
    connect(&m_process, &QProcess::errorOccurred, this, &ProcessObject::onError);
    connect(&m_process, &QProcess::started, this, &ProcessObject::onStarted);
    connect(&m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
        &ProcessObject::onFinished);
}

ProcessObject::ProcessState ProcessObject::state() const
{
    return static_cast<ProcessState>(m_process.state());
}

ProcessObject::ProcessError ProcessObject::error() const
{
    return static_cast<ProcessError>(m_process.error());
}

quint64 ProcessObject::processId() const
{
    return static_cast<quint64>(m_process.processId());
}

int ProcessObject::exitCode() const
{
    return m_process.exitCode();
}

ProcessObject::ExitStatus ProcessObject::exitStatus() const
{
    return static_cast<ExitStatus>(m_process.exitStatus());
}

QString ProcessObject::program() const
{
    return m_process.program();
}

void ProcessObject::setProgram(const QString& program)
{
    if (program == m_process.program())
        return;
    m_process.setProgram(program);
    emit programChanged();
}

QStringList ProcessObject::arguments() const
{
    return m_process.arguments();
}

void ProcessObject::setArguments(const QStringList& arguments)
{
    if (arguments == m_process.arguments())
        return;
    m_process.setArguments(arguments);
    emit argumentsChanged();
}

QString ProcessObject::workingDirectory() const
{
    return m_process.workingDirectory();
}

void ProcessObject::setWorkingDirectory(const QString& workingDirectory)
{
    if (workingDirectory == m_process.workingDirectory())
        return;
    m_process.setWorkingDirectory(workingDirectory);
    emit workingDirectoryChanged();
}

void ProcessObject::setCommand(const QString& command, const QStringList& arguments)
{
    m_process.setProgram(command);
    m_process.setArguments(arguments);
}

void ProcessObject::reportCommand()
{
    emit programChanged();
    emit argumentsChanged();
    emit workingDirectoryChanged();
}

void ProcessObject::onStateChanged(QProcess::ProcessState newState)
{
    Q_UNUSED(newState)
    emit stateChanged();
}

void ProcessObject::onError(QProcess::ProcessError error)
{
    if (m_errorLogLevel == QtCriticalMsg)
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << int(error);
    else
        qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << int(error);
    emit errorChanged();
}

void ProcessObject::onStarted()
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << m_process.program() << m_process.arguments();
    emit started();
    emit processIdChanged();
}

void ProcessObject::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    Q_UNUSED(exitCode)
    Q_UNUSED(exitStatus)
    emit finished();
    emit exitCodeChanged();
    emit exitStatusChanged();
}

} // namespace TerrixLoomcraft
