/*
 * Walks the marker segments at the front of a JPEG stream, strictly forwards. One path skips ahead
 * to the first EXIF block; the other collects the segments up to the start of scan, and each of
 * those can be turned back into bytes. Both use the same marker and 16-bit readers and return
 * false at the first thing they cannot accept. The input must stand at the start of image when
 * either begins.
 */
#include "JpegSegments.h"

#include <QDebug>
#include <QIODevice>

namespace {

const QByteArray& exifSignature()
{
    // Must be as long as the count given to peek() in findExifBlock, because comparing byte arrays
    // compares their lengths too.
    static const QByteArray signature("Exif");
    return signature;
}

} // namespace

bool JpegSegments::readByte(QIODevice* input, quint8* byte)
{
    char c;
    if (!input->getChar(&c))
        return false;
    *byte = quint8(c);
    return true;
}

// Big-endian: the bytes 01 2C give 0x012C, or 300. The caller's number stays untouched if either
// byte is missing.
bool JpegSegments::readNumber16(QIODevice* input, quint16* number)
{
    quint8 high;
    quint8 low;
    if (!readByte(input, &high) || !readByte(input, &low))
        return false;
    *number = quint16(high << 8 | low);
    return true;
}

// A marker is FF followed by its code; extra FF bytes before the code are fill.
bool JpegSegments::readMarker(QIODevice* input, quint8* marker)
{
    quint8 byte;
    if (!readByte(input, &byte))
        return false;
    if (byte != 0xFF) {
        qWarning() << Q_FUNC_INFO << "Expected a JPEG marker, found" << Qt::hex << byte << "at" << Qt::dec
                   << input->pos() - 1;
        return false;
    }
    do {
        if (!readByte(input, &byte))
            return false;
    } while (byte == 0xFF);
    // FF 00 is how JPEG writes a data byte FF inside scan data, so it never names a marker.
    if (byte == 0x00) {
        qWarning() << Q_FUNC_INFO << "Invalid JPEG marker FF 00 at" << input->pos() - 2;
        return false;
    }
    *marker = byte;
    return true;
}

// Start and end of image have no length field either but give false here, so both callers deal
// with them first.
bool JpegSegments::isStandalone(quint8 marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

bool JpegSegments::findExifBlock(QIODevice* input, QByteArray* block)
{
    quint8 marker;
    if (!readMarker(input, &marker) || marker != startOfImage)
        return false;
    for (;;) {
        if (!readMarker(input, &marker) || marker == startOfScan || marker == endOfImage || marker == startOfImage)
            return false;
        if (isStandalone(marker))
            continue;
        quint16 length;
        if (!readNumber16(input, &length) || length < 2) {
            qWarning() << Q_FUNC_INFO << "Invalid JPEG segment length at" << input->pos() - 2;
            return false;
        }
        // The length counts its own two bytes: 2 means an empty body, and 16 leaves 14 bytes.
        const qint64 bodySize = length - 2;
        // Peeking leaves the input at the start of the body, so an APP1 segment with other content
        // can still be skipped whole.
        if (marker == app1 && bodySize >= 6 && input->peek(4) == exifSignature()) {
            const QByteArray body = input->read(bodySize);
            if (body.size() != bodySize) {
                qWarning() << Q_FUNC_INFO << "EXIF segment cut short:" << body.size() << "of" << bodySize << "bytes";
                return false;
            }
            *block = body.mid(6);
            return true;
        }
        if (input->skip(bodySize) != bodySize)
            return false;
    }
}

bool JpegSegments::readHeaderSegments(QIODevice* input, QVector<Segment>* segments)
{
    segments->clear();
    quint8 marker;
    if (!readMarker(input, &marker) || marker != startOfImage) {
        qWarning() << Q_FUNC_INFO << "Not a JPEG: no start of image";
        return false;
    }
    for (;;) {
        if (!readMarker(input, &marker)) {
            qWarning() << Q_FUNC_INFO << "JPEG ends before its start of scan";
            return false;
        }
        if (marker == endOfImage || marker == startOfImage) {
            qWarning() << Q_FUNC_INFO << "Unexpected JPEG marker before the start of scan:" << Qt::hex << marker;
            return false;
        }
        Segment segment;
        segment.marker = marker;
        segment.standalone = isStandalone(marker);
        if (!segment.standalone) {
            quint16 length;
            if (!readNumber16(input, &length) || length < 2) {
                qWarning() << Q_FUNC_INFO << "Invalid JPEG segment length at" << input->pos() - 2;
                return false;
            }
            segment.body = input->read(length - 2);
            if (segment.body.size() != length - 2) {
                qWarning() << Q_FUNC_INFO << "JPEG segment" << Qt::hex << marker << Qt::dec
                           << "cut short:" << segment.body.size() << "of" << length - 2 << "bytes";
                return false;
            }
        }
        // Start of image is not in the list; start of scan, added before the test below, is its
        // last entry on success. After a failure the list keeps the segments read so far.
        segments->append(segment);
        if (marker == startOfScan)
            return true;
    }
}

bool JpegSegments::isExifSegment(const Segment& segment)
{
    return segment.marker == app1 && segment.body.startsWith(exifSignature());
}

// The body may have at most 65533 bytes, since the 16-bit length adds its own two. A body of 300
// bytes gives length 302, written as 01 2E.
QByteArray JpegSegments::encode(const Segment& segment)
{
    QByteArray bytes;
    bytes.append(char(0xFF));
    bytes.append(char(segment.marker));
    if (!segment.standalone) {
        const int length = segment.body.size() + 2;
        bytes.append(char(length >> 8));
        bytes.append(char(length & 0xFF));
        bytes.append(segment.body);
    }
    return bytes;
}
