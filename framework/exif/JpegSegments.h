#pragma once

#include <QByteArray>
#include <QVector>

class QIODevice;

// The marker segments of a JPEG file before its image data. Lengths come from
// outside: a length below 2, a segment that runs past the end of the input,
// bytes where a marker should be, or an end of image before the start of scan
// make the file unreadable here.
class JpegSegments
{
public:
    static constexpr quint8 startOfImage = 0xD8;
    static constexpr quint8 endOfImage = 0xD9;
    static constexpr quint8 startOfScan = 0xDA;
    static constexpr quint8 app0 = 0xE0;
    static constexpr quint8 app1 = 0xE1;
    static constexpr quint8 app15 = 0xEF;

    struct Segment
    {
        quint8 marker = 0;
        QByteArray body; // what follows the two length bytes
        bool standalone = false; // a marker without length (RSTn, TEM)
    };

    // The EXIF block of the first APP1 segment that holds one (its payload
    // after "Exif" and two more bytes). Other segments are skipped by their
    // lengths without being read; the search ends at the start of scan.
    static bool findExifBlock(QIODevice* input, QByteArray* block);

    // Reads start of image and every segment up to and including the start of
    // scan header; the input is left at the first byte of the scan data.
    static bool readHeaderSegments(QIODevice* input, QVector<Segment>* segments);

    static bool isExifSegment(const Segment& segment);
    static QByteArray encode(const Segment& segment);

private:
    static bool readByte(QIODevice* input, quint8* byte);
    static bool readNumber16(QIODevice* input, quint16* number);
    static bool readMarker(QIODevice* input, quint8* marker);
    static bool isStandalone(quint8 marker);
};
