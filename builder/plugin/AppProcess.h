#pragma once

#include "ProcessObject.h"
#include "QDetachableProcess.h"
#include "Utf8StreamDecoder.h"

namespace TerrixLoomcraft {

// The QML type Process: runs a program asynchronously and reports its state
// and its output as it arrives. Each output channel is decoded with a UTF-8
// decoder of its own that keeps a character split between two reads for the
// next one.
class AppProcess : public ProcessObject
{
    Q_OBJECT

public:
    explicit AppProcess(QObject* parent = nullptr);
    // Kills and waits for a child that still runs and was not detached.
    ~AppProcess() override;

    Q_INVOKABLE void start();
    // The command is the program's name as it stands, never split at blanks.
    Q_INVOKABLE void start(const QString& command, const QStringList& arguments = QStringList());
    Q_INVOKABLE bool detach();

signals:
    void standardError(const QString& error);
    void standardOutput(const QString& output);

protected:
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus) override;

private slots:
    void onReadyStandardError();
    void onReadyStandardOutput();

private:
    void startProcess();
    void reportStartedFirst();

    QDetachableProcess m_child;
    Utf8StreamDecoder m_outputDecoder;
    Utf8StreamDecoder m_errorDecoder;
};

} // namespace TerrixLoomcraft
