#include "ExifBlockWriter.h"

#include <QtEndian>

namespace {

constexpr quint32 kTiffHeaderSize = 8;
constexpr quint32 kWrittenEntrySize = 12;

ExifValue orDefault(const ExifValue& value, const ExifValue& fallback)
{
    return value.isNull() ? fallback : value;
}

} // namespace

ExifBlockWriter::ExifBlockWriter(const ExifDirectories& directories)
    : m_directories(directories)
{ }

ExifBlockWriter::Directory ExifBlockWriter::directory(const ExifDirectories::ValueMap& values)
{
    Directory entries;
    entries.reserve(values.size() + 2);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        entries.append(Entry { it.key(), it.value() });
    return entries;
}

// Bytes a value takes in its directory's data area; 0 when it fits the entry.
quint32 ExifBlockWriter::dataSize(const ExifValue& value)
{
    const quint32 count = quint32(value.count());
    switch (value.type()) {
    case ExifValue::Byte:
    case ExifValue::Ascii:
    case ExifValue::Undefined:
        return count > 4 ? count : 0;
    case ExifValue::Short:
        return count > 2 ? 2 * count : 0;
    case ExifValue::Long:
    case ExifValue::SignedLong:
        return count > 1 ? 4 * count : 0;
    case ExifValue::Rational:
    case ExifValue::SignedRational:
        return 8 * count;
    default:
        return 0;
    }
}

quint32 ExifBlockWriter::directorySize(const Directory& directory)
{
    quint32 size = 2 + kWrittenEntrySize * quint32(directory.size()) + 4;
    for (const Entry& entry : directory)
        size += dataSize(entry.value);
    return size;
}

void ExifBlockWriter::appendNumber16(QByteArray* out, quint16 number) const
{
    uchar bytes[2];
    if (m_directories.bigEndian)
        qToBigEndian(number, bytes);
    else
        qToLittleEndian(number, bytes);
    out->append(reinterpret_cast<const char*>(bytes), 2);
}

void ExifBlockWriter::appendNumber32(QByteArray* out, quint32 number) const
{
    uchar bytes[4];
    if (m_directories.bigEndian)
        qToBigEndian(number, bytes);
    else
        qToLittleEndian(number, bytes);
    out->append(reinterpret_cast<const char*>(bytes), 4);
}

// The value's elements in the block's byte order: inside an entry's field or
// in the data area alike.
void ExifBlockWriter::appendElements(QByteArray* out, const ExifValue& value) const
{
    switch (value.type()) {
    case ExifValue::Byte:
        for (quint8 byte : value.toByteVector())
            out->append(char(byte));
        break;
    case ExifValue::Ascii:
        out->append(value.toByteArray());
        out->append('\0');
        break;
    case ExifValue::Undefined:
        out->append(value.toByteArray());
        break;
    case ExifValue::Short:
        for (quint16 number : value.toShortVector())
            appendNumber16(out, number);
        break;
    case ExifValue::Long:
        for (quint32 number : value.toLongVector())
            appendNumber32(out, number);
        break;
    case ExifValue::SignedLong:
        for (qint32 number : value.toSignedLongVector())
            appendNumber32(out, quint32(number));
        break;
    case ExifValue::Rational:
        for (const ExifRational& rational : value.toRationalVector()) {
            appendNumber32(out, rational.numerator);
            appendNumber32(out, rational.denominator);
        }
        break;
    case ExifValue::SignedRational:
        for (const ExifSignedRational& rational : value.toSignedRationalVector()) {
            appendNumber32(out, quint32(rational.numerator));
            appendNumber32(out, quint32(rational.denominator));
        }
        break;
    default:
        break;
    }
}

