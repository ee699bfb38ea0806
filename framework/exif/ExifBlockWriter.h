#pragma once

#include "ExifDirectories.h"

#include <QVector>

// Lays out the directories of an EXIF header as a TIFF-structured EXIF block:
// the 8-byte header, IFD0, the Exif directory, the GPS directory when there
// are GPS tags, and IFD1 with the thumbnail when there is one. Each
// directory's entries are in ascending tag order and are followed by the data
// of the values that do not fit in an entry, back to back.
class ExifBlockWriter
{
public:
    explicit ExifBlockWriter(const ExifDirectories& directories);

    QByteArray block(bool withThumbnail) const;

private:
    struct Entry
    {
        quint16 tag;
        ExifValue value;
    };
    using Directory = QVector<Entry>;

    static Directory directory(const ExifDirectories::ValueMap& values);
    static quint32 dataSize(const ExifValue& value);
    static quint32 directorySize(const Directory& directory);

    void appendNumber16(QByteArray* out, quint16 number) const;
    void appendNumber32(QByteArray* out, quint32 number) const;
    void appendElements(QByteArray* out, const ExifValue& value) const;
    void appendDirectory(QByteArray* out, const Directory& directory, quint32 nextOffset) const;

    const ExifDirectories& m_directories;
};
