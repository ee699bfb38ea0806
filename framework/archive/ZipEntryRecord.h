#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The information minizip reports for the current entry of an open archive:
// its name and its central-directory record, with the stored date read as
// local time.
class ZipEntryRecord
{
public:
    quint32 versionMadeBy = 0;
    quint32 versionNeeded = 0;
    quint32 flags = 0;
    quint32 compressionMethod = 0;
    quint32 dosDate = 0;
    quint32 crc = 0;
    quint64 compressedSize = 0;
    quint64 uncompressedSize = 0;
    quint32 nameLength = 0;
    quint32 extraFieldLength = 0;
    quint32 commentLength = 0;
    quint32 diskNumberStart = 0;
    quint32 internalAttributes = 0;
    quint32 externalAttributes = 0;
    // Broken-down date as stored: month counts from 0, the day from 1.
    int seconds = 0;
    int minutes = 0;
    int hours = 0;
    int dayOfMonth = 0;
    int month = 0;
    int year = 0;

    QString name;

    // Reads the record of the archive's current entry; on failure result holds
    // minizip's code and the record stays empty.
    static ZipEntryRecord current(void* handle, int* result);

    QDateTime dateTime() const;
    bool isFolder() const { return name.endsWith(QLatin1Char('/')); }
};
