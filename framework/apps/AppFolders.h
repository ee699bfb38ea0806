#pragma once

#include <QString>
#include <QStringList>

// The layout of the framework's per-user folders for apps, templates, tools,
// data, modules, settings and the cache. Each comes from a key of the
// application's default settings store, which the framework only reads; a
// missing key gives the default below it in the user's home folder.
class AppFolders
{
public:
    // The stored text of the key, or the default with its path variable
    // expanded. Stored values are taken as they are.
    static QString setting(const QString& key, const QString& defaultPath);

    // Apps search paths ("appletsPath"), templates ("templatesPath") and tools
    // ("toolboxPath"): ";"-separated lists of folders.
    static QString appsPaths();
    static QString templatesPaths();
    static QString toolsPaths();

    static QString dataPath();
    static QString modulesPath();
    static QString settingsPath();
    static QString cachePath();

    // The parts of a ";"-separated list, empty parts dropped.
    static QStringList split(const QString& paths);
    // The first part of such a list, or an empty text.
    static QString first(const QString& paths);
};
