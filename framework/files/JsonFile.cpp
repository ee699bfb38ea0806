#include "JsonFile.h"

#include "FileUtility.h"
#include "base/JsonUtility.h"

QVariantMap JsonFile::read(const QString& path)
{
    return JsonUtility::toVariantMap(FileUtility::readFile(path), false);
}

bool JsonFile::write(const QString& path, const QVariantMap& map)
{
    return FileUtility::writeFile(path, JsonUtility::toJsonData(map));
}
