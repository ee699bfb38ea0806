#pragma once

#include <QStringList>
#include <QVariantMap>

// Installs the program's translators named by the application information's
// "translations": a map, or a list of maps, each with "path" and "fileName".
class Translations
{
public:
    // Returns the files that were loaded and installed, in installation order.
    static QStringList load(const QVariantMap& appInfo, const QString& locale);
    static QStringList loadFiles(const QVariantMap& entry, const QString& locale);

    // The folder the "path" entries are relative to; ":/qml/" in the program.
    static void setResourceFolder(const QString& folder);
};
