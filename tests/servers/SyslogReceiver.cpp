/*
 * Collects UDP datagrams on a background thread that owns the socket and shares its results under
 * a mutex. The constructor returns only once the bind has been tried, so the port is final from
 * then on. Tests wait on the same condition variable that the thread notifies after each datagram.
 */
#include "SyslogReceiver.h"

#include <QThread>
#include <QUdpSocket>
#include <chrono>

SyslogReceiver::SyslogReceiver()
{
    m_thread.reset(QThread::create([this] {
        QUdpSocket socket;
        const bool ok = socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 * 1024 * 1024);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_port = ok ? socket.localPort() : 0;
            // Set after a failed bind too, or the constructor would wait forever.
            m_bound = true;
        }
        m_changed.notify_all();
        while (ok && !m_stop) {
            // The short wait bounds how long a stop request goes unnoticed: about 20 ms when
            // nothing arrives.
            if (!socket.waitForReadyRead(20))
                continue;
            while (socket.hasPendingDatagrams()) {
                QByteArray datagram(static_cast<int>(socket.pendingDatagramSize()), Qt::Uninitialized);
                socket.readDatagram(datagram.data(), datagram.size());
                {
                    const std::lock_guard<std::mutex> lock(m_mutex);
                    m_datagrams.append(datagram);
                }
                m_changed.notify_all();
            }
        }
    }));
    m_thread->start();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_bound; });
}

SyslogReceiver::~SyslogReceiver()
{
    m_stop = true;
    m_thread->wait();
}

QString SyslogReceiver::url(const QString& scheme) const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(m_port);
}

bool SyslogReceiver::waitForDatagrams(int count, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(
        lock, std::chrono::milliseconds(timeoutMs), [this, count] { return m_datagrams.size() >= count; });
}

QList<QByteArray> SyslogReceiver::datagrams() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_datagrams;
}
