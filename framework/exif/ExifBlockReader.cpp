#include "ExifBlockReader.h"

#include <QDebug>
#include <QtEndian>

namespace {

constexpr int kReadEntrySize = 12;

} // namespace

ExifBlockReader::ExifBlockReader(const QByteArray& block)
    : m_block(block)
{ }

qint64 ExifBlockReader::available(qint64 position) const
{
    return position < 0 || position >= m_block.size() ? 0 : m_block.size() - position;
}

// Numbers that would reach past the end of the block read as 0.
quint16 ExifBlockReader::number16(qint64 position) const
{
    if (available(position) < 2)
        return 0;
    const uchar* p = reinterpret_cast<const uchar*>(m_block.constData()) + position;
    return m_bigEndian ? qFromBigEndian<quint16>(p) : qFromLittleEndian<quint16>(p);
}

quint32 ExifBlockReader::number32(qint64 position) const
{
    if (available(position) < 4)
        return 0;
    const uchar* p = reinterpret_cast<const uchar*>(m_block.constData()) + position;
    return m_bigEndian ? qFromBigEndian<quint32>(p) : qFromLittleEndian<quint32>(p);
}

QByteArray ExifBlockReader::bytesAt(qint64 position, qint64 length) const
{
    const qint64 count = qMin(length, available(position));
    return count > 0 ? m_block.mid(int(position), int(count)) : QByteArray();
}

bool ExifBlockReader::read(ExifDirectories* directories)
{
    const QByteArray mark = m_block.left(2);
    if (mark == "II") {
        m_bigEndian = false;
    } else if (mark == "MM") {
        m_bigEndian = true;
    } else {
        qWarning() << Q_FUNC_INFO << "Not a TIFF byte order mark:" << mark.toHex();
        return false;
    }
    if (number16(2) != 42) {
        qWarning() << Q_FUNC_INFO << "Not a TIFF structure, magic number" << number16(2);
        return false;
    }
    const quint32 ifd0Offset = number32(4);
    if (available(ifd0Offset) < 2) {
        qWarning() << Q_FUNC_INFO << "IFD0 lies outside the EXIF block:" << ifd0Offset << "Size:" << m_block.size();
        return false;
    }
    directories->bigEndian = m_bigEndian;

    ExifDirectories::ValueMap image;
    quint32 ifd1Offset = 0;
    readDirectory(ifd0Offset, &image, &ifd1Offset);

    const ExifValue exifPointer = image.take(ExifDirectories::ExifDirectoryTag);
    const ExifValue gpsPointer = image.take(ExifDirectories::GpsDirectoryTag);
    directories->imageValues = image;

    const auto readSubDirectory = [this](const ExifValue& pointer, ExifDirectories::ValueMap* values) {
        quint32 unused = 0;
        if (pointer.type() == ExifValue::Long && pointer.count() == 1)
            readDirectory(pointer.toLong(), values, &unused);
    };
    ExifDirectories::ValueMap extended;
    readSubDirectory(exifPointer, &extended);
    extended.remove(ExifDirectories::InteroperabilityDirectoryTag);
    directories->extendedValues = extended;

    ExifDirectories::ValueMap gps;
    readSubDirectory(gpsPointer, &gps);
    directories->gpsValues = gps;

    ExifDirectories::ValueMap thumbnailValues;
    quint32 unused = 0;
    if (ifd1Offset != 0 && readDirectory(ifd1Offset, &thumbnailValues, &unused)) {
        const ExifValue offset = thumbnailValues.value(ExifDirectories::ThumbnailOffsetTag);
        const ExifValue length = thumbnailValues.value(ExifDirectories::ThumbnailLengthTag);
        if (offset.type() == ExifValue::Long && offset.count() == 1 && length.type() == ExifValue::Long
            && length.count() == 1) {
            const QByteArray jpeg = bytesAt(offset.toLong(), length.toLong());
            if (jpeg.size() < qint64(length.toLong()))
                qWarning() << Q_FUNC_INFO << "Thumbnail cut at the end of the EXIF block:" << jpeg.size() << "of"
                           << length.toLong() << "bytes";
            directories->thumbnail = jpeg;
            directories->thumbnailXResolution = thumbnailValues.value(ExifDirectories::ThumbnailXResolutionTag);
            directories->thumbnailYResolution = thumbnailValues.value(ExifDirectories::ThumbnailYResolutionTag);
            directories->thumbnailResolutionUnit = thumbnailValues.value(ExifDirectories::ThumbnailResolutionUnitTag);
            directories->thumbnailOrientation = thumbnailValues.value(ExifDirectories::ThumbnailOrientationTag);
        }
    }
    return true;
}

