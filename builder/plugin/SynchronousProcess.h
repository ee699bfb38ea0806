#pragma once

#include "base/VelkitObject.h"

#include <QProcess>
#include <QStringList>

namespace TerrixLoomcraft {

// The QML type SynchronousProcess: runs a program to its end, or to a
// time-out, inside the call that starts it, then holds its whole output.
class SynchronousProcess : public VelkitObject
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
    Q_PROPERTY(qint64 timeout READ timeout WRITE setTimeout)
    Q_PROPERTY(QString standardInput READ standardInput WRITE setStandardInput NOTIFY standardInputChanged)
    Q_PROPERTY(QString standardOutput READ standardOutput NOTIFY standardOutputChanged)
    Q_PROPERTY(QString standardError READ standardError NOTIFY standardErrorChanged)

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

    static constexpr qint64 defaultTimeout = 30000;

    explicit SynchronousProcess(QObject* parent = nullptr);
    // Kills and waits for a child that still runs (one that outlived the
    // time-out).
    ~SynchronousProcess() override;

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
    qint64 timeout() const;
    void setTimeout(qint64 timeout);
    QString standardInput() const;
    void setStandardInput(const QString& standardInput);
    QString standardOutput() const;
    QString standardError() const;

    // Both return only when the program has ended or a wait timed out.
    Q_INVOKABLE void start();
    // The command is the program's name as it stands, never split at blanks.
    Q_INVOKABLE void start(const QString& command, const QStringList& arguments = QStringList());

signals:
    void started();
    void finished();
    void standardInputChanged();
    void standardOutputChanged();
    void standardErrorChanged();
    void stateChanged();
    void errorChanged();
    void processIdChanged();
    void exitCodeChanged();
    void exitStatusChanged();
    void programChanged();
    void argumentsChanged();
    void workingDirectoryChanged();

private slots:
    void onStateChanged(QProcess::ProcessState newState);
    void onError(QProcess::ProcessError error);
    void onStarted();
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void sync();

    QProcess m_process;
    qint64 m_timeout = defaultTimeout;
    QString m_standardInput;
    QString m_standardOutput;
    QString m_standardError;
};

} // namespace TerrixLoomcraft
