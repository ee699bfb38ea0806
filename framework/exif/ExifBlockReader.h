#pragma once

#include "ExifDirectories.h"

#include <QSet>

// Parses the TIFF structure of an EXIF block held in memory. The block comes
// from outside: every offset and count is checked against its end, so data
// past the end is cut (with a warning) rather than read or allocated, and a
// directory is read at most once, so pointers that lead back cannot loop.
class ExifBlockReader
{
public:
    explicit ExifBlockReader(const QByteArray& block);

    // Fills the (empty) directories; false, leaving them untouched, for a
    // block that is not TIFF or whose first directory lies outside it.
    bool read(ExifDirectories* directories);

private:
    struct Entry
    {
        quint16 tag;
        quint16 type;
        quint32 count;
        int fieldPosition; // the entry's last four bytes: the value or its offset
    };

    quint16 number16(qint64 position) const;
    quint32 number32(qint64 position) const;
    QByteArray bytesAt(qint64 position, qint64 length) const;
    qint64 available(qint64 position) const;

    bool readDirectory(quint32 offset, ExifDirectories::ValueMap* values, quint32* nextOffset);
    ExifValue value(const Entry& entry) const;
    quint32 keptCount(const Entry& entry, int elementSize) const;
    template <typename T, typename Read>
    QVector<T> numbersAt(const Entry& entry, bool inlined, int elementSize, Read read) const;

    QByteArray m_block;
    bool m_bigEndian = false;
    QSet<quint32> m_directoriesRead;
};
