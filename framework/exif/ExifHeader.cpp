#include "ExifHeader.h"

#include "ExifBlockReader.h"
#include "ExifBlockWriter.h"
#include "JpegSegments.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>

namespace {

const QByteArray& app1Signature()
{
    static const QByteArray signature("Exif\0\0", 6);
    return signature;
}

bool writeAll(QIODevice* output, const QByteArray& bytes)
{
    return output->write(bytes) == bytes.size();
}

} // namespace

void ExifHeader::clear()
{
    m_directories.imageValues.clear();
    m_directories.extendedValues.clear();
    m_directories.gpsValues.clear();
    m_directories.thumbnail.clear();
}

bool ExifHeader::loadJpeg(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return loadJpeg(&file);
}

bool ExifHeader::loadJpeg(QIODevice* device)
{
    clear();
    QByteArray block;
    if (!JpegSegments::findExifBlock(device, &block))
        return false;
    return read(block);
}

bool ExifHeader::read(QIODevice* device)
{
    return read(device->readAll());
}

bool ExifHeader::read(const QByteArray& block)
{
    clear();
    if (ExifBlockReader(block).read(&m_directories))
        return true;
    clear();
    return false;
}

qint64 ExifHeader::write(QIODevice* device) const
{
    return device->write(ExifBlockWriter(m_directories).block(true));
}

// The APP1 payload, without the thumbnail when only that keeps it within the
// segment's size limit: the tags matter more than a preview that can be
// rebuilt. Empty when even the tags do not fit.
QByteArray ExifHeader::app1Payload() const
{
    const ExifBlockWriter writer(m_directories);
    QByteArray payload = app1Signature() + writer.block(true);
    if (payload.size() > maximumPayloadSize && !m_directories.thumbnail.isEmpty()) {
        qWarning() << Q_FUNC_INFO << "EXIF segment of" << payload.size() << "bytes too large; thumbnail dropped";
        payload = app1Signature() + writer.block(false);
    }
    if (payload.size() > maximumPayloadSize) {
        qWarning() << Q_FUNC_INFO << "EXIF segment of" << payload.size() << "bytes exceeds the limit of"
                   << maximumPayloadSize;
        return QByteArray();
    }
    return payload;
}

bool ExifHeader::saveJpeg(QIODevice* input, QIODevice* output) const
{
    if (input->isSequential())
        return false;
    const QByteArray payload = app1Payload();
    if (payload.isEmpty())
        return false;

    QVector<JpegSegments::Segment> segments;
    if (!JpegSegments::readHeaderSegments(input, &segments))
        return false;

    JpegSegments::Segment exif;
    exif.marker = JpegSegments::app1;
    exif.body = payload;

    QByteArray head;
    head.append("\xFF\xD8", 2);
    // A JFIF file keeps its APP0 segment first, as JFIF readers expect; the
    // new EXIF segment follows it. Earlier EXIF segments are replaced; every
    // other segment (XMP, colour profiles, tables) keeps its place and bytes.
    int next = 0;
    if (!segments.isEmpty() && segments.first().marker == JpegSegments::app0)
        head.append(JpegSegments::encode(segments.at(next++)));
    head.append(JpegSegments::encode(exif));
    for (; next < segments.size(); ++next) {
        if (!JpegSegments::isExifSegment(segments.at(next)))
            head.append(JpegSegments::encode(segments.at(next)));
    }
    if (!writeAll(output, head))
        return false;

    char buffer[1024];
    for (;;) {
        const qint64 count = input->read(buffer, sizeof(buffer));
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        if (output->write(buffer, count) != count)
            return false;
    }
}

bool ExifHeader::saveJpeg(const QString& path) const
{
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        qWarning() << Q_FUNC_INFO << "Unable to open:" << path << input.errorString();
        return false;
    }
    // The new image goes to a temporary file beside the original, which then
    // replaces it in one rename; until that moment the original is untouched.
    QSaveFile output(path);
    if (!output.open(QIODevice::WriteOnly)) {
        qWarning() << Q_FUNC_INFO << "Unable to write:" << path << output.errorString();
        return false;
    }
    if (!saveJpeg(&input, &output)) {
        qWarning() << Q_FUNC_INFO << "Unable to save EXIF into:" << path;
        output.cancelWriting();
        return false;
    }
    input.close();
    if (!output.commit()) {
        qWarning() << Q_FUNC_INFO << "Unable to replace:" << path << output.errorString();
        return false;
    }
    return true;
}