void ExifBlockWriter::appendDirectory(QByteArray* out, const Directory& directory, quint32 nextOffset) const
{
    const quint32 start = quint32(out->size());
    quint32 dataOffset = start + 2 + kWrittenEntrySize * quint32(directory.size()) + 4;
    appendNumber16(out, quint16(directory.size()));
    for (const Entry& entry : directory) {
        appendNumber16(out, entry.tag);
        appendNumber16(out, entry.value.type());
        appendNumber32(out, quint32(entry.value.count()));
        const quint32 size = dataSize(entry.value);
        if (size > 0) {
            appendNumber32(out, dataOffset);
            dataOffset += size;
        } else {
            QByteArray field;
            appendElements(&field, entry.value);
            field.append(QByteArray(4 - field.size(), '\0'));
            out->append(field);
        }
    }
    appendNumber32(out, nextOffset);
    for (const Entry& entry : directory) {
        if (dataSize(entry.value) > 0)
            appendElements(out, entry.value);
    }
}

QByteArray ExifBlockWriter::block(bool withThumbnail) const
{
    const bool hasGps = !m_directories.gpsValues.isEmpty();
    const bool hasThumbnail = withThumbnail && !m_directories.thumbnail.isEmpty();

    ExifDirectories::ValueMap imageValues = m_directories.imageValues;
    // Placeholders of the right type and count, so the sizes are known before
    // the offsets are.
    imageValues.insert(ExifDirectories::ExifDirectoryTag, ExifValue(quint32(0)));
    if (hasGps)
        imageValues.insert(ExifDirectories::GpsDirectoryTag, ExifValue(quint32(0)));
    Directory ifd0 = directory(imageValues);
    const Directory exif = directory(m_directories.extendedValues);
    const Directory gps = directory(m_directories.gpsValues);

    const quint32 exifOffset = kTiffHeaderSize + directorySize(ifd0);
    const quint32 gpsOffset = exifOffset + directorySize(exif);
    const quint32 thumbnailDirectoryOffset = hasGps ? gpsOffset + directorySize(gps) : gpsOffset;
    for (Entry& entry : ifd0) {
        if (entry.tag == ExifDirectories::ExifDirectoryTag)
            entry.value = ExifValue(exifOffset);
        else if (entry.tag == ExifDirectories::GpsDirectoryTag)
            entry.value = ExifValue(gpsOffset);
    }

    Directory ifd1;
    if (hasThumbnail) {
        ifd1 = Directory {
            { ExifDirectories::ThumbnailCompressionTag, ExifValue(quint16(6)) },
            { ExifDirectories::ThumbnailOrientationTag,
                orDefault(m_directories.thumbnailOrientation, ExifValue(quint16(0))) },
            { ExifDirectories::ThumbnailXResolutionTag,
                orDefault(m_directories.thumbnailXResolution, ExifValue(ExifRational { 72, 1 })) },
            { ExifDirectories::ThumbnailYResolutionTag,
                orDefault(m_directories.thumbnailYResolution, ExifValue(ExifRational { 72, 1 })) },
            { ExifDirectories::ThumbnailResolutionUnitTag,
                orDefault(m_directories.thumbnailResolutionUnit, ExifValue(quint16(2))) },
            { ExifDirectories::ThumbnailOffsetTag, ExifValue(quint32(0)) },
            { ExifDirectories::ThumbnailLengthTag, ExifValue(quint32(m_directories.thumbnail.size())) },
        };
        ifd1[5].value = ExifValue(thumbnailDirectoryOffset + directorySize(ifd1));
    }

    QByteArray out;
    out.append(m_directories.bigEndian ? "MM" : "II");
    appendNumber16(&out, 42);
    appendNumber32(&out, kTiffHeaderSize);
    appendDirectory(&out, ifd0, hasThumbnail ? thumbnailDirectoryOffset : 0);
    appendDirectory(&out, exif, 0);
    if (hasGps)
        appendDirectory(&out, gps, 0);
    if (hasThumbnail) {
        appendDirectory(&out, ifd1, 0);
        out.append(m_directories.thumbnail);
    }
    return out;
}
