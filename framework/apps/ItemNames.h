#pragma once

#include <QString>

// Checks on names that arrive from a portal or from a downloaded app's files
// before they become parts of a path or an address, so that no such name can
// reach outside the folder it is meant for.
class ItemNames
{
public:
    // A portal item id: letters and digits only.
    static bool isValidItemId(const QString& id);

    // One plain file or folder name: not empty, no separators, not "." or
    // "..", no ".." inside, no control characters, no leading ":" (which
    // names a resource).
    static bool isSafeFileName(const QString& name);

    // A relative path of safe names joined by "/", such as a portal item's
    // "thumbnail/picture.png".
    static bool isSafeRelativePath(const QString& path);

    // The name inside the folder, or an empty text (with a warning) when the
    // name is unsafe.
    static QString childPath(const QString& folderPath, const QString& name);
};
