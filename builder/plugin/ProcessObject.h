#pragma once

#include "base/VelkitObject.h"

#include <QProcess>
#include <QStringList>

namespace TerrixLoomcraft {

// What the QML types Process and SynchronousProcess share: the state, error
// and exit values of their child, the program to start with its arguments
// and working folder, and the notices of a start and of an end. The derived
// type owns the QProcess and says when to watch it.
class ProcessObject : public VelkitObject
{
    Q_OBJECT
    Q_PROPERTY(ProcessState state READ state NOTIFY stateChanged)
    Q_PROPERTY(ProcessError error READ error NOTIFY errorChanged)
    Q_PROPERTY(quint64 processId READ processId NOTIFY processIdChanged)
    Q_PROPERTY(int exitCode READ exitCode NOTIFY exitCodeChanged)
    Q_PROPERTY(ExitStatus exitStatus READ exitStatus NOTIFY exitStatusChanged)
    Q_PROPERTY(QString program READ program WRITE setProgram NOTIFY programChanged)
    Q_PROPERTY(QStringList arguments READ arguments WRITE setArguments NOTIFY argumentsChanged)
    Q_PROPERTY(QString workingDirectory READ workingDirectory WRITE setWorkingDirectory NOTIFY workingDirectoryChanged)

public:
    enum ProcessState {
        NotRunning = QProcess::NotRunning,
        Starting = QProcess::Starting,
        Running = QProcess::Running,
    };
    Q_ENUM(ProcessState)

    enum ProcessError {
        FailedToStart = QProcess::FailedToStart,
        Crashed = QProcess::Crashed,
        Timedout = QProcess::Timedout,
        ReadError = QProcess::ReadError,
        WriteError = QProcess::WriteError,
        UnknownError = QProcess::UnknownError,
    };
    Q_ENUM(ProcessError)

    enum ExitStatus {
        NormalExit = QProcess::NormalExit,
        CrashExit = QProcess::CrashExit,
    };
    Q_ENUM(ExitStatus)

    ProcessState state() const;
    ProcessError error() const;
    quint64 processId() const;
    int exitCode() const;
    ExitStatus exitStatus() const;
    QString program() const;
    void setProgram(const QString& program);
    QStringList arguments() const;
    void setArguments(const QStringList& arguments);
    QString workingDirectory() const;
    void setWorkingDirectory(const QString& workingDirectory);

signals:
    void started();
    void finished();
    void stateChanged();
    void errorChanged();
    void processIdChanged();
    void exitCodeChanged();
    void exitStatusChanged();
    void programChanged();
    void argumentsChanged();
    void workingDirectoryChanged();

protected:
    // The process is a member of the derived type, not yet built here: only
    // its address is kept until watch() connects to it. A failing child is
    // logged at errorLogLevel (QtCriticalMsg or QtDebugMsg).
    ProcessObject(QProcess& process, QtMsgType errorLogLevel, QObject* parent);

    void watch();
    // start(command, arguments) sets both before it starts the child and
    // reports the three values it may have changed once the start is asked.
    void setCommand(const QString& command, const QStringList& arguments);
    void reportCommand();
    // Reports the end; the derived type reads the remaining output first.
    virtual void onFinished(int exitCode, QProcess::ExitStatus exitStatus);

    QProcess& m_process;

private slots:
    void onStateChanged(QProcess::ProcessState newState);
    void onError(QProcess::ProcessError error);
    void onStarted();

private:
    const QtMsgType m_errorLogLevel;
};

} // namespace TerrixLoomcraft
