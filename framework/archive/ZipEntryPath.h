#pragma once

#include <QString>

// Where an archive entry may be written. Entry names come from outside, so a
// name is normalised (backslashes read as separators, "." and ".." steps
// resolved) and refused when it is absolute, starts with a drive letter or
// climbs out through "..". Before anything is created on disk, the nearest
// existing ancestor of the target is resolved through symbolic links and must
// lie inside the output folder.
class ZipEntryPath
{
public:
    // The entry name with "/" separators and no redundant steps; empty for a
    // name that names the folder itself ("", ".", "./").
    static QString cleanedName(const QString& name);

    // Whether a cleaned name stays below the folder it is joined to.
    static bool isSafeRelative(const QString& cleanedName);

    // Whether path, once the existing part of it is resolved through symbolic
    // links, lies inside canonicalRoot (itself a canonical path). A dangling
    // symbolic link anywhere on the way is refused.
    static bool staysInside(const QString& canonicalRoot, const QString& path);
};
