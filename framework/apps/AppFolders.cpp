/*
 * Looks up the folder settings and takes ";"-separated path lists apart. Every path getter passes
 * its key and default to setting(), which reads the store on each call and caches nothing, so a
 * changed setting shows at the next call.
 */
#include "AppFolders.h"

#include "files/FileUtility.h"

#include <QSettings>

QString AppFolders::setting(const QString& key, const QString& defaultPath)
{
    const QSettings settings;
    const QVariant stored = settings.value(key);
    // Tests whether the key exists, not whether it has text: a stored empty text is returned as it
    // is and does not bring back the default.
    if (stored.isValid())
        return stored.toString();
    return FileUtility::resolvedPath(defaultPath, true);
}

QString AppFolders::appsPaths()
{
    return setting(QStringLiteral("appletsPath"), QStringLiteral("~/Terrix/Makerloft/Apps"));
}

QString AppFolders::templatesPaths()
{
    return setting(QStringLiteral("templatesPath"), QStringLiteral("~/Terrix/Makerloft/Templates"));
}

QString AppFolders::toolsPaths()
{
    return setting(QStringLiteral("toolboxPath"), QStringLiteral("~/Terrix/Makerloft/Toolbox"));
}

QString AppFolders::dataPath()
{
    return setting(QStringLiteral("dataPath"), QStringLiteral("~/Terrix/Makerloft/Data"));
}

QString AppFolders::modulesPath()
{
    return setting(QStringLiteral("modulesPath"), QStringLiteral("~/Terrix/Makerloft/Modules"));
}

QString AppFolders::settingsPath()
{
    return setting(QStringLiteral("settingsPath"), QStringLiteral("~/Terrix/Makerloft/Settings"));
}

QString AppFolders::cachePath()
{
    return setting(QStringLiteral("cachePath"), QStringLiteral("~/Terrix/Makerloft/.cache"));
}

QStringList AppFolders::split(const QString& paths)
{
    return paths.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QString AppFolders::first(const QString& paths)
{
    const QStringList parts = split(paths);
    // For "a;b" this is "a", and for ";b" it is "b", because split() has already dropped the empty
    // part. constFirst() needs a non-empty list, hence the test.
    return parts.isEmpty() ? QString() : parts.constFirst();
}
