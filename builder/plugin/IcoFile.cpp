/*
 * Builds an ICO of several pictures by having Qt encode each one alone, cutting the directory
 * entry and the data out of each result, and placing all entries ahead of all data. Only the data
 * offset inside an entry is changed, since its other fields stay true wherever the data lies. One
 * picture that fails makes the whole result empty.
 */
#include "IcoFile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

namespace TerrixLoomcraft {

namespace {

// ICONDIR: reserved, type (1 for icons), count; then one ICONDIRENTRY per
// picture: width, height, colours, reserved, planes, bits per pixel, data
// size and data offset, all little-endian.
constexpr int kIconDirSize = 6;
constexpr int kIconEntrySize = 16;
constexpr int kEntrySizeField = 8;
constexpr int kEntryOffsetField = 12;

struct EncodedIcon
{
    QByteArray entry;
    QByteArray data;
};

bool encodeOne(const QImage& image, EncodedIcon& icon)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    // The length check keeps the header and entry reads below inside the buffer: 6 + 16 = 22 bytes
    // are needed.
    if (!writer.write(image) || bytes.size() < kIconDirSize + kIconEntrySize)
        return false;
    const auto* raw = reinterpret_cast<const uchar*>(bytes.constData());
    if (qFromLittleEndian<quint16>(raw + 2) != 1 || qFromLittleEndian<quint16>(raw + 4) != 1)
        return false;
    const uchar* entry = raw + kIconDirSize;
    const quint32 size = qFromLittleEndian<quint32>(entry + kEntrySizeField);
    const quint32 offset = qFromLittleEndian<quint32>(entry + kEntryOffsetField);
    // Comparing size with what is left behind offset avoids the sum offset + size, which could
    // wrap around in 32 bits.
    if (offset > quint32(bytes.size()) || size > quint32(bytes.size()) - offset)
        return false;
    icon.entry = bytes.mid(kIconDirSize, kIconEntrySize);
    icon.data = bytes.mid(int(offset), int(size));
    return true;
}

void appendUInt16(QByteArray& bytes, quint16 value)
{
    uchar raw[2];
    qToLittleEndian(value, raw);
    bytes.append(reinterpret_cast<const char*>(raw), 2);
}

} // namespace

QByteArray IcoFile::encode(const QVector<QImage>& images)
{
    QVector<EncodedIcon> icons(images.size());
    for (int i = 0; i < images.size(); ++i) {
        if (!encodeOne(images[i], icons[i]))
            return QByteArray();
    }

    QByteArray file;
    appendUInt16(file, 0);
    appendUInt16(file, 1);
    appendUInt16(file, quint16(icons.size()));
    // Data starts right behind the directory: for 3 pictures at 6 + 16 * 3 = 54, the second
    // picture's at 54 plus the size of the first.
    quint32 offset = quint32(kIconDirSize + kIconEntrySize * icons.size());
    for (EncodedIcon& icon : icons) {
        qToLittleEndian(offset, reinterpret_cast<uchar*>(icon.entry.data()) + kEntryOffsetField);
        file.append(icon.entry);
        offset += quint32(icon.data.size());
    }
    // Same order as the entries, or the offsets just written would point at the wrong pictures.
    for (const EncodedIcon& icon : icons)
        file.append(icon.data);
    return file;
}

} // namespace TerrixLoomcraft
