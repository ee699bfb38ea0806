#include "ZipEntryRecord.h"

#include <unzip.h>

namespace {

// Names longer than the buffer are cut; minizip keeps the buffer terminated.
constexpr int kNameBufferSize = 1024;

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
    return record;
}

QDateTime ZipEntryRecord::dateTime() const
{
    return QDateTime(QDate(year, month + 1, dayOfMonth), QTime(hours, minutes, seconds), Qt::LocalTime);
}
