#pragma once

#include "ProcessObject.h"

namespace TerrixLoomcraft {

// The QML type SynchronousProcess: runs a program to its end, or to a
// time-out, inside the call that starts it, then holds its whole output.
class SynchronousProcess : public ProcessObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 timeout READ timeout WRITE setTimeout)
    Q_PROPERTY(QString standardInput READ standardInput WRITE setStandardInput NOTIFY standardInputChanged)
    Q_PROPERTY(QString standardOutput READ standardOutput NOTIFY standardOutputChanged)
    Q_PROPERTY(QString standardError READ standardError NOTIFY standardErrorChanged)

public:
    static constexpr qint64 defaultTimeout = 30000;

    explicit SynchronousProcess(QObject* parent = nullptr);
    // Kills and waits for a child that still runs (one that outlived the
    // time-out).
    ~SynchronousProcess() override;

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
    void standardInputChanged();
    void standardOutputChanged();
    void standardErrorChanged();

private:
    void sync();

    QProcess m_child;
    qint64 m_timeout = defaultTimeout;
    QString m_standardInput;
    QString m_standardOutput;
    QString m_standardError;
};

} // namespace TerrixLoomcraft
