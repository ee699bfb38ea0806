/*
 * Copies what minizip knows about its current entry into a ZipEntryRecord. A first call fetches
 * the fixed fields and the name; when a size holds the zip64 marker, a second call fetches the
 * extra field, from which readZip64Sizes takes the 64-bit sizes. dateTime later builds a QDateTime
 * from the copied date fields.
 */
#include "ZipEntryRecord.h"

#include <QByteArray>
#include <QtEndian>
#include <unzip.h>

namespace {

// Names longer than the buffer are cut; minizip keeps the buffer terminated.
constexpr int kNameBufferSize = 1024;

constexpr quint64 kZip64Marker = 0xffffffffu;
constexpr quint16 kZip64ExtraId = 0x0001;

// The 64-bit sizes of the central record's zip64 extra field, for the sizes
// whose 32-bit field holds the marker. minizip 1.1 compares those fields with
// (unsigned long)-1, which never matches where long has 64 bits, and so
// reports the marker itself as the size.
void readZip64Sizes(const QByteArray& extra, quint64* uncompressed, quint64* compressed)
{
    const uchar* data = reinterpret_cast<const uchar*>(extra.constData());
    int at = 0;
    // Each block is a 2-byte id, a 2-byte length and that many bytes of data; with fewer than 4
    // bytes left there is no further header to read.
    while (at + 4 <= extra.size()) {
        const quint16 id = qFromLittleEndian<quint16>(data + at);
        const int length = qFromLittleEndian<quint16>(data + at + 2);
        // A length that runs past the buffer is cut to it, so the 8-byte checks below keep the
        // reads inside the extra field.
        const int end = qMin(at + 4 + length, extra.size());
        if (id == kZip64ExtraId) {
            int field = at + 4;
            // The sizes stand in a fixed order, and each is present only when its 32-bit field
            // holds the marker. In a block at offset 0, the compressed size is read at 12 when
            // both are marked, but at 4 when it alone is.
            if (*uncompressed == kZip64Marker && field + 8 <= end) {
                *uncompressed = qFromLittleEndian<quint64>(data + field);
                field += 8;
            }
            if (*compressed == kZip64Marker && field + 8 <= end)
                *compressed = qFromLittleEndian<quint64>(data + field);
            return;
        }
        at += 4 + length;
    }
}

} // namespace

ZipEntryRecord ZipEntryRecord::current(void* handle, int* result)
{
    ZipEntryRecord record;
    unz_file_info64 info;
    char name[kNameBufferSize] = {};
    const int code = unzGetCurrentFileInfo64(handle, &info, name, kNameBufferSize - 1, nullptr, 0, nullptr, 0);
    if (result)
        *result = code;
    if (code != UNZ_OK)
        return record;

    record.versionMadeBy = quint32(info.version);
    record.versionNeeded = quint32(info.version_needed);
    record.flags = quint32(info.flag);
    record.compressionMethod = quint32(info.compression_method);
    record.dosDate = quint32(info.dosDate);
    record.crc = quint32(info.crc);
    record.compressedSize = info.compressed_size;
    record.uncompressedSize = info.uncompressed_size;
    record.nameLength = quint32(info.size_filename);
    record.extraFieldLength = quint32(info.size_file_extra);
    record.commentLength = quint32(info.size_file_comment);
    record.diskNumberStart = quint32(info.disk_num_start);
    record.internalAttributes = quint32(info.internal_fa);
    record.externalAttributes = quint32(info.external_fa);
    record.seconds = int(info.tmu_date.tm_sec);
    record.minutes = int(info.tmu_date.tm_min);
    record.hours = int(info.tmu_date.tm_hour);
    record.dayOfMonth = int(info.tmu_date.tm_mday);
    record.month = int(info.tmu_date.tm_mon);
    record.year = int(info.tmu_date.tm_year);
    record.name = QString::fromUtf8(name, int(qstrnlen(name, kNameBufferSize - 1)));

    if ((record.uncompressedSize == kZip64Marker || record.compressedSize == kZip64Marker)
        && info.size_file_extra > 0) {
        QByteArray extra(int(info.size_file_extra), Qt::Uninitialized);
        // Only the extra field is asked for this time; if the call fails, the sizes keep the
        // marker value.
        if (unzGetCurrentFileInfo64(handle, nullptr, nullptr, 0, extra.data(), uLong(extra.size()), nullptr, 0)
            == UNZ_OK)
            readZip64Sizes(extra, &record.uncompressedSize, &record.compressedSize);
    }
    return record;
}

QDateTime ZipEntryRecord::dateTime() const
{
    // QDate counts months from 1, the record from 0, so a stored 11 becomes December.
    return QDateTime(QDate(year, month + 1, dayOfMonth), QTime(hours, minutes, seconds), Qt::LocalTime);
}
