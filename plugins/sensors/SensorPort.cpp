#include "SensorPort.h"

#include "NmeaSentence.h"

#include <QDebug>
#include <QMetaEnum>
#include <QSerialPortInfo>

namespace {
template <typename Enum>
const char* enumName(Enum value)
{
    return QMetaEnum::fromType<Enum>().valueToKey(value);
}

QVariant identifier(bool has, quint16 value)
{
    return has ? QVariant(static_cast<int>(value)) : QVariant();
}
} // namespace

SensorPort::SensorPort(QObject* parent)
    : QSerialPort(parent)
{
    // Deprecated in Qt 5.15 and still what keeps the device's settings.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    setSettingsRestoredOnClose(false);
    QT_WARNING_POP
    QObject::connect(this, &QSerialPort::readyRead, this, &SensorPort::onReadyRead);
    QObject::connect(this, &QSerialPort::errorOccurred, this, &SensorPort::onError);
}

SensorPort::~SensorPort()
{
    disconnect();
}

void SensorPort::setDataFormat(DataFormat dataFormat)
{
    m_dataFormat = dataFormat;
    emit dataFormatChanged(m_dataFormat);
}

int SensorPort::baudRate() const
{
    return isOpen() ? QSerialPort::baudRate() : m_baudRate;
}

void SensorPort::setBaudRate(int baudRate)
{
    applyBaudRate(baudRate);
}

void SensorPort::applyBaudRate(int baudRate)
{
    m_baudRate = baudRate;
    if (isOpen()) {
        QSerialPort::setBaudRate(baudRate, QSerialPort::AllDirections);
        m_baudRate = QSerialPort::baudRate();
    }
    emit baudRateChanged(m_baudRate);
}

void SensorPort::setCsvSeparator(QChar separator)
{
    m_csvSeparator = separator;
    emit csvSeparatorChanged(m_csvSeparator);
}

void SensorPort::setEndOfLine(const QString& endOfLine)
{
    m_endOfLine = endOfLine.toLocal8Bit();
    emit endOfLineChanged(QString::fromUtf8(m_endOfLine));
}

// A second open would fail and close the port that is working.
void SensorPort::connect()
{
    if (isOpen())
        return;
    openPort();
}

void SensorPort::disconnect()
{
    if (!isOpen())
        return;
    qDebug() << "SensorPort::Closing";
    close();
    qDebug() << "SensorPort::Closed";
    emit connectionStateChanged(false);
}

void SensorPort::send(const QString& data)
{
    write(data.toLocal8Bit());
}

void SensorPort::sendLine(const QString& line)
{
    if (!line.isEmpty())
        write(line.toLocal8Bit());
    write(m_endOfLine);
}

QVariantList SensorPort::availablePorts() const
{
    QVariantList ports;
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : infos) {
        ports.append(QVariantMap { { QStringLiteral("portName"), info.portName() },
            { QStringLiteral("description"), info.description() },
            { QStringLiteral("manufacturer"), info.manufacturer() },
            { QStringLiteral("systemLocation"), info.systemLocation() },
            { QStringLiteral("vendorIdentifier"), identifier(info.hasVendorIdentifier(), info.vendorIdentifier()) },
            { QStringLiteral("productIdentifier"),
                identifier(info.hasProductIdentifier(), info.productIdentifier()) } });
    }
    return ports;
}

void SensorPort::openPort()
{
    qDebug() << "SensorPort:" << portName();
    if (!open(QIODevice::ReadWrite)) {
        qDebug() << "SensorPort:open() Error:" << QSerialPort::errorString();
        return;
    }
    qDebug() << "Setting text mode";
    setTextModeEnabled(true);
    qDebug() << "Setting config";
    applyBaudRate(m_baudRate);
    setDataBits(m_dataBits);
    setStopBits(m_stopBits);
    setParity(m_parity);
    setFlowControl(m_flowControl);
    qDebug() << "clearing buffer";
    clear(QSerialPort::AllDirections);
    qDebug() << "BaudRate:" << QSerialPort::baudRate();
    qDebug() << "DataBits:" << enumName(dataBits());
    qDebug() << "StopBits:" << enumName(stopBits());
    qDebug() << "Parity:" << enumName(parity());
    qDebug() << "FlowControl:" << enumName(flowControl());
    emit connectionStateChanged(true);
}

// Every complete line is handled: a burst arriving in one notification is
// never held back until the next. A run without a line end that fills the
// maximum line length is handed on in pieces, so the buffer stays bounded.
void SensorPort::onReadyRead()
{
    while (isOpen() && (canReadLine() || bytesAvailable() >= maximumLineLength))
        handleLine(readLine(maximumLineLength));
}

void SensorPort::handleLine(const QByteArray& line)
{
    switch (m_dataFormat) {
    case Text:
        emit textReceived(QString::fromUtf8(line));
        break;
    case Csv: {
        QStringList fields = QString::fromUtf8(line).split(m_csvSeparator);
        fields.last() = fields.last().trimmed();
        emit csvReceived(fields);
        break;
    }
    case Nmea: {
        NmeaSentence sentence;
        if (NmeaSentence::parse(line, &sentence))
            emit nmeaReceived(sentence.talker, sentence.type, sentence.fields, sentence.checksumValid);
        break;
    }
    }
}

void SensorPort::onError(QSerialPort::SerialPortError serialPortError)
{
    if (serialPortError == QSerialPort::NoError)
        return;
    qDebug() << "SensorPort::Error" << enumName(serialPortError);
    disconnect();
}
