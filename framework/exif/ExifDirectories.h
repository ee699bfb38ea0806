#pragma once

#include "ExifValue.h"

#include <QByteArray>
#include <QMap>

// What the directories of an EXIF block hold: the byte order of its numbers,
// the tags of the main image directory (IFD0) and of its Exif and GPS
// sub-directories, and the JPEG thumbnail of the second directory (IFD1) with
// the tags read along with it. The block reader fills one, the block writer
// lays one out, and the header keeps one for its image.
struct ExifDirectories
{
    using ValueMap = QMap<quint16, ExifValue>;

    // Tags with a fixed role in the directory structure.
    enum StructureTag : quint16 {
        ExifDirectoryTag = 34665,
        GpsDirectoryTag = 34853,
        InteroperabilityDirectoryTag = 40965,
        ThumbnailCompressionTag = 259,
        ThumbnailOrientationTag = 274,
        ThumbnailXResolutionTag = 282,
        ThumbnailYResolutionTag = 283,
        ThumbnailResolutionUnitTag = 296,
        ThumbnailOffsetTag = 513,
        ThumbnailLengthTag = 514,
    };

    bool bigEndian = false;
    // Without the sub-directory pointers.
    ValueMap imageValues;
    // Without the interoperability pointer.
    ValueMap extendedValues;
    ValueMap gpsValues;
    QByteArray thumbnail;
    ExifValue thumbnailXResolution;
    ExifValue thumbnailYResolution;
    ExifValue thumbnailResolutionUnit;
    ExifValue thumbnailOrientation;
};
