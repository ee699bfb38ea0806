/*
 * Answers questions about standard locations by casting the script-facing enum and flags to Qt's
 * and calling the QStandardPaths function of the same name. The two folder getters build on the
 * path getters and wrap one path in a new FileFolder that the script engine owns.
 */
#include "StandardPaths.h"

#include "base/OwnedByScript.h"

namespace {

QStandardPaths::StandardLocation platformLocation(StandardPaths::StandardLocation type)
{
    // The cast relies on the header's enum keeping Qt's numbers: 14 has to mean the download
    // location on both sides.
    return static_cast<QStandardPaths::StandardLocation>(type);
}

QStandardPaths::LocateOptions platformOptions(StandardPaths::LocateOptions options)
{
    return QStandardPaths::LocateOptions(int(options));
}

} // namespace

StandardPaths::StandardPaths(QObject* parent)
    : VelkitObject(parent)
{ }

QString StandardPaths::displayName(StandardLocation type) const
{
    return QStandardPaths::displayName(platformLocation(type));
}

QString StandardPaths::locate(StandardLocation type, const QString& fileName, LocateOptions options) const
{
    return QStandardPaths::locate(platformLocation(type), fileName, platformOptions(options));
}

QStringList StandardPaths::locateAll(StandardLocation type, const QString& fileName, LocateOptions options) const
{
    return QStandardPaths::locateAll(platformLocation(type), fileName, platformOptions(options));
}

QString StandardPaths::writableLocation(StandardLocation type) const
{
    return QStandardPaths::writableLocation(platformLocation(type));
}

QStringList StandardPaths::standardLocations(StandardLocation type) const
{
    return QStandardPaths::standardLocations(platformLocation(type));
}

FileFolder* StandardPaths::writableFolder(StandardLocation type) const
{
    const QString location = writableLocation(type);
    // An empty path has to stop here, because QDir would take it as the current directory.
    return location.isEmpty() ? nullptr : ownedByScript(new FileFolder(QDir(location)));
}

FileFolder* StandardPaths::defaultFolder(StandardLocation type) const
{
    const QStringList locations = standardLocations(type);
    // Qt lists the locations in order of priority, so the first one is the default.
    return locations.isEmpty() || locations.first().isEmpty() ? nullptr
                                                              : ownedByScript(new FileFolder(QDir(locations.first())));
}
