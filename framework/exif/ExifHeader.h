#pragma once

#include "ExifDirectories.h"

#include <QList>

class QIODevice;

// The EXIF metadata of one JPEG image: the tags of the main image directory
// (IFD0), of the Exif and of the GPS sub-directories, and the JPEG thumbnail
// of the second directory (IFD1), read from and written to the image's APP1
// segment.
class ExifHeader
{
public:
    enum ByteOrder {
        LittleEndian,
        BigEndian,
    };

    using ValueMap = ExifDirectories::ValueMap;

    // The APP1 payload ("Exif", two zero bytes and the block) must fit the
    // segment's 16-bit length, which counts its own two bytes.
    static constexpr int maximumPayloadSize = 65533;

    ExifHeader() = default;
    ExifHeader(const ExifHeader&) = delete;
    ExifHeader& operator=(const ExifHeader&) = delete;

    ByteOrder byteOrder() const { return m_directories.bigEndian ? BigEndian : LittleEndian; }
    void setByteOrder(ByteOrder order) { m_directories.bigEndian = order == BigEndian; }

    bool hasImageValue(quint16 tag) const { return m_directories.imageValues.contains(tag); }
    ExifValue imageValue(quint16 tag) const { return m_directories.imageValues.value(tag); }
    void setImageValue(quint16 tag, const ExifValue& value) { m_directories.imageValues.insert(tag, value); }
    void removeImageValue(quint16 tag) { m_directories.imageValues.remove(tag); }
    QList<quint16> imageTags() const { return m_directories.imageValues.keys(); }

    bool hasExtendedValue(quint16 tag) const { return m_directories.extendedValues.contains(tag); }
    ExifValue extendedValue(quint16 tag) const { return m_directories.extendedValues.value(tag); }
    void setExtendedValue(quint16 tag, const ExifValue& value) { m_directories.extendedValues.insert(tag, value); }
    void removeExtendedValue(quint16 tag) { m_directories.extendedValues.remove(tag); }
    QList<quint16> extendedTags() const { return m_directories.extendedValues.keys(); }

    bool hasGpsValue(quint16 tag) const { return m_directories.gpsValues.contains(tag); }
    ExifValue gpsValue(quint16 tag) const { return m_directories.gpsValues.value(tag); }
    void setGpsValue(quint16 tag, const ExifValue& value) { m_directories.gpsValues.insert(tag, value); }
    void removeGpsValue(quint16 tag) { m_directories.gpsValues.remove(tag); }
    QList<quint16> gpsTags() const { return m_directories.gpsValues.keys(); }

    const ValueMap& imageValues() const { return m_directories.imageValues; }
    const ValueMap& extendedValues() const { return m_directories.extendedValues; }
    const ValueMap& gpsValues() const { return m_directories.gpsValues; }

    QByteArray thumbnail() const { return m_directories.thumbnail; }
    void setThumbnail(const QByteArray& jpeg) { m_directories.thumbnail = jpeg; }
    ExifValue thumbnailXResolution() const { return m_directories.thumbnailXResolution; }
    void setThumbnailXResolution(const ExifValue& value) { m_directories.thumbnailXResolution = value; }
    ExifValue thumbnailYResolution() const { return m_directories.thumbnailYResolution; }
    void setThumbnailYResolution(const ExifValue& value) { m_directories.thumbnailYResolution = value; }
    ExifValue thumbnailResolutionUnit() const { return m_directories.thumbnailResolutionUnit; }
    void setThumbnailResolutionUnit(const ExifValue& value) { m_directories.thumbnailResolutionUnit = value; }
    ExifValue thumbnailOrientation() const { return m_directories.thumbnailOrientation; }
    void setThumbnailOrientation(const ExifValue& value) { m_directories.thumbnailOrientation = value; }

    // Empties the three maps and the thumbnail; the byte order stays.
    void clear();

    // Reads the EXIF block of a JPEG. False when the file cannot be opened
    // (header untouched), or has no EXIF block or a broken one (header empty).
    bool loadJpeg(const QString& path);
    bool loadJpeg(QIODevice* device);
    // Parses a TIFF structure that starts at the device's position.
    bool read(QIODevice* device);
    bool read(const QByteArray& block);

    // Writes the EXIF block at the device's position; the number of bytes
    // written, -1 on a write error.
    qint64 write(QIODevice* device) const;
    // Copies the JPEG on input to output with this header as its EXIF
    // segment; every other segment is kept.
    bool saveJpeg(QIODevice* input, QIODevice* output) const;
    // Rewrites the file through a temporary file that replaces it atomically;
    // on any failure the file stays as it was.
    bool saveJpeg(const QString& path) const;

private:
    QByteArray app1Payload() const;

    ExifDirectories m_directories;
};
