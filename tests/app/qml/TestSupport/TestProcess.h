#pragma once

#include <QObject>
#include <QStringList>

// Runs a program for QML tests that check files with outside tools (such as
// exiftool): waits for it and hands back what it printed.
class TestProcess : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int exitCode READ exitCode)
    Q_PROPERTY(QString errorOutput READ errorOutput)

public:
    using QObject::QObject;

    // The program's standard output; empty, with exitCode -1, when it did not
    // start or ran longer than 30 seconds.
    Q_INVOKABLE QString run(const QString& program, const QStringList& arguments);

    int exitCode() const { return m_exitCode; }
    QString errorOutput() const { return m_errorOutput; }

private:
    int m_exitCode = -1;
    QString m_errorOutput;
};
