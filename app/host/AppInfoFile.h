#pragma once

#include <QVariantMap>

// Reads the program's application-information file.
class AppInfoFile
{
public:
    // The file's top-level object; an empty map when the file is missing,
    // unreadable or not a JSON object.
    static QVariantMap read(const QString& path);
};
