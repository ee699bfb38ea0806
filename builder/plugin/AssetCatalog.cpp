/*
 * Collects image entries in memory and writes them out as one JSON file; nothing reaches the disk
 * before write(), which with no entries added passes on an empty "images" list.
 */
#include "AssetCatalog.h"

#include "files/JsonFile.h"

#include <QDir>

namespace TerrixLoomcraft {

void AssetCatalog::addImage(const QVariantMap& entry)
{
    m_images.append(entry);
}

bool AssetCatalog::write(const QString& folder) const
{
    const QVariantMap info { { QStringLiteral("author"), QStringLiteral("xcode") }, { QStringLiteral("version"), 1 } };
    const QVariantMap contents { { QStringLiteral("images"), m_images }, { QStringLiteral("info"), info } };
    return JsonFile::write(QDir(folder).filePath(QStringLiteral("Contents.json")), contents);
}

} // namespace TerrixLoomcraft
