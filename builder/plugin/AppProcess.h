#pragma once

#include "QDetachableProcess.h"
#include "Utf8StreamDecoder.h"
#include "base/VelkitObject.h"

#include <QProcess>
#include <QStringList>

namespace TerrixLoomcraft {

// The QML type Process: runs a program asynchronously and reports its state
// and its output as it arrives. Each output channel is decoded with a UTF-8
// decoder of its own that keeps a character split between two reads for the
// next one.
class AppProcess : public VelkitObject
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

    explicit AppProcess(QObject* parent = nullptr);
    // Kills and waits for a child that still runs and was not detached.
    ~AppProcess() override;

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

    Q_INVOKABLE void start();
    // The command is the program's name as it stands, never split at blanks.
    Q_INVOKABLE void start(const QString& command, const QStringList& arguments = QStringList());
    Q_INVOKABLE bool detach();

signals:
    void started();
    void finished();
    void standardError(const QString& error);
    void standardOutput(const QString& output);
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
    void onReadyStandardError();
    void onReadyStandardOutput();

private:
    void startProcess();
    void reportStartedFirst();

    QDetachableProcess m_process;
    Utf8StreamDecoder m_outputDecoder;
    Utf8StreamDecoder m_errorDecoder;
};

} // namespace TerrixLoomcraft
