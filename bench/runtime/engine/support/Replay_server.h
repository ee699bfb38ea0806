#pragma once

#include <QByteArray>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <memory>

// Answers every request of every connection with one recorded body, on a
// thread of its own, so that the stand-in's Python serving weighs on
// neither side of a comparison.
class Replay_server : public QTcpServer
{
public:
    explicit Replay_server(const QByteArray& body)
        : m_response("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\n\r\n" + body)
    { }

protected:
    void incomingConnection(qintptr handle) override
    {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        auto pending = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, pending] {
            pending->append(socket->readAll());
            for (int end = pending->indexOf("\r\n\r\n"); end >= 0; end = pending->indexOf("\r\n\r\n")) {
                pending->remove(0, end + 4);
                socket->write(m_response);
            }
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    const QByteArray m_response;
};

// A replay server running on its own thread from construction to
// destruction.
class Replay_thread
{
public:
    explicit Replay_thread(const QByteArray& body)
        : m_server(new Replay_server(body))
    {
        m_server->listen(QHostAddress::LocalHost);
        m_port = m_server->serverPort();
        m_server->moveToThread(&m_thread);
        m_thread.start();
    }
    ~Replay_thread()
    {
        Replay_server* server = m_server;
        QMetaObject::invokeMethod(server, [server] { delete server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    quint16 port() const { return m_port; }

private:
    QThread m_thread;
    Replay_server* m_server;
    quint16 m_port = 0;
};
