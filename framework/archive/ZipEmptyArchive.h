#pragma once

#include <QString>

// An archive without entries is nothing but its end-of-central-directory
// record, at the very start of the file. minizip cannot open such a file (it
// takes a record found at offset 0 for no record at all), so the readers
// recognise it themselves and treat it as an open archive without entries.
class ZipEmptyArchive
{
public:
    static bool matches(const QString& path);
};
