#include "SynchronousProcess.h"

#include "LoomcraftLogging.h"

#include <climits>

namespace TerrixLoomcraft {

namespace {

// QProcess waits take an int of milliseconds.
int waitMilliseconds(qint64 timeout)
{
    return timeout > INT_MAX ? INT_MAX : (timeout < -1 ? -1 : int(timeout));
}

// All of the bytes: QString::fromUtf8 of a QByteArray stops at a zero byte.
QString decoded(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

} // namespace

SynchronousProcess::SynchronousProcess(QObject* parent)
    : VelkitObject(parent)
{
    connect(&m_process, &QProcess::stateChanged, this, &SynchronousProcess::onStateChanged);
    connect(&m_process, &QProcess::errorOccurred, this, &SynchronousProcess::onError);
    connect(&m_process, &QProcess::started, this, &SynchronousProcess::onStarted);
    connect(&m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
        &SynchronousProcess::onFinished);
}

SynchronousProcess::~SynchronousProcess()
{
    // As in AppProcess: the member's kill and wait must not reach the slots
    // of an object already half destroyed.
    m_process.disconnect(this);
}

SynchronousProcess::ProcessState SynchronousProcess::state() const
{
    return static_cast<ProcessState>(m_process.state());
}

SynchronousProcess::ProcessError SynchronousProcess::error() const
{
    return static_cast<ProcessError>(m_process.error());
}

quint64 SynchronousProcess::processId() const
{
    return static_cast<quint64>(m_process.processId());
}

int SynchronousProcess::exitCode() const
{
    return m_process.exitCode();
}

SynchronousProcess::ExitStatus SynchronousProcess::exitStatus() const
{
    return static_cast<ExitStatus>(m_process.exitStatus());
}

QString SynchronousProcess::program() const
{
    return m_process.program();
}

void SynchronousProcess::setProgram(const QString& program)
{
    if (program == m_process.program())
        return;
    m_process.setProgram(program);
    emit programChanged();
}

QStringList SynchronousProcess::arguments() const
{
    return m_process.arguments();
}

void SynchronousProcess::setArguments(const QStringList& arguments)
{
    if (arguments == m_process.arguments())
        return;
    m_process.setArguments(arguments);
    emit argumentsChanged();
}

QString SynchronousProcess::workingDirectory() const
{
    return m_process.workingDirectory();
}

void SynchronousProcess::setWorkingDirectory(const QString& workingDirectory)
{
    if (workingDirectory == m_process.workingDirectory())
        return;
    m_process.setWorkingDirectory(workingDirectory);
    emit workingDirectoryChanged();
}

qint64 SynchronousProcess::timeout() const
{
    return m_timeout;
}

void SynchronousProcess::setTimeout(qint64 timeout)
{
    m_timeout = timeout;
}

QString SynchronousProcess::standardInput() const
{
    return m_standardInput;
}

void SynchronousProcess::setStandardInput(const QString& standardInput)
{
    if (standardInput == m_standardInput)
        return;
    m_standardInput = standardInput;
    emit standardInputChanged();
}

QString SynchronousProcess::standardOutput() const
{
    return m_standardOutput;
}

QString SynchronousProcess::standardError() const
{
    return m_standardError;
}

void SynchronousProcess::start()
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << m_process.program() << m_process.arguments();
    m_standardOutput.clear();
    m_standardError.clear();
    m_process.start(QIODevice::ReadWrite);
    sync();
}

void SynchronousProcess::start(const QString& command, const QStringList& arguments)
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << command << arguments;
    m_standardOutput.clear();
    m_standardError.clear();
    m_process.setProgram(command);
    m_process.setArguments(arguments);
    m_process.start(QIODevice::ReadWrite);
    emit programChanged();
    emit argumentsChanged();
    emit workingDirectoryChanged();
    sync();
}

void SynchronousProcess::sync()
{
    if (!m_process.waitForStarted(waitMilliseconds(m_timeout))) {
        qCWarning(loomcraftCoreCategory) << Q_FUNC_INFO << "waitForStarted error";
        return;
    }
    if (!m_standardInput.isEmpty())
        m_process.write(m_standardInput.toUtf8());
    m_process.closeWriteChannel();

    if (!m_process.waitForFinished(waitMilliseconds(m_timeout))) {
        qCWarning(loomcraftCoreCategory) << Q_FUNC_INFO << "waitForFinished error";
        return;
    }
    m_standardOutput = decoded(m_process.readAllStandardOutput());
    m_standardError = decoded(m_process.readAllStandardError());
    emit standardOutputChanged();
    emit standardErrorChanged();
}

void SynchronousProcess::onStateChanged(QProcess::ProcessState newState)
{
    Q_UNUSED(newState)
    emit stateChanged();
}

void SynchronousProcess::onError(QProcess::ProcessError error)
{
    qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << int(error);
    emit errorChanged();
}

void SynchronousProcess::onStarted()
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << m_process.program() << m_process.arguments();
    emit started();
    emit processIdChanged();
}

void SynchronousProcess::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    Q_UNUSED(exitCode)
    Q_UNUSED(exitStatus)
    emit finished();
    emit exitCodeChanged();
    emit exitStatusChanged();
}

} // namespace TerrixLoomcraft
