#include "SyslogReceiver.h"

#include <QDeadlineTimer>
#include <QThread>
#include <QUdpSocket>

SyslogReceiver::SyslogReceiver()
{
    QMutex ready;
    QWaitCondition bound;
    bool done = false;
    QMutexLocker lock(&ready);
    m_thread.reset(QThread::create([&] {
        QUdpSocket socket;
        const bool ok = socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 * 1024 * 1024);
        {
            QMutexLocker signal(&ready);
            m_port = ok ? socket.localPort() : 0;
            done = true;
            bound.wakeAll();
        }
        if (!ok)
            return;
        while (!m_stop) {
            if (!socket.waitForReadyRead(20))
                continue;
            while (socket.hasPendingDatagrams()) {
                QByteArray datagram(static_cast<int>(socket.pendingDatagramSize()), Qt::Uninitialized);
                socket.readDatagram(datagram.data(), datagram.size());
                QMutexLocker store(&m_mutex);
                m_datagrams.append(datagram);
                m_arrived.wakeAll();
            }
        }
    }));
    m_thread->start();
    while (!done)
        bound.wait(&ready);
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
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_mutex);
    while (m_datagrams.size() < count) {
        if (!m_arrived.wait(&m_mutex, deadline))
            return m_datagrams.size() >= count;
    }
    return true;
}

QList<QByteArray> SyslogReceiver::datagrams() const
{
    QMutexLocker lock(&m_mutex);
    return m_datagrams;
}

void SyslogReceiver::clear()
{
    QMutexLocker lock(&m_mutex);
    m_datagrams.clear();
}
