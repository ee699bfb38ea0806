/*
 * Builds TIFF blocks and JPEG files byte by byte for tests, and turns an ExifValue into one line
 * of text to compare. TiffBlock appends in call order and returns itself for chaining; it computes
 * no offsets, so the caller must work them out from the sizes written. JpegFixture wraps such a
 * block into a segment and sets segments between the start marker and a fixed tail.
 */
#include "ExifFixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QtEndian>

TiffBlock::TiffBlock(bool bigEndian)
    : m_bigEndian(bigEndian)
{ }

// Writes 2 + 2 + 4 = 8 bytes, so a directory that follows directly has offset 8.
TiffBlock& TiffBlock::header(quint32 ifd0Offset)
{
    m_data.append(m_bigEndian ? "MM" : "II");
    number16(42);
    return number32(ifd0Offset);
}

TiffBlock& TiffBlock::number16(quint16 value)
{
    uchar b[2];
    m_bigEndian ? qToBigEndian(value, b) : qToLittleEndian(value, b);
    m_data.append(reinterpret_cast<const char*>(b), 2);
    return *this;
}

TiffBlock& TiffBlock::number32(quint32 value)
{
    uchar b[4];
    m_bigEndian ? qToBigEndian(value, b) : qToLittleEndian(value, b);
    m_data.append(reinterpret_cast<const char*>(b), 4);
    return *this;
}

TiffBlock& TiffBlock::bytes(const QByteArray& raw)
{
    m_data.append(raw);
    return *this;
}

// An entry is 2 + 2 + 4 + 4 = 12 bytes. The field is copied as it is, so the caller must already
// have put it in the block's byte order.
TiffBlock& TiffBlock::entry(quint16 tag, quint16 type, quint32 count, const QByteArray& field)
{
    number16(tag).number16(type).number32(count);
    // leftJustified() pads but does not cut, hence left(4) first: "N" becomes 4E 00 00 00.
    m_data.append(field.left(4).leftJustified(4, '\0'));
    return *this;
}

// The value fills all four bytes in the block's order; in a big-endian block 1 becomes 00 00 00
// 01.
TiffBlock& TiffBlock::entry32(quint16 tag, quint16 type, quint32 count, quint32 value)
{
    return number16(tag).number16(type).number32(count).number32(value);
}

QByteArray JpegFixture::segment(quint8 marker, const QByteArray& body)
{
    QByteArray bytes;
    bytes.append(char(0xFF)).append(char(marker));
    // The length counts its own two bytes: a body of 65 gives 67, or 00 43. The body may therefore
    // have at most 65533 bytes.
    bytes.append(char((body.size() + 2) >> 8)).append(char((body.size() + 2) & 0xFF));
    return bytes + body;
}

QByteArray JpegFixture::exifSegment(const QByteArray& tiff)
{
    // The explicit 6 keeps both NULs, at which the literal would otherwise end.
    return segment(0xE1, QByteArray("Exif\0\0", 6) + tiff);
}

QByteArray JpegFixture::quantisationTable()
{
    // One byte for precision and table number, then 64 entries.
    return segment(0xDB, QByteArray(65, '\x01'));
}

QByteArray JpegFixture::scanAndEnd()
{
    // FF00 inside the scan data is a stuffed FF, not a marker; a reader must pass over it to reach
    // FF D9.
    return segment(0xDA, QByteArray::fromHex("010100003F00")) + QByteArray::fromHex("1234FF0056789A") + "\xFF\xD9";
}

// Adds no frame header, so the result has the marker structure of a JPEG but no decodable picture
// unless segments supply one.
QByteArray JpegFixture::jpeg(const QList<QByteArray>& segments)
{
    QByteArray bytes("\xFF\xD8");
    for (const QByteArray& s : segments)
        bytes.append(s);
    return bytes + quantisationTable() + scanAndEnd();
}

QByteArray JpegFixture::encodedImage()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    // The temporary painter ends with this statement, so drawing is finished before save().
    QPainter(&image).fillRect(4, 4, 8, 8, Qt::yellow);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return buffer.data();
}

bool JpegFixture::writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An unreadable file and an empty one both give an empty array.
QByteArray JpegFixture::readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString describe(const ExifValue& value)
{
    if (value.isNull())
        return QStringLiteral("null");
    // Indexed by the numeric type, so the order must match ExifValue's enumerators; empty strings
    // fill the unused numbers.
    static const char* const names[]
        = { "", "Byte", "Ascii", "Short", "Long", "Rational", "", "Undefined", "", "SignedLong", "SignedRational" };
    QStringList parts;
    switch (value.type()) {
    case ExifValue::Byte: {
        QByteArray bytes;
        for (quint8 b : value.toByteVector())
            bytes.append(char(b));
        parts << QString::fromLatin1(bytes.toHex(' '));
        break;
    }
    case ExifValue::Ascii:
        parts << value.toString();
        break;
    case ExifValue::Undefined:
        parts << QString::fromLatin1(value.toByteArray().toHex());
        break;
    case ExifValue::Short:
        for (quint16 n : value.toShortVector())
            parts << QString::number(n);
        break;
    case ExifValue::Long:
        for (quint32 n : value.toLongVector())
            parts << QString::number(n);
        break;
    case ExifValue::SignedLong:
        for (qint32 n : value.toSignedLongVector())
            parts << QString::number(n);
        break;
    case ExifValue::Rational:
        for (const ExifRational& r : value.toRationalVector())
            parts << QStringLiteral("%1/%2").arg(r.numerator).arg(r.denominator);
        break;
    case ExifValue::SignedRational:
        for (const ExifSignedRational& r : value.toSignedRationalVector())
            parts << QStringLiteral("%1/%2").arg(r.numerator).arg(r.denominator);
        break;
    default:
        break;
    }
    // The joined values go in last, so a percent sign in stored text is not taken for a
    // placeholder.
    return QStringLiteral("%1/%2:%3").arg(QLatin1String(names[value.type()])).arg(value.count()).arg(parts.join(' '));
}
