#pragma once

#include <QByteArray>
#include <QChar>
#include <QSerialPort>
#include <QStringList>
#include <QVariantList>

// A serial sensor read line by line: each line goes to QML as text, as CSV
// fields or as an NMEA sentence; text and lines can be written back.
class SensorPort : public QSerialPort
{
    Q_OBJECT

public:
    enum DataFormat { Text = 0, Csv = 1, Nmea = 2 };
    Q_ENUM(DataFormat)

private:
    Q_PROPERTY(DataFormat dataFormat READ dataFormat WRITE setDataFormat NOTIFY dataFormatChanged)
    Q_PROPERTY(QString portName READ portName WRITE setPortName)
    Q_PROPERTY(int baudRate READ baudRate WRITE setBaudRate NOTIFY baudRateChanged)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY connectionStateChanged)
    Q_PROPERTY(QChar csvSeparator READ csvSeparator WRITE setCsvSeparator NOTIFY csvSeparatorChanged)
    Q_PROPERTY(QString endOfLine READ endOfLine WRITE setEndOfLine NOTIFY endOfLineChanged)
    Q_PROPERTY(QSerialPort::SerialPortError error READ error)
    Q_PROPERTY(QString errorString READ errorString)

public:
    static constexpr int maximumLineLength = 2048;

    explicit SensorPort(QObject* parent = nullptr);
    ~SensorPort() override;

    DataFormat dataFormat() const { return m_dataFormat; }
    void setDataFormat(DataFormat dataFormat);
    int baudRate() const;
    void setBaudRate(int baudRate);
    bool isConnected() const { return isOpen(); }
    QChar csvSeparator() const { return m_csvSeparator; }
    void setCsvSeparator(QChar separator);
    QString endOfLine() const { return QString::fromUtf8(m_endOfLine); }
    void setEndOfLine(const QString& endOfLine);

    Q_INVOKABLE void connect();
    Q_INVOKABLE void disconnect();
    Q_INVOKABLE void send(const QString& data);
    Q_INVOKABLE void sendLine(const QString& line);
    Q_INVOKABLE QVariantList availablePorts() const;

signals:
    void dataFormatChanged(SensorPort::DataFormat dataFormat);
    void baudRateChanged(int baudRate);
    void csvSeparatorChanged(QChar separator);
    void endOfLineChanged(const QString& endOfLine);
    void connectionStateChanged(bool isConnected);
    void textReceived(const QString& text);
    void csvReceived(const QStringList& csv);
    void nmeaReceived(const QString& talker, const QString& type, const QStringList& fields, bool checksumValid);

private slots:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError serialPortError);

private:
    void openPort();
    void applyBaudRate(int baudRate);
    void handleLine(const QByteArray& line);

    DataFormat m_dataFormat = Text;
    int m_baudRate = 9600;
    QSerialPort::DataBits m_dataBits = QSerialPort::Data8;
    QSerialPort::StopBits m_stopBits = QSerialPort::OneStop;
    QSerialPort::Parity m_parity = QSerialPort::NoParity;
    QSerialPort::FlowControl m_flowControl = QSerialPort::HardwareControl;
    QByteArray m_endOfLine = QByteArrayLiteral("\r\n");
    QChar m_csvSeparator = QLatin1Char(',');
};
