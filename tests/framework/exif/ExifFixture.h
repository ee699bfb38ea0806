#pragma once

#include "exif/ExifValue.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Hand-made EXIF blocks and JPEG files, byte by byte, for the reader and the
// writer; and a short text form of EXIF values for table-driven checks.
class TiffBlock
{
public:
    explicit TiffBlock(bool bigEndian = false);

    // "II" or "MM", 42 and the offset of IFD0.
    TiffBlock& header(quint32 ifd0Offset = 8);
    TiffBlock& number16(quint16 value);
    TiffBlock& number32(quint32 value);
    TiffBlock& bytes(const QByteArray& raw);
    // One 12-byte directory entry whose last four bytes are given as stored.
    TiffBlock& entry(quint16 tag, quint16 type, quint32 count, const QByteArray& field);
    // One entry whose last four bytes hold a number (an offset or a Long).
    TiffBlock& entry32(quint16 tag, quint16 type, quint32 count, quint32 value);

    int size() const { return m_data.size(); }
    QByteArray data() const { return m_data; }

private:
    bool m_bigEndian;
    QByteArray m_data;
};

class JpegFixture
{
public:
    static QByteArray segment(quint8 marker, const QByteArray& body);
    static QByteArray exifSegment(const QByteArray& tiff);
    // Start of image, the given segments, a quantisation table, a start of
    // scan and a few bytes of scan data with an end of image.
    static QByteArray jpeg(const QList<QByteArray>& segments);
    static QByteArray quantisationTable();
    static QByteArray scanAndEnd();
    // A real 16x16 JPEG image as Qt's writer makes it (with a JFIF segment).
    static QByteArray encodedImage();

    static bool writeFile(const QString& path, const QByteArray& bytes);
    static QByteArray readFile(const QString& path);
};

// "Type/count:content": numbers blank-separated, rationals as n/d, Undefined
// and Byte data as hex, Ascii as its text; "null" for the null value.
QString describe(const ExifValue& value);
