#pragma once

#include <QString>
#include <QVariantMap>

// JSON object documents kept in files, read and written through the file
// rules of FileUtility.
class JsonFile
{
public:
    // The members of the object the file holds; an empty map when the file
    // is missing or holds no object.
    static QVariantMap read(const QString& path);
    static bool write(const QString& path, const QVariantMap& map);
};
