/*
 * Puts a Qt socket behind calls that suit QML: socket() serves connection matters and device()
 * carries the bytes, both supplied by the derived class. Outgoing values pass from sendData
 * through toData to the device. Incoming bytes start at readyRead, which connectSignals ties to
 * onReadyRead; from there they go out as one byte array or, in text mode, through readLines as one
 * decoded line at a time. The small slots at the end turn Qt's signals into property
 * notifications.
 */
#include "AbstractSocket.h"

#include "NetworkAddress.h"
#include "StringUtility.h"

#include <QDebug>
#include <QHostInfo>

namespace VelkitNetworking {

AbstractSocket::AbstractSocket(QObject* parent)
    : QObject(parent)
{ }

bool AbstractSocket::isValid() const
{
    return socket()->isValid();
}

AbstractSocket::SocketState AbstractSocket::state() const
{
    return static_cast<SocketState>(socket()->state());
}

NetworkAddress* AbstractSocket::localAddress() const
{
    return NetworkAddress::create(socket()->localAddress());
}

quint16 AbstractSocket::localPort() const
{
    return socket()->localPort();
}

QString AbstractSocket::remoteName() const
{
    return socket()->peerName();
}

NetworkAddress* AbstractSocket::remoteAddress() const
{
    return NetworkAddress::create(socket()->peerAddress());
}

quint16 AbstractSocket::remotePort() const
{
    return socket()->peerPort();
}

AbstractSocket::SocketError AbstractSocket::error() const
{
    return static_cast<SocketError>(socket()->error());
}

QString AbstractSocket::errorString() const
{
    return socket()->errorString();
}

void AbstractSocket::setTextEncoding(TextEncoding encoding)
{
    if (encoding == m_textEncoding)
        return;
    m_textEncoding = encoding;
    emit textEncodingChanged();
}

bool AbstractSocket::textMode() const
{
    return device()->isTextModeEnabled();
}

void AbstractSocket::setTextMode(bool textMode)
{
    if (textMode == this->textMode())
        return;
    // A closed device keeps its flag (Qt refuses the change), so the signal
    // follows what the flag actually reads afterwards.
    if (device()->isOpen())
        device()->setTextModeEnabled(textMode);
    if (this->textMode() == textMode)
        emit textModeChanged();
}

void AbstractSocket::connectToHost(const QString& hostName, quint16 port, int mode, Protocol protocol)
{
    // Opening with the given mode can set or clear the Text flag without any signal, so the flag
    // is compared with its value before the call.
    const bool wasTextMode = textMode();
    socket()->connectToHost(
        hostName, port, QIODevice::OpenMode(mode), static_cast<QAbstractSocket::NetworkLayerProtocol>(protocol));
    if (textMode() != wasTextMode)
        emit textModeChanged();
}

void AbstractSocket::disconnectFromHost()
{
    socket()->disconnectFromHost();
}

void AbstractSocket::close()
{
    device()->close();
}

bool AbstractSocket::bind(const QJSValue& address, quint16 port, int mode)
{
    QHostAddress hostAddress(QHostAddress::Any);
    // A missing address is sorted out first and means any address; toHostAddress would return the
    // null address for it, just as for bad text.
    if (!address.isUndefined() && !address.isNull()) {
        hostAddress = toHostAddress(address, false);
        if (hostAddress.isNull()) {
            qDebug() << Q_FUNC_INFO << "Invalid address:" << address.toString();
            return false;
        }
    }
    qDebug() << Q_FUNC_INFO << hostAddress.toString() << port;
    const bool bound = socket()->bind(hostAddress, port, QAbstractSocket::BindMode(mode));
    if (!bound)
        emit errorChanged();
    return bound;
}

void AbstractSocket::sendData(const QJSValue& data)
{
    if (!textMode()) {
        const QByteArray bytes = toData(data);
        if (!bytes.isEmpty())
            device()->write(bytes);
        return;
    }
    if (!data.isString()) {
        qDebug() << Q_FUNC_INFO << "Unsupported data type:" << data.toString();
        return;
    }
    QByteArray bytes = toData(data);
    // The line end lets a line-reading peer split the stream: "abc" goes out as "abc\n", and on
    // Windows the Text flag makes the end "\r\n".
    bytes.append('\n');
    device()->write(bytes);
}

QHostAddress AbstractSocket::toHostAddress(const QJSValue& value, bool lookup)
{
    if (value.isUndefined() || value.isNull())
        return QHostAddress();
    if (value.isString()) {
        const QString text = value.toString();
        QHostAddress address(text);
        if (address.isNull() && lookup) {
            // This blocks the calling thread until the look-up ends.
            const QList<QHostAddress> found = QHostInfo::fromName(text).addresses();
            if (!found.isEmpty())
                address = found.first();
        }
        return address;
    }
    if (value.isQObject()) {
        if (auto* networkAddress = qobject_cast<NetworkAddress*>(value.toQObject()))
            return networkAddress->hostAddress();
        qWarning() << Q_FUNC_INFO << "Not an NetworkAddress:" << value.toString();
        return QHostAddress();
    }
    qWarning() << Q_FUNC_INFO << "Not a storing or QObject:" << value.toString();
    return QHostAddress();
}

QByteArray AbstractSocket::toData(const QJSValue& value) const
{
    if (value.isString())
        return StringUtility::toStringData(value.toString(), m_textEncoding);
    const QVariant variant = value.toVariant();
    // Bytes may come wrapped in a variant or as a script value that converts to a byte array. A
    // number such as 42 is neither and gives empty bytes.
    if (value.isVariant() || variant.userType() == QMetaType::QByteArray) {
        if (variant.canConvert<QByteArray>())
            return variant.toByteArray();
        qWarning() << Q_FUNC_INFO << "Unsupported variant type:" << value.toString();
        return QByteArray();
    }
    qWarning() << Q_FUNC_INFO << "Unsupported data type:" << value.toString();
    return QByteArray();
}

QVariant AbstractSocket::toValue(const QByteArray& bytes) const
{
    return StringUtility::toString(bytes, m_textEncoding);
}

void AbstractSocket::onReadyRead()
{
    QIODevice* io = device();
    if (textMode()) {
        readLines();
        return;
    }
    emit dataReceived(io->readAll());
}

// Loops because one readyRead may bring several lines or only part of one. An unfinished line
// stays in the device's buffer until the next signal.
void AbstractSocket::readLines()
{
    QIODevice* io = device();
    for (;;) {
        if (m_discardingLine) {
            // Skip the rest of an over-long line, up to and with its end.
            const QByteArray pending = io->peek(io->bytesAvailable());
            const int end = pending.indexOf('\n');
            // With "xyz\nabc" pending, end is 3 and 4 bytes go, so "abc" starts a fresh line.
            // Without a line end everything pending goes and the flag stays set for the next
            // signal.
            io->skip(end < 0 ? pending.size() : end + 1);
            if (end < 0)
                return;
            m_discardingLine = false;
        }
        if (io->canReadLine()) {
            // The extra byte leaves room for the '\n': 1048576 bytes plus the end still pass. A
            // longer line comes back cut, without its end, and is dropped.
            const QByteArray line = io->readLine(kMaxLineLength + 1);
            if (line.endsWith('\n'))
                emit dataReceived(toValue(line));
            else
                dropLongLine();
            continue;
        }
        // No line end has arrived yet: 1048576 waiting bytes may still become an accepted line,
        // 1048577 cannot.
        if (io->bytesAvailable() > kMaxLineLength) {
            dropLongLine();
            continue;
        }
        return;
    }
}

void AbstractSocket::dropLongLine()
{
    qWarning() << Q_FUNC_INFO << "Line longer than" << kMaxLineLength << "bytes dropped";
    // Removes no bytes itself; the loop in readLines does that on its next round.
    m_discardingLine = true;
}

// Calls the pure virtual socket(), so it cannot run from this class's constructor. As onReadyRead
// is virtual, an override is reached through the same connection.
void AbstractSocket::connectSignals()
{
    QAbstractSocket* qtSocket = socket();
    connect(qtSocket, &QAbstractSocket::hostFound, this, &AbstractSocket::onHostFound);
    connect(qtSocket, &QAbstractSocket::connected, this, &AbstractSocket::onConnected);
    connect(qtSocket, &QAbstractSocket::disconnected, this, &AbstractSocket::onDisconnected);
    connect(qtSocket, &QAbstractSocket::stateChanged, this, &AbstractSocket::onStateChanged);
    connect(qtSocket, &QAbstractSocket::errorOccurred, this, &AbstractSocket::onError);
    connect(qtSocket, &QIODevice::readyRead, this, &AbstractSocket::onReadyRead);
}

void AbstractSocket::disconnectSignals()
{
    // Cuts every connection from the socket to this object, including those a derived class made
    // with it as receiver.
    disconnect(socket(), nullptr, this, nullptr);
}

void AbstractSocket::onHostFound()
{
    emit remoteChanged();
}

void AbstractSocket::onConnected()
{
    emit remoteChanged();
    emit remotePortChanged();
}

void AbstractSocket::onDisconnected()
{
    emit remoteChanged();
    emit remotePortChanged();
}

void AbstractSocket::onStateChanged(QAbstractSocket::SocketState)
{
    emit stateChanged();
}

void AbstractSocket::onError(QAbstractSocket::SocketError)
{
    emit errorChanged();
}

} // namespace VelkitNetworking
