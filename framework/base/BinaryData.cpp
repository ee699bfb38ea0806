#include "BinaryData.h"

#include "OwnedByScript.h"
#include "StringUtility.h"
#include "VelkitLogging.h"

#include <cstring>

static_assert(int(BinaryData::TextEncodingUtf16) == int(StringUtility::TextEncodingUtf16)
        && int(BinaryData::TextEncodingUnknown) == int(StringUtility::TextEncodingUnknown),
    "BinaryData and StringUtility share their encoding values");

BinaryData::BinaryData(QObject* parent)
    : QObject(parent)
{ }

BinaryData::BinaryData(const QByteArray& bytes, QObject* parent)
    : QObject(parent)
    , m_bytes(bytes)
{ }

BinaryData* BinaryData::fromValue(const QJSValue& value)
{
    return ownedByScript(new BinaryData(StringUtility::toValueData(value, StringUtility::TextEncodingUtf8)));
}

void BinaryData::setSize(int size)
{
    size = qMax(0, size);
    const int oldSize = m_bytes.size();
    if (size == oldSize)
        return;
    m_bytes.resize(size);
    // QByteArray leaves grown bytes uninitialised; scripts must never see
    // leftover memory.
    if (size > oldSize)
        std::memset(m_bytes.data() + oldSize, 0, size_t(size - oldSize));
    emit sizeChanged();
}

void BinaryData::setData(const QVariant& value)
{
    QVariant variant = value;
    if (variant.userType() == qMetaTypeId<QJSValue>())
        variant = variant.value<QJSValue>().toVariant();

    if (variant.canConvert<QByteArray>()) {
        m_bytes = variant.toByteArray();
    } else if (variant.canConvert<QString>()) {
        m_bytes = StringUtility::toStringData(variant.toString(), m_textEncoding);
    } else {
        qCWarning(velkitCoreCategory) << Q_FUNC_INFO << "Unsupported:" << value;
        return;
    }
    emit dataChanged();
    emit sizeChanged();
}

void BinaryData::setTextEncoding(TextEncoding encoding)
{
    if (encoding == m_textEncoding)
        return;
    m_textEncoding = encoding;
    emit textEncodingChanged();
}

void BinaryData::clear()
{
    m_bytes = QByteArray();
    emit dataChanged();
    emit sizeChanged();
}

QVariant BinaryData::dataAt(int index) const
{
    if (index < 0 || index >= m_bytes.size())
        return QVariant();
    return int(static_cast<signed char>(m_bytes.at(index)));
}

bool BinaryData::setDataAt(int index, int byteValue)
{
    if (index < 0 || index >= m_bytes.size())
        return false;
    m_bytes[index] = char(byteValue & 0xFF);
    emit dataChanged();
    return true;
}

void BinaryData::fill(int byteValue, int size)
{
    qCDebug(velkitCoreCategory) << Q_FUNC_INFO << "byteValue:" << byteValue << "size:" << size;
    m_bytes.fill(char(byteValue & 0xFF), size < 0 ? -1 : size);
    if (size >= 0)
        emit sizeChanged();
    emit dataChanged();
}

QString BinaryData::stringData(int encoding) const
{
    return StringUtility::toString(m_bytes, encoding);
}

void BinaryData::setStringData(const QString& string, int encoding)
{
    if (string.isNull()) {
        if (m_bytes.isNull())
            return;
        m_bytes = QByteArray();
    } else {
        m_bytes = StringUtility::toStringData(string, encoding == TextEncodingUnknown ? m_textEncoding : encoding);
    }
    emit dataChanged();
    emit sizeChanged();
}
