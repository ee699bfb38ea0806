#pragma once

#include <QProcess>
#include <QStringList>
#include <memory>

// One run of the builder's test host (tests/builder/host) on a QML file:
// the lines the QML writes through host.write() and the host's log.
class HostRun
{
public:
    // arguments follow the QML file (the QML reads them from
    // commandLine.positionalArguments). The host inherits this process's
    // environment, TMPDIR included, with the builder's categories on.
    HostRun(const QString& qmlFile, const QStringList& arguments, const QStringList& environment = QStringList());
    ~HostRun();

    bool waitForStarted();
    // Waits until a line starting with the prefix was written; returns it,
    // or an empty text after the timeout.
    QString waitForLine(const QString& prefix, int timeoutMs = 30000);
    QStringList lines() const;
    QStringList linesStartingWith(const QString& prefix) const;
    // The host's log, one message a line as "<category>|<type>|<message>".
    QString log();

    // Closes the host's input, which ends it as a user closes the tool;
    // true when it exited normally with code 0.
    bool close(int timeoutMs = 30000);
    // Ends the host with SIGKILL, as a crash ends it.
    void kill();
    QProcess& process() { return *m_process; }

private:
    void readOutput();

    std::unique_ptr<QProcess> m_process;
    QByteArray m_pending;
    QByteArray m_log;
    QStringList m_lines;
};