bool ExifBlockReader::readDirectory(quint32 offset, ExifDirectories::ValueMap* values, quint32* nextOffset)
{
    *nextOffset = 0;
    if (m_directoriesRead.contains(offset)) {
        qWarning() << Q_FUNC_INFO << "EXIF directory at" << offset << "is referred to twice; not read again";
        return false;
    }
    m_directoriesRead.insert(offset);
    if (available(offset) < 2) {
        qWarning() << Q_FUNC_INFO << "EXIF directory outside the block:" << offset;
        return false;
    }

    int count = number16(offset);
    const qint64 room = (available(offset) - 2) / kReadEntrySize;
    if (count > room) {
        qWarning() << Q_FUNC_INFO << "EXIF directory at" << offset << "holds" << count << "entries, the block" << room;
        count = int(room);
    }
    const qint64 first = qint64(offset) + 2;
    for (int i = 0; i < count; ++i) {
        const qint64 position = first + qint64(i) * kReadEntrySize;
        const Entry entry { number16(position), number16(position + 2), number32(position + 4), int(position + 8) };
        values->insert(entry.tag, value(entry));
    }
    *nextOffset = number32(first + qint64(count) * kReadEntrySize);
    return true;
}

// How many elements of an entry's data lie inside the block.
quint32 ExifBlockReader::keptCount(const Entry& entry, int elementSize) const
{
    const qint64 fits = available(number32(entry.fieldPosition)) / elementSize;
    if (qint64(entry.count) <= fits)
        return entry.count;
    qWarning() << Q_FUNC_INFO << "Data of EXIF tag" << entry.tag << "reaches past the end of the block:" << entry.count
               << "elements," << fits << "kept";
    return quint32(fits);
}

template <typename T, typename Read>
QVector<T> ExifBlockReader::numbersAt(const Entry& entry, bool inlined, int elementSize, Read read) const
{
    const qint64 position = inlined ? entry.fieldPosition : number32(entry.fieldPosition);
    const quint32 count = inlined ? entry.count : keptCount(entry, elementSize);
    QVector<T> numbers;
    numbers.reserve(int(count));
    for (quint32 i = 0; i < count; ++i)
        numbers.append(read(position + qint64(i) * elementSize));
    return numbers;
}

ExifValue ExifBlockReader::value(const Entry& entry) const
{
    const qint64 offset = number32(entry.fieldPosition);
    switch (entry.type) {
    case ExifValue::Byte:
    case ExifValue::Undefined: {
        const QByteArray bytes
            = entry.count <= 4 ? bytesAt(entry.fieldPosition, entry.count) : bytesAt(offset, keptCount(entry, 1));
        if (entry.type == ExifValue::Undefined)
            return ExifValue(bytes);
        return ExifValue(QVector<quint8>(bytes.cbegin(), bytes.cend()));
    }
    case ExifValue::Ascii: {
        const QByteArray bytes
            = entry.count <= 4 ? bytesAt(entry.fieldPosition, entry.count) : bytesAt(offset, keptCount(entry, 1));
        // Every byte but the terminator stays, NUL characters included.
        return ExifValue(QString::fromLatin1(bytes.constData(), qMax(0, bytes.size() - 1)));
    }
    case ExifValue::Short: {
        return ExifValue(numbersAt<quint16>(entry, entry.count <= 2, 2, [this](qint64 p) { return number16(p); }));
    }
    case ExifValue::Long:
    case ExifValue::SignedLong: {
        const QVector<quint32> numbers
            = numbersAt<quint32>(entry, entry.count <= 1, 4, [this](qint64 p) { return number32(p); });
        if (entry.type == ExifValue::Long)
            return ExifValue(numbers);
        QVector<qint32> signedNumbers;
        signedNumbers.reserve(numbers.size());
        for (quint32 n : numbers)
            signedNumbers.append(qint32(n));
        return ExifValue(signedNumbers);
    }
    case ExifValue::Rational:
        return ExifValue(numbersAt<ExifRational>(entry, false, 8, [this](qint64 p) {
            return ExifRational { number32(p), number32(p + 4) };
        }));
    case ExifValue::SignedRational:
        return ExifValue(numbersAt<ExifSignedRational>(entry, false, 8, [this](qint64 p) {
            return ExifSignedRational { qint32(number32(p)), qint32(number32(p + 4)) };
        }));
    default:
        qWarning() << Q_FUNC_INFO << "Invalid Ifd Type" << entry.type;
        return ExifValue();
    }
}
