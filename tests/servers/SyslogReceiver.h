#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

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

private:
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop { false };
    std::atomic<quint16> m_port { 0 };
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bound = false;
    QList<QByteArray> m_datagrams;
};
