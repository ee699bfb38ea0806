#pragma once

#include "ExifValue.h"

#include <QList>
#include <QMap>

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

    using ValueMap = QMap<quint16, ExifValue>;

    // Tags with a fixed role in the directory structure.
    enum StructureTag : quint16 {
        ExifDirectoryTag = 34665,
        GpsDirectoryTag = 34853,
        InteroperabilityDirectoryTag = 40965,
        ThumbnailCompressionTag = 259,
        ThumbnailOrientationTag = 274,
        ThumbnailXResolutionTag = 282,
        ThumbnailYResolutionTag = 283,
        ThumbnailResolutionUnitTag = 296,
        ThumbnailOffsetTag = 513,
        ThumbnailLengthTag = 514,
    };

    // The APP1 payload ("Exif", two zero bytes and the block) must fit the
    // segment's 16-bit length, which counts its own two bytes.
    static constexpr int maximumPayloadSize = 65533;

    ExifHeader() = default;
    ExifHeader(const ExifHeader&) = delete;
    ExifHeader& operator=(const ExifHeader&) = delete;

    ByteOrder byteOrder() const { return m_byteOrder; }
    void setByteOrder(ByteOrder order) { m_byteOrder = order; }

    bool hasImageValue(quint16 tag) const { return m_imageValues.contains(tag); }
    ExifValue imageValue(quint16 tag) const { return m_imageValues.value(tag); }
    void setImageValue(quint16 tag, const ExifValue& value) { m_imageValues.insert(tag, value); }
    void removeImageValue(quint16 tag) { m_imageValues.remove(tag); }
    QList<quint16> imageTags() const { return m_imageValues.keys(); }

    bool hasExtendedValue(quint16 tag) const { return m_extendedValues.contains(tag); }
    ExifValue extendedValue(quint16 tag) const { return m_extendedValues.value(tag); }
    void setExtendedValue(quint16 tag, const ExifValue& value) { m_extendedValues.insert(tag, value); }
    void removeExtendedValue(quint16 tag) { m_extendedValues.remove(tag); }
    QList<quint16> extendedTags() const { return m_extendedValues.keys(); }

    bool hasGpsValue(quint16 tag) const { return m_gpsValues.contains(tag); }
    ExifValue gpsValue(quint16 tag) const { return m_gpsValues.value(tag); }
    void setGpsValue(quint16 tag, const ExifValue& value) { m_gpsValues.insert(tag, value); }
    void removeGpsValue(quint16 tag) { m_gpsValues.remove(tag); }
    QList<quint16> gpsTags() const { return m_gpsValues.keys(); }

    const ValueMap& imageValues() const { return m_imageValues; }
    const ValueMap& extendedValues() const { return m_extendedValues; }
    const ValueMap& gpsValues() const { return m_gpsValues; }

    QByteArray thumbnail() const { return m_thumbnail; }
    void setThumbnail(const QByteArray& jpeg) { m_thumbnail = jpeg; }
    ExifValue thumbnailXResolution() const { return m_thumbnailXResolution; }
    void setThumbnailXResolution(const ExifValue& value) { m_thumbnailXResolution = value; }
    ExifValue thumbnailYResolution() const { return m_thumbnailYResolution; }
    void setThumbnailYResolution(const ExifValue& value) { m_thumbnailYResolution = value; }
    ExifValue thumbnailResolutionUnit() const { return m_thumbnailResolutionUnit; }
    void setThumbnailResolutionUnit(const ExifValue& value) { m_thumbnailResolutionUnit = value; }
    ExifValue thumbnailOrientation() const { return m_thumbnailOrientation; }
    void setThumbnailOrientation(const ExifValue& value) { m_thumbnailOrientation = value; }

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

    ByteOrder m_byteOrder = LittleEndian;
    ValueMap m_imageValues;
    ValueMap m_extendedValues;
    ValueMap m_gpsValues;
    QByteArray m_thumbnail;
    ExifValue m_thumbnailXResolution;
    ExifValue m_thumbnailYResolution;
    ExifValue m_thumbnailResolutionUnit;
    ExifValue m_thumbnailOrientation;
};
