#pragma once

#include "AbstractSocket.h"

#include <QTcpSocket>

namespace VelkitNetworking {

// A TCP connection for QML.
class TcpSocket : public AbstractSocket
{
    Q_OBJECT

public:
    explicit TcpSocket(QObject* parent = nullptr);
    ~TcpSocket() override;

protected:
    QAbstractSocket* socket() const override;
    QIODevice* device() const override;

private:
    mutable QTcpSocket m_socket;
};

} // namespace VelkitNetworking
