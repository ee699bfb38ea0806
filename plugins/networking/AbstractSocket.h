/*
 * Defines what QML sees of a socket and what a derived class must supply: the Qt socket and the
 * device for its bytes. Apart from textEncoding the properties store nothing here but ask Qt at
 * each read, and one signal such as stateChanged serves several of them. Until connectSignals has
 * run, neither the socket's own notifications nor received data reach QML.
 */
#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>
#include <QIODevice>
#include <QJSValue>
#include <QObject>
#include <QVariant>

namespace VelkitNetworking {

class NetworkAddress;

// The QML face shared by TcpSocket and UdpSocket: connect, bind, send, and
// hand received bytes to QML as bytes or as text in the chosen encoding.
class AbstractSocket : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool valid READ isValid NOTIFY stateChanged)
    Q_PROPERTY(SocketState state READ state NOTIFY stateChanged)
    Q_PROPERTY(VelkitNetworking::NetworkAddress* localAddress READ localAddress NOTIFY stateChanged)
    Q_PROPERTY(quint16 localPort READ localPort NOTIFY stateChanged)
    Q_PROPERTY(QString remoteName READ remoteName NOTIFY remoteChanged)
    Q_PROPERTY(VelkitNetworking::NetworkAddress* remoteAddress READ remoteAddress NOTIFY remoteChanged)
    Q_PROPERTY(quint16 remotePort READ remotePort NOTIFY remotePortChanged)
    Q_PROPERTY(SocketError error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorChanged)
    Q_PROPERTY(bool textMode READ textMode WRITE setTextMode NOTIFY textModeChanged)
    Q_PROPERTY(TextEncoding textEncoding READ textEncoding WRITE setTextEncoding NOTIFY textEncodingChanged)

