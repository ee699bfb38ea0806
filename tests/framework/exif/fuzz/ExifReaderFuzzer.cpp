// Fuzz target of the EXIF reader: the input is read as a JPEG and as a bare
// TIFF block; whatever a JPEG yields is written back into it and must read
// back with the same tags.

#include "exif/ExifGps.h"
#include "exif/ExifHeader.h"
#include "exif/ExifTagValues.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

void dropMessage(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type == QtFatalMsg)
        std::abort();
}

void readEveryTag(const ExifHeader& header)
{
    for (quint16 tag : header.imageTags())
        ExifTagValues::imageValue(header, tag);
    for (quint16 tag : header.extendedTags())
        ExifTagValues::extendedValue(header, tag);
    for (quint16 tag : header.gpsTags())
        ExifTagValues::gpsValue(header, tag);
    ExifGps::latitude(header);
    ExifGps::longitude(header);
    ExifGps::altitude(header);
}

bool sameTags(const ExifHeader& a, const ExifHeader& b)
{
    return a.imageTags() == b.imageTags() && a.extendedTags() == b.extendedTags() && a.gpsTags() == b.gpsTags();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QtMessageHandler previous = qInstallMessageHandler(dropMessage);
    Q_UNUSED(previous)
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));

    ExifHeader header;
    QBuffer jpeg;
    jpeg.setData(bytes);
    jpeg.open(QIODevice::ReadOnly);
    if (header.loadJpeg(&jpeg)) {
        readEveryTag(header);
        jpeg.seek(0);
        QBuffer output;
        output.open(QIODevice::WriteOnly);
        if (header.saveJpeg(&jpeg, &output)) {
            QBuffer saved;
            saved.setData(output.data());
            saved.open(QIODevice::ReadOnly);
            ExifHeader reread;
            if (!reread.loadJpeg(&saved) || !sameTags(header, reread))
                std::abort();
        }
    }

    ExifHeader block;
    if (block.read(bytes))
        readEveryTag(block);
    return 0;
}
