#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QWaitCondition>
#include <atomic>
#include <memory>

class QThread;

// A syslog console stand-in for tests: receives UDP datagrams on 127.0.0.1 at
// a port the system picks, on a thread of its own so that it keeps draining
// while the code under test sends from many threads.
class SyslogReceiver
{
public:
    SyslogReceiver();
    ~SyslogReceiver();
    SyslogReceiver(const SyslogReceiver&) = delete;
    SyslogReceiver& operator=(const SyslogReceiver&) = delete;

    // 0 when the socket could not be bound.
    quint16 port() const { return m_port; }

    // "<scheme>://127.0.0.1:<port>"
    QString url(const QString& scheme = QStringLiteral("syslog")) const;

    // True once at least count datagrams have arrived.
    bool waitForDatagrams(int count, int timeoutMs = 5000);

    QList<QByteArray> datagrams() const;
    void clear();

private:
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop { false };
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QWaitCondition m_arrived;
    QList<QByteArray> m_datagrams;
};
