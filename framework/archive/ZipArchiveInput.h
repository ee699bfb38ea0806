#pragma once

#include <QString>

// Opens an archive for minizip over a file read through a few cached blocks.
// minizip seeks before nearly every read (to an entry's directory record,
// then to its local header and data), and over a stdio stream each of those
// seeks costs a system call and a refill: an archive of thousands of small
// entries made some twenty calls per entry. Here a seek only moves a
// position, and a block is read from the file once while it stays in use.
class ZipArchiveInput
{
public:
    // The unzFile handle for the archive at path, or nullptr; closed with
    // unzClose.
    static void* open(const QString& path);
};
