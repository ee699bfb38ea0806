#include "TcpSocket.h"

namespace VelkitNetworking {

TcpSocket::TcpSocket(QObject* parent)
    : AbstractSocket(parent)
{
    connectSignals();
}

TcpSocket::~TcpSocket()
{
    disconnectSignals();
}

QAbstractSocket* TcpSocket::socket() const
{
    return &m_socket;
}

QIODevice* TcpSocket::device() const
{
    return &m_socket;
}

} // namespace VelkitNetworking
