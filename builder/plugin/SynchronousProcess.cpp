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
    : ProcessObject(m_child, QtCriticalMsg, parent)
{
    watch();
}

SynchronousProcess::~SynchronousProcess()
{
    // As in AppProcess: the member's kill and wait must not reach the slots
    // of an object already half destroyed.
    m_child.disconnect(this);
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
    setCommand(command, arguments);
    m_process.start(QIODevice::ReadWrite);
    reportCommand();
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

} // namespace TerrixLoomcraft
