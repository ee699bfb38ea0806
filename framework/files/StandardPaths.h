/*
 * Gives QML its own copies of Qt's location and option enums, with invokable methods that take
 * them. The path methods return plain strings, and the folder methods turn such a path into a
 * FileFolder object.
 */
#pragma once

#include "FileFolder.h"
#include "base/VelkitObject.h"

#include <QStandardPaths>
#include <QStringList>

// The platform's standard locations, for QML.
class StandardPaths : public VelkitObject
{
    Q_OBJECT

public:
    // The platform's values; AppLocalDataLocation repeats DataLocation.
    enum StandardLocation {
        // The numbers are cast directly to QStandardPaths::StandardLocation, so a changed number
        // would silently select another location.
        DesktopLocation = 0,
        DocumentsLocation = 1,
        FontsLocation = 2,
        ApplicationsLocation = 3,
        MusicLocation = 4,
        MoviesLocation = 5,
        PicturesLocation = 6,
        TempLocation = 7,
        HomeLocation = 8,
        DataLocation = 9,
        CacheLocation = 10,
        GenericDataLocation = 11,
        RuntimeLocation = 12,
        ConfigLocation = 13,
        DownloadLocation = 14,
        GenericCacheLocation = 15,
        GenericConfigLocation = 16,
        AppDataLocation = 17,
        // An alias of 9: the value alone cannot tell the two names apart, and a switch cannot have
        // a case for both.
        AppLocalDataLocation = 9,
    };
    Q_ENUM(StandardLocation)

    enum LocateOption {
        LocateFile = QStandardPaths::LocateFile,
        LocateDirectory = QStandardPaths::LocateDirectory,
    };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)
    Q_FLAG(LocateOptions)

    explicit StandardPaths(QObject* parent = nullptr);

    Q_INVOKABLE QString displayName(StandardLocation type) const;
    Q_INVOKABLE QString locate(
        StandardLocation type, const QString& fileName, LocateOptions options = LocateFile) const;
    Q_INVOKABLE QStringList locateAll(
        StandardLocation type, const QString& fileName, LocateOptions options = LocateFile) const;
    Q_INVOKABLE QString writableLocation(StandardLocation type) const;
    Q_INVOKABLE QStringList standardLocations(StandardLocation type) const;
    // Folders owned by the script engine; null when the location is none.
    Q_INVOKABLE FileFolder* writableFolder(StandardLocation type) const;
    Q_INVOKABLE FileFolder* defaultFolder(StandardLocation type) const;
};

// It has to stand outside the class; without it, combining two options with | yields an int that
// does not convert to LocateOptions.
Q_DECLARE_OPERATORS_FOR_FLAGS(StandardPaths::LocateOptions)