public:
    // Each value is taken from Qt's enum, so state() can convert with a plain cast. The same holds
    // for the Qt-based enums below.
    enum SocketState {
        StateUnconnected = QAbstractSocket::UnconnectedState,
        StateHostLookup = QAbstractSocket::HostLookupState,
        StateConnecting = QAbstractSocket::ConnectingState,
        StateConnected = QAbstractSocket::ConnectedState,
        StateBound = QAbstractSocket::BoundState,
        StateListening = QAbstractSocket::ListeningState,
        StateClosing = QAbstractSocket::ClosingState,
    };
    Q_ENUM(SocketState)

    enum OpenMode {
        // Bit flags: the default mode of connectToHost is 3 | 16 = 19. Such a sum is no
        // enumerator, which is why the parameter is an int.
        OpenModeReadOnly = QIODevice::ReadOnly,
        OpenModeWriteOnly = QIODevice::WriteOnly,
        OpenModeReadWrite = QIODevice::ReadWrite,
        OpenModeText = QIODevice::Text,
    };
    Q_ENUM(OpenMode)

    enum BindMode {
        // These can be combined too: BindModeShareAddress | BindModeReuseAddressHint is 1 | 4 = 5,
        // and bind takes the result as an int.
        BindModeDefaultForPlatform = QAbstractSocket::DefaultForPlatform,
        BindModeShareAddress = QAbstractSocket::ShareAddress,
        BindModeDontShareAddress = QAbstractSocket::DontShareAddress,
        BindModeReuseAddressHint = QAbstractSocket::ReuseAddressHint,
    };
    Q_ENUM(BindMode)

    enum Protocol {
        ProtocolIPv4 = QAbstractSocket::IPv4Protocol,
        ProtocolIPv6 = QAbstractSocket::IPv6Protocol,
        ProtocolAny = QAbstractSocket::AnyIPProtocol,
        ProtocolUnknown = QAbstractSocket::UnknownNetworkLayerProtocol,
    };
    Q_ENUM(Protocol)

    enum SocketError {
        // Zero is no sign of success: Qt gives 0 to a refused connection. The unknown error, -1,
        // is also what a socket reports before anything has failed.
        ErrorUnknown = QAbstractSocket::UnknownSocketError,
        ErrorConnectionRefused = QAbstractSocket::ConnectionRefusedError,
        ErrorRemoteHostClosed = QAbstractSocket::RemoteHostClosedError,
        ErrorHostNotFound = QAbstractSocket::HostNotFoundError,
        ErrorSocketAccess = QAbstractSocket::SocketAccessError,
        ErrorSocketResource = QAbstractSocket::SocketResourceError,
        ErrorSocketTimeout = QAbstractSocket::SocketTimeoutError,
        ErrorDatagramTooLarge = QAbstractSocket::DatagramTooLargeError,
        ErrorNetwork = QAbstractSocket::NetworkError,
        ErrorAddressInUse = QAbstractSocket::AddressInUseError,
        ErrorSocketAddressNotAvailable = QAbstractSocket::SocketAddressNotAvailableError,
        ErrorUnsupportedSocketOperation = QAbstractSocket::UnsupportedSocketOperationError,
        ErrorUnfinishedSocketOperation = QAbstractSocket::UnfinishedSocketOperationError,
        ErrorProxyAuthenticationRequired = QAbstractSocket::ProxyAuthenticationRequiredError,
        ErrorSslHandshakeFailed = QAbstractSocket::SslHandshakeFailedError,
        ErrorProxyConnectionRefused = QAbstractSocket::ProxyConnectionRefusedError,
        ErrorProxyConnectionClosed = QAbstractSocket::ProxyConnectionClosedError,
        ErrorProxyConnectionTimeout = QAbstractSocket::ProxyConnectionTimeoutError,
        ErrorProxyNotFound = QAbstractSocket::ProxyNotFoundError,
        ErrorProxyProtocol = QAbstractSocket::ProxyProtocolError,
        ErrorOperation = QAbstractSocket::OperationError,
        ErrorSslInternal = QAbstractSocket::SslInternalError,
        ErrorSslInvalidUserData = QAbstractSocket::SslInvalidUserDataError,
        ErrorTemporary = QAbstractSocket::TemporaryError,
    };
    Q_ENUM(SocketError)

    enum TextEncoding {
        // These values have no Qt counterpart; toData and toValue hand them to StringUtility.
        TextEncodingUnknown = -1,
        TextEncodingUtf8 = 0,
        TextEncodingLatin1 = 1,
        TextEncodingLocal8Bit = 2,
    };
    Q_ENUM(TextEncoding)

    // A run of received bytes without a line end longer than this is dropped
    // in text mode, so a peer that never ends its line cannot grow memory.
    static constexpr qint64 kMaxLineLength = 1024 * 1024;

    explicit AbstractSocket(QObject* parent = nullptr);

    bool isValid() const;
    SocketState state() const;
    // Each read makes a new object owned by the script engine, so two reads are never the same
    // object; compare their address texts instead. remoteAddress works alike.
    NetworkAddress* localAddress() const;
    quint16 localPort() const;
    QString remoteName() const;
    NetworkAddress* remoteAddress() const;
    quint16 remotePort() const;
    SocketError error() const;
    QString errorString() const;
    TextEncoding textEncoding() const { return m_textEncoding; }
    // Bytes are decoded when they are read from the device, so a change also applies to received
    // lines still waiting there.
    void setTextEncoding(TextEncoding encoding);

    // Text mode is on unless the caller leaves OpenModeText out of mode. The type of protocol is
    // written out in full because moc matches type names by their text.
    Q_INVOKABLE void connectToHost(const QString& hostName, quint16 port, int mode = OpenModeReadWrite | OpenModeText,
        VelkitNetworking::AbstractSocket::Protocol protocol = ProtocolAny);
    Q_INVOKABLE void disconnectFromHost();
    Q_INVOKABLE void close();
    // Port 0 lets the system choose a free port, which localPort then tells. An address that does
    // not parse gives false without touching the socket, and so without errorChanged.
    Q_INVOKABLE bool bind(
        const QJSValue& address = QJSValue(), quint16 port = 0, int mode = BindModeDefaultForPlatform);
    // Text mode accepts strings only and adds a line end to each. Binary mode also accepts byte
    // arrays, adds nothing and writes nothing for empty data.
    Q_INVOKABLE void sendData(const QJSValue& data);

    // Undefined and null give the null address; text is parsed as an address
    // literal; a NetworkAddress gives its address. Names are resolved only
    // with lookup, and no caller asks for that.
    static QHostAddress toHostAddress(const QJSValue& value, bool lookup);

signals:
    void stateChanged();
    void errorChanged();
    void remoteChanged();
    void remotePortChanged();
    void textModeChanged();
    void textEncodingChanged();
    // Carries a byte array in binary mode and decoded text in text mode, so a handler has to fit
    // the mode in use.
    void dataReceived(const QVariant& data);

protected slots:
    virtual void onReadyRead();

protected:
    // Both functions are used without a null check, so they must return live objects whenever a
    // property or method can be called.
    virtual QAbstractSocket* socket() const = 0;
    virtual QIODevice* device() const = 0;
    virtual void connectSignals();
    virtual void disconnectSignals();
    // The textMode property can use these protected accessors because the code moc generates is
    // part of this class.
    virtual bool textMode() const;
    virtual void setTextMode(bool textMode);

    // The bytes to send for a QML value; null bytes when it has none.
    QByteArray toData(const QJSValue& value) const;
    QVariant toValue(const QByteArray& bytes) const;

private slots:
    void onHostFound();
    void onConnected();
    void onDisconnected();
    void onStateChanged(QAbstractSocket::SocketState socketState);
    void onError(QAbstractSocket::SocketError socketError);

private:
    void readLines();
    void dropLongLine();

    TextEncoding m_textEncoding = TextEncodingUtf8;
    // Stays set between readyRead signals, since the rest of a dropped line may arrive with later
    // ones.
    bool m_discardingLine = false;
};

} // namespace VelkitNetworking
